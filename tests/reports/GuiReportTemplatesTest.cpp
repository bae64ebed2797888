/*
 * Drives the report templates window against a local test database and checks both what it shows
 * and what it writes. The fixture stores three definitions through the report manager, logging in
 * as each author in turn, and counts the window's change callbacks. The tests then edit cells
 * through the grid's delegate, run the window's actions and compare the stored rows, the row
 * states and the messages with what the logged-in user's level allows. Users, rights, templates
 * and main window hooks live in shared singletons, so each test sets them up before opening a
 * window and the fixture clears them afterwards.
 */
#include "MessageAnswers.h"
#include "cConnectionFb.h"
#include "cDataSourceReportTemplates.h"
#include "cItemAccessGroup.h"
#include "cItemUser.h"
#include "cManagerAccessGroups.h"
#include "cManagerReports.h"
#include "cManagerUsers.h"
#include "frmAppMessages.h"
#include "frmMainVagomir.h"
#include "frmReportTemplates.h"
#include "support/FirebirdTestDb.h"
#include "support/TestOutput.h"
#include "uIniXml.h"
#include "uListKitView.h"
#include "uMessageTexts.h"
#include "uReportShellHooks.h"
#include "uRibbon.h"

#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QSqlQuery>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <gtest/gtest.h>

namespace {

// These ids are inserted into USERS by SetUp and compared with a definition's author when the
// window decides whose row may be edited.
constexpr qint32 kAnna = 900;
constexpr qint32 kJan = 901;
constexpr int kReports = TManagerAccessGroups::RightReports;
using S = TDataSourceReportTemplates;

// The one id serves both as field id and as attribute type, and the field comes out active and
// checked, so it counts as chosen when a definition is saved.
TReportFieldPtr Field(qint32 id, qint32 dataType, const QString& name, qint32 orderKey) {
    auto field = std::make_shared<TReportField>(orderKey);
    field->SetIdField(id);
    field->SetIdAttributeType(id);
    field->SetIdDataType(dataType);
    field->SetName(name);
    field->SetIsActive(true);
    field->SetChecked(true);
    return field;
}

// Three stored definitions, sorted by name: "Daily net" and "Monthly gross"
// by Anna, "Other's report" by Jan. Anna is logged in.
class GuiReportTemplates : public LocalDatabaseTest {
public:
    // Users have to exist before definitions are stored, because the window later shows each
    // author by the name found for the id.
    void SetUp() override {
        LocalDatabaseTest::SetUp();
        // A skip or fatal failure in the base SetUp leaves only that function, so it has to be
        // asked for here before any SQL is run.
        if (IsSkipped() || HasFatalFailure())
            return;
        TFormResources::GetInstance()->SetActiveLanguage(TFormResources::EnglishLanguageId);
        // The login is the first name in lower case, so Anna Nowak gets "anna".
        for (const auto& [id, first, last] :
             {std::tuple{kAnna, "Anna", "Nowak"}, std::tuple{kJan, "Jan", "Kowalski"}})
            Sql(QStringLiteral("INSERT INTO USERS (ID, FIRST_NAME, SURNAME, LOGIN, IS_ENABLED, IS_DELETED) "
                               "VALUES (%1, '%2', '%3', '%4', 1, 0)")
                    .arg(id)
                    .arg(QLatin1String(first), QLatin1String(last), QString::fromLatin1(first).toLower()));
        // The definitions are stored in name order, so ordering by ID and sorting by name give the
        // same positions: 0 "Daily net", 1 "Monthly gross", 2 "Other's report". The tests rely on
        // these row numbers.
        for (const auto& [name, author] : {std::pair{"Daily net", kAnna}, std::pair{"Monthly gross", kAnna},
                                           std::pair{"Other's report", kJan}})
            roots.append({Store(QString::fromLatin1(name), author), QString::fromLatin1(name)});
        // Store logs in as the author it stores for, so Jan is the current user at this point and
        // Anna has to be put back.
        LogIn(kAnna, 10);
    }
    // The window goes first, while the managers it works with still exist. The hooks are emptied
    // before the access manager is released, since a test may have left a pointer to that manager
    // in them.
    void TearDown() override {
        delete TFormReportTemplates::Instance();
        TFormMainVagomir::Hooks() = {};
        TManagerReports::FreeInstance();
        TManagerAccessGroups::ReleaseInstance();
        TManagerUsers::ReleaseInstance();
        LocalDatabaseTest::TearDown();
    }

