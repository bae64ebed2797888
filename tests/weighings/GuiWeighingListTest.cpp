/*
 * Runs the real weighing list window against a Firebird test database. The fixture stores five
 * weighings through the manager, and the tests open the window, run its actions and compare the
 * shown rows, the footer, the saved files and the database. Loading runs off the window thread, so
 * every check of rows has to wait until the load has ended. Message boxes are modal, so their
 * answers must be set up before the action that opens them. The window and the managers are shared
 * instances: a test that changes rights or hooks deletes the window first or sets them before it
 * is built, and TearDown releases them.
 */
#include "cConnectionFb.h"
#include "cItemAccessGroup.h"
#include "cItemUser.h"
#include "cManagerAccessGroups.h"
#include "cManagerCustomScale.h"
#include "cManagerElemAttribTypes.h"
#include "cManagerScales.h"
#include "cManagerSettings.h"
#include "cManagerUsers.h"
#include "cManagerWeightingList.h"
#include "cManagerWeightingTypes.h"
#include "frmAppMessages.h"
#include "frmWeightingList.h"
#include "frmWeightingListFooter.h"
#include "frmWeightingListGrid.h"
#include "frmWeightingListNotepad.h"
#include "frmWeightingListSearch.h"
#include "support/FirebirdTestDb.h"
#include "support/ModalDialogs.h"
#include "support/TestOutput.h"
#include "support/WaitUntil.h"
#include "uDbTextCheck.h"
#include "uIniXml.h"
#include "uListKitView.h"
#include "uMessageTexts.h"
#include "uWeighingListReportHooks.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QProcess>
#include <QSemaphore>
#include <QSignalSpy>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTableView>
#include <gtest/gtest.h>

namespace {

using TM = TManagerAccessGroups;

constexpr qint32 kType = 700;
constexpr qint32 kStatus = 400;  // weighing status, as text
constexpr qint32 kVehicle = 401; // a custom list column
constexpr qint32 kOther = 77;    // a second operator

// Scales 1 "Truck scale" (kg) and 2 "Virtual" (using the weighing status);
// today: 1/…, 2/… by the administrator, 3/… by user 77 in g, a deleted one;
// yesterday one more.
class GuiWeighingList : public LocalDatabaseTest {
protected:
    void SetUp() override {
        LocalDatabaseTest::SetUp();
        // The base class may skip or fail the test; going on would run SQL without a usable
        // database.
        if (IsSkipped() || HasFatalFailure())
            return;
        // Shown numbers depend on the default locale. With the C locale 200000 appears as
        // "200000.00", without thousands separators.
        QLocale::setDefault(QLocale::c());
        Sql("INSERT INTO SCALES (ID, NAME, IS_DELETED) VALUES (1, 'Truck scale', 0)");
        // An update and not an insert: the test database already holds a scale with ID 2.
        Sql("UPDATE SCALES SET NAME = 'Virtual' WHERE ID = 2");
        Sql(QStringLiteral("INSERT INTO USERS (ID, FIRST_NAME, SURNAME, LOGIN, IS_ENABLED, IS_DELETED) "
                           "VALUES (%1, 'Jan', 'Nowak', 'jan', 1, 0)")
                .arg(kOther));
        Sql(QStringLiteral(
                "INSERT INTO WEIGHTING_TYPES (ID, NAME, IS_ACTIVE, IS_DELETED) VALUES (%1, 'Trucks', 1, 0)")
                .arg(kType));
        Sql(QStringLiteral(
                "INSERT INTO SCALE_WEIGHT_TYPES (ID_SCALE, ID_WEIGHTING_TYPE, IS_ACTIVE, IS_DEFAULT, "
                "IS_DELETED) VALUES (2, %1, 1, 1, 0)")
                .arg(kType));
        // The last argument is the place on the type's attribute list. Store looks both attributes
        // up by id, so they have to exist before the first weighing is saved.
        AddAttribute(kStatus, "Status", 0);
        AddAttribute(kVehicle, "Vehicle", 1);
        const QString file = dataFolder.writeFile(QStringLiteral("settings.tkv"), TIniXml::EmptyDocument());
        {
            // The inner scope destroys xml before the scales manager is pointed at the file.
            TIniXml xml(file);
            for (qint32 id : {1, 2}) {
                xml.WriteBool(TServiceScale::ScaleKeyPath(id, QStringLiteral("IS_ACTIVE")), true);
                // No decimals for scale 1 and two for scale 2. The first test sees this as "1000"
                // beside "800.00".
                xml.WriteInteger(TServiceScale::ScaleKeyPath(id, QStringLiteral("ACCURACY")),
                                 id == 1 ? 0 : 2);
            }
            xml.WriteBool(TServiceScale::ScaleKeyPath(2, QStringLiteral("ZQ_USE_STATUS")), true);
        }
        TManagerScales::GetInstance()->SetSettingsFileName(file);
        manager = TManagerCustomScale::GetInstance();
        // Fixed answers for the hooks that the manager asks about numbering, so the weighing
        // numbers do not depend on settings. The receipt and dialog hooks start empty, without
        // leftovers from another test.
        manager->NumberingFormat = [] { return 1; };
        manager->SeriesFormat = [] { return 0; };
        manager->PrintReceipt = {};
        TFormWeightingList::WeighingDialog() = {};

        // Store takes the author from the current user, so logging in decides who owns the rows
        // that follow: user 1 the first two, kOther the other three.
        LogInAs(1);
        // Net is gross less tare: 1200 - 200 = 1000 kg here, 800 kg for the next and 200000 g for
        // the third. The tests use the order of ids: 0 is WX 123, 1 KR 777, 2 WX 555, 3 GONE and 4
        // OLD.
        ids << Store(1, 1200, 200, 23, "0", "WX 123", 0);
        ids << Store(2, 800.5, 0.5, 23, "0", "KR 777", 0);
        LogInAs(kOther);
        ids << Store(2, 250000, 50000, 25, "1", "WX 555", 0);
        ids << Store(2, 100, 0, 23, "0", "GONE", 0);
        ids << Store(1, 5000, 1000, 23, "0", "OLD", -1);
        LogInAs(1);
        // The row is saved like the others and marked afterwards, so it has a number and attribute
        // values like a live one.
        Sql(QStringLiteral("UPDATE WEIGHTINGS SET IS_DELETED = 1 WHERE ID = %1").arg(ids[3]));
    }
    void TearDown() override {
        // The window goes before the managers it reads from. The hooks are cleared next, because
        // tests fill them with lambdas that refer to their own local variables.
        delete TFormWeightingList::Instance();
        TFormWeightingList::WeighingDialog() = {};
        WeighingListReportHooks() = {};
        TManagerWeightingList::ReleaseInstance();
        TManagerCustomScale::ReleaseInstance();
        TManagerScales::ReleaseInstance();
        TManagerWeightingTypes::ReleaseInstance();
        TManagerElemAttribTypes::ReleaseInstance();
        TM::ReleaseInstance();
        TManagerUsers::ReleaseInstance();
        QLocale::setDefault(QLocale::system());
        LocalDatabaseTest::TearDown();
    }

