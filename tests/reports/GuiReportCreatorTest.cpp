/*
 * Walks the report wizard through its steps on a seeded database and follows the results into
 * previews, files, stored definitions and the ribbon. The wizard keeps its criteria and field list
 * in the TManagerReports singleton, so the tests work the widgets and then look at the manager's
 * Input and ReportFields. ToStep2 and ToStep3 bring a new wizard to a known state. Dialogs run
 * inside the call that opens them, so their handlers are registered beforehand. Wizards must be
 * destroyed before the managers they use.
 */
#include "ReportTestSupport.h"
#include "TestPaths.h"
#include "cConnectionFb.h"
#include "cDataSourceReportFields.h"
#include "cItemAccessGroup.h"
#include "cItemUser.h"
#include "cManagerAccessGroups.h"
#include "cManagerCustomScale.h"
#include "cManagerDictionaries.h"
#include "cManagerElements.h"
#include "cManagerReports.h"
#include "cManagerScales.h"
#include "cManagerUsers.h"
#include "cManagerWeightingTypes.h"
#include "frmAppMessages.h"
#include "frmDatesItem.h"
#include "frmInputText.h"
#include "frmMainVagomir.h"
#include "frmReportCreator.h"
#include "frmReportPreview.h"
#include "frmSearcher.h"
#include "support/FirebirdTestDb.h"
#include "support/ModalDialogs.h"
#include "support/TestOutput.h"
#include "support/WaitUntil.h"
#include "support/WindowTexts.h"
#include "uIniXml.h"
#include "uListKitView.h"
#include "uMessageTexts.h"
#include "uNewInstallation.h"
#include "uReportShellHooks.h"
#include "uRibbon.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QToolBar>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

using TM = TManagerAccessGroups;
using TColumn = TDataSourceReportFields::TColumn;

// This id and the next belong to the scales inserted by Seed; kRolls is the id of a product
// inserted there.
constexpr qint32 kLineScale = 9001;
constexpr qint32 kTruckScale = 9002;
constexpr qint32 kWeighing = 1;     // attributes 8, 9 (product), 10
constexpr qint32 kTwoPass = 12;     // on the truck scale only
constexpr qint32 kProductField = 9; // element attribute of element type 2
constexpr qint32 kRolls = 9501;

// The default period of the test wizards. It covers the five May weighings from Seed and leaves
// out the one of 2 June.
const QDateTime kMayStart(QDate(2026, 5, 1), QTime(0, 0));
const QDateTime kMayStop(QDate(2026, 5, 31), QTime(23, 59, 59));

// Reports a missing child by name and still returns null. EXPECT is used because ASSERT works only
// in functions that return nothing.
template <typename T> T* Child(QObject* parent, const char* name) {
    T* child = parent->findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(child, nullptr) << name;
    return child;
}

QAction* Act(TFormReportCreator* form, const char* name) {
    return Child<QAction>(form, name);
}

// Chooses an entry as the user does, so the bound criteria and the rules see it.
void Choose(QComboBox* combo, qint32 id) {
    // An id that is not offered gives -1, which is reported and then leaves the combo box without
    // a choice.
    const int index = combo->findData(id);
    EXPECT_GE(index, 0) << combo->objectName().toStdString() << " has no " << id;
    combo->setCurrentIndex(index);
}

// The trimmed texts of the box's labels, with blank ones left out, so that a message can be
// compared without icons or spacers.
QStringList Texts(const QWidget* box) {
    QStringList texts;
    for (QLabel* label : box->findChildren<QLabel*>())
        if (!label->text().trimmed().isEmpty())
            texts << label->text().trimmed();
    return texts;
}

// Answers the next message box and keeps what it said.
void AnswerMessage(QString* said) {
    // Must be called before the action that shows the box. The string is written later through the
    // pointer, so it has to live until then.
    WhenModalShown<TFormAppMessages>([said](TFormAppMessages* box) {
        *said = Texts(box).join(' ');
        box->done(TFormAppMessages::mrOk);
    });
}

// One text line per row, in document order. It lets a test search a preview without exporting it.
QString DocumentText(const TReportDocument& document) {
    QString text;
    for (const TDisplayPage& page : document.Pages)
        for (const TDisplayItem& item : page.Items)
            for (const TDisplayTextLine& line : item.Lines)
                text += line.Text + '\n';
    return text;
}

// Closed previews may still exist as hidden widgets, so visibility decides. With none visible the
// result is null, which the waits poll for.
TFormReportPreview* OpenPreview() {
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* preview = qobject_cast<TFormReportPreview*>(widget); preview && preview->isVisible())
            return preview;
    return nullptr;
}

class GuiDbReportCreator : public LocalDatabaseTest {
protected:
    void SetUp() override {
        LocalDatabaseTest::SetUp();
        // The base SetUp may skip or fail without leaving this function, and Seed needs the
        // database.
        if (IsSkipped() || HasFatalFailure())
            return;
        Seed();
        manager = TManagerReports::GetInstance();
        manager->Service().SetLiveViewParam([](qint32) { return QString(); });
        TManagerReports::TLookups lookups;
        lookups.TemplatesFolder = [] { return TestPaths::Source(QStringLiteral("/reportlayer/templates/")); };
        manager->SetLookups(lookups);
        // User 20 is an administrator with full access by default; a test that needs another user
        // calls SetAccess again before it opens a wizard.
        SetAccess(20, true, TM::LevelFull);
    }
    void TearDown() override {
        // Wizards close by deferred deletion and use the managers until then.
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (qobject_cast<TFormReportCreator*>(widget))
                widget->close();
        // No event loop runs here, so the deletions that close() has posted are carried out by
        // hand. Without this the wizards would still exist when the managers go.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        TManagerReports::FreeInstance();
        TManagerScales::ReleaseInstance();
        TManagerWeightingTypes::ReleaseInstance();
        TManagerDictionaries::ReleaseInstance();
        TManagerElements::ReleaseInstance();
        TM::ReleaseInstance();
        TManagerUsers::ReleaseInstance();
        TFormMainVagomir::Hooks() = {};
        LocalDatabaseTest::TearDown();
    }

