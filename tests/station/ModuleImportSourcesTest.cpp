// The PLC and measuring-camera modules as the station logic reads them when
// an indicator record arrives: a real Modbus server's registers and a
// loopback camera's line into the weighing's attributes.
#include "cItemCustomScaleWeighing.h"
#include "support/ModbusPeer.h"
#include "support/WaitUntil.h"
#include "tkvLCameraModule.h"
#include "tkvPLCModule.h"
#include "uScaleImports.h"

#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Holds the weighing that receives the imported values and a clock moved by hand. The modules get
// the clock's address, so it lives in the fixture and outlasts those created in a test body.
class ModuleImportSources : public ::testing::Test {
protected:
    void Add(qint32 type) {
        auto value = std::make_shared<TWeightingAttribTypeValue>();
        value->SetIdAttributeType(type);
        value->SetIdDataType(17);
        scale.ListAttributeValues.append(value);
    }
    // Expects the type to have been put in the list with Add beforehand.
    QString Text(qint32 type) { return scale.FindAttributeValue(type)->AttrValueAsString(); }

    TManualTimeSource time;
    TCustomScaleWeighing scale;
};

} // namespace

TEST_F(ModuleImportSources, PlcRegistersOfTheLastReadGoIntoTheAttributes) {
    ModbusPeer peer;
    const quint16 port = peer.WaitReady();
    ASSERT_NE(port, 0) << "the Modbus peer did not start (python3-pymodbus)";
    // Ten attributes take registers 0 to 9 in order, so register 3 lands in type 433 and register
    // 9 in type 439.
    for (qint32 type = 430; type <= 439; ++type)
        Add(type);
    scale.SetImportPLCActive(true);

    TPLCLogicModule plc(5, &time);
    // As a signed 16-bit number 65535 would read -1, so this value shows which way the register is
    // interpreted.
    ASSERT_TRUE(peer.Command("set 3 65535"));
    QString errorText;
    ASSERT_TRUE(plc.SetAddressAndOpen(QStringLiteral("127.0.0.1"), QString::number(port), errorText))
        << errorText.toStdString();
    // Moving the clock one interval on makes a poll due without sleeping; the reply still crosses
    // a real socket and has to be waited for.
    time.Advance(TDeviceModule::PollIntervalMs);
    WAIT_UNTIL(plc.DataValid(), 5000);

    EXPECT_EQ(ScaleImports::ApplyPlcValues(&plc, &scale), 10);
    EXPECT_EQ(Text(430), QStringLiteral("100"));
    EXPECT_EQ(Text(433), QStringLiteral("65535")) << "unsigned 16-bit";
    EXPECT_EQ(Text(439), QStringLiteral("109")) << "register 10 is not an attribute";
}

TEST_F(ModuleImportSources, ACameraLineIsTakenOnce) {
    QTcpServer server;
    // With no port given, the system picks a free one, which the camera then gets from
    // serverPort().
    ASSERT_TRUE(server.listen(QHostAddress::LocalHost));
    for (qint32 type : {429, 430, 431, 432})
        Add(type);
    scale.SetImportLCamera1Active(true);

    TLCameraModule camera(1, 5, &time);
    QString errorText;
    ASSERT_TRUE(camera.SetAddressAndOpen(QStringLiteral("127.0.0.1"), QString::number(server.serverPort()),
                                         errorText))
        << errorText.toStdString();
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.hasPendingConnections(); }, 3000));
    QTcpSocket* peer = server.nextPendingConnection();
    peer->write("12.5\r\n");
    WAIT_EQ(camera.ReadingText(), QStringLiteral("12.5"), 3000);

    QString text;
    // Applying the line also uses it up: LastLine() is empty afterwards, and a second call
    // overwrites the 12.5 in type 429 with an empty text.
    ScaleImports::ApplyLCameraValues(&camera, nullptr, text, &scale);
    EXPECT_EQ(Text(429), QStringLiteral("12.5"));
    EXPECT_TRUE(camera.LastLine().isEmpty());
    // The next record before a new line gets no old value.
    ScaleImports::ApplyLCameraValues(&camera, nullptr, text, &scale);
    EXPECT_EQ(Text(429), QString());
}
