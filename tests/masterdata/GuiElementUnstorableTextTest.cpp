// An element edited through its attribute frames on a real database whose
// text columns hold WIN1250: text from outside that set is named, kept and
// stored once corrected; so is a text longer than its field, never stored
// cut.
#include "cConnectionFb.h"
#include "cItemCustomElement.h"
#include "cManagerCustomElement.h"
#include "cManagerElemAttribTypes.h"
#include "frameAttributeMain.h"
#include "frameAttributeTextEdit.h"
#include "support/FirebirdTestDb.h"
#include "uDbTextCheck.h"
#include "uMasterDataAccess.h"
#include "uSqlScript.h"

#include <QLabel>
#include <QLineEdit>
#include <QSqlQuery>
#include <gtest/gtest.h>

#include <memory>

namespace {

// Seeds one element type, 1001, with a single text attribute, 1017, named Colour. The fixed IDs
// are what the queries and manager calls of the test refer to.
class GuiElementUnstorableText : public LocalDatabaseTest {
protected:
    void SetUp() override {
        LocalDatabaseTest::SetUp();
        if (HasFatalFailure() || IsSkipped())
            return;
        QSqlDatabase db = connection->Connection();
        TResultRec result;
        // The two types are inserted before the row that links them, and the commit makes them
        // permanent before the manager reads them.
        TSqlScript::RunScript(db, R"(
INSERT INTO ELEMENT_TYPES (ID, NAME, IS_ACTIVE, IS_DELETED) VALUES (1001, 'Things', 1, 0);
INSERT INTO ATTRIBUTE_TYPES (ID, NAME, ID_DICT_DATA_TYPE, ID_KIND, IS_ACTIVE, IS_DELETED) VALUES (1017, 'Colour', 17, 0, 1, 0);
INSERT INTO ELEMENT_ATTRIBUTE_TYPES (ID_ELEMENT_TYPE, ID_ATTRIBUTE_TYPE, NUMBER_ON_LIST, IS_DELETED) VALUES (1001, 1017, 1, 0);
COMMIT WORK;
)",
                              result);
        ASSERT_TRUE(result.IsOk) << result.Info.toStdString();
        // The first callback answers true to whatever it is asked, so the test needs no login and
        // a save can be refused for its text alone.
        TMasterDataAccess::Install([](const QVariant&, qint32) { return true; }, [] { return 1; });
    }
    // Both managers are released while the access callbacks and the connection still exist; only
    // then are those taken away.
    void TearDown() override {
        TManagerCustomElement::ReleaseInstance();
        TManagerElemAttribTypes::ReleaseInstance();
        TMasterDataAccess::Uninstall();
        LocalDatabaseTest::TearDown();
    }

    // Returns -1 when the query fails, which matches neither of the counts expected below, so an
    // error cannot pass for an empty table.
    int StoredElements() {
        QSqlQuery query(connection->Connection());
        return query.exec(QStringLiteral("SELECT COUNT(*) FROM ELEMENTS WHERE ID_ELEMENT_TYPE = 1001")) &&
                       query.next()
                   ? query.value(0).toInt()
                   : -1;
    }
};

TEST_F(GuiElementUnstorableText, TextAttributeAndNameAreNamedKeptAndStoredOnceCorrected) {
    TManagerCustomElement* manager = TManagerCustomElement::GetInstance();
    TCustomElement element;
    element.SetIdElementType(1001);
    // Fills the element with one value for each attribute type of 1001, so exactly one here. The
    // colour frame below is bound to that value.
    manager->GetElemAttribTypeValues(1001, element.AttrValues());
    ASSERT_EQ(element.AttrValues().size(), 1);
    // Both frames work on the element itself, the second through a plain pointer to a value the
    // element holds. The element is declared first and so outlives them.
    TFormAttributeMain header(nullptr, &element);
    TFormAttributeTextEdit colour(nullptr, 1, 0, element.AttrValues().first().get());

    struct Case {
        const char* Name;
        QLineEdit* Editor;
        QString Text;
        QString Reason;
    };
    const QString emoji = QString::fromUtf8("\xF0\x9F\x8E\xA8");
    // The message names the field by its label, so the expected text is built from the label and
    // holds in any language.
    const QString name = header.lblName->text();
    // The reason quotes only what cannot be stored: for "red " with an emoji just the emoji, for
    // "Красный" the whole word. The two long texts are one character past their limits, 101
    // against 100 and 256 against 255.
    const Case cases[] = {
        {"attribute value with Cyrillic", colour.edtValue, QStringLiteral("Красный"),
         TDbTextCheck::Message(QStringLiteral("Colour"), QStringLiteral("Красный"))},
        {"attribute value with an emoji", colour.edtValue, QStringLiteral("red ") + emoji,
         TDbTextCheck::Message(QStringLiteral("Colour"), emoji)},
        {"the element's name", header.edtElementName, QStringLiteral("Привет"),
         TDbTextCheck::Message(name, QStringLiteral("Привет"))},
        // Put in by the program (an editor takes no more from the operator).
        {"attribute value past its field", colour.edtValue, QString(101, QLatin1Char('r')),
         TDbTextCheck::TooLongMessage(QStringLiteral("Colour"), 101, 100)},
        {"the element's name past its field", header.edtElementName, QString(256, QLatin1Char('P')),
         TDbTextCheck::TooLongMessage(name, 256, 255)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Both editors start each case with storable texts, so only the text of the case itself
        // can cause the refusal.
        header.edtElementName->setText(QStringLiteral("Paint"));
        colour.edtValue->setText(QStringLiteral("red"));
        c.Editor->setText(c.Text);
        TResultRec result;
        manager->SaveElement(element, result);
        EXPECT_FALSE(result.IsOk);
        // The value tells this refusal apart from other reasons why a save may fail.
        EXPECT_EQ(result.Value, TManagerCustomElement::UnstorableTextCheck);
        EXPECT_EQ(result.Info, c.Reason);
        EXPECT_EQ(c.Editor->text(), c.Text) << "the text stays to be corrected";
        // The ID is still 0 and the table empty, so the refusal came before anything was stored,
        // and the element still counts as new for the next save.
        EXPECT_EQ(element.Id(), 0);
        EXPECT_EQ(StoredElements(), 0);
    }

    // The same element and frames are used again after five refusals, which must have left nothing
    // behind that blocks a save. The letter ż is outside ASCII but within WIN1250.
    header.edtElementName->setText(QStringLiteral("Paint"));
    colour.edtValue->setText(QStringLiteral("czerwony ż"));
    TResultRec result;
    manager->SaveElement(element, result);
    ASSERT_TRUE(result.IsOk) << result.Info.toStdString();
    EXPECT_EQ(StoredElements(), 1);
    QVariant stored;
    // Reads the value back from the database side by type, name and attribute, so the comparison
    // covers the stored text and not the editor's.
    manager->GetAttrTextOfElementByName(1001, QStringLiteral("Paint"), stored, 1017);
    EXPECT_EQ(stored.toString(), QStringLiteral("czerwony ż"));
}

} // namespace