    // Two scales with their weighing types, two products and May's weighings
    // of type 1: four of "Rolls" (nets 120, 300, 210, 80), one of "Buns",
    // and one of "Rolls" in June.
    void Seed() {
        Sql("INSERT INTO SCALES (ID, NAME, IS_DELETED) VALUES (9001, 'Line scale', 0)");
        Sql("INSERT INTO SCALES (ID, NAME, IS_DELETED) VALUES (9002, 'Truck scale', 0)");
        // Type 1 is active on the line scale and type 12 on the truck scale alone. The tests use
        // this to see which types the wizard offers for a scale.
        Sql("INSERT INTO SCALE_WEIGHT_TYPES (ID, ID_SCALE, ID_WEIGHTING_TYPE, IS_ACTIVE, IS_DEFAULT, "
            "IS_SERIES, "
            "IS_DOUBLE, IS_DELETED) VALUES (9101, 9001, 1, 1, 1, 0, 0, 0)");
        Sql("INSERT INTO SCALE_WEIGHT_TYPES (ID, ID_SCALE, ID_WEIGHTING_TYPE, IS_ACTIVE, IS_DEFAULT, "
            "IS_SERIES, "
            "IS_DOUBLE, IS_DELETED) VALUES (9102, 9002, 12, 1, 1, 0, 1, 0)");
        Sql("INSERT INTO ELEMENTS (ID, NAME, ID_ELEMENT_TYPE, IS_ACTIVE, IS_DELETED) VALUES (9501, 'Rolls', "
            "2, 1, 0)");
        Sql("INSERT INTO ELEMENTS (ID, NAME, ID_ELEMENT_TYPE, IS_ACTIVE, IS_DELETED) VALUES (9502, 'Buns', "
            "2, 1, 0)");
        struct W {
            int Id;
            double Net;
            const char* At;
            int Product;
        } const weighings[] = {
            {9601, 120, "2026-05-04 08:00:00", 9501}, {9602, 300, "2026-05-05 09:00:00", 9501},
            {9603, 500, "2026-05-05 10:00:00", 9502}, {9604, 210, "2026-05-06 11:00:00", 9501},
            {9605, 80, "2026-05-20 12:00:00", 9501},  {9606, 999, "2026-06-02 12:00:00", 9501}};
        // Gross is net plus the fixed tare of 1000, so weighing 9601 with net 120 gets gross 1120.
        // Its number is built from the id, W9601, which is the text the report checks look for.
        for (const W& w : weighings) {
            Sql(QStringLiteral(
                    "INSERT INTO WEIGHTINGS (ID, WEIGHT_NBR, ID_SCALE, ID_WEIGHTING_TYPE, ID_UNIT, "
                    "VALUE_NET, VALUE_GROSS, VALUE_TARE, IS_DELETED, CREATION_DATE) VALUES "
                    "(%1, 'W%1', 9001, 1, 23, %2, %3, 1000, 0, '%4')")
                    .arg(w.Id)
                    .arg(w.Net)
                    .arg(w.Net + 1000)
                    .arg(QString::fromLatin1(w.At)));
            // Attribute type 9 carries the product, and its value is the element's id. The product
            // filter in the wizard works on this link.
            Sql(QStringLiteral(
                    "INSERT INTO WEIGHT_ATTR_VALUES (ID_WEIGHTING, ID_ATTRIBUTE_TYPE, VALUE_ID_ELEMENT, "
                    "IS_DELETED) VALUES (%1, 9, %2, 0)")
                    .arg(w.Id)
                    .arg(w.Product));
        }
    }

    // The logged-in user: in the administrators' group or not, with a level
    // on the reports right.
    static void SetAccess(qint32 idUser, bool admin, int reportsLevel) {
        // Starts from a new manager, so groups from an earlier call do not add to the new ones.
        // Turning reload off keeps it on the groups built here.
        TM::ReleaseInstance();
        TM* access = TM::GetInstance();
        access->SetReload(false);
        // Adds a group with the user as its member. Without a level the group carries no right at
        // all.
        auto addGroup = [access, idUser](qint32 id, std::optional<int> level) {
            auto* group = new TAccessGroup();
            group->SetId(id);
            auto* member = new TUserAccessGroup();
            member->SetIdUser(idUser);
            member->SetIdGroup(id);
            group->Members().append(member);
            if (level) {
                auto* right = new TAccessType();
                right->SetIdRight(TM::RightReports);
                right->SetIdStatus(*level);
                group->Rights().append(right);
            }
            access->Groups().append(group);
        };
        // Group 1 makes the user an administrator and has no rights of its own. The reports level
        // comes from group 400 in either case, which allows an administrator with read-only
        // reports.
        if (admin)
            addGroup(1, std::nullopt);
        addGroup(400, reportsLevel);
        TUser user;
        user.SetId(idUser);
        TManagerUsers::GetInstance()->SetCurrentUser(user);
    }

    // The wizard deletes itself after closing, so callers close it and never delete it. A template
    // id of 0 opens it without a definition.
    TFormReportCreator* OpenWizard(qint32 templateId = 0) {
        auto* form = new TFormReportCreator(nullptr, kMayStart, kMayStop, templateId);
        form->show();
        return form;
    }

    // The index in the manager's list, which is also the row in the grid; -1 when the field is not
    // offered for the loaded weighing type. Look it up again after fields have moved.
    int RowOf(qint32 idField) const {
        const TReportFieldList& fields = manager->ReportFields();
        for (int row = 0; row < fields.size(); ++row)
            if (fields[row]->IdField() == idField)
                return row;
        return -1;
    }

    static QAbstractItemModel* Grid(TFormReportCreator* form) {
        return Child<TGridTableView>(form, "gridFields")->model();
    }

    // Ticks exactly the given fields, as clicks in the "Add" column do.
    void TickOnly(TFormReportCreator* form, const QList<qint32>& ids) {
        // Clears old ticks first, so the result does not depend on what a definition or an earlier
        // step had ticked.
        Act(form, "actAttrUncheckAll")->trigger();
        for (qint32 id : ids) {
            const int row = RowOf(id);
            // Leaves this helper only; the calling test goes on with the fields ticked so far.
            ASSERT_GE(row, 0) << "field " << id << " is not offered";
            // Written through the model with the check state role, so the wizard's own handling of
            // a tick runs, unlike a direct SetChecked on the field.
            Grid(form)->setData(Grid(form)->index(row, TColumn::colChecked), Qt::Checked, Qt::CheckStateRole);
        }
    }

