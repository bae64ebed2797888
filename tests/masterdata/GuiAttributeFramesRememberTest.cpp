/*
 * Checks when text typed into a text attribute frame is written to the CONFIGURATION table. Typing
 * alone must do it, without a save call: the table is read back right after the keystrokes. A row
 * is expected only if SaveConstants is on, the scale id is not 0 and the weighing value is
 * constant; the value itself takes the text in each case.
 */
#include "cConnectionFb.h"
#include "cItemElementType.h"
#include "cItemWeightingAttribTypeValue.h"
#include "cManagerDbSettings.h"
#include "frameAttributeTextEdit.h"
#include "support/FirebirdTestDb.h"
#include "uAttributeDataType.h"

#include <QLineEdit>
#include <QSqlQuery>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class DbAttributeTextRemember : public LocalDatabaseTest {
protected:
    void TearDown() override {
        // Released while the base fixture is still up, so no settings instance passes to the next
        // test.
        TManagerDbSettings::ReleaseInstance();
        LocalDatabaseTest::TearDown();
    }
    // The remembered text under the key, or "<no row>".
    QString Remembered(const QString& key) {
        QSqlQuery q(connection->Connection());
        q.prepare(QStringLiteral("SELECT VALUE_STR_FIELD FROM CONFIGURATION WHERE KEY_FIELD = ?"));
        q.addBindValue(key);
        if (!q.exec() || !q.next())
            return QStringLiteral("<no row>");
        return q.value(0).toString();
    }
};

} // namespace

TEST_F(DbAttributeTextRemember, ConstantWeighingTextIsRememberedAtOnceOnlyInTheStation) {
    struct Case {
        const char* name;
        bool saveConstants;
        qint32 scaleId;
        bool constant;
        bool remembered;
    };
    // Each case has its own scale id and thus its own key, so the row left by the first cannot
    // satisfy a later one.
    const Case cases[] = {
        {"station, constant", true, 3, true, true},
        {"one-weighing window (no scale)", true, 0, true, false},
        {"not constant", true, 4, false, false},
        {"station not showing", false, 5, true, false},
    };
    for (const Case& c : cases) {
        TWeightingAttribTypeValue value;
        value.SetName("Driver");
        value.SetIdDataType(TAttributeDataType::ShortText);
        value.SetIdAttributeType(601);
        value.SetIdWeightingType(7);
        value.SetIsConstant(c.constant);
        TFormAttributeTextEdit frame(nullptr, 1, c.scaleId, &value);
        frame.SaveConstants = c.saveConstants;
        QTest::keyClicks(frame.edtValue, "Kowalski");
        const QString key = TManagerDbSettings::RememberedKey(c.scaleId, 7, 601);
        // For scale 3 the key is CONST_SCL_3_WGT_TYPE_7_ATTR_TYPE_601.
        EXPECT_EQ(key, QStringLiteral("CONST_SCL_%1_WGT_TYPE_7_ATTR_TYPE_601").arg(c.scaleId));
        EXPECT_EQ(Remembered(key), c.remembered ? "Kowalski" : "<no row>") << c.name;
        EXPECT_EQ(value.AttrValue().toString(), "Kowalski") << c.name;
    }

    // An element value is never remembered.
    TElemAttribTypeValue element;
    element.SetIdAttributeType(602);
    TFormAttributeTextEdit elementFrame(nullptr, 1, 6, &element);
    elementFrame.SaveConstants = true;
    QTest::keyClicks(elementFrame.edtValue, "x");
    // Scale 6 occurs in no case above, so a row found here would come from this frame.
    QSqlQuery q(connection->Connection());
    ASSERT_TRUE(q.exec("SELECT COUNT(*) FROM CONFIGURATION WHERE KEY_FIELD LIKE 'CONST_SCL_6_%'") &&
                q.next());
    EXPECT_EQ(q.value(0).toInt(), 0);
}
