/*
 * Opens the program's main windows one after another with Polish as the active language and fails
 * on any text that TWindowTexts reports as untranslated. The fixture prepares a Polish database,
 * an active scale, one weighing and one log entry, so the lists have something to show. The test
 * then walks a table of windows: each is opened, checked at two sizes, switched to English,
 * checked again if it is the weighings list, and hidden. Language and default locale are
 * process-wide, so each turn restores Polish for the next window and TearDown restores both for
 * later tests.
 */
#include "cConnectionFb.h"
#include "cItemUser.h"
#include "cManagerAccessGroups.h"
#include "cManagerCustomScale.h"
#include "cManagerElemAttribTypes.h"
#include "cManagerScales.h"
#include "cManagerUsers.h"
#include "cManagerWeightingList.h"
#include "cManagerWeightingTypes.h"
#include "frmElement.h"
#include "frmMainVagomir.h"
#include "frmReportCreator.h"
#include "frmScale.h"
#include "frmSettings.h"
#include "frmWeighting.h"
#include "frmWeightingList.h"
#include "frmWeightingLogList.h"
#include "support/FirebirdTestDb.h"
#include "support/WindowTexts.h"
#include "uIniXml.h"
#include "uMessageTexts.h"
#include "uNewInstallation.h"

#include <QApplication>
#include <QLineEdit>
#include <QLocale>
#include <QSqlError>
#include <QSqlQuery>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

constexpr qint32 kScale = 2; // the built-in virtual scale

// A new installation's database in Polish (its built-in rows named as a
// Polish database names them), the program's language Polish, one stored
// weighing of the built-in weighing type and one event of it.
class GuiPolishWindows : public LocalDatabaseTest {
protected:
    void SetUp() override {
        LocalDatabaseTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        QSqlDatabase db = connection->Connection();
        TResultRec named;
        // Done before the first manager is fetched below, so no manager can have read the built-in
        // names in their earlier form.
        ASSERT_TRUE(TNewInstallation::NameBuiltInRows(db, named)) << named.Info.toStdString();
        const QString file = dataFolder.writeFile(QStringLiteral("settings.tkv"), TIniXml::EmptyDocument());
        {
            // The block ends the life of this writer before the scales manager is given the same
            // file. The entry marks the virtual scale as active.
            TIniXml xml(file);
            xml.WriteBool(TServiceScale::ScaleKeyPath(kScale, QStringLiteral("IS_ACTIVE")), true);
        }
        TManagerScales::GetInstance()->SetSettingsFileName(file);
        TUser admin;
        admin.SetId(1);
        TManagerUsers::GetInstance()->SetCurrentUser(admin);
        TManagerCustomScale* manager = TManagerCustomScale::GetInstance();
        manager->NumberingFormat = [] { return 1; };
        manager->SeriesFormat = [] { return 0; };
        manager->PrintReceipt = {};
        // The dialog hook is static, so it is emptied before the test as well as after it.
        TFormWeightingList::WeighingDialog() = {};

        // A plain weighing on the virtual scale: 1250 gross less 250 tare gives 1000. Its
        // attributes are built for type 1 and keep the values they were built with.
        TCustomScaleWeighing scale;
        scale.SetId(kScale);
        scale.SetIdUnit(23);
        scale.WeightingItem.SetIdScale(kScale);
        scale.WeightingItem.SetIdWeightingType(1);
        scale.WeightingItem.SetValueGross(1250);
        scale.WeightingItem.SetValueTare(250);
        scale.WeightingItem.SetValueReal(1000);
        manager->BuildAttributeValues(1, scale.ListAttributeValues);
        TResultRec saved;
        manager->SaveWeighing(0, 1, saved, scale, QString());
        ASSERT_TRUE(saved.IsOk) << saved.Info.toStdString();
        // Kept because the log entry below refers to this weighing and the one-weighing window is
        // opened on it.
        idWeighing = saved.ValueID;
        QSqlQuery query(db);
        // The entry is written straight into the table, which gives the event log one row with
        // known contents.
        query.prepare(
            "INSERT INTO WEIGHTINGS_LOG (ID_WEIGHTING, ID_SCALE, TYPE_MSG, INFO, LOG_DATA, IS_DELETED, "
            "CREATION_DATE) VALUES (?, ?, 1, 'Zapisano ważenie', 'netto 1000 kg', 0, CURRENT_TIMESTAMP)");
        query.addBindValue(idWeighing);
        query.addBindValue(kScale);
        ASSERT_TRUE(query.exec()) << query.lastError().text().toStdString();

        // A Polish station: Polish window texts, Polish regional settings
        // (dates and numbers follow the workstation, not the program).
        TFormResources::GetInstance()->SetActiveLanguage(1);
        // Qt applies a new default locale only to objects created afterwards, so it has to be set
        // before any window is built.
        QLocale::setDefault(QLocale(QLocale::Polish, QLocale::Poland));
    }
    void TearDown() override {
        QLocale::setDefault(QLocale::system());
        TFormResources::GetInstance()->SetActiveLanguage(TFormResources::EnglishLanguageId);
        // The test takes these two windows from their GetInstance and keeps no owner for them, so
        // they are deleted here. They go before the managers are released, so that no window
        // outlives the data it shows.
        delete TFormWeightingList::Instance();
        delete TFormWeightingLogList::Instance();
        TFormWeightingList::WeighingDialog() = {};
        TManagerWeightingList::ReleaseInstance();
        TManagerCustomScale::ReleaseInstance();
        TManagerScales::ReleaseInstance();
        TManagerWeightingTypes::ReleaseInstance();
        TManagerElemAttribTypes::ReleaseInstance();
        TManagerAccessGroups::ReleaseInstance();
        TManagerUsers::ReleaseInstance();
        LocalDatabaseTest::TearDown();
    }

