/*
 * Drives the TFormWeighting window over weighings stored in a local Firebird test database and
 * checks both the window's state and the row left behind. Typically a test saves a weighing
 * through the custom-scale manager with Store, builds the form on the returned id, changes its
 * editors, saves, and reads the result back with Read and Ticket. The managers are shared
 * singletons, so SetUp writes the rows before it logs in and configures the manager, and TearDown
 * releases them all before the database goes. A derived fixture joins in through two virtual
 * hooks, one called during SetUp and one inside Store.
 */
#include "cConnectionFb.h"
#include "cItemAccessGroup.h"
#include "cItemUser.h"
#include "cManagerAccessGroups.h"
#include "cManagerCustomScale.h"
#include "cManagerElemAttribTypes.h"
#include "cManagerElements.h"
#include "cManagerScales.h"
#include "cManagerUsers.h"
#include "cManagerWeightingTypes.h"
#include "frameAncestorForAttribute.h"
#include "frameAttributeComboBox.h"
#include "frameAttributeFactory.h"
#include "frmAppMessages.h"
#include "frmWeighting.h"
#include "support/FirebirdTestDb.h"
#include "support/ModalDialogs.h"
#include "support/TestOutput.h"
#include "uAttributeDataType.h"
#include "uListKitView.h"
#include "uMessageTexts.h"

#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QSqlError>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace {

constexpr qint32 kType = 700;
constexpr qint32 kTicket = 1001;                                             // short text
constexpr qint32 kNegative = TServiceCustomScale::NegativeWeighingAttribute; // yes/no
constexpr qint32 kScale = 2;                                                 // the built-in virtual scale

// One WEIGHTINGS row as Read returns it. The field order matters, because Read fills the struct by
// position. A HandStatus of -1 means that no row was read, as the tests expect 0 for untouched
// weights and 1 for a hand correction.
struct TStored {
    double Gross = 0;
    double Tare = 0;
    double Net = 0;
    double Real = 0;
    int HandStatus = -1;
    QDateTime Created;
};

// Weighing type 700 (a ticket text and the negative-weighing flag) on the
// virtual scale; the administrator logged in.
class GuiOneWeighing : public LocalDatabaseTest {
protected:
    void SetUp() override {
        LocalDatabaseTest::SetUp();
        // Returning from the base SetUp does not end this one, so a skipped or failed setup has to
        // stop here before any SQL is run.
        if (IsSkipped() || HasFatalFailure())
            return;
        Sql(QStringLiteral(
                "INSERT INTO WEIGHTING_TYPES (ID, NAME, IS_ACTIVE, IS_DELETED) VALUES (%1, 'Trucks', 1, 0)")
                .arg(kType));
        AddAttribute(kTicket, 17, "Ticket", 0);
        AddAttribute(kNegative, 19, "Negative", 1);
        // Called from SetUp and not from a constructor, so a derived fixture's override does run.
        // Weighing type 700 already exists at this point, and the added rows can refer to it.
        AddRows();
        LogInAs(1);
        manager = TManagerCustomScale::GetInstance();
        // Constant answers, so each weighing of a test is numbered under the same formats.
        manager->NumberingFormat = [] { return 1; };
        manager->SeriesFormat = [] { return 0; };
        manager->PrintReceipt = {};
    }
    // GoogleTest runs this even when SetUp was skipped or failed. The managers are released so
    // that the next test does not inherit rows, rights or a user from this one's database.
    void TearDown() override {
        // The hook is static and may still hold a lambda that refers to a local variable of the
        // finished test.
        TFormWeighting::OpenFileHook() = {};
        TManagerCustomScale::ReleaseInstance();
        TManagerElements::ReleaseInstance();
        TManagerScales::ReleaseInstance();
        TManagerWeightingTypes::ReleaseInstance();
        TManagerElemAttribTypes::ReleaseInstance();
        TManagerAccessGroups::ReleaseInstance();
        TManagerUsers::ReleaseInstance();
        LocalDatabaseTest::TearDown();
    }

    // Rows a test's own fixture adds before anything is read, and the values
    // its weighings take.
    virtual void AddRows() {}
    virtual void FillValues(TCustomScaleWeighing&) {}

