/*
 * Drives the header frames of the weighing screen, for weighing type with tare, pass choice with
 * identifier, series and combo values, and checks what they write into the weighing behind them.
 * Frames are built on a weighing or value owned by the test; key presses, clicks and resets then
 * go through the widgets, and both the widget and the bound object are read back. One fixture
 * works on a test database and stacks its frames in a host window, the other needs no database.
 * Both take the installed series source away after each test, because it lives on a test's stack.
 */
#include "cConnectionFb.h"
#include "cItemCustomScaleWeighing.h"
#include "cItemElementType.h"
#include "cManagerDictionaries.h"
#include "cManagerWeightingTypes.h"
#include "frameAttributeComboBox.h"
#include "frameAttributeDoubleWgt.h"
#include "frameAttributeSeriesID.h"
#include "frameAttributeWeight.h"
#include "frmSearcher.h"
#include "support/FirebirdTestDb.h"
#include "support/ModalDialogs.h"
#include "support/TestOutput.h"
#include "uListKitView.h"
#include "uMessageTexts.h"
#include "uSeriesSource.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

namespace {

constexpr qint32 ScaleId = 2; // the built-in virtual scale
constexpr qint32 SingleType = 1;
constexpr qint32 TwoPassType = 12;

// The series manager is not part of these libraries: a source that keeps
// its contract (active series plus the one asked for) over a small table.
class TTableSeriesSource : public TSeriesSource {
public:
    struct Row {
        qint32 Id;
        QString Name;
        bool Active;
    };
    QList<Row> Rows;
    // Clears the list first, then keeps a row if it is active, if inactive ones are wanted too, or
    // if it is the one asked for. With 31 active and 32 closed, asking for 32 gives both rows,
    // while asking for 0 gives just 31. The result is false when nothing was found.
    bool LoadSeries(qint32 idIn, bool onlyActive, QList<std::shared_ptr<TItemDBBase>>& list) override {
        list.clear();
        for (const Row& row : Rows)
            if (row.Active || !onlyActive || row.Id == idIn)
                list.append(std::make_shared<TItemDBBase>(row.Id, row.Name));
        return !list.isEmpty();
    }
};

} // namespace

// Header frames over the real weighing types of a database.
class DbHeaderFrames : public LocalDatabaseTest {
protected:
    // The base class has to run first, because Sql works on the connection it opens. The type rows
    // are in place before any frame is built, so the frames find both types.
    void SetUp() override {
        LocalDatabaseTest::SetUp();
        // The virtual scale weighs its built-in type in series and type 12 in two passes.
        Sql("UPDATE SCALE_WEIGHT_TYPES SET IS_SERIES = 1 WHERE ID_SCALE = 2 AND ID_WEIGHTING_TYPE = 1");
        Sql("INSERT INTO SCALE_WEIGHT_TYPES (ID, ID_SCALE, ID_WEIGHTING_TYPE, IS_ACTIVE, IS_DEFAULT, "
            "IS_SERIES, "
            "IS_DOUBLE, IS_DELETED) VALUES (902, 2, 12, 1, 0, 0, 1, 0)");
        scale.SetId(ScaleId);
        scale.SetAccuracy(3);
        // The host has the frames' wide width and its layout no margins or spacing, so a frame's
        // width can be compared directly with the host's.
        host.resize(TFormAncestorForAttribute::kWideFrameWidth, 300);
        new QVBoxLayout(&host);
        host.layout()->setContentsMargins(0, 0, 0, 0);
        host.layout()->setSpacing(0);
    }
    // The order matters: the frames go first, while the managers and the series source still
    // exist. The host is a member and would delete its children only after this method, when those
    // are already released.
    void TearDown() override {
        qDeleteAll(host.findChildren<TFormAncestorForAttribute*>(Qt::FindDirectChildrenOnly));
        TManagerWeightingTypes::ReleaseInstance();
        TManagerDictionaries::ReleaseInstance();
        TSeriesSource::Install(nullptr);
        LocalDatabaseTest::TearDown();
    }
    // A failing statement is reported but does not stop the test, so later failures may just
    // follow from it; look at the first one.
    void Sql(const QString& sql) {
        QSqlQuery query(connection->Connection());
        EXPECT_TRUE(query.exec(sql)) << query.lastError().text().toStdString();
    }
    // The layout makes the host the frame's parent, which therefore owns it; the returned pointer
    // is for use in the test and ends in TearDown.
    template <class T> T* Place(T* frame) {
        host.layout()->addWidget(frame);
        return frame;
    }
    // To be called once, after the last Place: the stretch takes the spare height below the
    // frames, and a frame added later would land beneath it. The window must be active because
    // hasFocus stays false in an inactive one. A failed assertion leaves this helper alone, not
    // the calling test.
    void ShowHost() {
        static_cast<QVBoxLayout*>(host.layout())->addStretch();
        host.show();
        host.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&host));
    }

    QWidget host;
    TCustomScaleWeighing scale;
};

