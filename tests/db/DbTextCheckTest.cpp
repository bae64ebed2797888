/*
 * Checks which characters of a text a database character set cannot hold, and how that finding
 * reaches the user. The first tests call TDbTextCheck directly with a character set name and
 * compare the offending characters, the message, the refusal reason and the text rewritten with
 * codes. The binding tests connect to a local test database and attach editors to a TItemDBBase
 * record, so that typed text flows into the record and the complaint flows back to the tooltip and
 * the error callback. One of them finally sends text to the database itself, to confirm that the
 * check and the server agree.
 */
#include "cConnectionFb.h"
#include "cItemDBBase.h"
#include "support/FirebirdTestDb.h"
#include "uDbTextCheck.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSqlError>
#include <QSqlQuery>
#include <QVBoxLayout>
#include <QWidget>
#include <gtest/gtest.h>

#include <tuple>

namespace {

// Two UTF-16 units in a QString, though it has to count and be reported as one character.
const QString kEmoji = QString::fromUtf8("\xF0\x9F\x98\x80"); // grinning face, outside the basic plane

TEST(DbTextCheck, CharactersEachCharacterSetCannotStore) {
    struct Case {
        const char* Name;
        QString Text;
        const char* CharSet;
        // The refused characters in order of first appearance; empty means the whole text can be
        // stored.
        QString Expected;
    };
    // In "Привет, мир" the comma and the blank fit WIN1250, and "и" and "р" come twice but are
    // listed once, which leaves "Приветм". An unknown or empty set name yields no complaint, while
    // blanks and case around a known name do not matter.
    const Case cases[] = {
        {"Polish fits WIN1250", QStringLiteral("Zażółć gęślą jaźń"), "WIN1250", {}},
        {"Cyrillic, each letter once", QStringLiteral("Привет, мир"), "WIN1250", QStringLiteral("Приветм")},
        {"emoji between Latin letters", QStringLiteral("ok") + kEmoji + "ok", "WIN1250", kEmoji},
        {"name in lower case", QStringLiteral("Ж"), " win1250 ", QStringLiteral("Ж")},
        {"Cyrillic fits WIN1251", QStringLiteral("Привет"), "WIN1251", {}},
        {"Polish in ISO8859_1", QStringLiteral("łódź"), "ISO8859_1", QStringLiteral("łź")},
        {"Polish fits ISO8859_2", QStringLiteral("łódź"), "ISO8859_2", {}},
        {"Polish fits DOS852", QStringLiteral("łódź"), "DOS852", {}},
        {"UTF8 takes anything", QStringLiteral("Привет") + kEmoji, "UTF8", {}},
        {"NONE takes anything", QStringLiteral("Привет"), "NONE", {}},
        {"UNICODE_FSS takes Cyrillic", QStringLiteral("Привет"), "UNICODE_FSS", {}},
        {"UNICODE_FSS refuses an emoji", QStringLiteral("a") + kEmoji, "UNICODE_FSS", kEmoji},
        {"an unknown set leaves it to the database", QStringLiteral("Привет"), "KLINGON", {}},
        {"no set reported", QStringLiteral("Привет"), "", {}},
        // Not valid UTF-16: no set stores it, it would arrive as "?".
        {"lone high surrogate in WIN1250",
         QString::fromUtf16(u"a\xD83D"
                            u"b",
                            3),
         "WIN1250", QString::fromUtf16(u"\xD83D", 1)},
        {"lone low surrogate in UTF8", QString::fromUtf16(u"\xDE00z", 2), "UTF8",
         QString::fromUtf16(u"\xDE00", 1)},
        {"a surrogate pair is one character", kEmoji, "UTF8", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(TDbTextCheck::UnstorableChars(c.Text, QString::fromLatin1(c.CharSet)), c.Expected);
    }
}

TEST(DbTextCheck, MessageNamesTheFieldAndAFewOfTheCharacters) {
    // Ten different letters. The test fixes only that the first two are shown, the tenth is not,
    // and an ellipsis marks the cut, so the exact number shown may change.
    const QString message = TDbTextCheck::Message(QStringLiteral("Driver"), QStringLiteral("абвгдежзий"));
    EXPECT_TRUE(message.contains(QStringLiteral("\"Driver\"")));
    EXPECT_TRUE(message.contains(QStringLiteral("\"а\", \"б\"")));
    EXPECT_FALSE(message.contains(QStringLiteral("\"й\""))) << "a long list is cut";
    EXPECT_TRUE(message.contains(QStringLiteral("…")));
}

TEST(DbTextCheck, RefusalNamesTheCharactersFirstThenTheLimit) {
    struct Case {
        const char* Name;
        QString Text;
        // Counted in characters, not UTF-16 units; 0 switches the length check off.
        int Limit;
        QString Expected; // a part of the reason; empty: storable
    };
    // "Жжжж" breaks both rules, being four characters against a limit of 2 and foreign to WIN1250,
    // and the reason must still name the letter. For "abc" the actual length 3 has to appear.
    // Characters that would show as nothing, or would merge with their neighbour, are given as U+
    // codes.
    const Case cases[] = {
        {"fits", QStringLiteral("ąę"), 2, {}},
        {"no limit", QString(5000, QLatin1Char('x')), 0, {}},
        {"one over", QStringLiteral("abc"), 2, QStringLiteral("3")},
        {"characters before length", QStringLiteral("Жжжж"), 2, QStringLiteral("\"Ж\"")},
        {"invisible characters by their code", QString::fromUtf16(u"a\u200Be\u0301"), 0,
         QStringLiteral("U+200B, U+0301")},
        {"lone surrogate by its code", QString::fromUtf16(u"\xD800", 1), 0, QStringLiteral("U+D800")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const QString reason = TDbTextCheck::Refusal(QStringLiteral("Ticket"), c.Text, c.Limit, "WIN1250");
        // Needs its own branch because contains() is true for an empty string, so the checks below
        // would prove nothing for a storable text.
        if (c.Expected.isEmpty()) {
            EXPECT_TRUE(reason.isEmpty()) << reason.toStdString();
            continue;
        }
        EXPECT_TRUE(reason.contains(QStringLiteral("Ticket"))) << reason.toStdString();
        EXPECT_TRUE(reason.contains(c.Expected)) << reason.toStdString();
    }
    // A surrogate pair is one character of the limit.
    EXPECT_EQ(TDbTextCheck::Length(kEmoji + kEmoji), 2);
    EXPECT_TRUE(TDbTextCheck::Refusal(QStringLiteral("Ticket"), kEmoji + kEmoji, 2, "UTF8").isEmpty());
}

// A log row must itself be storable: what the set lacks goes in as codes,
// pairs as one code, everything else as it was.
TEST(DbTextCheck, StorableWritesWhatTheSetLacksAsCodes) {
    // Codes are inserted without separators, so "Жд" turns into U+0416U+0434 while "Łódź" is
    // untouched. UTF8 keeps the emoji but still gets a code for a lone surrogate, which is not a
    // valid character in any set.
    const std::tuple<QString, const char*, QString> cases[] = {
        {QStringLiteral("Łódź Жд"), "WIN1250", QStringLiteral("Łódź U+0416U+0434")},
        {QStringLiteral("a") + kEmoji, "WIN1250", QStringLiteral("aU+1F600")},
        {QStringLiteral("x") + QChar(0xD800) + QStringLiteral("y"), "UTF8", QStringLiteral("xU+D800y")},
        {QStringLiteral("Жд") + kEmoji, "UTF8", QStringLiteral("Жд") + kEmoji},
    };
    for (const auto& [text, charSet, expected] : cases)
        EXPECT_EQ(TDbTextCheck::Storable(text, QString::fromLatin1(charSet)), expected) << charSet;
}

// The check follows the database the program is connected to: editors bound
// to a record take the text, say which field holds which character, and the
// record refuses to be saved until the text is corrected.
class DbTextCheckBinding : public LocalDatabaseTest {};

TEST_F(DbTextCheckBinding, EditorKeepsTheTextAndTheRecordNamesItsFieldUntilCorrected) {
    // Everything below relies on this: with a UTF8 database the Cyrillic text would be accepted
    // and the test would have nothing to refuse.
    ASSERT_EQ(TDbTextCheck::DatabaseCharSet(), QStringLiteral("WIN1250"));
    QWidget window;
    // The window owns the layout, label and editor, so they are freed with it at the end of the
    // test.
    auto* layout = new QVBoxLayout(&window);
    auto* caption = new QLabel(QStringLiteral("&Driver:"), &window);
    auto* edit = new QLineEdit(&window);
    // Set before binding, so that there is an own tip to be restored later.
    edit->setToolTip(QStringLiteral("Who drove"));
    // The buddy link is how the field gets its visible name. The message is expected to say
    // "Driver", without the mnemonic mark and the colon, and not the property name "Name".
    caption->setBuddy(edit);
    layout->addWidget(caption);
    layout->addWidget(edit);

    TItemDBBase record;
    QStringList errors;
    // Joins both arguments into one string so that a single comparison covers property and text.
    record.OnBindError = [&errors](const QString& property, const QString& message) {
        errors << property + QLatin1Char('|') + message;
    };
    record.BindControl(edit, QStringLiteral("Name"));

    edit->setText(QStringLiteral("Иван ") + kEmoji);
    EXPECT_EQ(record.Name(), edit->text()) << "what was typed is kept";
    const QString message = record.UnstorableTextMessage();
    EXPECT_TRUE(message.contains(QStringLiteral("\"Driver\""))) << message.toStdString();
    EXPECT_TRUE(message.contains(QStringLiteral("\"И\"")));
    EXPECT_TRUE(message.contains(kEmoji));
    EXPECT_EQ(edit->toolTip(), message);
    ASSERT_FALSE(errors.isEmpty());
    // Only the last report is compared, because the number of times the callback fires is not part
    // of the contract.
    EXPECT_EQ(errors.last(), QStringLiteral("Name|") + message);

    edit->setText(QStringLiteral("Iwan Łukasz"));
    EXPECT_TRUE(record.UnstorableTextMessage().isEmpty());
    EXPECT_EQ(edit->toolTip(), QStringLiteral("Who drove")) << "the editor's own tip comes back";

    // What the check lets through, the database stores.
    QSqlQuery query(connection->Connection());
    ASSERT_TRUE(
        query.prepare(QStringLiteral("INSERT INTO SCALES (ID, NAME, IS_DELETED) VALUES (901, ?, 0)")));
    query.addBindValue(record.Name());
    EXPECT_TRUE(query.exec()) << query.lastError().text().toStdString();
    // And what it refuses, the database would have refused.
    ASSERT_TRUE(
        query.prepare(QStringLiteral("INSERT INTO SCALES (ID, NAME, IS_DELETED) VALUES (902, ?, 0)")));
    // A fresh ID, so the refusal cannot come from a clash with row 901 and must be due to the
    // text.
    query.addBindValue(QStringLiteral("Иван"));
    EXPECT_FALSE(query.exec());
}

// With no label to take a name from, the message falls back to the bound property. The line break
// is not reported, and the six letters of "строка" are all different, so the word comes back
// whole.
TEST_F(DbTextCheckBinding, MultiLineEditorWithoutLabelIsNamedByItsProperty) {
    QPlainTextEdit memo;
    TItemDBBase record;
    record.BindControl(&memo, QStringLiteral("Name"));
    memo.setPlainText(QStringLiteral("line one\nстрока"));
    EXPECT_EQ(record.UnstorableTextMessage(),
              TDbTextCheck::Message(QStringLiteral("Name"), QStringLiteral("строка")));
}

} // namespace