    void AddAttribute(qint32 id, qint32 dataType, const char* name, int order) {
        // The attribute type may already be among the database's rows, so it is updated or
        // inserted by ID. Names go into the SQL text as they are, so a quote in one would break
        // the statement.
        Sql(QStringLiteral("UPDATE OR INSERT INTO ATTRIBUTE_TYPES (ID, NAME, ID_DICT_DATA_TYPE, IS_ACTIVE, "
                           "IS_DELETED) VALUES (%1, '%2', %3, 1, 0) MATCHING (ID)")
                .arg(id)
                .arg(QString::fromLatin1(name))
                .arg(dataType));
        // A plain insert is enough for the link, since type 700 is created anew by SetUp. The
        // order value places the attribute in the type's list: the ticket is 0 and the negative
        // flag 1.
        Sql(QStringLiteral("INSERT INTO WEIGHTING_ATTR_TYPES (ID_WEIGHTING_TYPE, ID_ATTRIBUTE_TYPE, "
                           "NUMBER_ON_LIST, IS_DELETED) VALUES (%1, %2, %3, 0)")
                .arg(kType)
                .arg(id)
                .arg(order));
    }
    // Only the id is set on the user. The rights test calls this again with 77 to stop being the
    // administrator.
    static void LogInAs(qint32 id) {
        TUser user;
        user.SetId(id);
        TManagerUsers::GetInstance()->SetCurrentUser(user);
    }

    // A stored weighing taken by the station as a scale window would.
    qint32 Store(double gross, double tare, bool negative, int kind = TWeighting::KindSingle,
                 const QString& ident = QString(), const QString& series = QString()) {
        // Weights are given without sign and the flag attribute alone makes a weighing negative.
        // Store(1200.5, 200, true) passes gross 1200.5, tare 200 and real 1000.5, and the stored
        // net then reads -1000.5.
        TCustomScaleWeighing scale;
        scale.SetId(kScale);
        scale.SetIdUnit(23);
        scale.SetAccuracy(1);
        scale.WeightingItem.SetIdScale(kScale);
        scale.WeightingItem.SetIdWeightingType(kType);
        scale.WeightingItem.SetValueGross(gross);
        scale.WeightingItem.SetValueTare(tare);
        scale.WeightingItem.SetValueReal(gross - tare);
        scale.WeightingItem.SetWeighingKind(kind);
        scale.WeightingItem.SetWgtIdent(ident);
        // Has to come before the lookups below, whose results are used without a null check: this
        // call fills the list they search.
        manager->BuildAttributeValues(kType, scale.ListAttributeValues);
        scale.FindAttributeValue(kTicket)->SetAttrValue(QStringLiteral("T-1"));
        scale.FindAttributeValue(kNegative)->SetAttrValue(negative ? 1 : 0);
        // Runs after the list is built and before the save, so an override can find its attributes
        // and have their values stored with the weighing.
        FillValues(scale);
        TResultRec result;
        manager->SaveWeighing(0, 1, result, scale, series);
        // A fatal assertion cannot be used in a function that returns a value, so a failed save is
        // reported here and the test goes on with whatever id the result holds.
        EXPECT_TRUE(result.IsOk) << result.Info.toStdString();
        // Taken an hour ago, so a later edit shows as one.
        Sql(QStringLiteral("UPDATE WEIGHTINGS SET CREATION_DATE = DATEADD(-1 HOUR TO CREATION_DATE), "
                           "EDIT_DATE = DATEADD(-1 HOUR TO EDIT_DATE) WHERE ID = %1")
                .arg(result.ValueID));
        return result.ValueID;
    }
    // A failed query or an unknown id gives the struct's defaults, with HandStatus -1 and an
    // invalid date, and no error of its own.
    TStored Read(qint32 id) {
        TStored stored;
        QSqlQuery query(connection->Connection());
        if (query.exec(QStringLiteral("SELECT VALUE_GROSS, VALUE_TARE, VALUE_NET, VALUE_REAL, HAND_STATUS, "
                                      "CREATION_DATE FROM WEIGHTINGS WHERE ID = %1")
                           .arg(id)) &&
            query.next()) {
            stored = {query.value(0).toDouble(), query.value(1).toDouble(), query.value(2).toDouble(),
                      query.value(3).toDouble(), query.value(4).toInt(),    query.value(5).toDateTime()};
        }
        return stored;
    }
    // Reads only the ticket value in force. Rows marked deleted are left out, and a null mark
    // counts as not deleted. Without a matching row the answer is an empty string.
    QString Ticket(qint32 id) {
        QSqlQuery query(connection->Connection());
        query.exec(QStringLiteral("SELECT VALUE_TEXT_100 FROM WEIGHT_ATTR_VALUES WHERE ID_WEIGHTING = %1 AND "
                                  "ID_ATTRIBUTE_TYPE = %2 AND COALESCE(IS_DELETED, 0) = 0")
                       .arg(id)
                       .arg(kTicket));
        return query.next() ? query.value(0).toString() : QString();
    }
    // A failed assertion in here leaves only this helper, and the calling test continues.
    static void TypeTicket(TFormWeighting& form, const QString& text) {
        TFormAncestorForAttribute* frame = form.FrameOf(kTicket);
        ASSERT_NE(frame, nullptr);
        auto* editor = frame->findChild<QLineEdit*>();
        ASSERT_NE(editor, nullptr);
        // Selecting first makes the keys replace the old ticket, where they would otherwise be
        // added to it. Key events are used because they reach the editor as an operator's typing
        // does, which setText would not.
        editor->selectAll();
        QTest::keyClicks(editor, text);
    }
    // Saves and answers the message the save shows; returns its text.
    static QString Save(TFormWeighting& form, bool& saved) {
        QString shown;
        // Has to be arranged before the save starts: the message is modal, so the save call does
        // not return until the box has been answered.
        WhenModalShown<TFormAppMessages>(
            [&shown](TFormAppMessages* box) {
                // Labels without text are passed over, and if several have text the last one found
                // is returned.
                for (QLabel* label : box->findChildren<QLabel*>())
                    if (!label->text().isEmpty())
                        shown = label->text();
                box->done(TFormAppMessages::mrOk);
            },
            3000);
        saved = form.actSaveWeightingExecute();
        return shown;
    }

