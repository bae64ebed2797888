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
#include "frmWeightingListFooter.h"
#include "frmWeightingListGrid.h"
#include "support/TestOutput.h"
#include "support/WaitUntil.h"
#include "uListKitView.h"

#include <QDir>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QSemaphore>
#include <QSlider>
#include <QTableView>
#include <QTest>
#include <QTimer>

namespace {

constexpr qint32 kVirtualScale = 2;
// Attribute ids. The list builds its column names from them, so 402 is shown in column_CUSTOM_402.
constexpr qint32 kVehicle = 402;
constexpr qint32 kDriver = 401;

// Prepares the parts a weighing depends on: a current user, fixed formats for number and series,
// and no receipt printing. The tests then drive a real scale window and a real list window against
// the same database, which also share one event loop.
class GuiWeighingToList : public ScaleWindowDbTest {
protected:
    void SetUp() override {
        ScaleWindowDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // Readings are compared as text, so the number format must not depend on the machine.
        // TearDown puts the system's locale back.
        QLocale::setDefault(QLocale::c());
        TUser user;
        user.SetId(1);
        TManagerUsers::GetInstance()->SetCurrentUser(user);
        TManagerCustomScale* manager = TManagerCustomScale::GetInstance();
        // Fixed answers take the place of the numbering settings, so the save does not depend on
        // configuration.
        manager->NumberingFormat = [] { return 1; };
        manager->SeriesFormat = [] { return 0; };
        manager->PrintReceipt = {};
    }
    void TearDown() override {
        // The window goes before the manager, whose data source it shows. Deleting is harmless
        // when no list was opened, as the pointer is then null.
        delete TFormWeightingList::Instance();
        TManagerWeightingList::ReleaseInstance();
        QLocale::setDefault(QLocale::system());
        ScaleWindowDbTest::TearDown();
    }
    // The text editors of the attribute panel, in the weighing type's order.
    static QList<QLineEdit*> TextEditors(TFormScale* window) {
        // Other kinds of attribute frames are passed over, so an index counts text editors only
        // and not panel positions.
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
    // Vehicle has the higher id but comes first in the panel. A mix-up between id order and panel
    // order would therefore swap the two values in the list.
    AddAttribute(TypeId, kVehicle, QStringLiteral("Vehicle"), 17, 0, false);
    AddAttribute(TypeId, kDriver, QStringLiteral("Driver"), 17, 1, false);
    TFormScale* window = Open(kVirtualScale);
    const TScaleWindowLayout& layout = window->Layout();
    const QList<QLineEdit*> editors = TextEditors(window);
    // Fatal, because the two editors are accessed by index right after.
    ASSERT_EQ(editors.size(), 2);
    QTest::keyClicks(editors[0], QStringLiteral("WX 4711"));
    QTest::keyClicks(editors[1], QStringLiteral("J. Smith"));
    // The virtual scale has no indicator; its net value comes from this slider.
    layout.trbNetValue->setValue(40);
    // A click on a disabled button does nothing, so this would otherwise only show up as a timeout
    // in the wait below.
    ASSERT_TRUE(layout.actDoWeighting->isEnabled());
    layout.btnDoWeighting->click();
    // The save is answered later, so its row may be counted only after the answer.
    WAIT_UNTIL(SaveAnswered(window), SaveMs);
    ASSERT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM WEIGHTINGS WHERE ID_SCALE = 2")).toInt(), 1);

    TFormWeightingList* list = TFormWeightingList::GetInstance();
    list->actElemRefreshExecute();
    WAIT_UNTIL(!list->IsListLoading(), 10000);
    // The view's model and not the source, so the check covers what the user sees.
    QAbstractItemModel* view = list->Grid()->View()->model();
    ASSERT_EQ(view->rowCount(), 1);
    EXPECT_EQ(view->index(0, list->Column(QStringLiteral("column_CUSTOM_402"))).data().toString(),
              QStringLiteral("WX 4711"));
    EXPECT_EQ(view->index(0, list->Column(QStringLiteral("column_CUSTOM_401"))).data().toString(),
              QStringLiteral("J. Smith"));

    list->resize(1000, 400);
    EXPECT_TRUE(TestOutput::SaveScreenshot(list, QStringLiteral("weighing-list-from-scale.png")));
}

// The scale windows share the event loop with the list windows: while a
// month of weighings is read, the indicator's readings still reach the
// scale window. The load is held after its first rows; the readings come
// from a timer on the event loop, as a driver's do.
TEST_F(GuiWeighingToList, ScaleReadingKeepsMovingWhileAMonthListLoads) {
    AddFakeScale();
    // Today and the 29 days before it, 30 days in all.
    const QDate first = QDate::currentDate().addDays(-29);
    // A single statement creates the 3000 weighings with their attribute values. They lie 14
    // minutes apart, so the last one comes 2999 * 14 = 41986 minutes after the start, a little
    // over 29 days. That is early today, and the whole set falls inside the list's date range.
    Sql(QStringLiteral(
            "EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN WHILE (I < 3000) DO BEGIN "
            "INSERT INTO WEIGHTINGS (ID, WEIGHT_NBR, ID_SCALE, ID_WEIGHTING_TYPE, ID_UNIT, VALUE_NET, "
            "VALUE_GROSS, VALUE_TARE, IS_HAND_TARE, HAND_STATUS, WEIGHING_KIND, IS_DELETED, ID_AUTHOR, "
            "CREATION_DATE, ID_EDITOR, EDIT_DATE) VALUES (50000 + :I, (:I + 1) || '/M', %1, %2, 23, "
            ":I, :I + 800, 800, 0, 0, 0, 0, 1, DATEADD(:I * 14 MINUTE TO TIMESTAMP '%3'), 1, "
            "DATEADD(:I * 14 MINUTE TO TIMESTAMP '%3')); "
            "INSERT INTO WEIGHT_ATTR_CUSTOM_VAL (ID_WEIGHTING, VAL_1, VAL_2) VALUES (50000 + :I, "
            "'S' || MOD(:I, 4), 'WX ' || MOD(:I, 97)); I = I + 1; END END")
            .arg(ScaleId)
            .arg(TypeId)
            .arg(first.toString(Qt::ISODate)));
    TFormScale* window = Open();
    // The fake created last, which is the one belonging to the window just opened.
    TFakeTransmission* driver = TFakeTransmission::Last;
    ASSERT_NE(driver, nullptr);
    const TScaleWindowLayout& layout = window->Layout();

    // Two signals between the loader and the test: firstRows says that the first block is read,
    // release lets the loader go on.
    QSemaphore firstRows;
    QSemaphore release;
    TDataSourceWeightingList& rows = TManagerWeightingList::GetInstance()->DataSource();
    // Has to be in place before the refresh starts the load, or the first block could pass
    // unnoticed.
    rows.Loader().SetAfterBlock([&](int block) {
        if (block == 0) {
            firstRows.release();
            // Holds the load after block 0, but for 20 seconds at most, so a test that fails early
            // does not leave it waiting for good.
            release.tryAcquire(1, 20000);
        }
    });
    TFormWeightingList* list = TFormWeightingList::GetInstance();
    list->deDateStart->setDateTime(first.startOfDay());
    list->deDateStop->setDateTime(QDate::currentDate().endOfDay());
    list->actElemRefreshExecute();
    WAIT_UNTIL(firstRows.available() > 0, 10000);
    WAIT_UNTIL(list->Source()->rowCount() > 0, 10000); // the first rows show at once
    EXPECT_TRUE(list->IsListLoading());
    // The ellipsis marks a count that is still growing.
    EXPECT_TRUE(
        list->Footer()->Text(list->Column(QStringLiteral("columnNbr"))).endsWith(QStringLiteral("…")));

    double reading = 0;
    QTimer indicator;
    QObject::connect(&indicator, &QTimer::timeout, [&] {
        // Steps of 1.25 are exact in binary and need two decimals at most, so the label can be
        // compared as text without rounding trouble.
        reading += 1.25;
        driver->Feed(reading, reading, true);
    });
    indicator.start(10);
    // Four ticks reach 5. The timer and the label both need a free event loop, so a load that
    // blocked it would run into the timeout.
    WAIT_UNTIL(reading >= 5 &&
                   layout.lblDisplayValue->text().trimmed() == QLocale().toString(reading, 'f', 2),
               5000);
    // Shows that the readings moved during the load and not after it had finished.
    EXPECT_TRUE(list->IsListLoading());

    release.release();
    WAIT_UNTIL(!list->IsListLoading(), 20000);
    EXPECT_EQ(list->Source()->rowCount(), 3000);
    // With all rows read, the footer gives the plain total without the ellipsis.
    EXPECT_EQ(list->Footer()->Text(list->Column(QStringLiteral("columnNbr"))), QLocale().toString(3000));
    // Remembers the reading at the end of the load, so the last wait proves that newer ones still
    // get through.
    const double shown = reading;
    WAIT_UNTIL(reading > shown &&
                   layout.lblDisplayValue->text().trimmed() == QLocale().toString(reading, 'f', 2),
               5000);
    indicator.stop();
}

} // namespace