    // Step 1 with the line scale, type 1 and May as the period, then step 2.
    void ToStep2(TFormReportCreator* form) {
        // The scale comes first because changing it refills the weighing types and clears the
        // chosen one.
        Choose(Child<QComboBox>(form, "cmbBoxScale"), kLineScale);
        Choose(Child<QComboBox>(form, "cmbBoxWeightingType"), kWeighing);
        // Needs no dates here: the wizard was built with May as its period.
        Child<QRadioButton>(form, "rbDatePeriod")->click();
        ASSERT_TRUE(Act(form, "actStep1Forward")->isEnabled());
        Act(form, "actStep1Forward")->trigger();
        ASSERT_EQ(form->CurrentPage(), TFormReportCreator::PageStep2);
    }

    // Five fields sorted by net, step 3.
    void ToStep3(TFormReportCreator* form) {
        ToStep2(form);
        // Five fields, within the two to fifteen that step 3 accepts. Field -3, the net value, is
        // among them and becomes the sort field below.
        TickOnly(form, {-7, -6, kProductField, -2, -3});
        Act(form, "actStep2Forward")->trigger();
        ASSERT_EQ(form->CurrentPage(), TFormReportCreator::PageStep3);
        Choose(Child<QComboBox>(form, "cmbBoxSortField"), -3);
    }

    // A stored definition of type 1 over May, made through the manager.
    qint32 StoreDefinition(const QString& name, qint32 idScale, int reportType = 0) {
        // Uses the same Input that an open wizard works on and resets it twice, so definitions
        // have to be stored before a wizard opens.
        TInputForReport& input = manager->Input();
        input.Reset();
        input.SetIdScale(idScale);
        input.SetIdWeightingType(kWeighing);
        // Date type 3 is the free period, the one that makes use of the start and stop set below.
        input.SetDateType(3);
        input.SetDateStart(kMayStart);
        input.SetDateStop(kMayStop);
        input.SetIdSortField(-3);
        input.SetReportType(reportType);
        input.SetIdUnitOut(25);
        manager->LoadReportFields();
        // Ticks just -7 and -3. Tests rely on -6 being off to tell the definition's fields from
        // the user's.
        for (const TReportFieldPtr& field : manager->ReportFields())
            field->SetChecked(field->IdField() == -7 || field->IdField() == -3);
        TResultRec saved;
        manager->SaveTemplate(name, false, false, saved);
        EXPECT_TRUE(saved.IsOk) << saved.Info.toStdString();
        // Wipes the criteria and fields used for saving, so the next wizard starts empty, and has
        // the templates read again so that the new one is offered.
        input.Reset();
        manager->ClearLists();
        manager->MarkTemplatesForReload();
        // The id of the stored definition, which serves both as the wizard's template id and as
        // the key in SERIALIZATION.
        return saved.Value;
    }

    // Points to the singleton and is not owned; TearDown frees it through FreeInstance.
    TManagerReports* manager = nullptr;
    QTemporaryDir out;
};