    // Rights are built by hand in memory: one group with one member and one right at the given
    // level. Releasing the manager first drops the group of the previous login, so levels from two
    // logins never add up. Pointers to the old manager are invalid after this call.
    static void LogIn(qint32 idUser, int reportsLevel) {
        TManagerAccessGroups::ReleaseInstance();
        TManagerAccessGroups* rights = TManagerAccessGroups::GetInstance();
        rights->SetReload(false);
        auto* group = new TAccessGroup();
        group->SetId(500);
        auto* member = new TUserAccessGroup();
        member->SetIdUser(idUser);
        group->Members().append(member);
        auto* right = new TAccessType();
        right->SetIdRight(kReports);
        right->SetIdStatus(reportsLevel);
        group->Rights().append(right);
        rights->Groups().append(group);
        TUser user;
        user.SetId(idUser);
        TManagerUsers::GetInstance()->SetCurrentUser(user);
    }

    // SaveTemplate takes no author, so the definition belongs to whoever is logged in; hence the
    // login at the start, which stays in force after the call. The returned id is the root row's,
    // which Restore uses to find the row again.
    qint32 Store(const QString& name, qint32 author) {
        LogIn(author, 10);
        TManagerReports* manager = TManagerReports::GetInstance();
        // The manager is shared between calls, so the input left by the previous definition is
        // reset before the new values go in.
        manager->Input().Reset();
        manager->Input().SetIdWeightingType(295);
        manager->Input().SetDateType(3);
        manager->ReportFields() = {Field(-7, 17, "Weighing number", 1), Field(-3, 12, "Net", 2)};
        TResultRec result;
        manager->SaveTemplate(name, false, false, result);
        // A fatal assertion needs a function returning void, so this one can only record the
        // failure and go on to return the value.
        EXPECT_TRUE(result.IsOk) << result.Info.toStdString();
        return result.Value;
    }

    // Every row of a stored definition: the root, its property rows, the
    // list row, the field rows and their property rows.
    QList<bool> DeletedFlagsOf(const QString& name) {
        // The recursive query starts at the root with this name and follows ID_PARENT downwards,
        // giving one flag per row. A NULL flag counts as not deleted. An unknown name gives an
        // empty list, which contains neither true nor false, so callers that need rows check the
        // size as well.
        QList<bool> flags;
        QSqlQuery query(connection->Connection());
        EXPECT_TRUE(query.exec(
            QStringLiteral(
                "with recursive T as (select ID, IS_DELETED from SERIALIZATION where ID_PARENT is null and "
                "NAME = '%1' union all select S.ID, S.IS_DELETED from SERIALIZATION S join T on S.ID_PARENT "
                "= "
                "T.ID) select COALESCE(IS_DELETED, 0) from T")
                .arg(name)));
        while (query.next())
            flags << (query.value(0).toInt() == 1);
        return flags;
    }
    // Gives one line per undeleted root in the form name|value|e-mail|default, for example "Daily
    // net|Daily net||0". NULL columns are replaced because joining a NULL with || would make the
    // whole line NULL. Ordering by ID keeps positions stable even after a rename.
    QStringList StoredRoots() {
        QStringList roots;
        QSqlQuery query(connection->Connection());
        EXPECT_TRUE(query.exec("select NAME || '|' || VALUE_STR || '|' || COALESCE(EMAIL_ADDRESS, '') || '|' "
                               "|| COALESCE(IS_DEFAULT, 0) from SERIALIZATION where ID_PARENT is null and "
                               "COALESCE(IS_DELETED, 0) = 0 order by ID"));
        while (query.next())
            roots << query.value(0).toString();
        return roots;
    }

