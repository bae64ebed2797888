// The touch kiosk's element search on a real database, offscreen, typed on
// its on-screen keyboard with a manual clock: one search per burst of keys,
// no search while the database is away and the search once it is back, the
// filter row, the empty result, codes and parts of names, inactive products,
// a search text longer than the database takes, the up and down keys and
// the details line. Screenshots in both colour schemes.
#include "cConnectionFb.h"
#include "cItemCustomElement.h"
#include "cManagerCustomElement.h"
#include "cManagerElemAttribTypes.h"
#include "cServiceSearcher.h"
#include "frameTouchDict.h"
#include "frameTouchKeyboard.h"
#include "support/FirebirdTestDb.h"
#include "support/TestOutput.h"
#include "support/WaitUntil.h"
#include "uListKitView.h"
#include "uMessageTexts.h"
#include "uTimeSource.h"

#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

using TKey = TKeyboardOneKey;
using TColumns = TDataSourceTouchSearch;
// Upper limit for waiting on a real load. Queries run in real time, which the manual clock cannot
// move forward.
constexpr int kLoadMs = 20000;

// Works with two kinds of time: the manual clock drives the delays of the frame and the keyboard,
// while loads from the database are waited for in real time. A test therefore first advances the
// clock to start a search and then calls WaitLoaded for its rows.
class DbTouchDict : public LocalDatabaseTest {
protected:
    void SetUp() override {
        LocalDatabaseTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // The site shows a product's type text and label layout too.
        Sql("insert into ELEMENT_ATTRIBUTE_TYPES (ID_ELEMENT_TYPE, ID_ATTRIBUTE_TYPE, NUMBER_ON_LIST, "
            "IS_DELETED) "
            "values (2, 7, 6, 0)");
        Sql("insert into ELEMENT_ATTRIBUTE_TYPES (ID_ELEMENT_TYPE, ID_ATTRIBUTE_TYPE, NUMBER_ON_LIST, "
            "IS_DELETED) "
            "values (2, 64, 7, 0)");
        oats = Product("ZB-100", "Grain", "Oats", "L1", 10, 20);
        barley = Product("ZB-200", "Grain", "Barley", "", 0, 0);
        crab = Product("K-1", "", "Crab cakes", "", 0, 0);
        rye = Product("ZB-300", "Grain", "Rye", "", 0, 0);
        // Its code ZB-300 would match a search for "zb", so its absence from those results shows
        // that inactive products are left out.
        Sql(QStringLiteral("update ELEMENTS set IS_ACTIVE = 0 where ID = %1").arg(rye));

        host = std::make_unique<QWidget>();
        host->resize(1280, 800);
        auto* layout = new QVBoxLayout(host.get());
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        // Both widgets are children of host, which deletes them; the raw pointers are valid until
        // host is reset. They share one clock, so a single Advance moves the key timing and the
        // search delay together.
        frame = new TFrameTouchDict(host.get(), &clock);
        keyboard = new TFrameTouchKeybrd(host.get(), host.get(), &clock);
        keyboard->setMinimumHeight(240);
        layout->addWidget(frame, 1);
        layout->addWidget(keyboard);
        host->show();
        keyboard->SetLayout(TKey::LayoutPolish);
        frame->SetKeyboard(keyboard);
        loads = 0;
        // Counts starts alone: the signal also comes with false when loading ends. It is connected
        // before SetInput, so that first load is counted too and tests set loads back to 0 before
        // they measure.
        QObject::connect(frame->Source(), &TGridDataSource::LoadingChanged, [this](bool loading) {
            if (loading)
                ++loads;
        });
        frame->SetInput({TServiceSearcher::DataTypeElement, TElementIds::TypeProducts, 1, {}, 0},
                        QStringLiteral("Product"), true);
        WaitLoaded();
    }
    void TearDown() override {
        // The widgets go first, while the managers and the connection are still there.
        host.reset();
        TManagerCustomElement::ReleaseInstance();
        TManagerElemAttribTypes::ReleaseInstance();
        LocalDatabaseTest::TearDown();
    }