TEST_F(GuiDbReportCreator, AReportFromTheWizardAndItsStoredDefinitionOnTheRibbon) {
    TModalWatchdog watchdog;
    // The main window on this database, so a saved definition reaches its ribbon.
    const QString settings = dataFolder.filePath("settings.tkv");
    TResultRec written;
    ASSERT_TRUE(
        TNewInstallation::WriteSettings(settings, dataFolder.filePath("database/Vagomir.fdb"), written))
        << written.Info.toStdString();
    {
        TIniXml ini(settings);
        ini.WriteInteger("GENERAL/LANGUAGE", 2);
        ASSERT_TRUE(ini.Save().IsOk);
    }
    // The hooks and the rights are in place before the window is created and its access rights are
    // applied.
    InstallReportShellHooks();
    TFormMainVagomir::Hooks().Rights = TM::GetInstance();
    TFormMainVagomir window;
    ASSERT_TRUE(window.Create());
    window.resize(1100, 700);
    window.show();
    window.ApplyAccessRights();
    ASSERT_TRUE(window.Action("actReportCreator")->isEnabled());

    // The ribbon command opens the wizard on today's period.
    QDateTime shownStart;
    WhenModalShown<TFormReportCreator>([&shownStart](TFormReportCreator* form) {
        shownStart = Child<QDateTimeEdit>(form, "deDateStart")->dateTime();
        form->reject();
    });
    window.Action("actReportCreator")->trigger();
    EXPECT_EQ(shownStart, QDate::currentDate().startOfDay());

    // Built directly, since the command would open it on today, where the seeded weighings do not
    // lie.
    auto* form = new TFormReportCreator(&window, kMayStart, kMayStop);
    form->show();
    // "All scales" offers every scale's types once; a scale only its own.
    auto* types = Child<QComboBox>(form, "cmbBoxWeightingType");
    EXPECT_GE(types->findData(kWeighing), 0);
    EXPECT_GE(types->findData(kTwoPass), 0);
    Choose(Child<QComboBox>(form, "cmbBoxScale"), kLineScale);
    // Type 12 belongs to the truck scale alone, so it must vanish once the line scale is chosen.
    EXPECT_EQ(types->findData(kTwoPass), -1);
    EXPECT_FALSE(Act(form, "actStep1Forward")->isEnabled()) << "no weighing type chosen yet";
    ToStep2(form);

    TickOnly(form, {-7, -6, kProductField, -2, -3});
    // The product filter through the search dialog.
    const int productRow = RowOf(kProductField);
    // Focuses the row by name rather than by a fixed position, so the order of the search results
    // does not matter.
    WhenModalShown<TFormSearcher>([](TFormSearcher* search) {
        for (int row = 0; row < search->Rows().size(); ++row)
            if (search->Rows()[row]->Name() == "Rolls")
                search->Grid()->FocusSourceRow(row);
        search->ActOkExecute();
    });
    auto* grid = Child<TGridTableView>(form, "gridFields");
    // Making the value cell current is what opens the editor, which then lives under the grid's
    // viewport and is searched for there.
    grid->setCurrentIndex(Grid(form)->index(productRow, TColumn::colValueStr));
    auto* editor = grid->viewport()->findChild<QLineEdit*>("edtFieldValue");
    ASSERT_NE(editor, nullptr) << "the product row opens its value editor";
    // A product is picked in the dialog and never typed, because the filter needs its id and not
    // just a name.
    EXPECT_TRUE(editor->isReadOnly());
    Child<QAction>(editor, "actSelectValue")->trigger();
    EXPECT_EQ(manager->ReportFields()[productRow]->IdValue(), kRolls);
    EXPECT_EQ(editor->text(), "Rolls");
    // Clearing must reset the id as well as the text, or the report would go on filtering by a
    // product no longer shown. The choice is then made again for the report below.
    Child<QAction>(editor, "actDeleteValue")->trigger();
    EXPECT_EQ(manager->ReportFields()[productRow]->IdValue(), 0);
    EXPECT_EQ(editor->text(), "");
    WhenModalShown<TFormSearcher>([](TFormSearcher* search) {
        for (int row = 0; row < search->Rows().size(); ++row)
            if (search->Rows()[row]->Name() == "Rolls")
                search->Grid()->FocusSourceRow(row);
        search->ActOkExecute();
    });
    Child<QAction>(editor, "actSelectValue")->trigger();
    EXPECT_EQ(manager->ReportFields()[productRow]->IdValue(), kRolls);
    TestOutput::SaveScreenshot(form, "report-wizard-step2.png");

    Act(form, "actStep2Forward")->trigger();
    ASSERT_EQ(form->CurrentPage(), TFormReportCreator::PageStep3);
    EXPECT_FALSE(Act(form, "actDoReport")->isEnabled()) << "no sort field yet";
    Choose(Child<QComboBox>(form, "cmbBoxSortField"), -3);
    Child<QRadioButton>(form, "rbSortDown")->click();
    EXPECT_TRUE(Act(form, "actDoReport")->isEnabled());
    TestOutput::SaveScreenshot(form, "report-wizard-step3.png");

    // Generate: the preview, written to PDF and read back.
    Act(form, "actDoReport")->trigger();
    TFormReportPreview* preview = nullptr;
    WAIT_UNTIL((preview = OpenPreview()) != nullptr, 10000);
    WAIT_UNTIL(preview->Document() != nullptr, 20000);
    // Created before the export starts, so that the signal cannot be missed.
    QSignalSpy finished(preview, &TFormReportPreview::Finished);
    const QString pdf = out.filePath("wizard.pdf");
    preview->StartExport(TReportDocumentExport::TFormat::Pdf, pdf);
    WAIT_UNTIL(finished.count() == 1, 20000);
    // Closed before the ribbon run, whose wait would otherwise be met by this old preview.
    preview->close();
    const QString text = ToolOutput("pdftotext", {"-layout", pdf, "-"});
    QList<qsizetype> at;
    // Descending by net: 300, 210, 120, 80. The positions in the text must rise in this order. A
    // missing number gives -1, which either breaks the order or is caught by the check on the
    // first one.
    for (const char* number : {"W9602", "W9604", "W9601", "W9605"})
        at << text.indexOf(QString::fromLatin1(number));
    EXPECT_TRUE(std::is_sorted(at.cbegin(), at.cend()) && at.first() >= 0) << text.toStdString();
    EXPECT_FALSE(text.contains("W9603")) << "another product";
    EXPECT_FALSE(text.contains("W9606")) << "after the period";
    // The sum of the four "Rolls" weighings in May: 120 + 300 + 210 + 80.
    EXPECT_TRUE(text.contains("Net: 710")) << text.toStdString();
    EXPECT_TRUE(text.contains("Rolls"));
    EXPECT_TRUE(form->isVisible()) << "the wizard stays open without \"Close window after finish report\"";

    // Saved with its date range, in the menu and with changeable dates.
    QString saved;
    WhenModalShown<TFormInputText>([&saved](TFormInputText* input) {
        EXPECT_TRUE(Child<QCheckBox>(input, "ChbBool2")->isVisible());
        Child<QLineEdit>(input, "EdtText")->setText("May rolls");
        Child<QCheckBox>(input, "ChbBool1")->setChecked(true);
        Child<QCheckBox>(input, "ChbBool2")->setChecked(true);
        // Registered inside the handler because the confirmation appears while BtnOk is still
        // being clicked.
        AnswerMessage(&saved);
        Child<QPushButton>(input, "BtnOk")->click();
    });
    Act(form, "actSaveTemplate")->trigger();
    EXPECT_EQ(saved, strtxtFormReportCreator008());
    EXPECT_GE(Child<QComboBox>(form, "cmbBoxTemplates")->findText("May rolls"), 0);
    // Saving adds the definition to the list but does not select it.
    EXPECT_EQ(Child<QComboBox>(form, "cmbBoxTemplates")->currentIndex(), -1);

    QAction* button = nullptr;
    for (QAction* action : window.Ribbon()->GroupActions("bmbReportsCustom"))
        if (action->text() == "May rolls")
            button = action;
    ASSERT_NE(button, nullptr) << "the definition is on the ribbon at once";

    // From the ribbon: the date dialog narrows the period to the 10th onwards.
    WhenModalShown<TFormDatesItem>([](TFormDatesItem* dates) {
        Child<QDateTimeEdit>(dates, "deDate1")->setDateTime(QDateTime(QDate(2026, 5, 10), QTime(0, 0)));
        Child<QPushButton>(dates, "actOk")->click();
    });
    button->trigger();
    WAIT_UNTIL((preview = OpenPreview()) != nullptr, 10000);
    WAIT_UNTIL(preview->Document() != nullptr, 20000);
    const QString stored = DocumentText(*preview->Document());
    preview->close();
    EXPECT_TRUE(stored.contains("W9605")) << stored.toStdString();
    EXPECT_FALSE(stored.contains("W9602")) << "before the start chosen in the date dialog";
    EXPECT_FALSE(stored.contains("W9603")) << "the stored product filter holds";

    // The stored run had criteria of its own: the wizard's are as they were.
    EXPECT_EQ(manager->Input().IdWeightingType(), kWeighing);
    EXPECT_EQ(manager->Input().DateStart(), kMayStart);
    EXPECT_EQ(manager->ReportFields()[RowOf(kProductField)]->IdValue(), kRolls);
    form->close();

    // The button's arrow: opening its menu picks the report that Edit opens
    // the wizard on.
    auto* arrow =
        qobject_cast<QToolButton*>(window.Ribbon()->Group("bmbReportsCustom")->widgetForAction(button));
    ASSERT_NE(arrow, nullptr);
    ASSERT_NE(arrow->menu(), nullptr);
    QString edited;
    WhenModalShown<TFormReportCreator>([&edited](TFormReportCreator* edit) {
        edited = Child<QComboBox>(edit, "cmbBoxTemplates")->currentText();
        edit->reject();
    });
    // Sent by hand, so the report is picked without a menu being opened on screen.
    emit arrow->menu()->aboutToShow();
    window.Action("actReportEdit")->trigger();
    EXPECT_EQ(edited, "May rolls");
}

