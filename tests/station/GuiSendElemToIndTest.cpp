// The send-elements window and the window-free send on a real database,
// offscreen, with scale windows whose indicator driver is a fake that keeps
// what it was handed: the record limit, a group's lines, a wrong record
// number, the numbering, the stored last table, the administrators' fields,
// saving before the table changes, and the send a request from outside runs.
#include "GuiScaleWindowFixture.h"
#include "SendElemToIndFixture.h"
#include "frmAppMessages.h"
#include "frmSendElemToInd.h"
#include "support/ModalDialogs.h"
#include "support/TestOutput.h"
#include "support/WindowTexts.h"
#include "uListKitView.h"
#include "uMessageTexts.h"

#include <QComboBox>
#include <QLabel>
#include <QSpinBox>
#include <QTest>

namespace {

using namespace SendElemToIndData;
using TElemColumns = TDataSourceSendElemToInd;

// Indicator type of the scales that a test expects to take the table. AddSendScale looks its
// driver row up to learn which class the fake has to replace.
constexpr qint32 TableUpload = TFormScale::TableUploadMeasurer;
constexpr qint32 NoTables = 55; // an indicator that takes no table

// Each test starts with the seeded elements, table 3 with a limit of 100 records, and the products
// as the last chosen table. It adds scales and elements through the helpers, sends through the
// window or directly through the manager, and then reads what arrived from the fake driver of the
// scale's window. The send window, its manager and the access groups are single instances shared
// by the whole process, so TearDown drops them to give the next test fresh ones.
class GuiSendElemToInd : public ScaleWindowDbTest {
protected:
    void SetUp() override {
        ScaleWindowDbTest::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that call, so it has to be
        // asked for here before the connection is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        // The resources are a single instance too, so the language is set anew instead of being
        // taken from whatever test ran before.
        TFormResources::GetInstance()->SetActiveLanguage(TFormResources::DefaultLanguageId);
        SendElemToIndData::Seed(connection);
        if (HasFatalFailure())
            return;
        // A limit far above the five seeded products, so it cuts nothing off unless a test lowers
        // it.
        SetTable(3, 100);
        // The window opens on the last chosen table. Setting it here makes the products the
        // starting point for every test that opens the window.
        TManagerDbSettings::GetInstance()->SetLastElemTypeSendToIndIdx(Products);
    }
    // The order matters: first the window goes, then the manager whose elements it shows, then the
    // access groups, and the database of the base class last.
    void TearDown() override {
        if (TFormSendElemToInd::Exists())
            TFormSendElemToInd::GetInstance()->CloseWithoutPrompt();
        // Delivers pending deleteLater() deletions by hand, because no event loop runs between
        // here and the release of the manager.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        TManagerSendElemToInd::ReleaseInstance();
        TManagerAccessGroups::ReleaseInstance();
        ScaleWindowDbTest::TearDown();
    }

