// A weighing the scale window cannot store: the reason is on the status line
// itself and in the scale log, nothing half-written reaches the database, and
// what the operator entered stays in the window.
#include "GuiScaleWindowFixture.h"
#include "frameAncestorForAttribute.h"
#include "frmScaleLayout.h"
#include "frmScalePanel.h"
#include "frmScaleStatusBar.h"
#include "support/TestOutput.h"
#include "uDbTextCheck.h"
#include "uMessageTexts.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>

namespace {

class GuiScaleWindowSaveFailure : public ScaleWindowDbTest {
protected:
    // The operator's button, then the next stable reading takes the weighing.
    void Weigh(TFormScale* window, double gross) {
        TFakeTransmission::Last->Feed(gross, gross, true);
        window->Layout().btnDoWeighting->click();
        TFakeTransmission::Last->Feed(gross, gross, true);
        // Waits for an answer, not for success: refused and stored weighings both pass through
        // here, and the caller checks which one it was.
        WAIT_UNTIL(SaveAnswered(window), SaveMs);
    }
    // Relies on the ticket being the panel's first attribute. Gives nullptr when the panel has no
    // frames or the first one holds no line edit.
    QLineEdit* TicketEditor(TFormScale* window) {
        const auto& frames = window->Panel().Frames();
        return frames.isEmpty() ? nullptr : frames.first()->findChild<QLineEdit*>();
    }
    int Stored() { return Scalar(QStringLiteral("SELECT COUNT(*) FROM WEIGHTINGS")).toInt(); }
    // Joins every readable .log file below the scale's own folder. The iterator promises no order
    // among files, so the result suits a search for a text but not a check of sequence. Without
    // files it is empty.
    QString ScaleLog() {
        QByteArray all;
        QDirIterator files(dataFolder.filePath(QStringLiteral("logs/%1").arg(ScaleId)),
                           {QStringLiteral("*.log")}, QDir::Files, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            QFile file(files.next());
            if (file.open(QIODevice::ReadOnly))
                all += file.readAll();
        }
        return QString::fromUtf8(all);
    }
};

TEST_F(GuiScaleWindowSaveFailure, TextTheDatabaseCannotStoreIsNamedKeptAndStoredOnceCorrected) {
    AddFakeScale();
    TFormScale* window = Open();
    QLineEdit* ticket = TicketEditor(window);
    ASSERT_NE(ticket, nullptr);
    TScaleStatusBar* status = window->Layout().statusBarInfo;

    struct Case {
        const char* Name;
        QString Text;
        // The part of Text that the message has to name: all of the Cyrillic word, but only the
        // emoji of "WX " plus emoji.
        QString Chars;
    };
    // A single character outside the 16-bit range, held by QString as two code units; the message
    // must show the pair unbroken.
    const QString emoji = QString::fromUtf8("\xF0\x9F\x9A\x9A"); // delivery truck
    const Case cases[] = {
        {"Cyrillic", QStringLiteral("Привет"), QStringLiteral("Привет")},
        {"emoji", QStringLiteral("WX ") + emoji, emoji},
    };
    // Number of weighings that should be in the table so far. A refused one leaves it alone and a
    // corrected one raises it, so it goes from 0 to 1 to 2.
    int stored = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        ticket->setText(c.Text);
        Weigh(window, 12.34);
        const QString message = TDbTextCheck::Message(QStringLiteral("Ticket"), c.Chars);
        EXPECT_TRUE(status->PanelText(0).contains(message)) << status->PanelText(0).toStdString();
        EXPECT_EQ(status->PanelImage(0), TScaleStatusBar::ImgError);
        EXPECT_EQ(Stored(), stored) << "nothing stored";
        EXPECT_EQ(ticket->text(), c.Text) << "what was typed stays";
        // The attribute behind the editor must keep the text too, not only the widget.
        EXPECT_EQ(window->CustomScale().FindAttributeValue(TextAttribute)->AttrValue().toString(), c.Text);

        // The ż is not ASCII either, yet it can be stored, so the check must not refuse every
        // character beyond ASCII.
        ticket->setText(QStringLiteral("WX 123 ż"));
        Weigh(window, 12.34);
        EXPECT_EQ(Stored(), ++stored);
        EXPECT_TRUE(status->PanelText(0).endsWith(strtxtFormScale014()));
    }
    // One row from each of the two cases. Comparing the whole text also shows that the ż reached
    // the database unchanged.
    EXPECT_EQ(
        Scalar(QStringLiteral("SELECT COUNT(*) FROM WEIGHT_ATTR_VALUES WHERE VALUE_TEXT_100 = 'WX 123 ż'"))
            .toInt(),
        2);
}

// The database turned read-only under the running window, as when its file
// can no longer be written.
TEST_F(GuiScaleWindowSaveFailure, FailedSaveShowsItsReasonOnTheStatusLineAndInTheScaleLog) {
    AddFakeScale({{"LOG_INFOS_2_FILE", "1"}});
    TFormScale* window = Open();
    TicketEditor(window)->setText(QStringLiteral("WX 1"));
    // Taken while the database is still writable; the count after the failed save must equal it.
    const int before = Stored();

    const QString path = TConnectionFb::LocalDatabasePath();
    // Firebird changes the access mode only when nobody else is attached, so the test's own
    // connection has to go before gfix runs.
    connection->Disconnect();
    QProcess gfix;
    // Named as the program's own connection names it: only the owner (or
    // SYSDBA) may change the mode, and a normal user is neither by default.
    gfix.start(QStringLiteral("gfix"),
               {QStringLiteral("-user"), QString::fromLatin1(TConnectionFb::kLocalUser),
                QStringLiteral("-mode"), QStringLiteral("read_only"), path});
    // False also when gfix could not be started at all, so the exit code is looked at only after a
    // real run.
    ASSERT_TRUE(gfix.waitForFinished(30000));
    ASSERT_EQ(gfix.exitCode(), 0) << gfix.readAllStandardError().toStdString();
    // The window and the counting queries below need the connection again, now on the read-only
    // database.
    ASSERT_TRUE(connection->Connect(QString(), QString(), QString(), QString(), true))
        << connection->LastError().toStdString();

    Weigh(window, 20);
    TScaleStatusBar* status = window->Layout().statusBarInfo;
    const QString reason = status->LastStatusText();
    ASSERT_FALSE(reason.isEmpty());
    EXPECT_TRUE(reason.contains(QStringLiteral("read-only"), Qt::CaseInsensitive)) << reason.toStdString();
    // The database's reason may span several lines. The panel and the log are searched for its
    // first line only, while LastStatusText keeps the full text.
    const QString firstLine = reason.split(QLatin1Char('\n')).first().trimmed();
    EXPECT_TRUE(status->PanelText(0).contains(strtxtFormScale015()));
    EXPECT_TRUE(status->PanelText(0).contains(firstLine)) << status->PanelText(0).toStdString();
    EXPECT_TRUE(ScaleLog().contains(firstLine)) << ScaleLog().toStdString();
    window->SubWindow()->resize(640, 480);
    EXPECT_TRUE(
        TestOutput::SaveScreenshot(window->SubWindow(), QStringLiteral("scale-window-failed-save.png")));
    // Reading still works in read-only mode, so the count can be taken without switching the
    // database back.
    EXPECT_EQ(Stored(), before);
    EXPECT_EQ(TicketEditor(window)->text(), QStringLiteral("WX 1"));
}

} // namespace