    // Gives the first column of the first row. A failed query or an empty result gives an invalid
    // QVariant, which toInt reads as 0 and toString as an empty text.
    QVariant Scalar(const QString& sql) {
        QSqlQuery query(connection->Connection());
        return query.exec(sql) && query.next() ? query.value(0) : QVariant();
    }
    void AddAttribute(qint32 id, const char* name, int order) {
        // UPDATE OR INSERT also works where the database already has the attribute; it then takes
        // over the name and the active flag. The list names the attribute's column after its id,
        // as in CUSTOM_401.
        Sql(QStringLiteral("UPDATE OR INSERT INTO ATTRIBUTE_TYPES (ID, NAME, ID_DICT_DATA_TYPE, IS_ACTIVE, "
                           "IS_DELETED) VALUES (%1, '%2', 17, 1, 0) MATCHING (ID)")
                .arg(id)
                .arg(QString::fromLatin1(name)));
        Sql(QStringLiteral("INSERT INTO WEIGHTING_ATTR_TYPES (ID_WEIGHTING_TYPE, ID_ATTRIBUTE_TYPE, "
                           "NUMBER_ON_LIST, IS_DELETED) VALUES (%1, %2, %3, 0)")
                .arg(kType)
                .arg(id)
                .arg(order));
    }
    static void LogInAs(qint32 id) {
        TUser user;
        user.SetId(id);
        TManagerUsers::GetInstance()->SetCurrentUser(user);
    }
    // The logged-in user with these levels (right -> level).
    static void Grant(qint32 idUser, const QList<std::pair<int, int>>& levels) {
        // Starts from an empty manager, so the user has exactly the rights given here and none
        // from an earlier case. The groups are built in memory and not in the database. Callers
        // delete the window first, so the next one is built under the new rights.
        TM::ReleaseInstance();
        TM* rights = TM::GetInstance();
        rights->SetReload(false);
        auto* group = new TAccessGroup();
        auto* member = new TUserAccessGroup();
        member->SetIdUser(idUser);
        group->Members().append(member);
        for (const auto& [id, level] : levels) {
            auto* right = new TAccessType();
            right->SetIdRight(id);
            right->SetIdStatus(level);
            group->Rights().append(right);
        }
        rights->Groups().append(group);
        // Rights are found through the current user, so the member of the group must also be the
        // one logged in.
        LogInAs(idUser);
    }

    qint32 Store(qint32 idScale, double gross, double tare, qint32 unit, const char* status,
                 const char* vehicle, int dayOffset) {
        TCustomScaleWeighing scale;
        scale.SetId(idScale);
        scale.SetIdUnit(unit);
        scale.SetAccuracy(2);
        scale.WeightingItem.SetIdScale(idScale);
        scale.WeightingItem.SetIdWeightingType(kType);
        scale.WeightingItem.SetValueGross(gross);
        scale.WeightingItem.SetValueTare(tare);
        scale.WeightingItem.HandStatus = 1; // taken by hand: no indicator needed
        // Creates the attribute values of the type; the two lookups below search this list and
        // would find nothing before it is filled.
        manager->BuildAttributeValues(kType, scale.ListAttributeValues);
        scale.FindAttributeValue(kStatus)->SetAttrValue(QString::fromLatin1(status));
        scale.FindAttributeValue(kVehicle)->SetAttrValue(QString::fromLatin1(vehicle));
        TResultRec result;
        // Saving goes through the manager and not through an INSERT, so the row gets its number,
        // net value and attributes the way the program gives them. The new id comes back in
        // result.
        manager->SaveWeighing(0, TManagerUsers::GetInstance()->CurrentUser()->Id(), result, scale, QString());
        EXPECT_TRUE(result.IsOk) << result.Info.toStdString();
        const qint32 id = result.ValueID;
        // An offset of -1 puts the weighing on yesterday. With 0 it stays today, and the edit date
        // becomes equal to the creation date. A single arg call fills both places marked %1.
        Sql(QStringLiteral(
                "UPDATE WEIGHTINGS SET CREATION_DATE = DATEADD(%1 DAY TO CREATION_DATE), EDIT_DATE = "
                "DATEADD(%1 DAY TO CREATION_DATE) WHERE ID = %2")
                .arg(dayOffset)
                .arg(id));
        return id;
    }

    static TFormWeightingList* OpenedList() {
        TFormWeightingList* form = TFormWeightingList::GetInstance();
        form->actElemRefreshExecute();
        // The EXPECT form, because a fatal check cannot be used in a function that returns a
        // value. A list that never finishes fails the test here, and the form is still returned.
        EXPECT_WAIT_UNTIL(!form->IsListLoading(), 10000);
        return form;
    }
    // The rows arrive off the window thread: until the last one is there.
    static void WaitListed(TFormWeightingList* form) { WAIT_UNTIL(!form->IsListLoading(), 10000); }
    // Reads the view's own model, so the texts come in display order with the filters and the
    // sorting applied, formatted as the user sees them.
    static QStringList Shown(TFormWeightingList* form, const char* column) {
        QStringList values;
        QAbstractItemModel* model = form->Grid()->View()->model();
        const int index = form->Column(QString::fromLatin1(column));
        for (int row = 0; row < model->rowCount(); ++row)
            values << model->index(row, index).data().toString();
        return values;
    }
    // Searches the vehicle column, in spite of the name, over the unfiltered source rows, and
    // focuses the first match. False means that no row has the vehicle or that the row could not
    // be focused.
    static bool FocusNumberContaining(TFormWeightingList* form, const QString& vehicle) {
        TDataSourceWeightingListView* source = form->Source();
        for (int row = 0; row < source->rowCount(); ++row)
            if (source->FieldValue(row, QStringLiteral("CUSTOM_401")).toString() == vehicle)
                return form->Grid()->FocusSourceRow(row);
        return false;
    }
    // Answers every message box with its "yes"/"OK" and keeps the texts.
    static void AnswerMessages(QStringList& texts, int count, bool yes = true) {
        // Arms one watcher for each expected box and returns at once, so the call has to come
        // before the action. The watchers write into texts by reference; the list must live until
        // the boxes are answered.
        for (int i = 0; i < count; ++i)
            WhenModalShown<TFormAppMessages>(
                [&texts, yes](TFormAppMessages* box) {
                    // Empty labels are skipped, so a box with one message adds one text and tests
                    // can compare the whole list.
                    for (QLabel* label : box->findChildren<QLabel*>())
                        if (!label->text().isEmpty())
                            texts << label->text();
                    box->done(box->Kind() == TFormAppMessages::TKind::Question
                                  ? (yes ? TFormAppMessages::mrYes : TFormAppMessages::mrNo)
                                  : TFormAppMessages::mrOk);
                },
                2000);
    }