    // Runs the import procedure and returns the ID from its result row. The values are bound by
    // position, so their order must follow the procedure's parameters.
    qint32 Product(const QString& code, const QString& kind, const QString& name, const QString& layout,
                   double min, double max) {
        QSqlQuery query(connection->Connection());
        query.prepare(QStringLiteral("execute procedure ELEMENT_IMPORT_DATA(2, ?, ?, ?, ?, ?, ?, 0)"));
        for (const QVariant& value : QVariantList{code, kind, name, layout, min, max})
            query.addBindValue(value);
        EXPECT_TRUE(query.exec() && query.next()) << query.lastError().text().toStdString();
        return query.value(0).toInt();
    }

    void WaitLoaded() { WAIT_UNTIL(!frame->Source()->IsLoading(), kLoadMs); }
    // Clicks the keys one by one and lets gapMs pass after each. A gap of 0 keeps the clock still,
    // so a whole word is typed in the same instant.
    void Press(std::initializer_list<int> codes, int gapMs = TKey::ReleaseMs) {
        for (int code : codes) {
            TKey* key = keyboard->KeyByCode(code);
            ASSERT_NE(key, nullptr);
            QTest::mouseClick(key, Qt::LeftButton);
            clock.Advance(gapMs);
        }
    }
    // For keys held by pointer, such as KeyX or KeyDown; it passes the release time like Press
    // does by default.
    void Tap(TKey* key) {
        QTest::mouseClick(key, Qt::LeftButton);
        clock.Advance(TKey::ReleaseMs);
    }
    // Types text into the search box and lets the search run.
    void Search(const QString& text) {
        // Sets the text without the keyboard, so the delay has to be passed here before there is a
        // load to wait for.
        frame->edtValue->setText(text);
        clock.Advance(TFrameTouchDict::SearchDelayMs);
        WaitLoaded();
    }
    // The names in the order the grid shows them.
    QStringList Names() const {
        QStringList names;
        // Reads the proxy, so the names come after the filter row has been applied and not as the
        // database delivered them.
        const QAbstractItemModel* rows = frame->gridSearch->Proxy();
        for (int row = 0; row < rows->rowCount(); ++row)
            names << rows->index(row, TColumns::colName).data().toString();
        return names;
    }

    // Declared before host and so destroyed after it: the widgets hold a pointer to this clock.
    TManualTimeSource clock;
    std::unique_ptr<QWidget> host;
    TFrameTouchDict* frame = nullptr;
    TFrameTouchKeybrd* keyboard = nullptr;
    int loads = 0;
    qint32 oats = 0, barley = 0, crab = 0, rye = 0;
};

TEST_F(DbTouchDict, ThreeQuickKeysRunOneSearchAfterTheLast) {
    // This is the order of the codes K-1, ZB-100, ZB-200, not of the names.
    EXPECT_EQ(Names(), (QStringList{"Crab cakes", "Oats", "Barley"}));
    loads = 0;
    Press({'O', 'A', 'T'}, 100);
    EXPECT_EQ(frame->edtValue->text(), QStringLiteral("OAT"));
    EXPECT_EQ(loads, 0);
    // 100 ms have already passed since the last key, so this stops one millisecond short of the
    // delay. Each key restarts the wait; counted from the first key, the search would have run by
    // now.
    clock.Advance(TFrameTouchDict::SearchDelayMs - 100 - 1);
    EXPECT_EQ(loads, 0);
    clock.Advance(1);
    EXPECT_EQ(loads, 1);
    WaitLoaded();
    EXPECT_EQ(Names(), QStringList{"Oats"});
    EXPECT_EQ(loads, 1);
}