TEST_F(GuiDbReportCreator, ATotalReportWhileTheWizardIsOpenLeavesItsCriteriaAlone) {
    TModalWatchdog watchdog;
    // The total definition of type 1, over the block a weighing belongs to.
    const qint32 total = StoreDefinition("Block total", 0);
    // Saving through the manager did not mark the definition as a total one, so the flag is set in
    // the table, and the templates are then read again.
    Sql(QStringLiteral("update SERIALIZATION set IS_TOTAL = 1 where ID = %1").arg(total));
    // Puts two of the weighings into block 7, the same number the request carries as its Counter.
    Sql("update WEIGHTINGS set CUSTOM_INT_4 = 7 where ID in (9601, 9602)");
    manager->MarkTemplatesForReload();
    InstallReportShellHooks();

    TFormReportCreator* form = OpenWizard();
    // Leaves the wizard in the middle of its work with known criteria, which are compared one by
    // one after the total report has run.
    ToStep3(form);
    Child<QRadioButton>(form, "rbSortDown")->click();
    const int fieldsBefore = static_cast<int>(manager->ReportFields().size());

    TTotalReportRequest request;
    request.IdScale = kLineScale;
    request.Counter = 7;
    request.IdWeightingType = kWeighing;
    request.IsPdfActive = true;
    request.PdfFolder = out.filePath("total");
    // The file is looked for right after this call, so the report has to be written before it
    // returns.
    TManagerCustomScale::GetInstance()->PrintTotalReport(request);
    const QStringList pdfs = QDir(out.filePath("total")).entryList({"*.pdf"});
    ASSERT_EQ(pdfs.size(), 1) << "the station's total report was written";
    const QString text =
        ToolOutput("pdftotext", {"-layout", QDir(out.filePath("total")).filePath(pdfs[0]), "-"});
    EXPECT_TRUE(text.contains("W9601") && text.contains("W9602")) << text.toStdString();
    EXPECT_FALSE(text.contains("W9604")) << "outside the block";

    EXPECT_EQ(form->CurrentPage(), TFormReportCreator::PageStep3);
    EXPECT_EQ(manager->Input().IdScale(), kLineScale);
    EXPECT_EQ(manager->Input().IdWeightingType(), kWeighing);
    EXPECT_EQ(manager->Input().DateType(), 3);
    EXPECT_EQ(manager->Input().IdSortField(), -3);
    EXPECT_TRUE(manager->Input().GetSortDescending());
    // The total definition ticks only two fields of its own; the size, the tick on -6 and the sort
    // field show that none of this reached the wizard's list.
    EXPECT_EQ(static_cast<int>(manager->ReportFields().size()), fieldsBefore);
    EXPECT_TRUE(manager->ReportFields()[RowOf(-6)]->Checked());
    EXPECT_EQ(Child<QComboBox>(form, "cmbBoxSortField")->currentData().toInt(), -3);
    form->close();
}

TEST_F(GuiDbReportCreator, ChoosingAWeighingTypeDepartsFromTheChosenDefinition) {
    // Report type 1 differs from the default 0, so the check further down shows that it was loaded
    // from the definition.
    const qint32 onLine = StoreDefinition("Line nets", kLineScale, 1);
    const qint32 onAll = StoreDefinition("All nets", 0);
    TFormReportCreator* form = OpenWizard();
    auto* templates = Child<QComboBox>(form, "cmbBoxTemplates");
    auto* types = Child<QComboBox>(form, "cmbBoxWeightingType");

    // Loading sets the definition's scale and weighing type without leaving it.
    Choose(templates, onLine);
    // Loading changes the scale and type boxes, which would clear the definition if the user did
    // it; here it must stay selected.
    EXPECT_EQ(templates->currentData().toInt(), onLine);
    EXPECT_EQ(Child<QComboBox>(form, "cmbBoxScale")->currentData().toInt(), kLineScale);
    EXPECT_EQ(types->currentData().toInt(), kWeighing);
    EXPECT_TRUE(Child<QRadioButton>(form, "rbDatePeriod")->isChecked());
    EXPECT_EQ(Child<QDateTimeEdit>(form, "deDateStart")->dateTime(), kMayStart);
    EXPECT_EQ(Child<QComboBox>(form, "cmbUnits")->currentData().toInt(), 25);
    EXPECT_EQ(Child<QComboBox>(form, "cmbReportType")->currentData().toInt(), 1);
    EXPECT_TRUE(Act(form, "actStep1Forward")->isEnabled());

    // The same scale again: the types are refilled and the definition's type shown.
    types->clear();
    // Choosing the index that is already current sends no signal, so the box is emptied first to
    // make the next choice count.
    templates->setCurrentIndex(-1);
    Choose(templates, onLine);
    EXPECT_EQ(types->currentData().toInt(), kWeighing) << "a definition on the current scale";

    // Step 2 shows the definition's fields.
    Act(form, "actStep1Forward")->trigger();
    ASSERT_GE(RowOf(-3), 0);
    EXPECT_TRUE(manager->ReportFields()[RowOf(-3)]->Checked());
    EXPECT_FALSE(manager->ReportFields()[RowOf(-6)]->Checked());
    // Chosen again after the user changed the fields: its own fields come
    // back, though its weighing type is the one already loaded.
    TickOnly(form, {-6, -2});
    Act(form, "actStep2Back")->trigger();
    templates->setCurrentIndex(-1);
    Choose(templates, onLine);
    Act(form, "actStep1Forward")->trigger();
    EXPECT_TRUE(manager->ReportFields()[RowOf(-3)]->Checked());
    EXPECT_FALSE(manager->ReportFields()[RowOf(-6)]->Checked());
    Act(form, "actStep2Back")->trigger();

    // The user's own choice of a weighing type clears the definition.
    Choose(Child<QComboBox>(form, "cmbBoxScale"), 0);
    EXPECT_EQ(types->currentIndex(), -1) << "another scale asks for the type again";
    EXPECT_EQ(templates->currentIndex(), -1);
    Choose(templates, onAll);
    EXPECT_EQ(types->currentData().toInt(), kWeighing);
    // A choice made through the type box itself, which must drop the definition while the same
    // change during loading does not.
    Choose(types, kTwoPass);
    EXPECT_EQ(templates->currentIndex(), -1);
    form->close();

    // Opened on a definition, as "Edit" on a stored report does.
    form = OpenWizard(onLine);
    EXPECT_EQ(Child<QComboBox>(form, "cmbBoxTemplates")->currentData().toInt(), onLine);
    EXPECT_EQ(Child<QComboBox>(form, "cmbBoxWeightingType")->currentData().toInt(), kWeighing);
    form->close();
}