    // Points to the shared instance that TearDown releases; the fixture does not delete it.
    TManagerCustomScale* manager = nullptr;
    QList<qint32> ids;
};

} // namespace

TEST_F(GuiWeighingList, OpensTheDayWithNamesStylesAndFooterInTheChosenUnit) {
    TFormWeightingList* form = OpenedList();
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Weighing list"));
    // The newest weighing comes first, the reverse of the order in SetUp. OLD is missing because
    // the list opens on today, and GONE is there because deleted rows are listed too.
    EXPECT_EQ(Shown(form, "column_CUSTOM_401"), (QStringList{"GONE", "WX 555", "KR 777", "WX 123"}));
    EXPECT_EQ(Shown(form, "columnScale"), (QStringList{"Virtual", "Virtual", "Virtual", "Truck scale"}));
    EXPECT_EQ(Shown(form, "columnAuthor")[1], QStringLiteral("Jan Nowak"));
    EXPECT_EQ(Shown(form, "columnIdUnit")[1], QStringLiteral("g"));
    // Decimals of the row's scale: scale 1 none, scale 2 two.
    EXPECT_EQ(Shown(form, "columnValueNet"), (QStringList{"100.00", "200000.00", "800.00", "1000"}));
    // The status column shows names; the deleted row is struck out in red.
    EXPECT_EQ(Shown(form, "column_CUSTOM_400")[1], strtxtZqStatus1_Checked());
    // GONE was stored last today, so the deleted row is row 0.
    const QModelIndex deleted = form->Grid()->View()->model()->index(0, form->Column("columnNbr"));
    EXPECT_EQ(deleted.data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::red));
    EXPECT_TRUE(deleted.data(Qt::FontRole).value<QFont>().strikeOut());

    // Net in t over kg and g rows; the deleted row counts as listed.
    form->SetDisplayUnit(26);
    // 100 kg, 200000 g, 800 kg and 1000 kg are 0.1 + 0.2 + 0.8 + 1 = 2.1 t, and 2.1 / 4 = 0.525.
    const int net = form->Column("columnValueNet");
    EXPECT_EQ(form->Footer()->Text(net), QStringLiteral("Σ 2.1\nØ 0.525"));
    EXPECT_EQ(form->Footer()->Text(form->Column("columnNbr")), QStringLiteral("4"));
    EXPECT_EQ(form->Footer()->Text(form->Column("columnIdUnit")), QStringLiteral("t"));

    // Yesterday too, once the range starts earlier.
    form->deDateStart->setDateTime(QDateTime(QDate::currentDate().addDays(-1), QTime(0, 0)));
    form->actElemRefreshExecute();
    WaitListed(form);
    EXPECT_EQ(Shown(form, "column_CUSTOM_401").size(), 5);
}

TEST_F(GuiWeighingList, FiltersByTheFilterRowAndByAnAttributeColumn) {
    TFormWeightingList* form = OpenedList();
    // Lower-case "wx" finds "WX 555" and "WX 123", so the filter ignores case. The footer then
    // counts the two rows that pass and not the four loaded.
    form->Grid()->SetFilterText(form->Column("column_CUSTOM_401"), QStringLiteral("wx"));
    EXPECT_EQ(Shown(form, "column_CUSTOM_401"), (QStringList{"WX 555", "WX 123"}));
    EXPECT_EQ(form->Footer()->Text(form->Column("columnNbr")), QStringLiteral("2"));
    // Filters of different columns add up: of the two WX rows only WX 123 was weighed on the truck
    // scale.
    form->Grid()->SetFilterText(form->Column("columnScale"), QStringLiteral("Truck"));
    EXPECT_EQ(Shown(form, "column_CUSTOM_401"), QStringList{"WX 123"});

    // The number filters by "contains".
    form->Grid()->ClearFiltersAndSort();
    // Row 2 is KR 777. Its first digit and the slash are a part of the number, so a filter that
    // wanted the whole number would lose the row.
    const QString second = Shown(form, "columnNbr")[2];
    form->Grid()->SetFilterText(form->Column("columnNbr"), second.left(1) + "/");
    EXPECT_TRUE(Shown(form, "columnNbr").contains(second));

    // A refresh clears the filters.
    form->actElemRefreshExecute();
    WaitListed(form);
    EXPECT_EQ(Shown(form, "columnNbr").size(), 4);
}

TEST_F(GuiWeighingList, InvertedDatesWarnAndDoNotReload) {
    TFormWeightingList* form = OpenedList();
    // Two days ahead lies after the end of the range, which is still today.
    form->deDateStart->setDateTime(QDateTime(QDate::currentDate().addDays(2), QTime(0, 0)));
    // Marks every row deleted behind the window's back. A reload would show row 1 as deleted; with
    // the old list kept, only row 0 is.
    Sql(QStringLiteral("UPDATE WEIGHTINGS SET IS_DELETED = 1"));
    QStringList texts;
    AnswerMessages(texts, 1);
    form->actElemRefreshExecute();
    WaitListed(form);
    EXPECT_EQ(texts, QStringList{strtxtFormWeightingList002()});
    EXPECT_EQ(Shown(form, "columnNbr").size(), 4);
    EXPECT_EQ(Shown(form, "columnIsDeleted").size(), 4);
    EXPECT_TRUE(form->Source()->IsRowDeleted(0));
    EXPECT_FALSE(form->Source()->IsRowDeleted(1)); // not reloaded
}