    TManagerCustomScale* manager = nullptr;
};

} // namespace

// The window shows weights without sign, so a save that wrote the shown numbers back would turn a
// stored net of -1000.5 into 1000.5. Running both signs catches that, and a hand status of 0 shows
// that a new ticket does not count as a weight correction.
TEST_F(GuiOneWeighing, EditingOnlyAnAttributeKeepsTheStoredWeightsAndSignsAndHistoryShowsIt) {
    for (const bool negative : {false, true}) {
        SCOPED_TRACE(negative ? "negative weighing" : "positive weighing");
        const qint32 id = Store(1200.5, 200, negative);
        const TStored before = Read(id);
        // Checks the starting point first: 1200.5 - 200 is 1000.5, with the sign taken from the
        // flag.
        ASSERT_DOUBLE_EQ(before.Net, negative ? -1000.5 : 1000.5);

        TFormWeighting form(nullptr, id);
        // Shown without sign.
        EXPECT_DOUBLE_EQ(form.seGrossValue->value(), 1200.5);
        EXPECT_DOUBLE_EQ(form.seTareValue->value(), 200);
        EXPECT_DOUBLE_EQ(form.seNetValue->value(), 1000.5);
        EXPECT_EQ(form.seGrossValue->decimals(), 2); // the virtual scale's decimals
        // The scale of a stored weighing cannot be changed in the window.
        EXPECT_FALSE(form.cmbScale->isEnabled());
        TypeTicket(form, QStringLiteral("T-2"));
        bool saved = false;
        EXPECT_EQ(Save(form, saved), strtxtFormWeighting001());
        ASSERT_TRUE(saved);

        const TStored after = Read(id);
        EXPECT_DOUBLE_EQ(after.Gross, before.Gross);
        EXPECT_DOUBLE_EQ(after.Tare, before.Tare);
        EXPECT_DOUBLE_EQ(after.Net, before.Net);
        EXPECT_DOUBLE_EQ(after.Real, before.Real);
        EXPECT_EQ(after.HandStatus, 0);
        EXPECT_EQ(after.Created, before.Created);
        EXPECT_EQ(Ticket(id), QStringLiteral("T-2"));

        // Opened again, the history page lists the earlier ticket.
        TFormWeighting again(nullptr, id);
        // indexOf gives -1 for a page that is not in the tab widget, so this also proves that the
        // page is offered for a stored weighing.
        ASSERT_GE(again.pcMain->indexOf(again.tsHistory), 0);
        QAbstractItemModel* history = again.gridHistory->View()->model();
        bool found = false;
        // Every row is searched, so the test does not depend on the order of the history. Column 3
        // carries the attribute's name and column 4 its earlier value.
        for (int row = 0; row < history->rowCount(); ++row)
            found = found || (history->index(row, 3).data().toString() == QStringLiteral("Ticket") &&
                              history->index(row, 4).data().toString() == QStringLiteral("T-1"));
        EXPECT_TRUE(found);
    }
}

