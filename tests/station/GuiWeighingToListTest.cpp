// A weighing taken in the scale window shows its attribute values in the
// weighings list: the save fills the list's custom values on the real
// database, nothing is seeded.
#include "GuiScaleWindowFixture.h"
#include "cItemUser.h"
#include "cManagerWeightingList.h"
#include "frameAttributeTextEdit.h"
#include "frmScaleLayout.h"
#include "frmScalePanel.h"
#include "frmWeightingList.h"
#include "frmWeightingListGrid.h"
#include "support/TestOutput.h"
#include "uListKitView.h"

#include <QDir>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QSlider>
#include <QTableView>
#include <QTest>

namespace {

constexpr qint32 kVirtualScale = 2;
constexpr qint32 kVehicle = 402;
constexpr qint32 kDriver = 401;

class GuiWeighingToList : public ScaleWindowDbTest {
protected:
    void SetUp() override {
        ScaleWindowDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        QLocale::setDefault(QLocale::c());
        TUser user;
        user.SetId(1);
        TManagerUsers::GetInstance()->SetCurrentUser(user);
        TManagerCustomScale* manager = TManagerCustomScale::GetInstance();
        manager->NumberingFormat = [] { return 1; };
        manager->SeriesFormat = [] { return 0; };
        manager->PrintReceipt = {};
    }
    void TearDown() override {
        delete TFormWeightingList::Instance();
        TManagerWeightingList::ReleaseInstance();
        QLocale::setDefault(QLocale::system());
        ScaleWindowDbTest::TearDown();
    }
    // The text editors of the attribute panel, in the weighing type's order.
    static QList<QLineEdit*> TextEditors(TFormScale* window) {
        QList<QLineEdit*> editors;
        for (TFormAncestorForAttribute* frame : window->Panel().Frames())
            if (auto* text = qobject_cast<TFormAttributeTextEdit*>(frame))
                editors << text->edtValue;
        return editors;
    }
};

TEST_F(GuiWeighingToList, ValuesTypedAtTheScaleShowInTheListColumns) {
    AddScale(kVirtualScale, QString(), {{"ACCURACY", "2"}});
    // Only this type on the virtual scale, so the window opens with it.
    Sql("DELETE FROM SCALE_WEIGHT_TYPES WHERE ID_SCALE = 2");
    AddWeighingType(kVirtualScale, TypeId, QStringLiteral("Delivery"));
    AddAttribute(TypeId, kVehicle, QStringLiteral("Vehicle"), 17, 0, false);
    AddAttribute(TypeId, kDriver, QStringLiteral("Driver"), 17, 1, false);
    TFormScale* window = Open(kVirtualScale);
    const TScaleWindowLayout& layout = window->Layout();
    const QList<QLineEdit*> editors = TextEditors(window);
    ASSERT_EQ(editors.size(), 2);
    QTest::keyClicks(editors[0], QStringLiteral("WX 4711"));
    QTest::keyClicks(editors[1], QStringLiteral("J. Smith"));
    layout.trbNetValue->setValue(40);
    ASSERT_TRUE(layout.actDoWeighting->isEnabled());
    layout.btnDoWeighting->click();
    ASSERT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM WEIGHTINGS WHERE ID_SCALE = 2")).toInt(), 1);

    TFormWeightingList* list = TFormWeightingList::GetInstance();
    list->actElemRefreshExecute();
    QAbstractItemModel* view = list->Grid()->View()->model();
    ASSERT_EQ(view->rowCount(), 1);
    EXPECT_EQ(view->index(0, list->Column(QStringLiteral("column_CUSTOM_402"))).data().toString(),
              QStringLiteral("WX 4711"));
    EXPECT_EQ(view->index(0, list->Column(QStringLiteral("column_CUSTOM_401"))).data().toString(),
              QStringLiteral("J. Smith"));

    list->resize(1000, 400);
    EXPECT_TRUE(TestOutput::SaveScreenshot(list, QStringLiteral("weighing-list-from-scale.png")));
}

} // namespace