TEST_F(GuiWeighingList, DeleteFollowsTheDeleteRightAndTheRowsAuthor) {
    struct Case {
        const char* name;
        int level;
        const char* vehicle; // the row to delete
        bool actionShown;
        bool deleted;
    };
    // The rows' authors decide these cases: kOther is logged in and stored WX 555, while WX 123
    // belongs to user 1. At level 9 the action is visible for both rows, and the refusal comes
    // only when it runs.
    const Case cases[] = {
        {"read only hides delete", 8, "WX 123", false, false},
        {"own rows: another's row", 9, "WX 123", true, false},
        {"own rows: own row", 9, "WX 555", true, true},
        {"full", 10, "WX 123", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Brings back the row that the case before deleted, but leaves GONE deleted as SetUp made
        // it.
        Sql("UPDATE WEIGHTINGS SET IS_DELETED = 0 WHERE ID <> " + QString::number(ids[3]));
        // The old window was built under the last case's rights, so it has to go before Grant
        // replaces them.
        delete TFormWeightingList::Instance();
        Grant(kOther, {{TM::RightDeleteWeighings, c.level}, {TM::RightWeighings, 10}});
        TFormWeightingList* form = OpenedList();
        EXPECT_EQ(form->actElemDel->isVisible(), c.actionShown);
        ASSERT_TRUE(FocusNumberContaining(form, QString::fromLatin1(c.vehicle)));
        const qint32 id = form->FocusedId();
        QStringList texts;
        // With the action hidden no box is expected, so none is prepared.
        if (c.actionShown)
            AnswerMessages(texts, 1);
        // Called directly even when the action is hidden, so the test also shows that the method
        // itself checks the right and not just the button.
        form->actElemDelExecute();
        WaitListed(form);
        EXPECT_EQ(Scalar(QStringLiteral("SELECT IS_DELETED FROM WEIGHTINGS WHERE ID = %1").arg(id)).toInt(),
                  c.deleted ? 1 : 0);
        // A refused deletion shows its one notice and no question before it; an allowed one asks
        // first and needs the "yes" that AnswerMessages gives.
        if (c.actionShown && !c.deleted)
            EXPECT_EQ(texts, QStringList{strtxtFormWeightingList016()});
        if (c.deleted) {
            EXPECT_EQ(texts, QStringList{strtxtFormWeightingList001()});
            // The row is looked up by id again, since a reload may put it elsewhere. It stays in
            // the list, now marked as deleted.
            EXPECT_TRUE(form->Source()->IsRowDeleted(form->Source()->RowOfId(id))); // reloaded
        }
    }
}

TEST_F(GuiWeighingList, EditOpensTheFocusedWeighingAndRefocusesItButNotADeletedOne) {
    TFormWeightingList* form = OpenedList();
    QList<qint32> opened;
    // Stands in for the weighing dialog and records the id it was asked to open. True reports an
    // accepted dialog, after which the list reloads and must find the same row again.
    TFormWeightingList::WeighingDialog() = [&opened](QWidget*, qint32 id) {
        opened << id;
        return true;
    };
    ASSERT_TRUE(FocusNumberContaining(form, "KR 777"));
    form->actElemEditExecute();
    WaitListed(form);
    EXPECT_EQ(opened, QList<qint32>{ids[1]});
    EXPECT_EQ(form->FocusedId(), ids[1]);

    ASSERT_TRUE(FocusNumberContaining(form, "GONE"));
    QStringList texts;
    AnswerMessages(texts, 1);
    form->actElemEditExecute();
    WaitListed(form);
    EXPECT_EQ(texts, QStringList{strtxtFormWeightingList013()});
    // Still one: the deleted row got a message and the dialog did not open for it.
    EXPECT_EQ(opened.size(), 1);

    // Adding uses the same dialog with id 0 in place of an existing weighing.
    form->actElemAddExecute();
    EXPECT_EQ(opened.last(), 0);
}

TEST_F(GuiWeighingList, StatusOfCheckedRowsChangesAsTheLevelAllows) {
    struct Case {
        const char* name;
        int level;
        int chosen;
        bool statusShown;
        QList<int> expected; // statuses of WX 123, KR 777, WX 555 after
    };
    // The rows start as 0, 0 and 1. At level 9 a choice of 3 changes the two zeros and leaves the
    // 1, giving 3, 3, 1; a choice of 1 changes nothing.
    const Case cases[] = {
        {"read only has no status button", 8, 3, false, {0, 0, 1}},
        {"own rows: only Weight to Incorrect/removed", 9, 3, true, {3, 3, 1}},
        {"own rows: no other move", 9, 1, true, {0, 0, 1}},
        {"full", 10, 0, true, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from the same statuses whatever the one before saved: 0 for WX 123 and
        // KR 777, 1 for WX 555.
        for (int i = 0; i < 3; ++i)
            Sql(QStringLiteral(
                    "UPDATE WEIGHT_ATTR_VALUES SET VALUE_TEXT_100 = '%1' WHERE ID_WEIGHTING = %2 AND "
                    "ID_ATTRIBUTE_TYPE = %3")
                    .arg(i == 2 ? 1 : 0)
                    .arg(ids[i])
                    .arg(kStatus));
        delete TFormWeightingList::Instance();
        // User 1000 stored none of these rows, yet level 9 may still change two of them. For this
        // right the present status counts and not the author.
        Grant(1000, {{TM::RightWeighingStatus, c.level}, {TM::RightWeighings, 10}});
        TFormWeightingList* form = OpenedList();
        EXPECT_EQ(form->actSwStatusList->isVisible(), c.statusShown);
        if (!c.statusShown) {
            // Without the right to change a status the list has no check column, so nothing could
            // be checked and the case ends here.
            EXPECT_EQ(form->Column("column_CUSTOM_CHECK"), -1);
            continue;
        }
        // The header check takes every row that passes the filter.
        form->Grid()->SetFilterText(form->Column("columnIsDeleted"), QStringLiteral("0"));
        form->ToggleAllChecked();
        EXPECT_EQ(form->Source()->CheckedIds().size(), 3);
        QStringList texts;
        // Prepares for two boxes, the question and the report on unchanged rows. At level 10 the
        // second does not come, and its watcher stays unused.
        AnswerMessages(texts, 2);
        form->ChangeStatusOfChecked(c.chosen);
        WaitListed(form);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(
                Scalar(QStringLiteral("SELECT VALUE_TEXT_100 FROM WEIGHT_ATTR_VALUES WHERE ID_WEIGHTING = "
                                      "%1 AND ID_ATTRIBUTE_TYPE = %2 AND IS_DELETED = 0")
                           .arg(ids[i])
                           .arg(kStatus))
                    .toString(),
                QString::number(c.expected[i]))
                << i;
        // Rows left as they were are reported, not skipped in silence.
        EXPECT_EQ(texts.size() > 1, c.level == 9) << texts.join(" | ").toStdString();
        // Once every row has changed, no check may remain. At level 9 some rows were left as they
        // were, and the test accepts checks there.
        EXPECT_TRUE(form->Source()->CheckedIds().isEmpty() || c.level == 9);
    }
}

// A scale whose name contains the chosen scale's name stays out.
TEST_F(GuiWeighingList, ScaleFilterKeepsOnlyThatScalesWeighings) {
    Sql("INSERT INTO SCALES (ID, NAME, IS_DELETED) VALUES (4, 'Truck scale B', 0)");
    {
        // The new scale has to be active in the settings as well as present in the table. The
        // manager is then released and pointed at the same file, so that it reads the scales
        // again.
        TIniXml xml(TManagerScales::GetInstance()->SettingsFileName());
        xml.WriteBool(TServiceScale::ScaleKeyPath(4, QStringLiteral("IS_ACTIVE")), true);
    }
    TManagerScales::ReleaseInstance();
    TManagerScales::GetInstance()->SetSettingsFileName(dataFolder.filePath(QStringLiteral("settings.tkv")));
    const qint32 other = Store(4, 300, 0, 23, "0", "B-1", 0);
    TFormWeightingList* form = OpenedList();
    const int scale = form->Column("columnScale");
    // From no filter, "next" goes to the first scale. A filter by text would let "Truck scale B"
    // through too, as its name contains "Truck scale".
    form->actFilterScaleNextExecute();
    ASSERT_EQ(form->Grid()->FilterText(scale), QStringLiteral("Truck scale"));
    QAbstractItemModel* view = form->Grid()->View()->model();
    ASSERT_GT(view->rowCount(), 0);
    for (int row = 0; row < view->rowCount(); ++row)
        EXPECT_EQ(view->data(view->index(row, scale), TDataSourceWeightingListView::RawValueRole).toInt(), 1);
    // A negative view row means that the filter hides the source row.
    EXPECT_LT(form->Grid()->ViewRow(form->Source()->RowOfId(other)), 0);

    // Typing into the cell replaces the scale with a text filter again.
    form->Grid()->SetFilterText(scale, QStringLiteral("Truck"));
    EXPECT_GE(form->Grid()->ViewRow(form->Source()->RowOfId(other)), 0);
}

TEST_F(GuiWeighingList, NextScaleFilterWrapsAndTheListSavesAsCsv) {
    TFormWeightingList* form = OpenedList();
    const int scale = form->Column("columnScale");
    // Two scales are offered. Going on from the last returns to the first, and going back from the
    // first leads to the last, so no step goes through an empty filter.
    form->actFilterScaleNextExecute();
    EXPECT_EQ(form->Grid()->FilterText(scale), QStringLiteral("Truck scale"));
    form->actFilterScaleNextExecute();
    EXPECT_EQ(form->Grid()->FilterText(scale), QStringLiteral("Virtual"));
    form->actFilterScaleNextExecute();
    EXPECT_EQ(form->Grid()->FilterText(scale), QStringLiteral("Truck scale")); // wrapped
    form->actFilterScalePreviousExecute();
    EXPECT_EQ(form->Grid()->FilterText(scale), QStringLiteral("Virtual"));

    // The filter still stands on "Virtual", and the file has to follow it: the truck scale's
    // weighing must not be in it.
    const QString path = dataFolder.filePath(QStringLiteral("list.csv"));
    ASSERT_TRUE(form->SaveListTo(path));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The file ends with a line break; skipping empty parts keeps that from counting as a fifth
    // line.
    const QStringList lines = QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 4); // the header and Virtual's three rows
    // Quotes only where a value needs them.
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("☐;Weighing number;Date;")));
    // The column that marks deleted rows stays out of the file, although the deleted weighing
    // itself is the first row in it.
    EXPECT_FALSE(lines[0].contains(QStringLiteral("Deleted")));
    EXPECT_TRUE(lines[1].contains(QStringLiteral(";GONE")));
}