    // The callback passed to Open counts how often the window reports a change. It refers to the
    // fixture, so the window must not outlive it; TearDown sees to that.
    TFormReportTemplates* OpenWindow() {
        TFormReportTemplates* form = TFormReportTemplates::Open([this] { ++changes; });
        EXPECT_TRUE(QTest::qWaitForWindowExposed(form));
        return form;
    }
    static TMasterDataGridDelegate* Delegate(TFormReportTemplates* form) {
        return qobject_cast<TMasterDataGridDelegate*>(form->Grid()->View()->itemDelegate());
    }
    // Goes through the delegate, as typing in the grid would, so the access check is part of the
    // edit. False means the cell refused the value.
    static bool Edit(TFormReportTemplates* form, int row, int column, const QVariant& value) {
        return Delegate(form)->CommitValue(row, column, value);
    }
    // Rows are counted in the source model, not in the view, so a filter or another sort order
    // does not shift them.
    static QVariant Cell(TFormReportTemplates* form, int row, int column, int role = Qt::DisplayRole) {
        return form->Source()->index(row, column).data(role);
    }
    static TRowState State(TFormReportTemplates* form, int row) {
        return TRowState(Cell(form, row, S::colName, ListKit::RowStateRole).toInt());
    }

    // Puts the three definitions back as they were stored.
    void Restore() {
        // Flags are reset on child rows too, because deleting a definition marks its whole tree.
        // Names are then put back by id, since a case may have renamed the root. The apostrophe is
        // doubled for SQL, so "Other's report" is written as 'Other''s report'.
        Sql("update SERIALIZATION set IS_DELETED = 0, IS_DEFAULT = 0, EMAIL_ADDRESS = NULL, IS_TOTAL = 0");
        for (const auto& [id, name] : roots)
            Sql(QStringLiteral("update SERIALIZATION set NAME = '%1', VALUE_STR = '%1' where ID = %2")
                    .arg(QString(name).replace("'", "''"))
                    .arg(id));
    }

    // Root ids with their original names, in the order stored.
    QList<QPair<qint32, QString>> roots;
    // Number of callbacks from the window; each case of the table test starts it again at 0.
    int changes = 0;
};

} // namespace