TEST_F(DbHeaderFrames, EnterInTheTypeMovesToTheTareAndFromTheTareOn) {
    auto* frame = Place(new TFormAttributeWeight(&host, true, &scale));
    ShowHost();
    // The two types are the built-in one and type 12, which SetUp enabled for this scale.
    EXPECT_EQ(frame->cmbElemType->count(), 2);
    frame->cmbElemType->setFocus();
    // FocusEditor answers true while it still finds a next editor inside the frame. From the type
    // it moves to the tare; called again there it gives false, which tells the host to go on.
    EXPECT_TRUE(frame->FocusEditor());
    EXPECT_TRUE(frame->seTare->hasFocus());
    EXPECT_FALSE(frame->FocusEditor()); // the host goes on to the next frame
    int forwarded = 0;
    // Counts Return presses alone, so that any other key reaching the host would not make up for a
    // missing one.
    frame->OnEditorKeyDown = [&](QWidget*, int& key, Qt::KeyboardModifiers) {
        forwarded += key == Qt::Key_Return;
    };
    QTest::keyClick(frame->seTare, Qt::Key_Return);
    EXPECT_EQ(forwarded, 1);
}

TEST_F(DbHeaderFrames, WithoutHandTareTheTypeReachesWhereTheTareEnds) {
    auto* withTare = Place(new TFormAttributeWeight(&host, true, &scale));
    auto* without = Place(new TFormAttributeWeight(&host, false, &scale));
    ShowHost();
    EXPECT_FALSE(without->seTare->isVisible());
    EXPECT_FALSE(without->lblTare->isVisible());
    EXPECT_FALSE(without->FocusTare());
    // Both frames have the same width in the host, so positions within each frame can be compared:
    // without the tare the type box takes over its room up to the same right edge.
    EXPECT_EQ(without->cmbElemType->geometry().right(), withTare->seTare->geometry().right());
}

TEST_F(DbHeaderFrames, TareShowsTheScaleAccuracyAlsoWhileEditing) {
    // Accuracies 0, 3 and 4 are used as decimals directly, while 5 falls back to 2. The frame is
    // built anew for each row, after the accuracy has been set.
    const struct { int accuracy, decimals; } cases[] = {{0, 0}, {3, 3}, {4, 4}, {5, 2}};
    for (const auto& c : cases) {
        scale.SetAccuracy(c.accuracy);
        TFormAttributeWeight frame(nullptr, true, &scale);
        frame.seTare->setValue(12.5);
        EXPECT_EQ(frame.seTare->decimals(), c.decimals) << c.accuracy;
        // Formatted with the spin box's own locale, so the check holds on machines with a decimal
        // comma as well as with a point.
        EXPECT_EQ(frame.seTare->text(), frame.seTare->locale().toString(12.5, 'f', c.decimals)) << c.accuracy;
        EXPECT_EQ(frame.seTare->maximum(), 99999);
        frame.ResetValue(true);
        EXPECT_EQ(frame.seTare->value(), 0);
    }
}