// A spreadsheet reads the saved list's weights as numbers whatever its
// regional settings: the grid's thousands separators stay on the screen,
// the file has the export's decimal mark. Python's csv module reads the file
// back the way a decimal-point and a decimal-comma program would.
TEST_F(GuiWeighingList, TheSavedListsWeightsParseAsNumbersWithEitherDecimalMark) {
    const QString python = QStandardPaths::findExecutable(QStringLiteral("python3"));
    if (python.isEmpty())
        GTEST_SKIP() << "python3 is not installed";
    // This locale groups thousands, so the grid shows 250,000.00. The same text in the file would
    // fail, because Python's float does not accept the comma.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    TFormWeightingList* form = OpenedList();
    EXPECT_TRUE(Shown(form, "columnValueGross").contains(QStringLiteral("250,000.00")));
    // Finds the columns by their headings and prints each row as its number and three floats. For
    // a decimal comma it first makes sure that no point is left, then swaps the comma for a point.
    // A failed assert or conversion ends the script with a non-zero exit code.
    const char* reader = R"(
import csv, sys
path, delimiter, mark = sys.argv[1:4]
with open(path, newline='', encoding='utf-8') as f:
    rows = list(csv.reader(f, delimiter=delimiter))
columns = [rows[0].index(name) for name in ('Weighing number', 'Gross', 'Tare', 'Net')]
for row in rows[1:]:
    texts = [row[c] for c in columns[1:]]
    if mark == ',':
        assert all('.' not in t for t in texts), texts
        texts = [t.replace(',', '.') for t in texts]
    print(row[columns[0]], *[float(t) for t in texts])
)";
    QSqlQuery stored(connection->Connection());
    ASSERT_TRUE(
        stored.exec(QStringLiteral("SELECT WEIGHT_NBR, VALUE_GROSS, VALUE_TARE, VALUE_NET FROM WEIGHTINGS "
                                   "WHERE CAST(CREATION_DATE AS DATE) = CURRENT_DATE")));
    // One decimal matches how Python prints these floats: 250000 becomes "250000.0" and 800.5
    // stays "800.5".
    QStringList expected;
    while (stored.next())
        expected << QStringLiteral("%1 %2 %3 %4")
                        .arg(stored.value(0).toString())
                        .arg(stored.value(1).toDouble(), 0, 'f', 1)
                        .arg(stored.value(2).toDouble(), 0, 'f', 1)
                        .arg(stored.value(3).toDouble(), 0, 'f', 1);
    ASSERT_EQ(expected.size(), 4); // the list shows the deleted one too
    // The query has no ORDER BY and the file follows the grid, so both sides are sorted before
    // they are compared.
    expected.sort();

    struct TReading {
        qint32 Separator;
        qint32 DecimalMark;
        const char* Delimiter;
        const char* Mark;
    };
    // Separator 1 is the semicolon and 2 the comma; mark 1 is the point and 2 the comma. In the
    // last pair a comma both separates and marks decimals, so the weights parse only if the export
    // puts them in quotes.
    for (const TReading& reading : {TReading{1, 1, ";", "."}, TReading{1, 2, ";", ","},
                                    TReading{2, 1, ",", "."}, TReading{2, 2, ",", ","}}) {
        SCOPED_TRACE(std::string(reading.Delimiter) + " " + reading.Mark);
        TManagerSettings::GetInstance()->Settings()->SetIdExportSeparator(reading.Separator);
        TManagerSettings::GetInstance()->Settings()->SetIdExportDecimalMark(reading.DecimalMark);
        const QString path = dataFolder.filePath(QStringLiteral("numbers.csv"));
        ASSERT_TRUE(form->SaveListTo(path));
        QProcess process;
        // Python hands the arguments after the script on as sys.argv[1:], in the order that the
        // script unpacks them.
        process.start(python, {QStringLiteral("-c"), QString::fromLatin1(reader), path,
                               QString::fromLatin1(reading.Delimiter), QString::fromLatin1(reading.Mark)});
        ASSERT_TRUE(process.waitForFinished(20000));
        ASSERT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
        QStringList parsed =
            QString::fromUtf8(process.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
        parsed.sort();
        EXPECT_EQ(parsed, expected);
    }
    // The fixture's TearDown does not release the settings manager, so the test puts the values
    // back itself.
    TManagerSettings::GetInstance()->Settings()->SetIdExportSeparator(1);
    TManagerSettings::GetInstance()->Settings()->SetIdExportDecimalMark(0);
}

