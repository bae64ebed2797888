// The scale window with its peripheral modules on real peers: a Modbus
// server for the PLC, a loopback card reader.
#include "GuiScaleWindowFixture.h"
#include "frameAttributeTextEdit.h"
#include "frmScaleLayout.h"
#include "frmScaleModules.h"
#include "frmScalePanel.h"
#include "frmScaleStatusBar.h"
#include "support/ModbusPeer.h"
#include "support/WaitUntil.h"
#include "tkvPLCModule.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

namespace {

// Upper limit in milliseconds handed to the waits on the peers.
constexpr int WaitMs = 5000;

class GuiScaleWindowModules : public ScaleWindowDbTest {
protected:
    // Skips frames of other attribute kinds and returns the editor of the first text frame.
    // Without a text frame the result is nullptr, so the caller asserts it before typing.
    QLineEdit* TicketEditor(TFormScale* window) {
        for (TFormAncestorForAttribute* frame : window->Panel().Frames())
            if (auto* text = qobject_cast<TFormAttributeTextEdit*>(frame))
                return text->edtValue;
        return nullptr;
    }
};

} // namespace

TEST_F(GuiScaleWindowModules, AStoredWeighingIsWrittenToThePlc) {
    ModbusPeer peer;
    const quint16 port = peer.WaitReady();
    ASSERT_NE(port, 0) << "the Modbus peer did not start (python3-pymodbus)";
    // The peer's port is known only once WaitReady has returned, so the scale's settings are
    // written after it and before the window opens.
    AddFakeScale({{"IMPORT_PLC_IS_ACTIVE", "1"},
                  {"IMPORT_PLC_HOST", "127.0.0.1"},
                  {"IMPORT_PLC_PORT", QString::number(port)}});
    TFormScale* window = Open();
    TPLCLogicModule* plc = window->Modules().Plc();
    ASSERT_TRUE(plc);
    WAIT_UNTIL(plc->DataValid(), WaitMs);
    EXPECT_EQ(window->Layout().statusBarInfo->PanelImage(1), TScaleStatusBar::ImgModuleUp);
    // The values expected in this file fit a peer whose register n starts at 100 + n: 104 for
    // register 4 here, 100 and 109 for registers 0 and 9 in the PNW test.
    EXPECT_EQ(plc->GetRegisterValue(4), 104);
    // No write before the weighing, so the single one counted further down belongs to the stored
    // weighing.
    EXPECT_EQ(peer.Count(QStringLiteral("WRITE 10 1")), 0);

    QLineEdit* ticket = TicketEditor(window);
    ASSERT_TRUE(ticket);
    // The ticket is a required attribute: left empty, the click below would be refused and nothing
    // stored.
    QTest::keyClicks(ticket, QStringLiteral("T-1"));
    TFakeTransmission::Last->Feed(12.34, 12.34, true);
    window->Layout().btnDoWeighting->click();
    // The click only arms the weighing; this second stable reading is the one that gets stored.
    TFakeTransmission::Last->Feed(12.34, 12.34, true);
    WAIT_UNTIL(SaveAnswered(window), SaveMs);
    ASSERT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM WEIGHTINGS WHERE ID_SCALE = 3")).toInt(), 1);
    WAIT_EQ(peer.Count(QStringLiteral("WRITE 10 1")), 1, WaitMs);

    // Closing stops the module: the PLC hears no more.
    window->CloseForced();
    // Carries out the deletions that closing has queued, so the count below starts after the
    // window's objects are gone.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const qsizetype requests = peer.Lines().size();
    // A module that still polled would add lines to the peer's record during this pause.
    QTest::qWait(700);
    EXPECT_EQ(peer.Lines().size(), requests);
}

TEST_F(GuiScaleWindowModules, ACardOfTheScalesReaderIsShownAndGoesToTheIndicator) {
    QTcpServer reader;
    // Listening without a port number lets the system pick a free one; serverPort() passes it to
    // the scale's settings.
    ASSERT_TRUE(reader.listen(QHostAddress::LocalHost));
    AddFakeScale({{"READER_IS_ACTIVE", "1"},
                  {"READER_IP", "127.0.0.1"},
                  {"READER_IP_PORT", QString::number(reader.serverPort())}});
    TFormScale* window = Open();
    WAIT_UNTIL(reader.hasPendingConnections(), WaitMs);
    // The window is the client here and the test plays the reader. The socket is a child of the
    // server object, so the test does not delete it.
    QTcpSocket* peer = reader.nextPendingConnection();
    TScaleStatusBar* bar = window->Layout().statusBarInfo;
    WAIT_EQ(bar->PanelImage(1), int(TScaleStatusBar::ImgModuleUp), WaitMs);
    // The line end closes the record and is not part of the tag: the status and the indicator both
    // get "04A1B2".
    peer->write("04A1B2\r\n");
    peer->flush();
    WAIT_EQ(bar->LastStatusText(), QStringLiteral("TAG: 04A1B2"), WaitMs);
    EXPECT_EQ(TFakeTransmission::Last->TextToSend, QByteArray("04A1B2"));
    peer->close();
    WAIT_EQ(bar->PanelImage(1), int(TScaleStatusBar::ImgModuleDown), WaitMs);
}

// A PNW terminal's record takes the PLC's registers into the weighing's
// attributes 430 to 439: the window hands its PLC module to the station logic.
TEST_F(GuiScaleWindowModules, APnwRecordTakesThePlcRegisters) {
    ModbusPeer peer;
    const quint16 port = peer.WaitReady();
    ASSERT_NE(port, 0) << "the Modbus peer did not start (python3-pymodbus)";
    // The largest value of a 16-bit register, which a signed reading would turn into -1. It is set
    // before the window opens, so the first poll already finds it.
    ASSERT_TRUE(peer.Command("set 3 65535"));
    constexpr qint32 PnwTerminal = 59;
    AddFakeScale({{"IMPORT_PLC_IS_ACTIVE", "1"},
                  {"IMPORT_PLC_HOST", "127.0.0.1"},
                  {"IMPORT_PLC_PORT", QString::number(port)}},
                 PnwTerminal);
    // Type 430 becomes "PLC 0" and type 439 "PLC 9", each matching the register of that number;
    // 433 therefore has to show the 65535 set in register 3.
    for (qint32 type = 430; type <= 439; ++type)
        AddAttribute(TypeId, type, QStringLiteral("PLC %1").arg(type - 430), 17, type - 428, false);
    TFormScale* window = Open();
    ASSERT_TRUE(window->Modules().Plc());
    WAIT_UNTIL(window->Modules().Plc()->DataValid(), WaitMs);
    ASSERT_TRUE(TFakeTransmission::Last && TFakeTransmission::Last->OnDataReceived);

    TDriverTextAnswer answer;
    TFakeTransmission::Last->OnDataReceived(QByteArrayLiteral("OK"), false, answer);
    auto text = [window](qint32 type) {
        const auto value = window->CustomScale().FindAttributeValue(type);
        return value ? value->AttrValueAsString() : QStringLiteral("<none>");
    };
    EXPECT_EQ(text(430), QStringLiteral("100"));
    EXPECT_EQ(text(433), QStringLiteral("65535"));
    EXPECT_EQ(text(439), QStringLiteral("109"));
    window->CloseForced();
}