TEST_F(DbHeaderFrames, ChosenTypeGoesIntoTheWeighingAndAStoredWeighingKeepsItsType) {
    auto* frame = Place(new TFormAttributeWeight(&host, false, &scale));
    int changes = 0;
    frame->SetOnWeighingTypeChanged([&](QObject*) { ++changes; });
    EXPECT_TRUE(frame->cmbElemType->isEnabled());
    // Filling the box and preselecting a type must not count as a change; otherwise simply opening
    // the screen would mark the weighing as modified.
    EXPECT_FALSE(scale.IsModified());
    const int twoPass = frame->cmbElemType->findText(QStringLiteral("Two-pass weighing"));
    // Asserted because findText gives -1 for a missing entry, and selecting -1 would empty the box
    // and make the checks below fail for the wrong reason.
    ASSERT_GE(twoPass, 0);
    frame->cmbElemType->setCurrentIndex(twoPass);
    EXPECT_EQ(scale.WeightingItem.IdWeightingType(), TwoPassType);
    EXPECT_EQ(changes, 1);
    EXPECT_TRUE(frame->IsTwoPassWeighingType());
    EXPECT_FALSE(frame->IsSeriesWeighingType());
    frame->cmbElemType->setCurrentIndex(frame->cmbElemType->findText(QStringLiteral("Weighing")));
    EXPECT_FALSE(frame->IsTwoPassWeighingType());
    EXPECT_TRUE(frame->IsSeriesWeighingType());

    // An Id other than 0 marks a weighing that is already stored. A frame built on it still shows
    // the type chosen just before, but no longer lets it be changed.
    scale.WeightingItem.SetId(77);
    TFormAttributeWeight stored(nullptr, false, &scale);
    EXPECT_FALSE(stored.cmbElemType->isEnabled());
    EXPECT_EQ(stored.cmbElemType->currentText(), QStringLiteral("Weighing"));
}

TEST_F(DbHeaderFrames, SearchLoadsTheChosenFirstPassIntoTheWeighing) {
    // A stored first pass of type 12 on the same scale, the one row the search is meant to offer.
    Sql("insert into WEIGHTINGS (ID, WEIGHT_NBR, ID_SCALE, ID_WEIGHTING_TYPE, VALUE_GROSS, WEIGHING_KIND, "
        "WEIGHING_IDENT, IS_DELETED, CREATION_DATE, ID_UNIT) values (9101, '7/2026', 2, 12, 1500, 1, "
        "'TRUCK-A', 0, "
        "CURRENT_TIMESTAMP, 23)");
    scale.WeightingItem.SetIdWeightingType(TwoPassType);
    auto* frame = Place(new TFormAttributeDoubleWgt(&host, 1, true, &scale.WeightingItem));
    int done = 0;
    frame->OnSearchDone = [&](QObject*) { ++done; };
    // Has to be set up before the trigger: the search opens a modal dialog, and the call does not
    // return until it is closed. The handler picks the first row and confirms in the user's place.
    WhenModalShown<TFormSearcher>([](TFormSearcher* searcher) {
        searcher->Grid()->FocusSourceRow(0);
        searcher->ActOkExecute();
    });
    frame->actSearch->trigger();
    EXPECT_EQ(scale.WeightingItem.Id(), 9101);
    EXPECT_EQ(done, 1);
    // With a stored first pass loaded, the weighing now has an Id, and so the frame chooses pass
    // 2.
    frame->SelectPassFromWeighing();
    EXPECT_EQ(frame->GetSelectedPass(), 2);
}