// The rows come in blocks while the event loop runs. A new range picked
// while a list still loads replaces it: the old load's rows stop coming and
// only the new list shows. A database that goes away under a load leaves
// no part of a list behind, and the grid says why.
TEST_F(GuiWeighingList, ANewRangeMidLoadReplacesTheListAndABrokenLoadLeavesNoRows) {
    // More of today's weighings than the first block holds.
    Sql(QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN WHILE (I < 400) DO BEGIN "
                       "INSERT INTO WEIGHTINGS (ID, WEIGHT_NBR, ID_SCALE, ID_WEIGHTING_TYPE, ID_UNIT, "
                       "VALUE_NET, VALUE_GROSS, VALUE_TARE, IS_HAND_TARE, HAND_STATUS, WEIGHING_KIND, "
                       "IS_DELETED, ID_AUTHOR, CREATION_DATE, ID_EDITOR, EDIT_DATE) VALUES (70000 + :I, "
                       ":I || '/X', 1, %1, 23, 10, 10, 0, 0, 0, 0, 0, 1, TIMESTAMP '%2', 1, TIMESTAMP '%2'); "
                       "I = I + 1; END END")
            .arg(kType)
            .arg(QDateTime(QDate::currentDate(), QTime(12, 0))
                     .toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))));
    // The two threads meet on these. firstRows counts the loads that have delivered their first
    // block, and release lets a held load go on.
    QSemaphore firstRows;
    QSemaphore release;
    TListLoader& loader = TManagerWeightingList::GetInstance()->DataSource().Loader();
    // Holds the load after block 0 until the test releases it, so "half loaded" is a state the
    // test can look at and not a matter of timing. The time limit lets the load end even if the
    // test stops early.
    const auto holdAfterFirstBlock = [&](int block) {
        if (block == 0) {
            firstRows.release();
            release.tryAcquire(1, 20000);
        }
    };
    loader.SetAfterBlock(holdAfterFirstBlock);
    TFormWeightingList* form = TFormWeightingList::GetInstance();
    form->actElemRefreshExecute();
    // Looks at the count without taking from it, so it stays at 1. The second held load is
    // therefore awaited below with "more than 1".
    WAIT_UNTIL(firstRows.available() > 0, 10000);
    // The block is reported off the window thread; its rows appear once the event loop has run,
    // which needs a wait of its own.
    WAIT_EQ(form->Source()->rowCount(), TListLoader::kFirstBlockRows, 5000);
    ASSERT_TRUE(form->IsListLoading());
    const int count = form->Column("columnNbr");
    // While loading, the count is marked with an ellipsis, so a part of the list cannot be taken
    // for its total.
    EXPECT_EQ(form->Footer()->Text(count), QLocale().toString(TListLoader::kFirstBlockRows) + " …");
    form->resize(900, 300);
    EXPECT_TRUE(TestOutput::SaveScreenshot(form, QStringLiteral("weighing-list-loading.png")));
    // The list is not saved while half of it is there.
    QStringList texts;
    AnswerMessages(texts, 1);
    EXPECT_FALSE(form->SaveListTo(dataFolder.filePath(QStringLiteral("half.csv"))));
    EXPECT_EQ(texts, QStringList{TFormWeightingList::tr("The list is still loading.")});

    // Yesterday instead, while today's list still loads.
    loader.SetAfterBlock({});
    form->deDateStart->setDateTime(QDateTime(QDate::currentDate().addDays(-1), QTime(0, 0)));
    form->deDateStop->setDateTime(QDateTime(QDate::currentDate().addDays(-1), QTime(23, 59, 59)));
    form->actElemRefreshExecute();
    // The old load goes on only after the new one was asked for. Its remaining rows then arrive at
    // a list that no longer wants them.
    release.release();
    WaitListed(form);
    EXPECT_EQ(Shown(form, "column_CUSTOM_401"), QStringList{"OLD"});
    // A late row could still come while the old thread runs, or sit in the event queue after it.
    // Both are waited out before the second look at the list.
    WAIT_EQ(loader.RunningThreads(), 0, 10000);
    QTest::qWait(50); // whatever the old load might still post
    EXPECT_EQ(Shown(form, "column_CUSTOM_401"), QStringList{"OLD"});
    EXPECT_EQ(form->Footer()->Text(count), QStringLiteral("1"));

    // Today again; the database goes away after the first rows.
    loader.SetAfterBlock(holdAfterFirstBlock);
    form->actRefreshWgtTodayExecute();
    WAIT_UNTIL(firstRows.available() > 1, 10000);
    // Deleting from Firebird's MON$ATTACHMENTS closes those connections. The test's own is kept by
    // CURRENT_CONNECTION and the server's by the system flag, so the load's connection is the one
    // that breaks.
    Sql("DELETE FROM MON$ATTACHMENTS WHERE MON$ATTACHMENT_ID <> CURRENT_CONNECTION AND MON$SYSTEM_FLAG = 0");
    release.release();
    WaitListed(form);
    // The hook refers to the semaphores of this test and the loader is shared, so it is removed
    // before they go out of scope.
    loader.SetAfterBlock({});
    // The first block was already in the list; a failed load has to take those rows away again.
    EXPECT_EQ(form->Source()->rowCount(), 0);
    EXPECT_EQ(form->Footer()->Text(count), QStringLiteral("0"));
    // With an empty argument and the trailing space trimmed, only the fixed start of the message
    // is compared. The reason after the colon comes from the database and may vary.
    EXPECT_TRUE(form->Grid()->View()->EmptyText().startsWith(
        TGridView::tr("The list was not read to its end: %1").arg(QString()).trimmed()))
        << form->Grid()->View()->EmptyText().toStdString();
    form->resize(900, 300);
    EXPECT_TRUE(TestOutput::SaveScreenshot(form, QStringLiteral("weighing-list-broken-load.png")));
}