TEST_F(GuiDbReportCreator, StepThreeOpensForTwoToFifteenTickedFields) {
    TModalWatchdog watchdog;
    TFormReportCreator* form = OpenWizard();
    ToStep2(form);
    // The largest case ticks 16 fields, so the weighing type must offer at least that many.
    ASSERT_GE(manager->ReportFields().size(), 16);
    QList<qint32> ids;
    for (const TReportFieldPtr& field : manager->ReportFields())
        ids << field->IdField();
    struct Case {
        int Ticked;
        QString Warning;
    } const cases[] = {
        {1, FormatMessageText(strtxtFormReportCreator001(), {2})},
        {16, "16 fields are selected. Cannot select more than 15!"},
        {15, {}},
        {2, {}},
    };
    // Each row has to begin on step 2. A refused count never leaves it, and an accepted one is
    // taken back at the end of the loop.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Ticked);
        TickOnly(form, ids.mid(0, c.Ticked));
        QString said;
        // Registered only where a warning is due; otherwise the handler would stay behind and
        // answer a later box.
        if (!c.Warning.isEmpty())
            AnswerMessage(&said);
        Act(form, "actStep2Forward")->trigger();
        EXPECT_EQ(said, c.Warning);
        EXPECT_EQ(form->CurrentPage(),
                  c.Warning.isEmpty() ? TFormReportCreator::PageStep3 : TFormReportCreator::PageStep2);
        if (form->CurrentPage() == TFormReportCreator::PageStep3)
            Act(form, "actStep3Back")->trigger();
    }

    // Back and forward without a change keeps the sort choice and its list.
    Act(form, "actStep2Forward")->trigger();
    // The last row left the first two fields ticked, so ids[1] is offered for sorting.
    Choose(Child<QComboBox>(form, "cmbBoxSortField"), ids[1]);
    const int offered = Child<QComboBox>(form, "cmbBoxSortField")->count();
    Act(form, "actStep3Back")->trigger();
    Act(form, "actStep2Forward")->trigger();
    EXPECT_EQ(Child<QComboBox>(form, "cmbBoxSortField")->currentData().toInt(), ids[1]);
    // An equal count shows that the list was not filled a second time on top of the old entries.
    EXPECT_EQ(Child<QComboBox>(form, "cmbBoxSortField")->count(), offered);

    // A field moved up changes places and stays focused.
    Act(form, "actStep3Back")->trigger();
    auto* grid = Child<TGridTableView>(form, "gridFields");
    // Row 3 moves up to row 2 and then back to row 3; the second move relies on the focus having
    // followed the field.
    grid->setCurrentIndex(Grid(form)->index(3, TColumn::colIdAttributeType));
    Act(form, "actUp")->trigger();
    EXPECT_EQ(manager->ReportFields()[2]->IdField(), ids[3]);
    EXPECT_EQ(grid->currentIndex().row(), 2);
    Act(form, "actDown")->trigger();
    EXPECT_EQ(manager->ReportFields()[3]->IdField(), ids[3]);

    // A value typed into a text row counts when "Forward" comes straight after.
    const int scaleRow = RowOf(-6);
    grid->setCurrentIndex(Grid(form)->index(scaleRow, TColumn::colValueStr));
    auto* editor = grid->viewport()->findChild<QLineEdit*>("edtFieldValue");
    ASSERT_NE(editor, nullptr);
    EXPECT_FALSE(editor->isReadOnly());
    // The text is set without leaving the editor, so "Forward" itself has to take over the pending
    // value.
    editor->setText("Line scale");
    Act(form, "actStep2Forward")->trigger();
    EXPECT_EQ(manager->ReportFields()[scaleRow]->ValueStr(), "Line scale");
    form->close();
}

