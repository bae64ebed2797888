/*
 * Checks how the default language is chosen from a small file in the data folder and that language
 * IDs follow the fixed order of the list. The file tests release the shared TManagerLanguages
 * instance, write the file and only then ask for the instance again, so the answer comes from that
 * case's file. The last test compares the names and codes with their IDs.
 */
#include "cItemDBBase.h"
#include "cManagerLanguages.h"
#include "support/TempDataFolder.h"

#include <gtest/gtest.h>

namespace {
struct DbLangCase {
    const char* name;
    const char* content; // nullptr: no file
    // 2 is also the fallback when the file gives no known code.
    qint32 defaultId;
};

class DbLangFile : public ::testing::TestWithParam<DbLangCase> {
protected:
    // Released on both sides: before, so that an instance from an earlier test is not reused, and
    // after, so that this case's default does not leak into later tests.
    void SetUp() override { TManagerLanguages::ReleaseInstance(); }
    void TearDown() override { TManagerLanguages::ReleaseInstance(); }
    TempDataFolder folder;
};
} // namespace

TEST_P(DbLangFile, FirstLineGivesTheDefaultLanguage) {
    const DbLangCase& c = GetParam();
    // A null pointer means no file at all, whereas "" creates an empty one.
    if (c.content)
        folder.writeFile("database/db_lang.tkv", c.content);
    EXPECT_EQ(TManagerLanguages::GetInstance()->DefaultLanguageId(), c.defaultId);
}

// Only the first line counts: " de \nPL\n" is trimmed, matched regardless of case and gives 3, and
// PL is ignored. An empty first line therefore means the fallback, even with DE below it.
INSTANTIATE_TEST_SUITE_P(Table, DbLangFile,
                         ::testing::Values(DbLangCase{"NoFile", nullptr, 2}, DbLangCase{"Empty", "", 2},
                                           DbLangCase{"BlanksAndCase", " de \nPL\n", 3},
                                           DbLangCase{"EmptyFirstLine", "\nDE\n", 2},
                                           DbLangCase{"WindowsLineEnd", "ro\r\nx", 5},
                                           DbLangCase{"ByteOrderMark",
                                                      "\xEF\xBB\xBF"
                                                      "FI",
                                                      9},
                                           DbLangCase{"Unknown", "XX", 2}, DbLangCase{"Polish", "PL", 1},
                                           DbLangCase{"Slovak", "sk", 8}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Languages, NineLanguagesWithPositionIds) {
    const QStringList names{"Polski",     "English",    "Deutsch", "Español",
                            "Romanian",   "Lithuanian", "Dutch",   QString::fromUtf8("Slovenský"),
                            "Suomalainen"};
    const auto& languages = TManagerLanguages::GetInstance()->Languages();
    ASSERT_EQ(languages.size(), names.size());
    for (int i = 0; i < names.size(); ++i) {
        EXPECT_EQ(languages[i]->Id(), i + 1);
        EXPECT_EQ(languages[i]->Name(), names[i]);
    }
    const char* codes[] = {"PL", "en", " De ", "ES", "RO", "LT", "NL", "SK", "FI"};
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(TManagerLanguages::LanguageIdFromCode(codes[i]), i + 1) << codes[i];
    // An unknown code gives 0 here; the fallback to 2 belongs to the default language only.
    EXPECT_EQ(TManagerLanguages::LanguageIdFromCode("CZ"), 0);
}