    // A scale whose fake driver answers for that indicator type, with its
    // production line and tick in the table's scale list.
    void AddSendScale(qint32 id, qint32 measurer, qint32 line, bool ticked) {
        // The row's SerialClass is the name the driver registry is asked for. An indicator type
        // without one cannot be faked this way, so the helper stops there.
        const TScaleDriverRow* row = TManagerScaleTransmission::FindDriverRow(measurer);
        ASSERT_TRUE(row && row->SerialClass);
        // Puts the fake under the real driver's class name, so the scale window creates it by its
        // usual path. Scales of the same type register the same name again with an equal factory,
        // which changes nothing.
        TDriverRegistry::Instance().Register(QString::fromLatin1(row->SerialClass),
                                             [](TTransmissionEnv, qint32) -> std::unique_ptr<TTransmission> {
                                                 return std::make_unique<TFakeTransmission>();
                                             });
        AddScale(id, QStringLiteral("Scale %1").arg(id),
                 {{"ID_MEASURER", QString::number(measurer)},
                  {"ID_MEASURE_CONN", "1"},
                  {"PORT_COM", "/dev/null-port"},
                  {"ACCURACY", "2"}});
        // Scales are kept by the same procedure as elements and groups, told apart by the type id.
        // The line stored here is what a group's list of lines is compared with.
        Store(id, TServiceElemToInd::ScalesTypeId, line, QString(), ticked, QString(), QString());
    }
    void Store(qint32 idElement, qint32 typeId, qint32 line, const QString& lines, bool ticked,
               const QString& name, const QString& code) {
        QSqlQuery query(connection->Connection());
        query.prepare(
            QStringLiteral("EXECUTE PROCEDURE IND_ELEM_INSERT_UPDATE(0, ?, ?, ?, ?, ?, ?, ?, 0, 1)"));
        // The seven values bind by position: element, type, line, lines, tick, name, code. The
        // calls have to keep this order to match the placeholders.
        query.addBindValue(idElement > 0 ? QVariant(idElement) : NullVariant());
        query.addBindValue(typeId);
        query.addBindValue(line > 0 ? QVariant(line) : NullVariant());
        query.addBindValue(lines);
        query.addBindValue(ticked ? 1 : 0);
        query.addBindValue(name.isEmpty() ? NullVariant() : QVariant(name));
        query.addBindValue(code);
        // A fatal assertion in a helper ends the helper, not the test. The database's own error
        // text is added because the steps that follow will then fail for a less obvious reason.
        ASSERT_TRUE(query.exec()) << query.lastError().text().toStdString();
    }
    // Shorthand for a product row: no line, no list of lines, and a NULL device name.
    void StoreElement(qint32 idElement, const QString& code, bool ticked) {
        Store(idElement, Products, 0, QString(), ticked, QString(), code);
    }
    // One configuration row holds both settings of the products' table: the number in the integer
    // field and the limit as text. SetTable(3, 100) stores 3 and "100". Call it before the window
    // opens, since the window fills its fields from this row.
    void SetTable(qint32 tableNr, qint32 maxRecords) {
        TItemConfigDb item(QStringLiteral("IND_ELEM_2"));
        item.ValueInt = tableNr;
        item.ValueStr = QString::number(maxRecords);
        ASSERT_TRUE(TManagerDbSettings::GetInstance()->SaveConfigDb(item));
    }
    // The driver of an open scale window; null when the window is not open.
    static TTransmission* DriverOf(qint32 scaleId) {
        // Only looks for a window that is already open, so asking does not open one. That lets
        // tests take a null driver as proof that the send did not get as far as this scale.
        auto* window = dynamic_cast<TFormScale*>(TFormAncestorForScale::FindScaleWindow(scaleId));
        return window ? window->Driver() : nullptr;
    }
    // The record numbers the scale's driver was handed, in order.
    static QStringList SentCodes(qint32 scaleId) {
        // The list is also empty when the scale has no open window, so a test that must tell "not
        // reached" from "reached with nothing" asks DriverOf instead.
        QStringList codes;
        if (TTransmission* driver = DriverOf(scaleId))
            for (const auto& row : driver->ElementsToSend)
                codes << row->CustomCode;
        return codes;
    }
    // Answers the next message box, keeping its texts.
    void AnswerNextBox() {
        // Has to be called before the action that brings up the box: the modal box blocks that
        // action until this handler calls done().
        WhenModalShown<TFormAppMessages>([this](TFormAppMessages* box) {
            // All labels are joined into one text, so callers search it with contains() and do not
            // compare it whole.
            for (QLabel* label : box->findChildren<QLabel*>())
                boxText += label->text();
            box->done(QDialog::Accepted);
        });
    }
    // Goes through the model's setData() as a click on the check box would, so the change counts
    // as an unsaved edit. The row is a source row, unaffected by filters.
    static void Tick(QAbstractItemModel* source, int row, int column) {
        source->setData(source->index(row, column), Qt::Checked, Qt::CheckStateRole);
    }