// Only the tare is edited, from 200 to 300, and the window works out the net as 1200 - 300 = 900.
// For the negative weighing the row must then hold -1200, -300 and -900, while the real value
// stays unsigned at 900 in both turns.
TEST_F(GuiOneWeighing, ChangedTareStoresTheTypedWeightsAsAHandCorrectionKeepingTheSign) {
    for (const bool negative : {false, true}) {
        SCOPED_TRACE(negative ? "negative weighing" : "positive weighing");
        const qint32 id = Store(1200, 200, negative);
        TFormWeighting form(nullptr, id);
        form.seTareValue->setValue(300);
        // The net follows the tare at once, before anything is saved.
        EXPECT_DOUBLE_EQ(form.seNetValue->value(), 900);
        bool saved = false;
        Save(form, saved);
        ASSERT_TRUE(saved);
        const TStored after = Read(id);
        const double sign = negative ? -1 : 1;
        EXPECT_DOUBLE_EQ(after.Gross, sign * 1200);
        EXPECT_DOUBLE_EQ(after.Tare, sign * 300);
        EXPECT_DOUBLE_EQ(after.Net, sign * 900);
        EXPECT_DOUBLE_EQ(after.Real, 900);
        EXPECT_EQ(after.HandStatus, 1);
    }
}

// The date is moved one hour back and the weights are left alone, yet the hand status must become
// 1. The net stays 500 - 100 = 400.
TEST_F(GuiOneWeighing, ADateChangedToTheSecondIsAHandCorrection) {
    const qint32 id = Store(500, 100, false);
    const TStored before = Read(id);
    TFormWeighting form(nullptr, id);
    form.deWeighingDate->setDateTime(before.Created.addSecs(-3600));
    bool saved = false;
    Save(form, saved);
    ASSERT_TRUE(saved);
    const TStored after = Read(id);
    // Compared in whole seconds, so that a fraction lost on the way through the editor or the
    // database does not fail the test.
    EXPECT_EQ(after.Created.toSecsSinceEpoch(), before.Created.addSecs(-3600).toSecsSinceEpoch());
    EXPECT_EQ(after.HandStatus, 1);
    EXPECT_DOUBLE_EQ(after.Net, 400);
}

// A weighing of kind KindDouble must not be saved once its identifier has been emptied. The ticket
// is edited as well, so there is a change that could be written, and finding T-1 still stored
// proves that the refused save wrote none of it.
TEST_F(GuiOneWeighing, CompletedTwoPassWeighingNeedsItsIdentifier) {
    const qint32 id = Store(15000, 5000, false, TWeighting::KindDouble, QStringLiteral("TRUCK-7"));
    TFormWeighting form(nullptr, id);
    // The form is never shown here, so isVisible would be false for each child. isVisibleTo tells
    // whether the field would appear together with the form.
    ASSERT_TRUE(form.edtWgtIdent->isVisibleTo(&form));
    EXPECT_EQ(form.edtWgtIdent->text(), QStringLiteral("TRUCK-7"));
    form.edtWgtIdent->selectAll();
    QTest::keyClick(form.edtWgtIdent, Qt::Key_Delete);
    TypeTicket(form, QStringLiteral("T-9"));
    // Starts as true, so the false expected below can only come from the save.
    bool saved = true;
    EXPECT_EQ(Save(form, saved), strtxtFormSettings026());
    EXPECT_FALSE(saved);
    EXPECT_EQ(Ticket(id), QStringLiteral("T-1"));
}

