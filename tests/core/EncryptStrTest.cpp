/*
 * Pins the exact text the scrambler produces and how it behaves with wrong keys, damaged text and
 * characters the code page lacks. Encrypt turns bytes into text, three bytes to four characters,
 * and Decrypt reverses it with the same 16-bit key. The string variants add a code page step and
 * take key and page from the installation settings, which the last test controls through
 * environment variables.
 */
#include "support/ScopedEnv.h"
#include "support/TempDataFolder.h"
#include "uEncryptStr.h"
#include "uInstallationSettings.h"

#include <gtest/gtest.h>

namespace {
// The range includes the zero byte and values above 127, which would show text handling that stops
// at a terminator or mixes up signs.
QByteArray Bytes0To199() {
    QByteArray bytes;
    for (int i = 0; i < 200; ++i)
        bytes += static_cast<char>(i);
    return bytes;
}

struct ScrambleCase {
    QByteArray clear;
    quint16 key;
    QByteArray scrambled;
};

// Expected texts come from a separate reference of the key-stream and packing
// rules, not from this code: stored credentials depend on them.
class ScrambleExact : public ::testing::TestWithParam<ScrambleCase> {};
} // namespace

TEST_P(ScrambleExact, EncodesExactlyAndRoundTrips) {
    const ScrambleCase& c = GetParam();
    const QByteArray scrambled = TEncryptStr::Encrypt(c.clear, c.key);
    EXPECT_EQ(scrambled, c.scrambled);
    // There is no padding, so a short last group gives fewer characters: 1 byte gives 2, 2 give 3,
    // 3 give 4, and 200 bytes give 267.
    EXPECT_EQ(scrambled.size(), (c.clear.size() * 4 + 2) / 3);
    EXPECT_EQ(TEncryptStr::Decrypt(scrambled, c.key), c.clear);
}

// The short cases grow by one byte each to cover every length of the last group, and "abcd"
// appears under two keys to show that the key changes the text.
INSTANTIATE_TEST_SUITE_P(
    Table, ScrambleExact,
    ::testing::Values(ScrambleCase{"", 24187, ""}, ScrambleCase{"a", 24187, "/A"},
                      ScrambleCase{"ab", 24187, "/sD"}, ScrambleCase{"abc", 24187, "/sjR"},
                      ScrambleCase{"abcd", 24187, "/sjRdD"}, ScrambleCase{"abcd", 1, "hxjM7C"},
                      ScrambleCase{"masterkey", 24187, "z0c0y1LMZPQM"},
                      ScrambleCase{Bytes0To199(), 24187,
                                   "ehFOEVhVsV1yFvxRkXt6xfLtOXEP1Xj5om5KF3p1fLW3JhpRLiWi9lVTHD7Mby64mn83UAgxh"
                                   "fsxfecNjEHH1JTp+tZors9ynna5"
                                   "370G+PudQf1QmToSM5GzrnjDIiebSE63+"
                                   "nOSPMTKA6UC25ozuiuj7dgEGuD9houhKvOv8XYb4COTBDqxl+Z2ZJ2qKrUOrMqPhFNV"
                                   "E4Ztza5SR3Y6aoHXrkjG7/EAVoBjReFp9pH9Ww1vXyuYSSp/YPgSbBPDQzlwCOSSzsG"}));

TEST(EncryptStr, WrongKeyGivesOtherTextNotError) {
    // A wrong key is not reported. The length stays 8 and only the content differs, so callers
    // cannot use Decrypt to test a key.
    const QByteArray scrambled = TEncryptStr::Encrypt("password", 24187);
    const QByteArray other = TEncryptStr::Decrypt(scrambled, 24188);
    EXPECT_EQ(other.size(), 8);
    EXPECT_NE(other, "password");
}

TEST(EncryptStr, LastByteChangesOnlyLastGroup) {
    const QByteArray a = TEncryptStr::Encrypt("secret1", 500);
    const QByteArray b = TEncryptStr::Encrypt("secret2", 500);
    ASSERT_EQ(a.size(), 10); // groups of 4, 4 and 2 characters
    // The first eight characters come from the six equal bytes, so a later byte must not change
    // them. The seventh byte alone fills the last two.
    EXPECT_EQ(a.left(8), b.left(8));
    EXPECT_NE(a.mid(8), b.mid(8));
}

TEST(EncryptStr, DamagedTextsDecodeWithoutFailing) {
    // A character outside the alphabet counts as position 0, like 'A'.
    EXPECT_EQ(TEncryptStr::UnpackText("*sjR"), TEncryptStr::UnpackText("AsjR"));
    // A lone trailing character carries no byte.
    EXPECT_EQ(TEncryptStr::UnpackText("/sjRd"), TEncryptStr::UnpackText("/sjR"));
    EXPECT_EQ(TEncryptStr::Decrypt("x", 24187), QByteArray());
    EXPECT_EQ(TEncryptStr::Decrypt("<&>\"", 7).size(), 3);
}

TEST_F(DataFolderTest, StringsUseInstallationKeyAndCodePage) {
    const ScopedEnv noKey = ScopedEnv::Unset("VAGOMIR_SCRAMBLER_KEY");
    const ScopedEnv noPage = ScopedEnv::Unset("VAGOMIR_CODEPAGE");
    bool complete = false;
    // "Łódź" in windows-1250 is A3 F3 64 9F.
    EXPECT_EQ(TEncryptStr::EncryptString(QString::fromUtf8("Łódź"), &complete), "933kxA");
    EXPECT_TRUE(complete);
    EXPECT_EQ(TEncryptStr::DecryptString("933kxA"), QString::fromUtf8("Łódź"));

    {
        // The override ends with this block, so the calls after it use the same key as those
        // before it.
        const ScopedEnv key("VAGOMIR_SCRAMBLER_KEY", "1");
        EXPECT_EQ(TEncryptStr::EncryptString("abcd"), "hxjM7C");
        EXPECT_EQ(TEncryptStr::DecryptString("hxjM7C"), "abcd");
    }

    // The missing character becomes '?' before scrambling, so decrypting cannot bring it back.
    const QString scrambled = TEncryptStr::EncryptString(QString::fromUtf8("pass中"), &complete);
    EXPECT_FALSE(complete);
    EXPECT_EQ(TEncryptStr::DecryptString(scrambled), "pass?");
}