// A search text the database cannot take is named before the search runs,
// instead of failing in the database; the list stays as it was.
TEST_F(GuiWeighingList, SearchRefusesTextTheDatabaseCannotTakeAndNamesTheField) {
    TFormWeightingList* form = OpenedList();
    TWeightingListSearchPanel* panel = form->SearchPanel();
    struct Case {
        const char* Name;
        bool ByNumber;
        QString Number;
        QString Text;
        QString Field;
        QString Chars;
    };
    // The message names the field by the label the user sees: the placeholder of the text box or
    // the caption of the check box. It lists just the refused characters: from "1/2024ж" only "ж",
    // since the digits and the slash are accepted.
    const Case cases[] = {
        {"words",
         false,
         {},
         QStringLiteral("Привет"),
         panel->edtSearchText->placeholderText(),
         QStringLiteral("Привет")},
        {"number",
         true,
         QStringLiteral("1/2024ж"),
         {},
         panel->chBoxSearchWeightNbr->text(),
         QStringLiteral("ж")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Sets all three inputs every time, so that the bad text of the case before cannot cause
        // the message.
        panel->chBoxSearchWeightNbr->setChecked(c.ByNumber);
        panel->teSearchWeightNbr->setText(c.Number);
        panel->edtSearchText->setText(c.Text);
        QStringList texts;
        AnswerMessages(texts, 1);
        form->actSearchAdvancedExecute();
        WaitListed(form);
        EXPECT_EQ(texts, QStringList{TDbTextCheck::Message(c.Field, c.Chars)});
        // The four rows of the day are still there, so the refused search neither cleared nor
        // reloaded the list with something else.
        EXPECT_EQ(Shown(form, "columnNbr").size(), 4);
    }
    // A text the database can take must still work afterwards. The number search is switched off
    // first, as its field still holds the refused text.
    panel->chBoxSearchWeightNbr->setChecked(false);
    panel->edtSearchText->setText(QStringLiteral("KR 777"));
    form->actSearchAdvancedExecute();
    WaitListed(form);
    EXPECT_EQ(Shown(form, "column_CUSTOM_401"), QStringList{"KR 777"});
}

// The receipt and report actions are offered only by the report area's
// hooks; each acts on a focused weighing that is not deleted.
TEST_F(GuiWeighingList, ReportActionsFollowTheirHooksAndSkipDeletedRows) {
    struct Case {
        const char* name;
        bool installed;
        bool totalTemplate;
        bool receiptShown;
        bool totalShown;
    };
    // Three actions need just the hooks. The total report also needs its template, so it stays
    // hidden in the second case while the others are shown.
    const Case cases[] = {
        {"no hooks", false, false, false, false},
        {"hooks, no total template", true, false, true, false},
        {"hooks and a total template", true, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Hooks are set before the window is built, and the window is deleted at the end of each
        // round, so the next one starts from the next case's hooks.
        WeighingListReportHooks() = {};
        if (c.installed) {
            TWeighingListReportHooks& hooks = WeighingListReportHooks();
            hooks.PreviewReceipt = [](TFormWeightingList&, qint32) {};
            hooks.ExportReceiptPdf = [](qint32, const QString&) { return TResultRec{}; };
            hooks.ReportGrid = [](TFormWeightingList&) {};
            hooks.ReportTotal = [](TFormWeightingList&, qint32) {};
            const bool total = c.totalTemplate;
            hooks.TotalTemplateExists = [total] { return total; };
        }
        TFormWeightingList* form = TFormWeightingList::GetInstance();
        // Checks both properties: a hidden action that stayed enabled could still be run by its
        // shortcut.
        for (QAction* action : {form->actReceiptWeight, form->actExportPDF, form->actReportWeight}) {
            EXPECT_EQ(action->isVisible(), c.receiptShown) << action->objectName().toStdString();
            EXPECT_EQ(action->isEnabled(), c.receiptShown) << action->objectName().toStdString();
        }
        EXPECT_EQ(form->actReportTotal->isVisible(), c.totalShown);
        EXPECT_EQ(form->actReportTotal->isEnabled(), c.totalShown);
        delete form;
    }

    QList<qint32> previewed;
    QList<qint32> totals;
    QList<std::pair<qint32, QString>> exported;
    // The hooks of the last case are still installed; the four that matter from here are replaced
    // by ones that record their calls.
    TWeighingListReportHooks& hooks = WeighingListReportHooks();
    hooks.PreviewReceipt = [&previewed](TFormWeightingList&, qint32 id) { previewed << id; };
    hooks.ReportTotal = [&totals](TFormWeightingList&, qint32 id) { totals << id; };
    hooks.TotalTemplateExists = [] { return true; };
    hooks.ExportReceiptPdf = [&exported](qint32 id, const QString& folder) {
        exported << std::make_pair(id, folder);
        TResultRec result;
        result.Info = QStringLiteral("The folder is read-only.");
        return result;
    };
    QString folder;
    // Reads folder at the time of the call, so the test chooses the dialog's answer by setting the
    // variable. An empty path means cancelled.
    TFormWeightingList::FolderDialog() = [&folder](QWidget*) { return folder; };
    TFormWeightingList* form = OpenedList();

    ASSERT_TRUE(FocusNumberContaining(form, QStringLiteral("GONE"))); // deleted
    form->actReceiptWeightExecute();
    form->actReportTotalExecute();
    // With a folder ready, a missing export can come only from the deleted row and not from a
    // cancelled dialog.
    folder = dataFolder.path();
    form->actExportPDFExecute();
    EXPECT_TRUE(previewed.isEmpty());
    EXPECT_TRUE(totals.isEmpty());
    EXPECT_TRUE(exported.isEmpty());

    ASSERT_TRUE(FocusNumberContaining(form, QStringLiteral("KR 777")));
    form->actReceiptWeightExecute();
    form->actReportTotalExecute();
    EXPECT_EQ(previewed, QList<qint32>{ids[1]});
    EXPECT_EQ(totals, QList<qint32>{ids[1]});
    // A cancelled folder dialog exports nothing; a failed export says why.
    folder.clear();
    form->actExportPDFExecute();
    EXPECT_TRUE(exported.isEmpty());
    folder = dataFolder.path();
    QStringList texts;
    // The text that the export hook puts into Info has to reach the user word for word.
    AnswerMessages(texts, 1);
    form->actExportPDFExecute();
    ASSERT_EQ(exported.size(), 1);
    EXPECT_EQ(exported[0], std::make_pair(ids[1], dataFolder.path()));
    EXPECT_EQ(texts, QStringList{"The folder is read-only."});
    // TearDown does not clear this hook, and it refers to the local folder, so the test removes
    // it.
    TFormWeightingList::FolderDialog() = {};
}

// What a report reads of the window: the rows and columns as shown, the
// filter in words, the unit and dates; side pages hear of changes once a
// load has ended.
TEST_F(GuiWeighingList, ReportsReadTheGridAsShownAndSidePagesArePlugged) {
    // Becomes null if the page is deleted, so the pointer cannot dangle when the window goes.
    QPointer<QWidget> page;
    // Installed before the window exists, because the pages are built with it: the next check
    // finds the page before any list was loaded.
    WeighingListReportHooks().BuildSidePages = [&page](TFormWeightingList& form) {
        page = new QWidget;
        form.AddSidePage(page, QStringLiteral("Details"));
    };
    TFormWeightingList* form = TFormWeightingList::GetInstance();
    ASSERT_TRUE(page);
    // The report area's first page leads, the window's notepad follows.
    ASSERT_EQ(form->SidePages()->count(), 2);
    EXPECT_EQ(form->SidePages()->widget(0), page.data());
    EXPECT_EQ(form->SidePages()->currentWidget(), page.data());
    EXPECT_EQ(form->SidePages()->widget(1), static_cast<QWidget*>(form->NotepadPage()));

    QSignalSpy changed(form, &TFormWeightingList::ListChanged);
    form->actElemRefreshExecute();
    WaitListed(form);
    EXPECT_WAIT_UNTIL(changed.count() > 0, 2000);
    // Lets pending events run before the count is compared, so a second signal for the same load
    // would be seen.
    QCoreApplication::processEvents();
    EXPECT_EQ(changed.count(), 1); // once per load, not per block
    EXPECT_EQ(form->ListDateFrom(), QDateTime(QDate::currentDate(), QTime(0, 0)));
    EXPECT_EQ(form->ListDateTo().date(), QDate::currentDate());

    const int vehicle = form->Column("column_CUSTOM_401");
    form->Grid()->SetFilterText(vehicle, QStringLiteral("wx"));
    // The signal follows the change with a delay, so it is awaited. The counts run on through the
    // test: 1 after the load, 2 after the filter and 3 after the unit.
    EXPECT_WAIT_UNTIL(changed.count() == 2, 2000);
    // The filter is described by the column's heading and the text as typed, not by the column's
    // internal name.
    EXPECT_EQ(form->GridFilterText(), QStringLiteral("Vehicle = wx"));
    const QAbstractItemModel* model = form->GridModel();
    ASSERT_EQ(model->rowCount(), 2);
    EXPECT_EQ(model->index(0, vehicle).data().toString(), QStringLiteral("WX 555"));

    // Display order, hidden columns left out.
    QHeaderView* header = form->Grid()->Header();
    const int net = form->Column("columnValueNet");
    const int nbr = form->Column("columnNbr");
    // The moved column must come first in the list while keeping its model number; callers use
    // these numbers to read GridModel.
    header->moveSection(header->visualIndex(net), 0);
    const QList<int> columns = form->VisibleGridColumns();
    ASSERT_GE(columns.size(), 2);
    EXPECT_EQ(columns[0], net);
    EXPECT_TRUE(columns.contains(nbr));
    EXPECT_FALSE(columns.contains(form->Column("columnID")));

    form->SetDisplayUnit(26);
    EXPECT_EQ(form->DisplayUnitId(), 26);
    EXPECT_WAIT_UNTIL(changed.count() == 3, 2000);

    QSignalSpy focused(form, &TFormWeightingList::FocusedWeighingChanged);
    ASSERT_TRUE(FocusNumberContaining(form, QStringLiteral("WX 123")));
    ASSERT_GE(focused.count(), 1);
    // Takes the last signal, since moving the focus may send more than one on the way.
    EXPECT_EQ(focused.last().at(0).toInt(), ids[0]);
    EXPECT_EQ(form->CurrentWeighingId(), ids[0]);
}