TEST_F(DbHeaderFrames, ComboOnAWeighingValueKeepsTheItemName) {
    qint32 grades = 0;
    {
        // The inner block ends this query before the next statement runs. The new dictionary's
        // number comes from the database, and both the item and the value below refer to it.
        QSqlQuery query(connection->Connection());
        ASSERT_TRUE(
            query.exec("insert into DICTIONARIES (NAME, IS_ACTIVE, IS_DELETED) values ('Grades', 1, 0) "
                       "returning ID") &&
            query.next());
        grades = query.value(0).toInt();
    }
    Sql(QStringLiteral("insert into DICTIONARY_ITEMS (ID_DICTIONARY, NAME, IS_ACTIVE, IS_DELETED) "
                       "values (%1, 'Grade A', 1, 0)")
            .arg(grades));
    TWeightingAttribTypeValue value;
    value.SetName(QStringLiteral("Grade"));
    value.SetIdDataType(16);
    value.SetIdKind(grades);
    auto* frame = Place(TFormAttributeComboBox::CreateForDictionary(&host, 1, false, true, &value));
    // One step down leaves the empty entry for Grade A. The value then holds the item's number as
    // its content and the name beside it, which is what the next two checks compare.
    QTest::keyClick(frame->comboBox, Qt::Key_Down);
    EXPECT_EQ(value.ValueItemText(), QStringLiteral("Grade A"));
    EXPECT_GT(value.AttrValue().toInt(), 0);
    frame->ResetValue(true);
    EXPECT_TRUE(value.ValueItemText().isEmpty());

    // A choice from a search writes number and name together. 4711 is no item of the dictionary,
    // so the name must come from the call and not from a look-up.
    TSearchTargetAttributeValue(&value).TakeChoice(4711, QStringLiteral("Chosen"));
    EXPECT_EQ(value.AttrValue().toInt(), 4711);
    EXPECT_EQ(value.ValueItemText(), QStringLiteral("Chosen"));
}

TEST_F(DbHeaderFrames, FrameStackLooksFinished) {
    // The captions below are compared as English texts. The language belongs to a singleton shared
    // with other tests, so the last line of this test sets the default again.
    TFormResources::GetInstance()->SetActiveLanguage(TFormResources::EnglishLanguageId);
    TTableSeriesSource source;
    source.Rows = {{31, QStringLiteral("Morning shift"), true}};
    TSeriesSource::Install(&source);
    scale.WeightingItem.SetIdWeightingType(TwoPassType);
    auto* type = Place(new TFormAttributeWeight(&host, true, &scale));
    auto* pass = Place(new TFormAttributeDoubleWgt(&host, 1, true, &scale.WeightingItem));
    auto* series = Place(new TFormAttributeSeriesID(&host, 1, true, 31));
    TElemAttribTypeValue value;
    value.SetName(QStringLiteral("Contractor"));
    value.SetIdDataType(21);
    value.SetIdKind(1);
    auto* contractor = Place(TFormAttributeComboBox::CreateForElement(&host, 1, true, true, &value));
    ShowHost();

    // Stacked in the order placed, each across the host's width, none over the next.
    const QList<QWidget*> frames{type, pass, series, contractor};
    int below = 0;
    for (QWidget* frame : frames) {
        SCOPED_TRACE(frame->metaObject()->className());
        EXPECT_TRUE(frame->isVisible());
        EXPECT_EQ(frame->width(), host.width());
        EXPECT_GE(frame->y(), below);
        EXPECT_GT(frame->height(), 0);
        // The bottom of a QRect is its last row, so one is added to get the first free one: a
        // frame at 0 with height 30 has bottom 29, and the next may start at 30.
        below = frame->geometry().bottom() + 1;
    }
    // Captions in the active language, nowhere cut short.
    const struct {
        QLabel* caption;
        const char* text;
    } captions[] = {{type->lblCaption, "Type"}, {contractor->lblAttrName, "Contractor"}};
    for (const auto& c : captions) {
        EXPECT_EQ(c.caption->text(), QLatin1String(c.text));
        // A label narrower than its size hint would show its caption cut off, even though its text
        // still compares equal.
        EXPECT_GE(c.caption->width(), c.caption->sizeHint().width()) << c.text;
    }
    EXPECT_FALSE(series->lblAttrName->text().isEmpty());
    EXPECT_GE(series->lblAttrName->width(), series->lblAttrName->sizeHint().width());
    // What each frame holds: the two-pass type, no pass chosen yet, the series asked for.
    EXPECT_EQ(type->cmbElemType->count(), 2);
    EXPECT_TRUE(type->seTare->isVisible());
    EXPECT_TRUE(pass->rbSingle->isChecked());
    EXPECT_EQ(series->comboBox->currentText(), QStringLiteral("Morning shift"));
    // The editors of the value frames line up at one column.
    const QList<QWidget*> editors{pass->edtValue, series->comboBox, contractor->comboBox};
    for (QWidget* editor : editors)
        EXPECT_EQ(editor->mapTo(&host, QPoint(0, 0)).x(),
                  contractor->comboBox->mapTo(&host, QPoint(0, 0)).x())
            << editor->objectName().toStdString();

    EXPECT_TRUE(TestOutput::SaveScreenshot(&host, QStringLiteral("headers.png")));
    TFormResources::GetInstance()->SetActiveLanguage(TFormResources::DefaultLanguageId);
}