TEST_F(DbTouchDict, FindsByCodeOrPartOfNameAndActiveOnly) {
    struct TCase {
        QString Text;
        QStringList Names;
    };
    // "zb" occurs in codes and in no name, "RLE" in the middle of a name, and " k-1 " needs its
    // spaces trimmed and its case ignored.
    const QList<TCase> cases = {
        {"zb", {"Oats", "Barley"}},
        {" k-1 ", {"Crab cakes"}},
        {"RLE", {"Barley"}},
        {"rye", {}},                          // inactive
        {"nothing like it", {}},              // empty result
        {QString(150, QLatin1Char('a')), {}}, // longer than the database's search text
        {"50% off", {}},                      // a percent sign is text, not a pattern
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Text.left(20).toStdString());
        Search(c.Text);
        // The view's own model is counted too, so an extra row without a name would not go
        // unnoticed.
        EXPECT_EQ(frame->gridSearch->View()->model()->rowCount(), c.Names.size());
        EXPECT_EQ(Names(), c.Names);
        if (c.Names.isEmpty()) {
            EXPECT_EQ(frame->GetSelectedId(), 0);
            EXPECT_EQ(frame->gridSearch->View()->EmptyText(), strtxtNoData());
        }
    }
    // The statement itself cuts a long text to what the database takes.
    QSignalSpy finished(frame->Source(), &TListSource::LoadFinished);
    // Goes past the search box and runs the statement with 150 characters, because an empty grid
    // alone would not tell a failed query from one without matches.
    ASSERT_TRUE(frame->Source()->Start(
        TServiceSearcher::ElementSearchStatement(TElementIds::TypeProducts, false, QString(150, 'Z'))));
    WAIT_UNTIL(finished.count() == 1, kLoadMs);
    EXPECT_TRUE(finished.at(0).at(0).toBool()) << finished.at(0).at(1).toString().toStdString();
}

TEST_F(DbTouchDict, WithoutTheDatabaseTheSearchWaitsForItsReturn) {
    connection->Disconnect();
    loads = 0;
    Press({'Z'}, 0);
    // Five delays pass without a start. The search stays pending and is not dropped, so the typed
    // text is not lost.
    clock.Advance(TFrameTouchDict::SearchDelayMs * 5);
    EXPECT_EQ(loads, 0);
    EXPECT_TRUE(frame->IsSearchPending());
    EXPECT_EQ(Names(), (QStringList{"Crab cakes", "Oats", "Barley"})) << "the last result stays";

    ASSERT_TRUE(connection->Connect({}, {}, {}, {}, true));
    // One delay after the reconnection is enough, and the delays missed before do not add up: a
    // single search starts.
    clock.Advance(TFrameTouchDict::SearchDelayMs);
    EXPECT_EQ(loads, 1);
    EXPECT_FALSE(frame->IsSearchPending());
    WaitLoaded();
    EXPECT_EQ(Names(), (QStringList{"Oats", "Barley"}));
}

TEST_F(DbTouchDict, FilterRowMatchesAnywhereAndXStartsOver) {
    // A tap on the name filter makes the keyboard type into it.
    auto* nameFilter =
        frame->gridSearch->findChild<QLineEdit*>(QStringLiteral("filter_%1").arg(TColumns::colName));
    ASSERT_NE(nameFilter, nullptr);
    ASSERT_TRUE(nameFilter->isVisible());
    // Keyboard focus goes to widgets of the active window, so without this the click would not
    // make the filter the keyboard's target.
    host->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(host.get()));
    QTest::mouseClick(nameFilter, Qt::LeftButton);
    EXPECT_EQ(keyboard->TargetGrid(), frame->gridSearch);
    EXPECT_EQ(keyboard->TargetColumn(), int(TColumns::colName));
    Press({'A', 'B'});
    EXPECT_EQ(frame->gridSearch->FilterText(TColumns::colName), QStringLiteral("AB"));
    // There is no WaitLoaded before this check: the filter works on the rows already loaded.
    EXPECT_EQ(Names(), QStringList{"Crab cakes"}) << "\"ab\" matches inside the name";
    EXPECT_EQ(frame->GetSelectedId(), crab);

    loads = 0;
    // X empties the filter and makes the search box the target again, so the next keys go there
    // without another tap. X and the two keys together cost one load.
    Tap(frame->KeyX);
    EXPECT_EQ(frame->gridSearch->FilterText(TColumns::colName), QString());
    EXPECT_EQ(keyboard->TargetEdit(), frame->edtValue);
    Press({'Z', 'B'}, 0);
    clock.Advance(TFrameTouchDict::SearchDelayMs);
    WaitLoaded();
    EXPECT_EQ(loads, 1);
    EXPECT_EQ(Names(), (QStringList{"Oats", "Barley"}));
}