    QString boxText;
    // Tests in which no box may appear check at their end that its Leftovers() is empty.
    TModalWatchdog watchdog;
};

TEST_F(GuiSendElemToInd, TickedElementsUpToTheLimitGoInListOrder) {
    AddSendScale(21, TableUpload, 1, true);
    // Stored out of name order: the list order is the names'.
    for (qint32 id : {Eggs, Cheese, Apple, Dates, Bread})
        StoreElement(id, QStringLiteral("%1").arg(id - 6000, 4, 10, QLatin1Char('0')), true);
    // Five rows are ticked but only three may go. Sorted by name they are Apple, Bread, Cheese,
    // Dates, Eggs, with codes made of the id less 6000 in four digits, so 0001 to 0003 are sent
    // and Dates and Eggs stay behind.
    SetTable(3, 3);
    TFormSendElemToInd* window = TFormSendElemToInd::Open();
    EXPECT_EQ(window->seMaxRecNr->value(), 3);
    const TSendElemResult result = window->SendElements(TManagerSendElemToInd::SendChecked, QString(), true);
    EXPECT_EQ(result.Status, TSendElemResult::Ok);
    EXPECT_EQ(SentCodes(21), (QStringList{"0001", "0002", "0003"}));
    TTransmission* driver = DriverOf(21);
    ASSERT_NE(driver, nullptr);
    // The table number comes from the same stored row as the limit, not from the indicator.
    EXPECT_EQ(driver->SendTableId, 3);
    // The records are filled for sending: Apple, a product, has its defaults.
    EXPECT_EQ(driver->ElementsToSend.front()->SendTexts[7], "       400");
}

TEST_F(GuiSendElemToInd, GroupReachesTheScalesOnItsLinesTickedOrNot) {
    AddSendScale(21, TableUpload, 2, true);
    AddSendScale(22, TableUpload, 5, false);
    AddSendScale(23, TableUpload, 3, true);
    StoreElement(Apple, QStringLiteral("0001"), true);
    Store(0, TServiceElemToInd::GroupsTypeId, 0, QStringLiteral("x, 2,0,5"), true, QStringLiteral("Hall"),
          QString());
    TFormSendElemToInd* window = TFormSendElemToInd::Open();
    ASSERT_EQ(window->gridGroups->SourceModel()->rowCount(), 1);
    window->SendToGroup(0);
    EXPECT_EQ(SentCodes(21), QStringList{"0001"});
    EXPECT_EQ(SentCodes(22), QStringList{"0001"}) << "an unticked scale on the group's line";
    EXPECT_EQ(DriverOf(23), nullptr) << "line 3 is not the group's: its window was not even opened";
    EXPECT_TRUE(watchdog.Leftovers().isEmpty());
}

TEST_F(GuiSendElemToInd, WrongRecordNumberFocusesItsRowAndSendsNothing) {
    AddSendScale(21, TableUpload, 1, true);
    StoreElement(Apple, QStringLiteral("0000"), false);
    StoreElement(Bread, QStringLiteral("0000"), false);
    // Apple and Bread carry the same wrong code, but they are unticked and so not checked. Cheese
    // is the first row that is both ticked and wrong.
    StoreElement(Cheese, QStringLiteral("0000"), true);
    TFormSendElemToInd* window = TFormSendElemToInd::Open();
    AnswerNextBox();
    const TSendElemResult result = window->SendElements(TManagerSendElemToInd::SendChecked, QString(), true);
    EXPECT_EQ(result.Status, TSendElemResult::Error);
    EXPECT_TRUE(boxText.contains(strtxtManagerSendElemToInd_001())) << boxText.toStdString();
    EXPECT_EQ(window->gridElements->CurrentSourceRow(), 2) << "Cheese, after two unticked rows";
    // The numbers are checked before any scale is approached, so the scale's window is not open
    // after the error.
    EXPECT_EQ(DriverOf(21), nullptr);
}

TEST_F(GuiSendElemToInd, NumberingGivesEveryElementItsPosition) {
    // A code that is already there is replaced: Bread is second by name, so its 0009 must turn
    // into 0002.
    StoreElement(Bread, QStringLiteral("0009"), true);
    TFormSendElemToInd* window = TFormSendElemToInd::Open();
    window->actAutoCodeExecute();
    const TElementSendList& elements = TManagerSendElemToInd::GetInstance()->GetElements();
    QStringList codes;
    for (const auto& row : elements)
        codes << row->CustomCode;
    EXPECT_EQ(codes, (QStringList{"0001", "0002", "0003", "0004", "0005"}));
    // Numbering changes the list in memory only. The database gets the new codes with the save
    // below.
    EXPECT_TRUE(window->HasUnsavedEdits());
    window->actSaveExecute();
    EXPECT_FALSE(window->HasUnsavedEdits());
    // Read straight from the database, since the list in memory held 0002 before the save as well.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT CUSTOM_CODE FROM IND_ELEMENTS WHERE ID_ELEMENT = %1").arg(Bread))
                  .toString(),
              "0002");
}