TEST_F(GuiDbReportCreator, ChartsAndDatesDecideWhatStepThreeOffers) {
    TModalWatchdog watchdog;
    TFormReportCreator* form = OpenWizard();
    ToStep3(form);
    auto* type = Child<QComboBox>(form, "cmbReportType");
    struct Case {
        int ReportType;
        bool Export;
        // The chart type 2 stands in the middle, so the last row also shows that export and
        // statistics are enabled again afterwards.
        bool Statistics;
    } const types[] = {{0, true, true}, {2, false, false}, {1, true, true}};
    for (const Case& c : types) {
        SCOPED_TRACE(c.ReportType);
        Choose(type, c.ReportType);
        EXPECT_TRUE(Act(form, "actDoReport")->isEnabled());
        EXPECT_EQ(Act(form, "actExportReport")->isEnabled(), c.Export);
        EXPECT_EQ(Child<QCheckBox>(form, "chbStatictics")->isEnabled(), c.Statistics);
    }

    struct DateCase {
        const char* Button;
        int DateType;
        bool Changeable;
    } const dates[] = {{"rbDateToday", 0, false},
                       {"rbDateMonth", 1, false},
                       {"rbDateCustomDate", 2, true},
                       {"rbDatePeriod", 3, true},
                       {"rbDateWeek", 4, false}};
    for (const DateCase& c : dates) {
        SCOPED_TRACE(c.Button);
        Child<QRadioButton>(form, c.Button)->click();
        EXPECT_EQ(manager->Input().DateType(), c.DateType);
        EXPECT_EQ(Child<QDateEdit>(form, "deDateCustom")->isEnabled(), c.DateType == 2);
        EXPECT_EQ(Child<QDateTimeEdit>(form, "deDateStart")->isEnabled(), c.DateType == 3);
        // Starts as the opposite of what is expected, so the check fails if the dialog never
        // opens.
        bool offered = !c.Changeable;
        WhenModalShown<TFormInputText>([&offered](TFormInputText* input) {
            offered = Child<QCheckBox>(input, "ChbBool2")->isVisible();
            // Cancelled each time, so no definition is stored on the way.
            input->reject();
        });
        Act(form, "actSaveTemplate")->trigger();
        EXPECT_EQ(offered, c.Changeable) << "\"Change of report date enabled\"";
    }
    form->close();
}

TEST_F(GuiDbReportCreator, OnlyAdministratorsWriteQueriesAndOnlyLevelsAboveEightSave) {
    TModalWatchdog watchdog;
    struct Case {
        const char* Who;
        bool Admin;
        int Level;
        bool Sql;
        bool Save;
    } const cases[] = {
        {"administrator, full", true, TM::LevelFull, true, true},
        {"operator, own rows", false, TM::LevelOwnRows, false, true},
        {"operator, read only", false, TM::LevelReadOnly, false, false},
        {"administrator, read only", true, TM::LevelReadOnly, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Who);
        // Must come before the wizard opens. The previous user's groups are gone after it, so the
        // rows do not affect each other.
        SetAccess(21, c.Admin, c.Level);
        TFormReportCreator* form = OpenWizard();
        ToStep3(form);
        // Writing queries depends on the administrators' group and saving on the reports level;
        // the last row has the first without the second.
        EXPECT_EQ(Act(form, "actSqlCommand")->isEnabled(), c.Sql);
        EXPECT_EQ(Act(form, "actSaveTemplate")->isEnabled(), c.Save);
        // Even asked directly, the SQL page stays closed to others.
        form->ActSqlCommandExecute();
        EXPECT_EQ(form->CurrentPage(), c.Sql ? TFormReportCreator::PageSql : TFormReportCreator::PageStep3);
        // A refused user meets no dialog (the watchdog fails one that opens).
        bool asked = false;
        // Without the right to save no handler is set, as it would wait for a dialog that must not
        // come.
        if (c.Save)
            WhenModalShown<TFormInputText>([&asked](TFormInputText* input) {
                asked = true;
                input->reject();
            });
        // Called past the action, so the method itself must check the level. For an administrator
        // it runs while the SQL page is open.
        form->ActSaveTemplateExecute();
        EXPECT_EQ(asked, c.Save);
        form->close();
    }
}

TEST_F(GuiDbReportCreator, TheQueryPageKeepsTheQueryInItsStoredParts) {
    TModalWatchdog watchdog;
    TFormReportCreator* form = OpenWizard();
    ToStep3(form);
    TestOutput::SaveScreenshot(form, "report-wizard-step3-options.png");
    Act(form, "actSqlCommand")->trigger();
    ASSERT_EQ(form->CurrentPage(), TFormReportCreator::PageSql);
    auto* editor = Child<QPlainTextEdit>(form, "reSqlCommand");
    // The blanks at both ends must be gone from the stored query, while the text between them
    // stays as it is.
    editor->setPlainText("  select * from REPORT_WEIGHTINGS_LIST_4(:DATE_START, :DATE_STOP)  ");
    TestOutput::SaveScreenshot(form, "report-wizard-sql.png");
    Act(form, "actSqlSave")->trigger();
    EXPECT_EQ(form->CurrentPage(), TFormReportCreator::PageStep3);
    EXPECT_EQ(manager->Input().CustomSqlCommand,
              "select * from REPORT_WEIGHTINGS_LIST_4(:DATE_START, :DATE_STOP)");
    // The query is shorter than one part of 255 characters, so the first part holds all of it.
    EXPECT_EQ(manager->Input().CustomSqlPart(0), manager->Input().CustomSqlCommand);

    // Backward stores nothing; the editor stops at its length.
    Act(form, "actSqlCommand")->trigger();
    EXPECT_EQ(editor->toPlainText(), manager->Input().CustomSqlCommand);
    // Longer than the editor allows, so it is cut to the limit. Going back must then leave the
    // stored query as it was.
    editor->setPlainText(QString(2000, 'x'));
    EXPECT_EQ(editor->toPlainText().size(), TFormReportCreator::SqlEditorMaxLength);
    Act(form, "actSqlBack")->trigger();
    EXPECT_EQ(manager->Input().CustomSqlCommand,
              "select * from REPORT_WEIGHTINGS_LIST_4(:DATE_START, :DATE_STOP)");
    Act(form, "actSqlCommand")->trigger();
    editor->setPlainText(QString(2000, 'x'));
    Act(form, "actSqlSave")->trigger();
    // The cut text fills parts 0 to 5 with 255 characters each, 1530 together, and part 6 takes
    // the rest.
    EXPECT_EQ(manager->Input().CustomSqlPart(5).size(), 255);
    EXPECT_EQ(manager->Input().CustomSqlPart(6).size(), TFormReportCreator::SqlEditorMaxLength - 6 * 255);

    // A stored query that writes is refused when the report runs; nothing changes.
    Act(form, "actSqlCommand")->trigger();
    // The page stores this without complaint; the refusal comes only when the report runs, as a
    // message.
    editor->setPlainText("delete from WEIGHTINGS");
    Act(form, "actSqlSave")->trigger();
    QString said;
    AnswerMessage(&said);
    Act(form, "actDoReport")->trigger();
    EXPECT_FALSE(said.isEmpty());
    // Counts the six seeded weighings by id, so a query that did run would show here.
    EXPECT_EQ(Scalar("select count(*) from WEIGHTINGS where ID between 9601 and 9606").toInt(), 6);
    form->close();
    // Destroys the closed wizard now, so the checks below see the manager's state after it has
    // gone.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // Closing the wizard leaves the next one clean.
    EXPECT_TRUE(manager->Input().CustomSqlCommand.isEmpty());
    EXPECT_EQ(manager->Input().IdWeightingType(), 0);
    EXPECT_TRUE(manager->ReportFields().isEmpty());
}