TEST_F(DbTouchDict, UpAndDownMoveTheRowAndTheDetailsFollow) {
    ASSERT_EQ(Names(), (QStringList{"Crab cakes", "Oats", "Barley"}));
    EXPECT_EQ(frame->GetSelectedId(), crab);
    clock.Advance(TFrameTouchDict::SearchDelayMs);
    // Empty fields are left out of the line: Crab cakes has no kind and no layout, so the code and
    // two zeros remain.
    EXPECT_EQ(frame->pnlDetails->text(), QStringLiteral("K-1  0  0"));

    Tap(frame->KeyDown);
    EXPECT_EQ(frame->GetSelectedId(), oats);
    // Tap has already let the release time pass; the full delay is counted from there.
    clock.Advance(TFrameTouchDict::SearchDelayMs - 1);
    EXPECT_EQ(frame->pnlDetails->text(), QStringLiteral("K-1  0  0"))
        << "the line waits for the row to settle";
    clock.Advance(1);
    EXPECT_EQ(frame->DetailsElement().Id(), oats);
    EXPECT_EQ(frame->pnlDetails->text(), QStringLiteral("ZB-100  Grain  10  20  L1"));

    // The kiosk's tap: the element of the row shown, at once.
    Tap(frame->KeyDown);
    Tap(frame->KeyDown);
    EXPECT_EQ(frame->GetSelectedId(), barley) << "down stops at the last row";
    // Loads the details without waiting for the delay, so the clock is not advanced before the
    // checks.
    frame->LoadSelectedElement();
    EXPECT_EQ(frame->DetailsElement().Id(), barley);
    EXPECT_EQ(frame->pnlDetails->text(), QStringLiteral("ZB-200  Grain  0  0"));

    // Three taps from the third row: Oats, Crab cakes, and one more that must change nothing.
    Tap(frame->KeyUp);
    Tap(frame->KeyUp);
    Tap(frame->KeyUp);
    EXPECT_EQ(frame->GetSelectedId(), crab) << "up stops at the first row";

    Search(QStringLiteral("nothing like it"));
    clock.Advance(TFrameTouchDict::SearchDelayMs);
    EXPECT_EQ(frame->GetSelectedId(), 0);
    EXPECT_EQ(frame->pnlDetails->text(), QStringLiteral("- - -")) << "no product, no details";
    // With no rows there is nothing to move to, and the key must not bring back an earlier
    // selection.
    Tap(frame->KeyDown);
    EXPECT_EQ(frame->GetSelectedId(), 0);
}

TEST_F(DbTouchDict, ImportKeyShowsOnlyWithAnImportAndTheLabelsFieldTakesNumbers) {
    EXPECT_FALSE(frame->KeyImport->isVisible());
    int imports = 0;
    // Setting the handler is what makes the key appear; without one there would be nothing for it
    // to call.
    frame->SetOnImport([&] { ++imports; });
    EXPECT_TRUE(frame->KeyImport->isVisible());
    EXPECT_EQ(frame->KeyImport->GetKeyText(), strtxtFormTouchScreenMain_009());
    Tap(frame->KeyImport);
    EXPECT_EQ(imports, 1);

    host->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(host.get()));
    EXPECT_EQ(frame->edtCopyNr->text(), QStringLiteral("1"));
    QTest::mouseClick(frame->edtCopyNr, Qt::LeftButton);
    EXPECT_EQ(keyboard->TargetEdit(), frame->edtCopyNr);
    // 'A' and the minus key are mixed in between the digits and must leave no trace in the field.
    Press({98, 'A', TKey::CodeMinus, 99, 100, 101});
    EXPECT_EQ(frame->edtCopyNr->text(), QStringLiteral("1234"));
}

TEST_F(DbTouchDict, LooksFinishedInBothSchemes) {
    // An empty handler is enough to show the import key, so the screenshots include it.
    frame->SetOnImport([] {});
    clock.Advance(TFrameTouchDict::SearchDelayMs);
    for (int scheme : {0, 1}) {
        frame->SetColourScheme(scheme);
        keyboard->SetColourScheme(scheme);
        EXPECT_TRUE(
            TestOutput::SaveScreenshot(host.get(), QStringLiteral("touch_dict_scheme_%1.png").arg(scheme)));
    }
    // The loop ends with scheme 1, so these colours belong to it; with the order changed they
    // would be checked against scheme 0.
    EXPECT_EQ(frame->palette().color(QPalette::Window), QColor(Qt::black));
    EXPECT_EQ(frame->lblCaptionMain->palette().color(QPalette::WindowText), QColor(Qt::white));
}

} // namespace
