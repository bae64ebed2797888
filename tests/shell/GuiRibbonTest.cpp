/*
 * Shows the main window 1024 pixels wide with Polish texts and fails if a ribbon group is cut off.
 * The test writes the settings file and installs the hooks first, because the window takes its
 * language, scales and element types from them, and then builds the run-time buttons.
 * GroupsThatDoNotFit goes through the tabs and returns the names of the groups that do not fit.
 * Hooks, settings and language are shared by the whole process, so the fixture resets them.
 */
#include "cManagerSettings.h"
#include "frmMainVagomir.h"
#include "support/TempDataFolder.h"
#include "uIniXml.h"
#include "uMessageTexts.h"
#include "uRibbon.h"

#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

class GuiRibbon : public DataFolderTest {
protected:
    void SetUp() override {
        TFormMainVagomir::Hooks() = {};
        TManagerSettings::ReleaseInstance();
    }
    void TearDown() override {
        // The active language lives in a singleton and the test switches it to Polish; without
        // this, later tests in the same process would start in Polish.
        TFormResources::GetInstance()->SetActiveLanguage(TFormResources::EnglishLanguageId);
        TFormMainVagomir::Hooks() = {};
        TManagerSettings::ReleaseInstance();
    }
};

// Where a group of the ribbon does not fit, the window hides it or folds
// its last commands into the tool bar's overflow arrow.
QStringList GroupsThatDoNotFit(TRibbon* ribbon) {
    QStringList cut;
    for (int tab = 0; tab < ribbon->count(); ++tab) {
        QWidget* page = ribbon->widget(tab);
        // Only the current tab's page is visible, and the checks below rely on isVisible(), so a
        // page has to be selected before it is measured.
        ribbon->setCurrentIndex(tab);
        QTest::qWait(20); // queued group fitting, then the layout
        for (QToolBar* bar : page->findChildren<QToolBar*>()) {
            // The frame is the tool bar's parent widget in page coordinates. QRect::right() is
            // left + width - 1, so a frame ending exactly at the edge of a 1024-pixel page has
            // right() 1023 and still fits.
            const QRect frame(bar->parentWidget()->mapTo(page, QPoint(0, 0)), bar->parentWidget()->size());
            // This is the object name Qt gives the extension button of a QToolBar. The button can
            // exist while hidden, so its visibility decides, not its presence.
            auto* overflow = bar->findChild<QToolButton*>(QStringLiteral("qt_toolbar_ext_button"));
            bool fits =
                frame.left() >= 0 && frame.right() < page->width() && !(overflow && overflow->isVisible());
            // A squeezed group clips its buttons at the frame's edge.
            for (QAction* action : bar->actions()) {
                QWidget* button = bar->widgetForAction(action);
                if (!action->isVisible() || !button)
                    continue;
                const QRect shown(button->mapTo(page, QPoint(0, 0)), button->size());
                if (!button->isVisible() || !frame.contains(shown) || shown.right() >= page->width())
                    fits = false;
            }
            if (!fits)
                cut << ribbon->tabText(tab) + QStringLiteral(" / ") + bar->windowTitle();
        }
    }
    return cut;
}

} // namespace

// A Polish station on a 1024-pixel-wide screen: a new installation's
// element types and its virtual scale give the run-time buttons.
TEST_F(GuiRibbon, EveryGroupFitsA1024PixelWideMainWindowInPolish) {
    TIniXml ini(dataFolder.filePath("settings.tkv"));
    ini.WriteBool("DATABASE/IS_LOCAL", true);
    ini.WriteInteger("GENERAL/LANGUAGE", 1);
    ASSERT_TRUE(ini.Save().IsOk);
    TFormResources::GetInstance()->SetActiveLanguage(1);
    TFormMainVagomir::Hooks().ActiveScales = [] { return QList<TShellButton>{{2, "Waga wirtualna", {}}}; };
    TFormMainVagomir::Hooks().ActiveElementTypes = [] {
        QList<TShellButton> types;
        // The ids run from 1 to 8 in the order of the names.
        qint32 id = 0;
        for (const char* name : {"Kontrahenci", "Produkty", "Opakowania", "Pojazdy", "Magazyny", "Czynności",
                                 "Receptury", "Ilości"})
            types.append({++id, QString::fromUtf8(name), {}});
        return types;
    };
    TFormMainVagomir window;
    ASSERT_TRUE(window.Create());
    window.BuildScaleButtons();
    window.BuildElementTypeButtons();
    window.resize(1024, 720);
    window.show();
    ASSERT_EQ(window.width(), 1024);
    EXPECT_EQ(window.Action("actManagingLiveView")->text(), QStringLiteral("Podgląd na żywo"));

    const QStringList cut = GroupsThatDoNotFit(window.Ribbon());
    EXPECT_TRUE(cut.isEmpty()) << cut.join(QStringLiteral(", ")).toStdString();

    const QString shots = qEnvironmentVariable("VAGOMIR_SCREENSHOT_DIR");
    if (!shots.isEmpty()) {
        for (const char* tab : {"rtSettings", "rtElements"}) {
            window.Ribbon()->SetActiveTab(QLatin1String(tab));
            QTest::qWait(20);
            window.grab().save(shots + QStringLiteral("/main-1024-%1-pl.png").arg(QLatin1String(tab)));
        }
    }
}