// All three steps look at the same modified flag, so the two cases that must leave it unset come
// before the one that sets it. The text is set from code and SeriesCheck is then called directly.
TEST_F(GuiOneWeighing, ADifferentSeriesNameAloneMarksTheWeighingModified) {
    const qint32 id = Store(800, 100, false, TWeighting::KindSingle, QString(), QStringLiteral("S-1"));
    TFormWeighting form(nullptr, id);
    ASSERT_TRUE(form.edtSeriesName->isVisibleTo(&form));
    form.SeriesCheck();
    EXPECT_FALSE(form.Scale().WeightingItem.IsModified());
    form.edtSeriesName->setText(QStringLiteral("s-1"));
    form.SeriesCheck();
    EXPECT_FALSE(form.Scale().WeightingItem.IsModified()); // case alone is no change
    form.edtSeriesName->setText(QStringLiteral("S-2"));
    form.SeriesCheck();
    EXPECT_TRUE(form.Scale().WeightingItem.IsModified());
}

// An id of 0 opens the window for a new weighing. With no scale to choose, both the scale and the
// type stay 0 and saving is disabled. There is no stored record either, so the history and photo
// pages are absent from the tabs.
TEST_F(GuiOneWeighing, NewWeighingWithoutActiveScalesCannotBeSaved) {
    TFormWeighting form(nullptr, 0);
    EXPECT_EQ(form.windowTitle(), strtxtFormWeighting003());
    EXPECT_EQ(form.Scale().WeightingItem.IdScale(), 0);
    EXPECT_EQ(form.Scale().WeightingItem.IdWeightingType(), 0);
    EXPECT_FALSE(form.actSaveWeighting->isEnabled());
    EXPECT_LT(form.pcMain->indexOf(form.tsHistory), 0);
    EXPECT_LT(form.pcMain->indexOf(form.tsPhotos), 0);
}

// User 77 opens a weighing made by user 1 under three levels of the weighings right. Levels 8 and
// 9 leave the save action disabled, and level 10 enables it.
TEST_F(GuiOneWeighing, ReadOnlyAndOtherUsersWeighingsCannotBeSaved) {
    const qint32 id = Store(800, 100, false); // authored by user 1
    struct Case {
        int level;
        bool canSave;
    };
    for (const Case& c : {Case{8, false}, Case{9, false}, Case{10, true}}) {
        // A new instance for each case, so that the group of the previous level does not remain
        // beside the new one.
        TManagerAccessGroups::ReleaseInstance();
        TManagerAccessGroups* rights = TManagerAccessGroups::GetInstance();
        rights->SetReload(false);
        // The group, its one member and its one right are built in memory, and nothing is written
        // to the access tables.
        auto* group = new TAccessGroup();
        auto* member = new TUserAccessGroup();
        member->SetIdUser(77);
        group->Members().append(member);
        auto* right = new TAccessType();
        right->SetIdRight(TManagerAccessGroups::RightWeighings);
        right->SetIdStatus(c.level);
        group->Rights().append(right);
        rights->Groups().append(group);
        LogInAs(77);
        // Built only after the rights and the user are in place, as the state of the save action
        // is read straight after construction.
        TFormWeighting form(nullptr, id);
        EXPECT_EQ(form.actSaveWeighting->isEnabled(), c.canSave) << c.level;
    }
}

// The weighing type's, the contractor's and the product's lists take the
// window's width, so the chosen names are read whole.
class GuiOneWeighingLists : public GuiOneWeighing {
protected:
    void SetUp() override {
        RegisterAttributeComboFrames();
        GuiOneWeighing::SetUp();
    }
    void TearDown() override {
        GuiOneWeighing::TearDown();
        // The factory's registrations are static and outlive the fixture, so empty ones are put
        // over these two data types for the tests that follow.
        for (const qint32 dataType : {TAttributeDataType::DictionaryItem, TAttributeDataType::Element})
            TAttributeFrameFactory::Register(dataType, {});
    }
    void AddRows() override {
        for (const auto& [attribute, name] : Lists) {
            Sql(QStringLiteral("INSERT INTO WEIGHTING_ATTR_TYPES (ID_WEIGHTING_TYPE, ID_ATTRIBUTE_TYPE, "
                               "NUMBER_ON_LIST, IS_DELETED) VALUES (%1, %2, %3, 0)")
                    .arg(kType)
                    .arg(attribute)
                    .arg(attribute));
            // The element type follows from the attribute id: attribute 8 gets an element of type
            // 1 and attribute 9 one of type 2. The link above uses the same id as its list
            // position, which puts both after the ticket and the flag.
            Sql(QStringLiteral("INSERT INTO ELEMENTS (NAME, ID_ELEMENT_TYPE, IS_ACTIVE, IS_DELETED) "
                               "VALUES ('%1', %2, 1, 0)")
                    .arg(name)
                    .arg(attribute - 7));
        }
    }
    void FillValues(TCustomScaleWeighing& scale) override {
        for (const auto& [attribute, name] : Lists) {
            QSqlQuery query(connection->Connection());
            // The database assigns the element ids, so they are looked up by name. If a name is
            // not found, that attribute simply keeps the value it was built with.
            query.prepare(QStringLiteral("SELECT ID FROM ELEMENTS WHERE NAME = ?"));
            query.addBindValue(name);
            if (query.exec() && query.next())
                scale.FindAttributeValue(attribute)->SetAttrValue(query.value(0).toInt());
        }
    }
    // The contractor's and the product's attributes (elements of types 1 and 2).
    const QList<std::pair<qint32, QString>> Lists = {{8, QStringLiteral("ACME Haulage Ltd, Dock Road depot")},
                                                     {9, QStringLiteral("Crushed limestone 0-31.5 mm")}};
};