// What the window does with the stored definitions, case by case; each
// case starts from the three definitions and a freshly opened window.
TEST_F(GuiReportTemplates, EditsSavesAndDeletesAsTheUserMay) {
    // Act works on the freshly opened window and Messages lists the exact texts expected, in
    // order. Check runs afterwards and gets a null window if Act closed it, so cases that close
    // must not use that argument.
    struct Case {
        const char* Name;
        int Level; // Anna's level on the reports right
        std::function<void(GuiReportTemplates&, TFormReportTemplates*)> Act;
        QStringList Messages;
        std::function<void(GuiReportTemplates&, TFormReportTemplates*)> Check;
    };
    const QString initialRoots = "Daily net|Daily net||0,Monthly gross|Monthly gross||0,"
                                 "Other's report|Other's report||0";
    const Case cases[] = {
        {"a delete marks the whole definition deleted once saved",
         10,
         [](GuiReportTemplates& t, TFormReportTemplates* form) {
             // Focus matters here: the delete action works on the focused row and takes no row
             // number.
             form->Grid()->FocusSourceRow(0);
             form->actTemplateDelExecute();
             EXPECT_EQ(State(form, 0), TRowState::Deleted);
             EXPECT_FALSE(t.DeletedFlagsOf("Daily net").contains(true))
                 << "nothing is written before the save";
             EXPECT_TRUE(form->actTemplateSaveExecute());
         },
         {},
         [](GuiReportTemplates& t, TFormReportTemplates* form) {
             const QList<bool> flags = t.DeletedFlagsOf("Daily net");
             // The root, its criteria, the list row, two fields and their properties.
             EXPECT_GT(flags.size(), 1 + 1 + 1 + 2 + 2);
             EXPECT_FALSE(flags.contains(false));
             EXPECT_FALSE(t.DeletedFlagsOf("Monthly gross").contains(true));
             // Once saved, the deleted definition leaves the grid; until then it stays there in
             // the Deleted state.
             EXPECT_EQ(form->Source()->rowCount(), 2);
             EXPECT_EQ(t.changes, 1);
         }},
        {"a rename stores name and value together with the flags and the e-mail",
         10,
         [](GuiReportTemplates&, TFormReportTemplates* form) {
             // Three edits on one row are saved together, and the callback is expected once for
             // the save, not once per cell.
             EXPECT_TRUE(Edit(form, 1, S::colName, "Monthly GROSS 2"));
             EXPECT_TRUE(Edit(form, 1, S::colIsDefault, true));
             EXPECT_TRUE(Edit(form, 1, S::colEmailAddress, "plant@example.com;office@example.com"));
             EXPECT_EQ(State(form, 1), TRowState::Modified);
             EXPECT_TRUE(form->actTemplateSaveExecute());
         },
         {},
         [](GuiReportTemplates& t, TFormReportTemplates* form) {
             EXPECT_EQ(t.StoredRoots()[1],
                       "Monthly GROSS 2|Monthly GROSS 2|plant@example.com;office@example.com|1");
             EXPECT_EQ(State(form, 1), TRowState::Normal);
             EXPECT_FALSE(form->Source()->IsModified());
             EXPECT_EQ(t.changes, 1);
         }},
        {"a save whose second row fails stores nothing and keeps both rows modified",
         10,
         [](GuiReportTemplates&, TFormReportTemplates* form) {
             // Row 0 is valid by itself, but row 1 takes the name of row 2 in capitals, and names
             // that differ only in case count as equal. The e-mail of row 0 must therefore not
             // reach the database either.
             EXPECT_TRUE(Edit(form, 0, S::colEmailAddress, "plant@example.com"));
             EXPECT_TRUE(Edit(form, 1, S::colName, "OTHER'S REPORT"));
             EXPECT_FALSE(form->actTemplateSaveExecute());
         },
         {"Template OTHER'S REPORT exists. Correct the name."},
         [initialRoots](GuiReportTemplates& t, TFormReportTemplates* form) {
             EXPECT_EQ(t.StoredRoots().join(','), initialRoots);
             EXPECT_EQ(State(form, 0), TRowState::Modified);
             EXPECT_EQ(State(form, 1), TRowState::Modified);
             EXPECT_EQ(form->Grid()->CurrentSourceRow(), 1) << "the failing row is focused";
             EXPECT_EQ(Cell(form, 1, S::colName).toString(), "OTHER'S REPORT") << "the edit stays";
             // A refused save does not report a change, so a main window would not rebuild its
             // buttons for nothing.
             EXPECT_EQ(t.changes, 0);
         }},
        {"a blank name is refused on the row that has it",
         10,
         [](GuiReportTemplates&, TFormReportTemplates* form) {
             // Three spaces count as no name at all.
             EXPECT_TRUE(Edit(form, 2, S::colName, "   "));
             EXPECT_FALSE(form->actTemplateSaveExecute());
         },
         {"No name for template!"},
         [initialRoots](GuiReportTemplates& t, TFormReportTemplates* form) {
             EXPECT_EQ(t.StoredRoots().join(','), initialRoots);
             EXPECT_EQ(form->Grid()->CurrentSourceRow(), 2);
         }},
        {"no focused row: nothing to delete",
         10,
         [](GuiReportTemplates&, TFormReportTemplates* form) {
             form->Grid()->View()->setCurrentIndex({});
             form->actTemplateDelExecute();
         },
         {"Select element which you want to delete"},
         [](GuiReportTemplates&, TFormReportTemplates* form) { EXPECT_FALSE(form->Source()->IsModified()); }},
        {"own rows only at level 9",
         9,
         [](GuiReportTemplates&, TFormReportTemplates* form) {
             // The refused edit is silent while the refused delete shows a message, which is why
             // this case expects one text and not two.
             EXPECT_FALSE(Edit(form, 2, S::colName, "Mine now")) << "Jan's row";
             form->Grid()->FocusSourceRow(2);
             form->actTemplateDelExecute();
             EXPECT_TRUE(Edit(form, 0, S::colIsTotal, true)) << "Anna's row";
             form->Grid()->FocusSourceRow(1);
             form->actTemplateDelExecute();
         },
         {"You have no access to delete selected element."},
         [](GuiReportTemplates&, TFormReportTemplates* form) {
             // Jan's row is untouched, while Anna's edit and delete are both accepted. They stay
             // pending, as this case does not save.
             EXPECT_EQ(State(form, 2), TRowState::Normal);
             EXPECT_EQ(State(form, 1), TRowState::Deleted);
             EXPECT_TRUE(Cell(form, 0, S::colIsTotal, Qt::EditRole).toBool());
         }},
        {"level 8 reads only",
         8,
         [](GuiReportTemplates&, TFormReportTemplates* form) {
             EXPECT_FALSE(form->actTemplateDel->isEnabled());
             EXPECT_FALSE(form->actTemplateSave->isEnabled());
             // The delegate is called directly, so the cells have to refuse by themselves and not
             // merely because the actions are disabled.
             for (int column : {S::colName, S::colIsDefault, S::colEmailAddress, S::colIsTotal})
                 EXPECT_FALSE(Edit(form, 0, column, QStringLiteral("x"))) << column;
             // Nothing could be edited, so closing asks no question and the expected messages are
             // empty.
             form->close();
         },
         {},
         [initialRoots](GuiReportTemplates& t, TFormReportTemplates*) {
             EXPECT_EQ(t.StoredRoots().join(','), initialRoots);
         }},
        {"closing with unsaved edits asks and saves on Yes",
         10,
         [](GuiReportTemplates&, TFormReportTemplates* form) {
             EXPECT_TRUE(Edit(form, 0, S::colIsDefault, true));
             form->close();
         },
         {strtxtModyficationQuestion()},
         [](GuiReportTemplates& t, TFormReportTemplates*) {
             // The default flag has gone from 0 to 1, which shows that the close itself saved the
             // edit.
             EXPECT_EQ(t.StoredRoots()[0], "Daily net|Daily net||1");
             EXPECT_EQ(TFormReportTemplates::Instance(), nullptr);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Order matters: the rows are put back first, then the level is set, and the manager is
        // told to reload so that the window does not show definitions as the previous case left
        // them.
        Restore();
        LogIn(kAnna, c.Level);
        TManagerReports::GetInstance()->MarkTemplatesForReload();
        changes = 0;
        // Created anew for each case and before the window opens, so that it holds the texts of
        // this case alone.
        TMessageAnswers answers;
        TFormReportTemplates* form = OpenWindow();
        ASSERT_EQ(form->Source()->rowCount(), 3);
        EXPECT_FALSE(form->actEmail->isEnabled());
        c.Act(*this, form);
        // Lets the event loop finish what the action left queued, such as the removal of a closed
        // window, before the results are read.
        QTest::qWait(20);
        EXPECT_EQ(answers.Texts, c.Messages);
        // The instance is asked for again because Act may have closed the window, which would
        // leave the local pointer dangling.
        c.Check(*this, TFormReportTemplates::Instance());
        // Deleted rather than closed: some cases leave unsaved edits, and closing would ask about
        // them.
        delete TFormReportTemplates::Instance();
    }
}

// The window as the user meets it: names of the authors, filters that find
// a text anywhere in the name, a refresh that drops unsaved edits, and the
// row styles; a picture for a look.
TEST_F(GuiReportTemplates, ShowsAuthorsFiltersAndRefreshes) {
    TMessageAnswers answers;
    TFormReportTemplates* form = OpenWindow();
    form->resize(1100, 360);
    EXPECT_EQ(form->windowTitle(), "Report templates");
    EXPECT_TRUE(form->Grid()->View()->isColumnHidden(S::colId));
    EXPECT_TRUE(form->Grid()->View()->isColumnHidden(S::colIsDeleted));
    EXPECT_EQ(Cell(form, 0, S::colAuthor).toString(), "Anna Nowak");
    EXPECT_EQ(Cell(form, 2, S::colAuthor).toString(), "Jan Kowalski");
    EXPECT_TRUE(Cell(form, 0, S::colCreationDate, Qt::EditRole).toDateTime().isValid());

    // "GROSS" has to find "Monthly gross", so the match ignores case and need not start at the
    // beginning. The count comes from the view's model, which holds the filtered rows.
    form->Grid()->SetFilterText(S::colName, "GROSS");
    EXPECT_EQ(form->Grid()->View()->model()->rowCount(), 1);
    form->Grid()->SetFilterText(S::colName, {});

    // One pending edit and one pending delete put rows 1 and 2 into different states; the focus
    // then moves to row 0 so that the picture shows both styles without the selection over them.
    EXPECT_TRUE(Edit(form, 1, S::colEmailDaily, true));
    form->Grid()->FocusSourceRow(2);
    form->actTemplateDelExecute();
    form->Grid()->FocusSourceRow(0);
    TestOutput::SaveScreenshot(form, "report-templates.png");

    form->actTemplateRefreshExecute();
    EXPECT_EQ(State(form, 1), TRowState::Normal);
    EXPECT_EQ(State(form, 2), TRowState::Normal);
    EXPECT_FALSE(form->Source()->IsModified());
    EXPECT_EQ(changes, 1) << "the main window rebuilds its buttons after a refresh";
    // Refreshing drops the unsaved edits without a question, unlike closing the window.
    EXPECT_TRUE(answers.Texts.isEmpty()) << answers.Texts.join('|').toStdString();

    TFormResources::GetInstance()->SetActiveLanguage(TFormResources::DefaultLanguageId);
    // Delivers queued language events at once, so the open window has its new texts before they
    // are compared.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
    EXPECT_EQ(form->windowTitle(), "Szablony raportów");
    EXPECT_EQ(form->actTemplateSave->text(), "Zapisz");
    EXPECT_EQ(form->Source()->headerData(S::colIsDefault, Qt::Horizontal).toString(), "Pokaż w menu");
    QCoreApplication::processEvents();
    TestOutput::SaveScreenshot(form, "report-templates-pl.png");
    // The language is shared by the whole program, so it is put back for whatever runs next.
    TFormResources::GetInstance()->SetActiveLanguage(TFormResources::EnglishLanguageId);
}

// The ribbon's "Templates" opens the window; a definition ticked for the
// menu and saved there appears at once among the stored-report buttons.
TEST_F(GuiReportTemplates, TheRibbonOpensTheWindowAndFollowsItsSaves) {
    {
        // The settings have to be on disk before the main window is created further down; the
        // block ends the writer's life before then.
        TIniXml ini(dataFolder.filePath("settings.tkv"));
        ini.WriteBool("DATABASE/IS_LOCAL", true);
        ini.WriteInteger("GENERAL/LANGUAGE", 2);
        ASSERT_TRUE(ini.Save().IsOk);
    }
    // The hooks start empty, get the rights set by SetUp and then the report hooks, all before the
    // window exists. LogIn must not be called after this, because it would release the manager
    // that Rights points to.
    TFormMainVagomir::Hooks() = {};
    TFormMainVagomir::Hooks().Rights = TManagerAccessGroups::GetInstance();
    InstallReportShellHooks();
    TFormMainVagomir window;
    ASSERT_TRUE(window.Create());
    window.OnConnectionState(1, strtxtFormMain001());
    window.ApplyAccessRights();
    window.BuildCustomReportButtons();
    // No definition is ticked for the menu yet, so the group has no buttons.
    EXPECT_TRUE(window.Ribbon()->GroupActions("bmbReportsCustom").isEmpty());

    QAction* command = window.Action("actReportTemplates");
    ASSERT_NE(command, nullptr);
    ASSERT_TRUE(command->isEnabled());
    // The window is modal but does not block here: trigger returns, and the test goes on to work
    // with the open window.
    command->trigger();
    TFormReportTemplates* form = TFormReportTemplates::Instance();
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(form->isVisible());
    EXPECT_TRUE(form->isModal());
    EXPECT_TRUE(Edit(form, 1, S::colIsDefault, true));
    EXPECT_TRUE(form->actTemplateSaveExecute());
    QStringList buttons;
    // Read without rebuilding the buttons by hand, so the save must have done it through the
    // window's callback. Of the three definitions only the ticked one may appear.
    for (QAction* action : window.Ribbon()->GroupActions("bmbReportsCustom"))
        buttons << action->text();
    EXPECT_EQ(buttons, QStringList{"Monthly gross"});
    form->close();
}

// Without access to reports the window does not open, however it is asked for.
TEST_F(GuiReportTemplates, DoesNotOpenWithoutAccessToReports) {
    // Replaces the level 10 login from SetUp before anything asks for the window.
    LogIn(kAnna, TManagerAccessGroups::LevelNoAccess);
    TMessageAnswers answers;
    EXPECT_EQ(TFormReportTemplates::Open(), nullptr);
    QTest::qWait(20);
    EXPECT_EQ(answers.Texts, QStringList{strtxtFormMain006()});
    // The manager itself hands out no definitions at this level, so the refusal does not rest on
    // the window alone.
    EXPECT_TRUE(TManagerReports::GetInstance()->EditTemplates().isEmpty());
}
