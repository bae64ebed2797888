/*
 * Pins the conversion between Unicode text and 8-bit code pages: the exact bytes, the '?' put in
 * for characters the page lacks, and the flag that tells whether everything fitted. The table
 * names its code page in each case, while the last test leaves it out and so follows the
 * installation setting.
 */
#include "support/ScopedEnv.h"
#include "support/TempDataFolder.h"
#include "uCodePage.h"
#include "uInstallationSettings.h"

#include <gtest/gtest.h>

namespace {
struct EncodeCase {
    const char* codePage;
    const char* utf8;
    QByteArray bytes;
    bool complete;
};

class CodePageConversion : public ::testing::TestWithParam<EncodeCase> {};
} // namespace

TEST_P(CodePageConversion, EncodesAndReportsUnrepresentable) {
    const EncodeCase& c = GetParam();
    const QString text = QString::fromUtf8(c.utf8);
    // The flag starts as the opposite of the expected value, so the test passes only if
    // FromUnicode really writes it.
    bool complete = !c.complete;
    EXPECT_EQ(TCodePage::FromUnicode(text, QString::fromLatin1(c.codePage), &complete).toHex(),
              c.bytes.toHex());
    EXPECT_EQ(complete, c.complete);
    // Incomplete cases cannot come back: "a€ą" was written as "a?ą" and would be read that way.
    if (c.complete) {
        EXPECT_EQ(TCodePage::ToUnicode(c.bytes, QString::fromLatin1(c.codePage)), text);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, CodePageConversion,
    ::testing::Values(EncodeCase{"windows-1250", "", QByteArray(), true},
                      EncodeCase{"windows-1250", "Łódź żółw €", QByteArray::fromHex("a3f3649f20bff3b3772080"),
                                 true},
                      EncodeCase{"IBM852", "Łódź", QByteArray::fromHex("9da264ab"), true},
                      // The euro sign is not in code page 852; the letters around it keep their bytes.
                      EncodeCase{"IBM852", "a€ą", QByteArray::fromHex("613fa5"), false},
                      // A character outside the BMP counts as one character, not two.
                      EncodeCase{"windows-1250", "x\xF0\x9F\x98\x80y", QByteArray("x?y"), false},
                      EncodeCase{"windows-1250", "中文", QByteArray("??"), false}));

TEST(CodePage, UnknownCodePageIsNotSilentlyLatin1) {
    bool complete = true;
    // Empty output together with a false flag lets a caller tell an unknown page from an empty
    // text, which leaves the flag true.
    EXPECT_TRUE(TCodePage::FromUnicode("abc", "no-such-page", &complete).isEmpty());
    EXPECT_FALSE(complete);
    EXPECT_FALSE(TCodePage::IsKnown("no-such-page"));
    EXPECT_FALSE(TCodePage::IsKnown(""));
    EXPECT_TRUE(TCodePage::IsKnown("IBM852"));
}

TEST(CodePage, UnrepresentableCharsListsEachOnceInOrder) {
    // The page has 'a' and 'ß', so they are not listed, and the second '中' adds nothing.
    EXPECT_EQ(TCodePage::UnrepresentableChars(QString::fromUtf8("中a中ßж"), "windows-1250"),
              QString::fromUtf8("中ж"));
    EXPECT_TRUE(TCodePage::UnrepresentableChars(QString::fromUtf8("zażółć"), "windows-1250").isEmpty());
}

TEST(CodePage, EveryByteDecodesToSomeCharacter) {
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all += char(b);
    // One character per byte is required even for bytes the page leaves undefined, otherwise
    // positions in the decoded text would shift.
    EXPECT_EQ(TCodePage::ToUnicode(all, "windows-1250").size(), 256);
}

TEST_F(DataFolderTest, CodePageDefaultsToWindows1250AndFollowsInstallation) {
    const ScopedEnv noEnv = ScopedEnv::Unset("VAGOMIR_CODEPAGE");
    EXPECT_EQ(TCodePage::FromUnicode(QString::fromUtf8("Ł")).toHex(), "a3");
    // The file appears after the first conversion, so the new page must take effect without a
    // restart.
    dataFolder.writeFile("installation.ini", "CodePage=IBM852\n");
    EXPECT_EQ(TCodePage::FromUnicode(QString::fromUtf8("Ł")).toHex(), "9d");
    EXPECT_EQ(TCodePage::ToUnicode(QByteArray::fromHex("9d")), QString::fromUtf8("Ł"));
}