TEST_F(GuiOneWeighingLists, ContractorAndProductListsShowWholeNames) {
    const qint32 id = Store(32000, 12000, false);
    TFormWeighting form(nullptr, id);
    // Widgets get their real widths only when the window is shown and its layout has run, so the
    // measurements below need both lines.
    form.show();
    QApplication::processEvents();
    for (const auto& [attribute, name] : Lists) {
        SCOPED_TRACE(name.toStdString());
        TFormAncestorForAttribute* frame = form.FrameOf(attribute);
        ASSERT_NE(frame, nullptr);
        auto* combo = frame->findChild<QComboBox*>(QStringLiteral("comboBox"));
        ASSERT_NE(combo, nullptr);
        const int index = combo->findText(name);
        ASSERT_GE(index, 0);
        combo->setCurrentIndex(index);
        // The list must be wider than the whole name by more than 30 pixels, because the combo box
        // also draws its frame and arrow within that width.
        EXPECT_GT(combo->width(), combo->fontMetrics().horizontalAdvance(name) + 30);
    }
    // The weighing type's list above them is as wide.
    auto* types = form.findChild<QComboBox*>(QStringLiteral("cmbElemType"));
    ASSERT_NE(types, nullptr);
    EXPECT_GT(types->width(), form.width() / 2);
    TestOutput::SaveScreenshot(&form, "one-weighing-lists.png");
}

// Stores a small generated picture as the weighing's photo, opens it twice and checks the files
// that the window hands over for viewing.
TEST_F(GuiOneWeighing, PhotoPreviewGoesToAPrivateTemporaryFile) {
    const qint32 id = Store(800, 100, false);
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::green);
    QByteArray jpeg;
    {
        // The block closes the buffer before the bytes are bound to the query.
        QBuffer buffer(&jpeg);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "JPG");
    }
    QSqlQuery query(connection->Connection());
    query.prepare(
        "INSERT INTO WEIGHTINGS_PHOTOS (ID_WEIGHTING, CAMERA_NBR, PHOTO_TYPE, FILE_PHOTO, IS_DELETED) "
        "VALUES (?, 1, 0, ?, 0)");
    query.bindValue(0, id);
    query.bindValue(1, jpeg);
    ASSERT_TRUE(query.exec()) << query.lastError().text().toStdString();

    QStringList opened;
    // Takes the place of opening the file, so no viewer starts and the paths can be compared. It
    // refers to a local list, and TearDown clears it.
    TFormWeighting::OpenFileHook() = [&opened](const QString& path) { opened << path; };
    TFormWeighting form(nullptr, id);
    ASSERT_GE(form.pcMain->indexOf(form.tsPhotos), 0);
    const QString first = form.OpenPhoto(0);
    const QString second = form.OpenPhoto(0);
    ASSERT_EQ(opened, (QStringList{first, second}));
    EXPECT_NE(first, second); // never a fixed name another program could hold or swap
    // An unreadable file would give a null image of width 0, so 8 proves that the stored picture
    // was written out.
    EXPECT_TRUE(QImage(first).width() == 8);
    // The file must lie in a folder of its own and not directly in the shared temporary folder.
    EXPECT_FALSE(QFileInfo(first).absolutePath() == QDir::tempPath());
    // The weighing has one photo, so index 5 is out of range and gives an empty path.
    EXPECT_TRUE(form.OpenPhoto(5).isEmpty());
}
