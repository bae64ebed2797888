/*
 * Runs TInstallationSettings::Load over a table of inputs and checks the code page and scrambler
 * key it ends with. Each case sets or clears two environment variables and may write
 * installation.ini into the fixture's folder before Load runs, because Load reads both sources. A
 * variable beats the file and the file beats the default; a bad value fails the result and leaves
 * the default.
 */
#include "support/ScopedEnv.h"
#include "support/TempDataFolder.h"
#include "uInstallationSettings.h"

#include <gtest/gtest.h>

namespace {
struct SourceCase {
    const char* name;
    const char* ini;     // nullptr: no installation.ini
    const char* envPage; // nullptr: variable not set
    const char* envKey;
    const char* codePage; // expected
    quint16 key;
    bool ok;
};

class InstallationSources : public ::testing::TestWithParam<SourceCase> {
protected:
    TempDataFolder folder;
};
} // namespace

TEST_P(InstallationSources, EnvironmentOverridesFileOverridesDefault) {
    const SourceCase& c = GetParam();
    // A variable the case leaves out is unset, not ignored, so a value from the shell that runs
    // the tests can't decide the outcome.
    const ScopedEnv page =
        c.envPage ? ScopedEnv("VAGOMIR_CODEPAGE", c.envPage) : ScopedEnv::Unset("VAGOMIR_CODEPAGE");
    const ScopedEnv key =
        c.envKey ? ScopedEnv("VAGOMIR_SCRAMBLER_KEY", c.envKey) : ScopedEnv::Unset("VAGOMIR_SCRAMBLER_KEY");
    if (c.ini)
        folder.writeFile("installation.ini", c.ini);

    TInstallationSettings settings;
    settings.ScramblerKey = 1; // must be overwritten by Load
    const TResultRec result = TInstallationSettings::Load(settings);
    EXPECT_EQ(result.IsOk, c.ok) << result.Info.toStdString();
    EXPECT_EQ(settings.CodePage, QString::fromLatin1(c.codePage));
    EXPECT_EQ(settings.ScramblerKey, c.key);
    // Current() has to show the same key, in failing cases too, where that key is the default.
    EXPECT_EQ(TInstallationSettings::Current().ScramblerKey, c.key);
    if (!c.ok && c.envKey) {
        EXPECT_FALSE(result.Info.contains(QString::fromLatin1(c.envKey)))
            << "a key value must never be reported";
    }
}

// The key has to fit quint16: 65535 is the largest that does and is taken, while 65536 is one too
// many, so Load fails and DefaultScramblerKey stays.
INSTANTIATE_TEST_SUITE_P(
    Table, InstallationSources,
    ::testing::Values(SourceCase{"Defaults", nullptr, nullptr, nullptr, "windows-1250",
                                 TInstallationSettings::DefaultScramblerKey, true},
                      SourceCase{"File", "CodePage=IBM852\nScramblerKey=0x1234\n", nullptr, nullptr, "IBM852",
                                 0x1234, true},
                      SourceCase{"EnvBeatsFile", "CodePage=IBM852\nScramblerKey=7\n", "windows-1250", "65535",
                                 "windows-1250", 65535, true},
                      SourceCase{"BadKeyKeepsDefault", nullptr, nullptr, "65536", "windows-1250",
                                 TInstallationSettings::DefaultScramblerKey, false},
                      SourceCase{"BadPageKeepsDefault", "CodePage=klingon\n", nullptr, nullptr,
                                 "windows-1250", TInstallationSettings::DefaultScramblerKey, false},
                      SourceCase{"WordAsKey", "ScramblerKey=secret\n", nullptr, nullptr, "windows-1250",
                                 TInstallationSettings::DefaultScramblerKey, false}),
    [](const auto& info) { return std::string(info.param.name); });