// The pass choice and the series list need no database.
class GuiHeaderFrames : public ::testing::Test {
protected:
    void TearDown() override { TSeriesSource::Install(nullptr); }
    TCustomWeighting weighing;
};

TEST_F(GuiHeaderFrames, PassTwoNeedsAFirstPassElseTheLastChoiceComesBack) {
    TFormAttributeDoubleWgt frame(nullptr, 1, true, &weighing);
    EXPECT_TRUE(frame.rbSingle->isChecked()); // nothing chosen before
    frame.rb1->click();
    EXPECT_EQ(frame.SelectedPass, 1);
    // The weighing has no Id yet, so there is no first pass to complete and the click on pass 2 is
    // undone. The choice that comes back is the last accepted one: pass 1 here, single weighing in
    // the repeat below.
    frame.rb2->click();
    EXPECT_TRUE(frame.rb1->isChecked());
    EXPECT_EQ(frame.GetSelectedPass(), 1);
    frame.rbSingle->click();
    frame.rb2->click();
    EXPECT_TRUE(frame.rbSingle->isChecked());
    EXPECT_EQ(frame.GetSelectedPass(), 0);

    frame.rb1->click();
    weighing.SetValueTare(5);
    frame.SelectPassFromWeighing();
    EXPECT_EQ(frame.GetSelectedPass(), 0); // a tare means a single weighing
    // The tare of 5 is still set, yet the pass becomes 2: a stored weighing outranks the tare when
    // the pass is derived.
    weighing.SetId(15);
    frame.SelectPassFromWeighing();
    EXPECT_EQ(frame.GetSelectedPass(), 2);
}

TEST_F(GuiHeaderFrames, ResetKeepsOrClearsTheIdentifier) {
    weighing.SetId(15);
    weighing.SetWgtIdent(QStringLiteral("TRUCK-A"));
    TFormAttributeDoubleWgt frame(nullptr, 1, true, &weighing);
    EXPECT_EQ(frame.edtValue->text(), QStringLiteral("TRUCK-A"));
    // With false the reset keeps the identifier and the loaded weighing, so pass 2 stays chosen.
    // With true it clears the text and sets the Id to 0, and pass 2 must go too, as its first pass
    // is gone.
    frame.ResetValue(false);
    EXPECT_EQ(frame.edtValue->text(), QStringLiteral("TRUCK-A"));
    EXPECT_EQ(frame.GetSelectedPass(), 2);
    frame.ResetValue(true);
    EXPECT_TRUE(frame.edtValue->text().isEmpty());
    EXPECT_EQ(weighing.Id(), 0);
    EXPECT_NE(frame.GetSelectedPass(), 2);
    // Typing after the reset shows that the field is still bound to the weighing and not merely
    // emptied on screen.
    QTest::keyClicks(frame.edtValue, QStringLiteral("BOX-9"));
    EXPECT_EQ(weighing.WgtIdent(), QStringLiteral("BOX-9"));
}