TEST_F(GuiDbReportCreator, RunsThatFailSayWhyAndOnlyASuccessClosesTheWizardWhenAsked) {
    TModalWatchdog watchdog;
    TFormReportCreator* form = OpenWizard();
    ToStep3(form);
    // Turns null by itself when the wizard is destroyed, which the raw pointer could not show.
    QPointer<TFormReportCreator> alive(form);

    // Today holds no weighings: both runs say so and the wizard stays.
    Child<QRadioButton>(form, "rbDateToday")->click();
    // Ticked before the failing runs, to show that closing depends on success and not on the box
    // alone.
    Child<QCheckBox>(form, "chBoxClose")->setChecked(true);
    for (const char* action : {"actDoReport", "actExportReport"}) {
        SCOPED_TRACE(action);
        QString said;
        AnswerMessage(&said);
        Act(form, action)->trigger();
        EXPECT_EQ(said, strtxtManagerReports010());
        EXPECT_TRUE(form->isVisible());
    }

    // May to a spreadsheet named in the save dialog; the wizard then closes with OK.
    Child<QRadioButton>(form, "rbDatePeriod")->click();
    const QString sheet = out.filePath("may.xlsx");
    // The path is copied into the handler, which picks it in the save dialog in place of a user.
    WhenModalShown<QFileDialog>([sheet](QFileDialog* dialog) {
        dialog->selectFile(sheet);
        static_cast<QDialog*>(dialog)->accept(); // the file dialog checks the name as on Save
    });
    // Created before the export, because the wizard closes during that call. The argument of the
    // signal is the dialog's result.
    QSignalSpy closed(form, &QDialog::finished);
    Act(form, "actExportReport")->trigger();
    EXPECT_TRUE(QFileInfo(sheet).size() > 0) << "the export was written";
    ASSERT_EQ(closed.count(), 1);
    EXPECT_EQ(closed.first().first().toInt(), QDialog::Accepted);
    // Closing only posts the deletion, so it is carried out here before the pointer is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(alive.isNull()) << "the wizard frees itself";
}

TEST_F(GuiDbReportCreator, ANameThatExistsIsAskedForAgainAndNothingIsStoredTwice) {
    TModalWatchdog watchdog;
    // Stored before the wizard opens, since this helper resets the Input they share.
    StoreDefinition("May nets", 0);
    TFormReportCreator* form = OpenWizard();
    ToStep3(form);
    QString refused;
    int asked = 0;
    // "may NETS" differs only in case: refused with the store's text, then
    // the dialog comes back with the name as typed, and is cancelled.
    WhenModalShown<TFormInputText>([&](TFormInputText* input) {
        ++asked;
        Child<QLineEdit>(input, "EdtText")->setText("may NETS");
        // Each handler is registered from inside the one before it, as the dialogs follow one
        // another: name, refusal, name again. The click on BtnOk below sets this chain going.
        WhenModalShown<TFormAppMessages>([&](TFormAppMessages* box) {
            refused = Texts(box).join(' ');
            WhenModalShown<TFormInputText>([&](TFormInputText* again) {
                ++asked;
                EXPECT_EQ(Child<QLineEdit>(again, "EdtText")->text(), "may NETS");
                again->reject();
            });
            box->done(TFormAppMessages::mrOk);
        });
        Child<QPushButton>(input, "BtnOk")->click();
    });
    Act(form, "actSaveTemplate")->trigger();
    // The first dialog and its return after the refusal. A count of 1 would mean that the user had
    // lost the chance to correct the name.
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(refused, FormatMessageText(strtxtServiceSerializeDb001(), {"may NETS"}));
    // Counts definitions that are not deleted and have no parent, so the rows that belong to a
    // definition are left out. Only "May nets" may remain.
    EXPECT_EQ(
        Scalar("select count(*) from SERIALIZATION where ID_PARENT is null and COALESCE(IS_DELETED, 0) = 0")
            .toInt(),
        1);
    form->close();
}

TEST_F(GuiDbReportCreator, StepsLookFinishedAndSpeakPolish) {
    TFormResources::GetInstance()->SetActiveLanguage(TFormResources::DefaultLanguageId);
    // Its destructor brings English back even if an ASSERT ends the test early; the language is
    // shared, and other tests compare English texts.
    struct Restore {
        ~Restore() { TFormResources::GetInstance()->SetActiveLanguage(TFormResources::EnglishLanguageId); }
    } restore;
    TFormReportCreator* form = OpenWizard();
    EXPECT_EQ(form->windowTitle(), "Kreator raportu");
    Child<QRadioButton>(form, "rbDatePeriod")->click();
    TestOutput::SaveScreenshot(form, "report-wizard-step1.png");
    // Checked again after each step, as a page's texts may only be there once it has been opened.
    EXPECT_EQ(TWindowTexts::Untranslated(form), QStringList());
    ToStep2(form);
    EXPECT_EQ(TWindowTexts::Untranslated(form), QStringList());
    // Takes the same route as ToStep3 but without a sort field, so step 3 is examined as the user
    // first meets it.
    TickOnly(form, {-7, -6, kProductField, -2, -3});
    Act(form, "actStep2Forward")->trigger();
    EXPECT_EQ(TWindowTexts::Untranslated(form), QStringList());
    TestOutput::SaveScreenshot(form, "report-wizard-step3-pl.png");
    form->close();
}

} // namespace