TEST_F(GuiSendElemToInd, ClosingKeepsTheChosenTableForNextTime) {
    TFormSendElemToInd* window = TFormSendElemToInd::Open();
    // The entry is found by its table id, so the test does not depend on the order of the combo
    // box.
    window->cmbTables->setCurrentIndex(window->cmbTables->findData(Packages));
    window->CloseWithoutPrompt();
    // The window is gone only once its deferred deletion is delivered. Until then Exists() could
    // still find it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(TFormSendElemToInd::Exists());
    EXPECT_EQ(TManagerDbSettings::GetInstance()->GetLastElemTypeSendToIndIdx(), Packages);
    // A new window, which must pick its table from the stored setting and load that table's rows.
    window = TFormSendElemToInd::Open();
    EXPECT_EQ(window->cmbTables->currentData().toInt(), Packages);
    EXPECT_EQ(window->gridElements->SourceModel()->rowCount(), 1) << "the Box";
}

TEST_F(GuiSendElemToInd, OnlyAdministratorsChangeTableNumberAndLimit) {
    // The operator has to come first: the grant made in the second pass stays in the database and
    // is not taken back.
    for (const bool admin : {false, true}) {
        SCOPED_TRACE(admin ? "administrator" : "operator");
        if (admin)
            Sql(QStringLiteral("EXECUTE PROCEDURE ACCESS_GR_USER_INSERT_UPDATE(1, 1, 0, 1)"));
        // Drops the access groups read so far, so the window opened next decides by the rights as
        // they are now in the database.
        TManagerAccessGroups::ReleaseInstance();
        TFormSendElemToInd* window = TFormSendElemToInd::Open();
        EXPECT_EQ(window->seTableNr->isEnabled(), admin);
        EXPECT_EQ(window->seMaxRecNr->isEnabled(), admin);
        // Each pass needs its own window, because the fields are compared right after opening.
        window->CloseWithoutPrompt();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(GuiSendElemToInd, ChangingTheTableSavesTheEditsUnderTheTableBefore) {
    Sql(QStringLiteral("EXECUTE PROCEDURE ACCESS_GR_USER_INSERT_UPDATE(1, 1, 0, 1)"));
    TFormSendElemToInd* window = TFormSendElemToInd::Open();
    window->seTableNr->setValue(7);
    window->seMaxRecNr->setValue(20);
    // Together with the two fields above this leaves three edits open: table number, limit and the
    // tick of Apple, the first row.
    Tick(window->gridElements->SourceModel(), 0, TElemColumns::colIsActive);
    // Nothing calls save here. The change of table alone must store the edits, and do so before
    // the fields and rows are refilled for the packages.
    window->cmbTables->setCurrentIndex(window->cmbTables->findData(Packages));
    // The key still belongs to the products. Had the save run after the switch, the 7 would be
    // missing here.
    EXPECT_EQ(
        Scalar(QStringLiteral("SELECT VALUE_INT_FIELD FROM CONFIGURATION WHERE KEY_FIELD = 'IND_ELEM_2'"))
            .toInt(),
        7);
    EXPECT_EQ(
        Scalar(QStringLiteral("SELECT IS_ACTIVE FROM IND_ELEMENTS WHERE ID_ELEMENT = %1").arg(Apple)).toInt(),
        1);
    EXPECT_EQ(window->seTableNr->value(), 0) << "the packages' own table";
    EXPECT_FALSE(window->HasUnsavedEdits());
    // Out of range values are refused by the fields themselves.
    window->seMaxRecNr->setValue(TManagerSendElemToInd::MaxRecordsLimit + 1);
    // QSpinBox::setValue() clamps to the maximum, so one above the limit ends up as the limit
    // itself.
    EXPECT_EQ(window->seMaxRecNr->value(), TManagerSendElemToInd::MaxRecordsLimit);
}

// ---- the send a request from outside runs ----

TEST_F(GuiSendElemToInd, RequestSendsTheStoredTableAndNamesTheScalesThatDidNotTakeIt) {
    AddSendScale(21, TableUpload, 1, true);
    // Ticked like the first scale, so it is among the targets and fails only because its indicator
    // takes no table.
    AddSendScale(22, NoTables, 1, true);
    StoreElement(Apple, QStringLiteral("0001"), true);
    const TSendElemResult result =
        TManagerSendElemToInd::GetInstance()->SendLocal(TManagerSendElemToInd::SendChecked, QString(), false);
    // One scale that takes the table is enough for Ok. The others are reported by name in
    // ScalesNotTaken and in the message.
    EXPECT_EQ(result.Status, TSendElemResult::Ok) << "one of two scales took it";
    EXPECT_EQ(result.ScalesTaken, 1);
    EXPECT_EQ(result.ScalesNotTaken, QStringList{"Scale 22"});
    EXPECT_TRUE(result.Message.contains("Scale 22"));
    EXPECT_EQ(SentCodes(21), QStringList{"0001"});
    EXPECT_FALSE(TFormSendElemToInd::Exists()) << "sent without opening the window";
    EXPECT_TRUE(watchdog.Leftovers().isEmpty());
}

TEST_F(GuiSendElemToInd, RequestWithAFailingSaveAnswersErrorWithoutABox) {
    AddSendScale(21, TableUpload, 1, true);
    StoreElement(Apple, QStringLiteral("0001"), true);
    TManagerSendElemToInd* manager = TManagerSendElemToInd::GetInstance();
    // No window is open to choose the table, so the manager is told directly before its elements
    // are asked for.
    manager->TableId = Products;
    // Thirty digits are there to make the save fail. The second product is used, so the row meant
    // for sending stays correct.
    manager->GetElements().at(1)->SetCustomCode(QString(30, QLatin1Char('9')));
    // The element was changed directly and not through the model, so the source is marked as
    // modified by hand to make the send save first.
    manager->GetElementsDataSource()->SetModified(true);
    const TSendElemResult result = manager->SendLocal(TManagerSendElemToInd::SendChecked, QString(), false);
    EXPECT_EQ(result.Status, TSendElemResult::Error);
    EXPECT_FALSE(result.Message.isEmpty());
    // The failed save ends the request before any scale window opens.
    EXPECT_EQ(DriverOf(21), nullptr);
    EXPECT_TRUE(watchdog.Leftovers().isEmpty());
}

TEST_F(GuiSendElemToInd, RequestWhileTheWindowHoldsEditsIsBusyAndKeepsThem) {
    AddSendScale(21, TableUpload, 1, true);
    StoreElement(Apple, QStringLiteral("0001"), true);
    StoreElement(Bread, QStringLiteral("0002"), false);
    TFormSendElemToInd* window = TFormSendElemToInd::Open();
    Tick(window->gridElements->SourceModel(), 1, TElemColumns::colIsActive);
    const TSendElemResult result =
        TManagerSendElemToInd::GetInstance()->SendLocal(TManagerSendElemToInd::SendChecked, QString(), false);
    // The request neither saves nor discards what the operator is editing. The checks below look
    // for the tick in three places: still flagged in the window, still set in the manager's list,
    // and absent from the database.
    EXPECT_EQ(result.Status, TSendElemResult::Busy);
    EXPECT_TRUE(TFormSendElemToInd::Exists());
    EXPECT_TRUE(window->HasUnsavedEdits());
    EXPECT_TRUE(TManagerSendElemToInd::GetInstance()->GetElements().at(1)->IsActive);
    EXPECT_EQ(DriverOf(21), nullptr);
    EXPECT_EQ(
        Scalar(QStringLiteral("SELECT IS_ACTIVE FROM IND_ELEMENTS WHERE ID_ELEMENT = %1").arg(Bread)).toInt(),
        0)
        << "nothing stored";
    // Saved, the same request goes through with the ticked row.
    window->actSaveExecute();
    // The window is still open at this point, so Busy depends on unsaved edits and not on the
    // window being there.
    EXPECT_EQ(TManagerSendElemToInd::GetInstance()
                  ->SendLocal(TManagerSendElemToInd::SendChecked, QString(), false)
                  .Status,
              TSendElemResult::Ok);
    EXPECT_EQ(SentCodes(21), (QStringList{"0001", "0002"}));
}

TEST_F(GuiSendElemToInd, LooksFinishedInPolish) {
    AddSendScale(21, TableUpload, 2, true);
    AddSendScale(22, TableUpload, 5, false);
    StoreElement(Apple, QStringLiteral("0001"), true);
    StoreElement(Bread, QStringLiteral("0002"), true);
    Store(0, TServiceElemToInd::GroupsTypeId, 0, QStringLiteral("2,5"), true, QStringLiteral("Hala A"),
          QString());
    Sql(QStringLiteral("EXECUTE PROCEDURE ACCESS_GR_USER_INSERT_UPDATE(1, 1, 0, 1)"));
    TManagerAccessGroups::ReleaseInstance();
    TFormSendElemToInd* window = TFormSendElemToInd::Open();
    // Inside the workspace the window sits in a subwindow, and it is that frame which has to be
    // resized. Without one the window is resized itself.
    QWidget* frame = window->SubWindow() ? static_cast<QWidget*>(window->SubWindow()) : window;
    workspace->resize(1100, 620);
    frame->resize(1080, 600);
    // Lets the pending layout and paint events run, so that texts and screenshot show the final
    // size.
    QTest::qWait(20);
    EXPECT_EQ(window->actSendSrv->isVisible(), false);
    const QStringList english = TWindowTexts::Untranslated(window);
    // On failure the texts found are printed in one line, separated by bars.
    EXPECT_TRUE(english.isEmpty()) << english.join(QStringLiteral(" | ")).toStdString();
    EXPECT_TRUE(TestOutput::SaveScreenshot(workspace.get(), QStringLiteral("SendElemToInd.png")));
}

} // namespace

namespace {

TEST_F(GuiSendElemToInd, EditsClosedWithoutSavingNeverReachARequest) {
    AddSendScale(21, TableUpload, 1, true);
    StoreElement(Apple, QStringLiteral("0001"), true);
    StoreElement(Bread, QStringLiteral("0002"), false);
    TFormSendElemToInd* window = TFormSendElemToInd::Open();
    Tick(window->gridElements->SourceModel(), 1, TElemColumns::colIsActive);
    // Closes without saving, so the tick on Bread has to be dropped together with the window.
    window->CloseWithoutPrompt();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_FALSE(TFormSendElemToInd::Exists());
    // The manager outlives the window and is not released in between. If its list still held the
    // tick, 0002 would be sent along with 0001.
    const TSendElemResult result =
        TManagerSendElemToInd::GetInstance()->SendLocal(TManagerSendElemToInd::SendChecked, QString(), false);
    EXPECT_EQ(result.Status, TSendElemResult::Ok);
    EXPECT_EQ(SentCodes(21), QStringList{"0001"});
    EXPECT_EQ(
        Scalar(QStringLiteral("SELECT IS_ACTIVE FROM IND_ELEMENTS WHERE ID_ELEMENT = %1").arg(Bread)).toInt(),
        0);
}

} // namespace

namespace {

TEST_F(GuiSendElemToInd, RowButtonsSetTheDeviceNameAndFiltersMatchAnywhere) {
    StoreElement(Bread, QStringLiteral("0012"), true);
    Store(Cheese, Products, 0, QString(), false, QStringLiteral("Gouda"), QStringLiteral("0120"));
    TFormSendElemToInd* window = TFormSendElemToInd::Open();
    // A reference to the manager's own list, so the changes made by the buttons show up without
    // fetching it again.
    const TElementSendList& elements = TManagerSendElemToInd::GetInstance()->GetElements();
    // Row 2 is Cheese, stored with the device name Gouda. Button 1 empties that name, and button 0
    // further down fills in the element's own name, not the stored one.
    window->ElementButtonClicked(2, 1);
    EXPECT_EQ(elements.at(2)->CustomName, "");
    EXPECT_TRUE(window->HasUnsavedEdits());
    window->ElementButtonClicked(2, 0);
    EXPECT_EQ(elements.at(2)->CustomName, "Cheese");
    // The match may lie at the end, as in 0012, or in the middle, as in 0120.
    window->gridElements->SetFilterText(TElemColumns::colCode, QStringLiteral("12"));
    EXPECT_EQ(window->gridElements->View()->model()->rowCount(), 2) << "0012 and 0120";
    // The code filter is cleared first, so the next count depends on the name filter alone.
    window->gridElements->SetFilterText(TElemColumns::colCode, QString());
    window->gridElements->SetFilterText(TElemColumns::colName, QStringLiteral("ee"));
    EXPECT_EQ(window->gridElements->View()->model()->rowCount(), 1) << "Cheese";
}

} // namespace