// The identifier's field holds 50 characters: typing stops there, and a
// paste that would go past it is refused whole and named, never cut.
TEST_F(GuiHeaderFrames, TypingStopsAtTheIdentifiersLimitAndALongerPasteIsRefusedWhole) {
    TFormAttributeDoubleWgt frame(nullptr, 1, true, &weighing);
    QStringList refusals;
    // Refusals arrive through the weighing's error callback, and collecting them lets the test
    // check the wording as well as the unchanged text.
    weighing.OnBindError = [&refusals](const QString&, const QString& message) { refusals << message; };
    // 48 digits and AB make exactly 50 characters. Of the typed text the final CDE is past the
    // limit, and none of it may reach the field or the weighing.
    const QString fifty = QString(48, QLatin1Char('7')) + QStringLiteral("AB");
    QTest::keyClicks(frame.edtValue, fifty + QStringLiteral("CDE"));
    EXPECT_EQ(frame.edtValue->text(), fifty);
    EXPECT_EQ(weighing.WgtIdent(), fifty);
    ASSERT_FALSE(refusals.isEmpty());
    EXPECT_TRUE(refusals.last().contains(strtxtFieldWeighingIdent())) << refusals.last().toStdString();
    EXPECT_TRUE(refusals.last().contains(QStringLiteral("50")));

    frame.edtValue->clear();
    frame.edtValue->insert(QStringLiteral("BOX-1"));
    // The paste goes in at the cursor behind BOX-1, so 5 and 60 characters would make 65, and the
    // message has to name that total rather than the length of the pasted part.
    QApplication::clipboard()->setText(QString(60, QLatin1Char('Z')));
    frame.edtValue->paste();
    EXPECT_EQ(frame.edtValue->text(), QStringLiteral("BOX-1")) << "the paste is refused, not cut";
    EXPECT_EQ(weighing.WgtIdent(), QStringLiteral("BOX-1"));
    EXPECT_TRUE(refusals.last().contains(QStringLiteral("65"))) << refusals.last().toStdString();
}

TEST_F(GuiHeaderFrames, SeriesListKeepsAnInactiveChosenSeriesAndTypedText) {
    TTableSeriesSource series;
    series.Rows = {{31, QStringLiteral("Morning"), true}, {32, QStringLiteral("Closed"), false}};
    TSeriesSource::Install(&series);
    TFormAttributeSeriesID frame(nullptr, 1, true, 32);
    EXPECT_EQ(frame.GetAttributeTypeId(), -1);
    // The closed series 32 is listed because the frame was built with it; a weighing that already
    // uses it keeps showing its name.
    EXPECT_EQ(frame.comboBox->currentText(), QStringLiteral("Closed"));
    ASSERT_NE(frame.SelectedSeries(), nullptr);
    EXPECT_EQ(frame.SelectedSeries()->Id(), 32);

    // The text matches no series, so it counts as typed: SeriesText gives it without the outer
    // blanks and SelectedSeries is null. It also survives the reload, which drops series 32
    // because that one is no longer asked for.
    frame.SetSeriesText(QStringLiteral("  New lot  "));
    frame.LoadSeries(0, QString());
    EXPECT_EQ(frame.comboBox->count(), 2); // empty entry and the active series
    EXPECT_EQ(frame.SeriesText(), QStringLiteral("New lot"));
    EXPECT_EQ(frame.SelectedSeries(), nullptr);

    // A text equal to a listed name selects that series, and a reset with false leaves it
    // selected.
    frame.SetSeriesText(QStringLiteral("Morning"));
    frame.ResetValue(false);
    EXPECT_EQ(frame.SelectedSeries()->Id(), 31);
    frame.ResetValue(true);
    EXPECT_TRUE(frame.SeriesText().isEmpty());
}

TEST_F(GuiHeaderFrames, SeriesButtonsCallTheHostOnlyWhenAllowed) {
    int added = 0;
    TFormAttributeSeriesID allowed(nullptr, 1, true, 0);
    allowed.OnNewSeries = [&](TFormAttributeSeriesID*) { ++added; };
    allowed.actNew->trigger();
    EXPECT_EQ(added, 1);
    // The third argument decides whether series may be changed; with false both buttons are
    // disabled, so a click cannot reach the host.
    TFormAttributeSeriesID viewOnly(nullptr, 1, false, 0);
    EXPECT_FALSE(viewOnly.actNew->isEnabled());
    EXPECT_FALSE(viewOnly.actClose->isEnabled());
}
