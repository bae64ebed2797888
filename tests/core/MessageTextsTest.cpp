/*
 * Checks the message catalogue: which language's text a strtxt function returns, what loading a
 * new catalogue changes, and how placeholders are filled. The strtxt functions take no language,
 * so they depend on the active language and catalogue held by the one TFormResources instance, and
 * the fixture releases that instance around each of its tests. Two tests read the real texts to
 * catch mistakes in the data, not in the code.
 */
#include "TestPaths.h"
#include "uMessageTexts.h"

#include <QFile>
#include <QRegularExpression>
#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

// Every test starts from a holder as the program creates it: built-in
// catalogue, Polish active.
class MessageTextsTest : public ::testing::Test {
protected:
    // The release in TearDown matters as well: without it a language or catalogue left by one test
    // would reach other tests in the same program.
    void SetUp() override { TFormResources::ReleaseInstance(); }
    void TearDown() override { TFormResources::ReleaseInstance(); }
    TFormResources* texts() { return TFormResources::GetInstance(); }
};

// Lists the placeholders in the order they stand, "%%" included, so comparing two lists finds a
// lost, added or reordered one. "100%% from %s to %s" gives "%%", "%s", "%s".
QStringList Placeholders(const QString& text) {
    static const QRegularExpression pattern(QStringLiteral("%[-0-9.]*[a-zA-Z%]"));
    QStringList result;
    for (auto it = pattern.globalMatch(text); it.hasNext();)
        result << it.next().captured();
    return result;
}

TEST_F(MessageTextsTest, BeforeAnySettingsTheTextsArePolish) {
    EXPECT_EQ(texts()->ActiveLanguageId(), 1);
    EXPECT_EQ(strtxtNoSettingsFile(),
              QStringLiteral("Brak pliku ustawień. Błąd podczas uruchamiania aplikacji!"));
}

TEST_F(MessageTextsTest, SwitchingLanguageChangesTheNextTextAndNotifies) {
    QSignalSpy spy(texts(), &TFormResources::LanguageChanged);
    // This copy is taken while Polish is active and has to keep its Polish text after the switch;
    // only a new call gives the English one.
    const QString keptBefore = strtxtFormMain006();

    EXPECT_TRUE(texts()->SetActiveLanguage(2).IsOk);

    EXPECT_EQ(strtxtFormMain006(), QStringLiteral("You have no access to open module!"));
    EXPECT_EQ(keptBefore, QStringLiteral("Nie masz uprawnień do otwarcia modułu !"));
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spy.at(0).at(0).toInt(), 2);

    texts()->SetActiveLanguage(1);
    EXPECT_EQ(strtxtFormMain006(), keptBefore);
}

TEST_F(MessageTextsTest, ALanguageWithoutTheTextShowsPolish) {
    // The test proves something only while this text has no translation in language 5; once one is
    // added, another text must be picked here.
    ASSERT_TRUE(texts()->StoredText(TMessageTextId::strtxtFormMain006, 5).isEmpty());
    texts()->SetActiveLanguage(5);
    EXPECT_EQ(strtxtFormMain006(), QStringLiteral("Nie masz uprawnień do otwarcia modułu !"));
}

TEST_F(MessageTextsTest, FallbackGoesToPolishOnlyNeverToAnotherLanguage) {
    // name, pl, en, de, es, ro
    const QByteArray fixture = "name\tpl\ten\tde\tes\tro\n"
                               "strtxtNoData\tBrak danych\tNo data\t\t\tNu exista date\n"
                               "strtxtFormMain001\tPołączono\tConnected\n"
                               "strtxtFormMain002\t\tNot connected\n";
    // A cell's position gives its language: Polish is 1, English 2, Romanian 5. A row may stop
    // early, and its missing cells count as empty. With 5 active, the first text has its own cell,
    // the second falls back to Polish, and the third has only English and so comes back empty.
    ASSERT_TRUE(texts()->LoadCatalogue(fixture).IsOk);
    texts()->SetActiveLanguage(5);

    EXPECT_EQ(strtxtNoData(), QStringLiteral("Nu exista date"));
    EXPECT_EQ(strtxtFormMain001(), QStringLiteral("Połączono"));
    EXPECT_EQ(strtxtFormMain002(), QString()) << "no Polish text: empty, not English";
    // Loading replaces the whole catalogue and merges nothing: the built-in one has this text, but
    // the fixture has no row for it.
    EXPECT_EQ(strtxtNoSettingsFile(), QString()) << "no row at all";
}

TEST_F(MessageTextsTest, UnknownLanguageIsRefusedAndNothingChanges) {
    texts()->SetActiveLanguage(2);
    // The spy is made after the switch to 2, so that switch is not counted and zero signals means
    // the refused ones sent none.
    QSignalSpy spy(texts(), &TFormResources::LanguageChanged);
    for (int bad : {0, -1, 10, 99}) {
        const TResultRec result = texts()->SetActiveLanguage(bad);
        EXPECT_FALSE(result.IsOk) << bad;
        EXPECT_FALSE(result.Info.isEmpty()) << bad;
    }
    EXPECT_EQ(texts()->ActiveLanguageId(), 2);
    EXPECT_EQ(strtxtNoData(), QStringLiteral("No data"));
    EXPECT_EQ(spy.count(), 0);
}

