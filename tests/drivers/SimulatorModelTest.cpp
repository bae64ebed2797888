// The simulator's table-driven models: requests cut by terminator or by
// length (binary requests), write-and-acknowledge dialogues that keep what
// the program wrote, and the print key's ticket, over a real pseudo-terminal.
#include "support/WaitUntil.h"
#include "uIndicatorLink.h"
#include "uIndicatorSimulator.h"

#include <gtest/gtest.h>

namespace {

// A small protocol with four-byte requests: 0x10 writes a value and is acknowledged with 0x06,
// 0x20 is answered with the gross as text. The ticket is what the print key sends.
TSimBehaviour WriteAndAcknowledge() {
    TSimBehaviour b;
    b.RequestLength = 4; // register byte, two value bytes, check byte
    b.Requests = {
        {"\x10", true,
         [](const QByteArray& request, TSimState& s) {
             // The register byte is the key and the two value bytes are the entry: 10 00 05 15
             // stores 00 05 under 10. The check byte is not looked at.
             s.Written[request.left(1)] = request.mid(1, 2);
             return QByteArray("\x06");
         }},
        {"\x20", true, [](const QByteArray&, TSimState& s) { return QByteArray::number(s.Gross); }}};
    b.Ticket = [](const TSimState& s) { return "TICKET\r\nGROSS " + QByteArray::number(s.Gross) + "\r\n"; };
    return b;
}

TEST(SimulatorModel, BinaryRequestsAreCutByLength) {
    const TSimulatedModel model(WriteAndAcknowledge());
    // The length is given because the text ends in a zero byte, which would otherwise be lost.
    QByteArray pending("\x10\x01\x02\x13\x20\x00", 6);
    TSimState state;
    const auto first = model.NextRequest(pending);
    ASSERT_TRUE(first);
    EXPECT_EQ(*first, QByteArray("\x10\x01\x02\x13", 4));
    // NextRequest took the first four bytes out of pending, so only 20 00 is left.
    EXPECT_FALSE(model.NextRequest(pending)) << "two bytes are not a request yet";
    EXPECT_EQ(model.Answer(*first, state), QByteArray("\x06"));
    EXPECT_EQ(state.Written.value("\x10"), QByteArray("\x01\x02"));
    EXPECT_TRUE(model.Answer(QByteArray("\x7f\x00\x00\x00", 4), state).isEmpty()) << "unknown: no answer";
}

// A listed class must have a model that streams, takes requests or prints; an unknown class gets a
// null model.
TEST(SimulatorModel, EveryFamilyModelAnswersItsClasses) {
    for (const QString& cls : SimulatedDriverClasses()) {
        SCOPED_TRACE(cls.toStdString());
        const auto model = CreateSimulatedModel(cls);
        ASSERT_TRUE(model);
        EXPECT_TRUE(model->Streams() || model->TakesRequests() || model->Prints());
    }
    EXPECT_FALSE(CreateSimulatedModel("TSerialNoSuchIndicator"));
}

TEST(SimulatorModel, WriteIsAcknowledgedAndThePrintKeySendsTheTicketOverAPseudoTerminal) {
    TIndicatorSimulator sim(std::make_unique<TSimulatedModel>(WriteAndAcknowledge()));
    sim.State.Gross = 812;
    ASSERT_TRUE(sim.OpenPty()) << sim.ErrorText.toStdString();
    TSerialLink port;
    QByteArray received;
    port.OnBytes = [&](const QByteArray& data) { received += data; };
    port.SetEndpoint(sim.PtyName(), 0);
    ASSERT_TRUE(port.Open());
    port.Write(QByteArray("\x10\x00\x05\x15", 4));
    // The value is stored before the acknowledgement is returned, so once 0x06 is here Written can
    // be checked.
    WAIT_UNTIL(received == QByteArray("\x06"), 5000);
    EXPECT_EQ(sim.State.Written.value("\x10"), QByteArray("\x00\x05", 2));
    // Drops the acknowledgement so that the ticket is compared alone.
    received.clear();
    EXPECT_EQ(sim.Execute("print"), "");
    WAIT_UNTIL(received == QByteArray("TICKET\r\nGROSS 812\r\n"), 5000);
}

} // namespace