    qint32 idWeighing = 0;
};

} // namespace

// Every window a weighbridge operator meets speaks Polish: no text of it is
// left as the English text that has a Polish one. The windows are grabbed
// to VAGOMIR_SCREENSHOT_DIR when it is set, to look at them.
TEST_F(GuiPolishWindows, EveryWindowShowsNoEnglishTextAndIsGrabbedAtBothScreenSizes) {
    // The room the main window leaves its workspace on the small and the
    // large screen; the main window itself fills the screen.
    const QList<QSize> workspace = {{1024, 620}, {1280, 870}};
    const QList<QSize> screen = {{1024, 768}, {1280, 1024}};
    // One row of the table below. The window is made by calling open when the loop reaches it, so
    // windows further down are created after the language has been switched to English and back.
    struct Window {
        const char* name;
        QList<QSize> sizes;
        std::function<QWidget*()> open;
    };
    // Owners of the windows that the table creates. They live until the test body ends, so a
    // hidden window stays alive while later ones are checked, and all of these are destroyed
    // before TearDown releases the managers.
    std::unique_ptr<TFormWeighting> oneWeighing;
    std::unique_ptr<TFormMainVagomir> main;
    std::unique_ptr<TFormScale> scaleWindow;
    std::unique_ptr<TFormSettings> settings;
    std::unique_ptr<TFormElement> card;
    std::unique_ptr<TFormReportCreator> wizard;
    const Window windows[] = {
        {"main", screen,
         [&] {
             main = std::make_unique<TFormMainVagomir>();
             return static_cast<QWidget*>(main.get());
         }},
        {"scale", workspace,
         [&] {
             scaleWindow = std::make_unique<TFormScale>(kScale, QStringLiteral("Waga"));
             return static_cast<QWidget*>(scaleWindow.get());
         }},
        {"settings", workspace,
         [&] {
             settings = std::make_unique<TFormSettings>(false, 10);
             settings->SelectPage(TFormSettings::PageScales);
             return static_cast<QWidget*>(settings.get());
         }},
        {"element-card", workspace,
         [&] {
             card = std::make_unique<TFormElement>(false, 1, 0);
             return static_cast<QWidget*>(card.get());
         }},
        {"report-wizard", workspace,
         [&] {
             // A fixed period keeps the wizard's contents the same on whatever day the test runs.
             wizard = std::make_unique<TFormReportCreator>(nullptr, QDateTime(QDate(2024, 5, 1), QTime(0, 0)),
                                                           QDateTime(QDate(2024, 5, 31), QTime(23, 59)));
             return static_cast<QWidget*>(wizard.get());
         }},
        {"weighings-list", workspace,
         [] {
             TFormWeightingList* form = TFormWeightingList::GetInstance();
             form->actElemRefreshExecute();
             // The list loads in the background, so the window is handed over only when loading
             // has ended, or after ten seconds with a failure. A fatal assertion is not possible
             // here, because the lambda returns a value.
             EXPECT_TRUE(QTest::qWaitFor([form] { return !form->IsListLoading(); }, 10000));
             return static_cast<QWidget*>(form);
         }},
        {"one-weighing", workspace,
         [&] {
             oneWeighing = std::make_unique<TFormWeighting>(nullptr, idWeighing);
             return static_cast<QWidget*>(oneWeighing.get());
         }},
        {"event-log", workspace,
         [] {
             TFormWeightingLogList* form = TFormWeightingLogList::GetInstance();
             form->actElemRefreshExecute();
             // The same wait as for the weighings list, so that the texts are checked with the log
             // entry loaded.
             EXPECT_TRUE(QTest::qWaitFor([form] { return !form->IsListLoading(); }, 10000));
             return static_cast<QWidget*>(form);
         }},
    };
    // Empty when the variable is not set, and then only the grabs are left out while all checks
    // still run. The result of saving a picture is not looked at, so an unwritable folder does not
    // fail the test.
    const QString shots = qEnvironmentVariable("VAGOMIR_SCREENSHOT_DIR");
    for (const Window& w : windows) {
        SCOPED_TRACE(w.name);
        QWidget* window = w.open();
        ASSERT_NE(window, nullptr);
        for (const QSize& size : w.sizes) {
            window->resize(size);
            window->show();
            // Lets the event loop run, so that the layout and painting for the new size are done
            // before texts are collected.
            QTest::qWait(20);
            // Collected again at each size. A failure prints all the texts found, joined into one
            // line.
            const QStringList english = TWindowTexts::Untranslated(window);
            EXPECT_TRUE(english.isEmpty()) << english.join(QStringLiteral(" | ")).toStdString();
            if (!shots.isEmpty())
                window->grab().save(
                    shots + QStringLiteral("/%1-pl-%2.png").arg(QLatin1String(w.name)).arg(size.width()));
        }
        // A switch to English leaves no Polish column caption or filter
        // cell behind.
        TFormResources::GetInstance()->SetActiveLanguage(TFormResources::EnglishLanguageId);
        QTest::qWait(20);
        // The cast gives null for the other windows, so the column checks below concern the
        // weighings list alone.
        if (auto* list = qobject_cast<TFormWeightingList*>(window)) {
            const QAbstractItemModel* source = list->GridModel();
            // The column is found by name and its number then forms the name of the filter cell:
            // column 3 would have the cell filter_3.
            const int number = list->Column(QStringLiteral("columnNbr"));
            EXPECT_EQ(source->headerData(number, Qt::Horizontal).toString(), "Weighing number");
            auto* filter = list->findChild<QLineEdit*>(QStringLiteral("filter_%1").arg(number));
            ASSERT_NE(filter, nullptr);
            EXPECT_EQ(filter->placeholderText(), "Filtering");
            // The built-in scale's and weighing type's names are read whole.
            QTableView* view = list->findChild<QTableView*>(QStringLiteral("gridWeightingsDBTableView"));
            ASSERT_NE(view, nullptr);
            for (const char* column : {"columnScale", "columnWeightingType"}) {
                const int shown = list->Column(QLatin1String(column));
                // Row 0 is there because SetUp stored a weighing. The name in it is measured in
                // the view's own font, and the column must be wider by more than 8 pixels.
                const QString text = view->model()->index(0, shown).data().toString();
                EXPECT_GT(view->columnWidth(shown), view->fontMetrics().horizontalAdvance(text) + 8)
                    << column << " " << text.toStdString();
            }
        }
        // The English turn only resizes and grabs. The file name carries language and width, as in
        // scale-en-1280.png, so it does not overwrite the Polish picture.
        for (const QSize& size : w.sizes) {
            window->resize(size);
            QTest::qWait(20);
            if (!shots.isEmpty())
                window->grab().save(
                    shots + QStringLiteral("/%1-en-%2.png").arg(QLatin1String(w.name)).arg(size.width()));
        }
        // Needed before the next turn, whose window would otherwise open in English and fail the
        // check for untranslated texts.
        TFormResources::GetInstance()->SetActiveLanguage(1);
        window->hide();
    }
}