TEST_F(MessageTextsTest, DamagedCatalogueIsRefusedAndTheOldOneKept) {
    struct Case {
        const char* data;
        const char* expectedInInfo;
    };
    // These are a name that doesn't exist, a name given twice, and a row with ten language cells.
    // In the first two the opening row is good, so a loader that applied rows as it read them
    // would already have changed strtxtNoData.
    const Case cases[] = {
        {"strtxtNoData\tA\tB\nstrtxtNoDtaa\tA\tB\n", "line 2"},
        {"strtxtNoData\tA\tB\nstrtxtNoData\tC\tD\n", "twice"},
        {"strtxtNoData\t1\t2\t3\t4\t5\t6\t7\t8\t9\t10\n", "language columns"},
    };
    for (const Case& c : cases) {
        const TResultRec result = texts()->LoadCatalogue(c.data);
        EXPECT_FALSE(result.IsOk) << c.data;
        EXPECT_TRUE(result.Info.contains(QLatin1String(c.expectedInInfo))) << qPrintable(result.Info);
        EXPECT_EQ(strtxtNoData(), QStringLiteral("Brak danych")) << c.data;
    }
}

TEST_F(MessageTextsTest, EscapedCellsKeepLineBreaksTabsAndBackslashes) {
    // After the C++ escapes, the cell holds a\nb\tc\\d\x. The first three escapes are decoded, the
    // unknown \x stays as written, and the CR before the line feed is not part of the text.
    ASSERT_TRUE(texts()->LoadCatalogue("strtxtNoData\ta\\nb\\tc\\\\d\\x\r\n").IsOk);
    EXPECT_EQ(strtxtNoData(), QStringLiteral("a\nb\tc\\d\\x"));

    texts()->LoadBuiltInCatalogue();
    texts()->SetActiveLanguage(2);
    EXPECT_TRUE(strtxtEmailTextNoWgtOlrikvan().startsWith(QStringLiteral("Dear reader,\n\nThis is")));
}

// The catalogue is data written by hand: every name has its Polish and
// English text, and no translation loses or reorders a placeholder that the
// caller fills.
TEST_F(MessageTextsTest, EveryTextHasPolishAndEnglishWithTheSamePlaceholders) {
    for (int i = 0; i < kMessageTextCount; ++i) {
        const auto id = static_cast<TMessageTextId>(i);
        const QString name = TFormResources::TextName(id);
        const QString english = texts()->StoredText(id, 2);
        EXPECT_FALSE(texts()->StoredText(id, 1).isEmpty()) << qPrintable(name);
        EXPECT_FALSE(english.isEmpty()) << qPrintable(name);
        // Language 1 is in the loop, so Polish is compared with English too. An empty cell is
        // skipped because the program shows Polish in its place.
        for (int language = 1; language <= TFormResources::LanguageCount; ++language) {
            const QString text = texts()->StoredText(id, language);
            if (!text.isEmpty()) {
                EXPECT_EQ(Placeholders(text), Placeholders(english))
                    << qPrintable(name) << " language " << language;
            }
        }
    }
}

TEST_F(MessageTextsTest, TheCatalogueFileLoadsWhole) {
    QFile file(TestPaths::Source(QStringLiteral("/translations/messages.tsv")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const TResultRec result = texts()->LoadCatalogue(file.readAll());
    EXPECT_TRUE(result.IsOk) << qPrintable(result.Info);
    // A text that used to have no row at all and showed an empty box.
    EXPECT_FALSE(strtxtServiceCustomElement002().isEmpty());
}

TEST(FormatMessageText, FillsPlaceholdersInOrderAndNothingElse) {
    struct Case {
        QString pattern;
        QVariantList args;
        QString expected;
    };
    // Arguments go in by position, whatever their type: "%d" also takes the string "7". Inserted
    // text is not scanned again, so an argument "%s%d%%" stays whole. A placeholder without an
    // argument becomes empty, spare arguments are dropped, and an unknown "%x" or a lone "%" is
    // left alone.
    const Case cases[] = {
        {QStringLiteral("An error has occurred while connecting to the %s:%d!"),
         {QStringLiteral("10.0.0.5"), 8080},
         QStringLiteral("An error has occurred while connecting to the 10.0.0.5:8080!")},
        {QStringLiteral("Licence %d"), {QStringLiteral("7")}, QStringLiteral("Licence 7")},
        {QStringLiteral("%s fields"), {QStringLiteral("%s%d%%")}, QStringLiteral("%s%d%% fields")},
        {QStringLiteral("100%% from %s to %s"), {QStringLiteral("a")}, QStringLiteral("100% from a to ")},
        {QStringLiteral("%x and 5% and %"), {1}, QStringLiteral("%x and 5% and %")},
        {QStringLiteral("no placeholders"), {1, 2}, QStringLiteral("no placeholders")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatMessageText(c.pattern, c.args), c.expected) << qPrintable(c.pattern);
}

} // namespace
