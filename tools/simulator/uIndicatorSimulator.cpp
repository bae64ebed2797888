/*
 * Plays the indicator's side of a serial or TCP line from tables of behaviour. Each family
 * function returns behaviours keyed by driver class, and CreateSimulatedModel copies the one that
 * matches into a model. Received bytes pass through Incoming, which collects them in Pending, lets
 * NextRequest cut out whole requests and sends what Answer returns; streamed frames start from the
 * timer in StreamTick. Both paths read the shared State, which answers and console commands also
 * change, and both end in Send, the single place that writes to the peer. Everything runs from
 * Qt's event loop, so nothing moves until that loop does.
 */
#include "uIndicatorSimulator.h"

#include "uSimFamilies.h"
#include "uSimMiscFamilies.h"
#include "uSimVrn.h"

#include <QFile>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <unistd.h>

namespace {

// A weight as the indicators print it: sign separate, digits right-aligned
// in a fixed field, '.' as decimal mark.
QByteArray Field(double value, int decimals, int width) {
    // Field(12.5, 2, 7) gives "0012.50". A number longer than the field keeps its first characters
    // and loses the last ones, so the frame length holds: 123456.78 in 7 places becomes "123456.".
    return QByteArray::number(std::fabs(value), 'f', decimals).rightJustified(width, '0', true);
}

char Sign(double value, char plus = ' ') {
    return value < 0 ? '-' : plus;
}

QByteArray Status(const TSimState& s) {
    // Overload outranks motion, so an overloaded scale reports "OL" whether or not it is stable.
    return s.Overload ? "OL" : (s.Stable ? "ST" : "US");
}

// ---- Dini Argeo ----

TSimFamily DiniArgeoFamily() {
    TSimBehaviour continuous;
    continuous.Stream = [](const TSimState& s) {
        // A stable gross of 12.5 with two decimals goes out as "ST,GS,+0012.50kg " and a line end.
        return Status(s) + ",GS," + Sign(s.Gross, '+') + Field(s.Gross, s.Decimals, 7) + "kg \r\n";
    };
    // Both weights have three decimals whatever State.Decimals says, and take ten characters: 12.5
    // becomes "+00012.500". The sign is added after the padding, which applies to the nine-digit
    // field alone. The rows below capture this lambda by value because they outlive this function.
    const auto weights = [](const TSimState& s) {
        return std::pair{Sign(s.Gross, '+') + Field(s.Gross, 3, 9).rightJustified(9, ' '),
                         Sign(s.Tare, '+') + Field(s.Tare, 3, 9).rightJustified(9, ' ')};
    };
    TSimBehaviour request;
    request.Terminator = "\r\n";
    request.Requests = {
        {"ZERO", false,
         [](const QByteArray&, TSimState& s) {
             s.Gross = 0;
             return QByteArray("OK\r\n");
         }},
        {"TARE", false,
         [](const QByteArray&, TSimState& s) {
             s.Tare = s.Gross;
             return QByteArray("OK\r\n");
         }},
        {"CLEAR", false,
         [](const QByteArray&, TSimState& s) {
             s.Tare = 0;
             return QByteArray("OK\r\n");
         }},
        // status at 4-5, gross 9-18, tare 24-33, record number 43-48
        {"PID", false,
         [weights](const QByteArray&, TSimState& s) {
             // The columns noted above count from 1. The record number is raised before it is
             // printed, so with AlibiNbr starting at 1 the first reply carries 000002, and each
             // further PID uses up a number.
             const auto [gross, tare] = weights(s);
             return "PID" + Status(s) + "   " + gross + "     " + tare + "         " +
                    QByteArray::number(++s.AlibiNbr).rightJustified(6, '0') + "  \r\n";
         }},
        {"READ", false,
         [weights](const QByteArray&, TSimState& s) {
             const auto [gross, tare] = weights(s);
             return Status(s) + "   " + gross + "     " + tare + "  \r\n";
         }},
    };
    // The four-pack DFWKRP: "<nn>REXT" reads pack nn; the load stands on
    // channel 1 of pack 1, every other channel shows zero.
    TSimBehaviour packs;
    packs.Terminator = "\r\n";
    // An empty Match with Prefix set fits any request, so this one row sees them all and splits
    // off the pack number itself.
    packs.Requests = {{"", true, [](const QByteArray& request, TSimState& s) -> QByteArray {
                           const QByteArray pack = request.left(2);
                           const QByteArray word = request.mid(2);
                           if (word == "ZERO") {
                               s.Gross = 0;
                               return "OK\r\n";
                           }
                           if (word == "TARE")
                               return "OK\r\n";
                           if (word != "REXT")
                               return {};
                           // With 12.5 on the scale, "01REXT" yields "01ST,+0012.50" followed by
                           // three times ",ZR,+0000.00" and ",00"; "02REXT" yields zero on its
                           // first channel too. Overload is likewise reported for pack 01 alone,
                           // while motion shows on each pack.
                           const double load = pack == "01" ? s.Gross : 0;
                           const QByteArray status =
                               s.Overload && pack == "01" ? "OL" : (s.Stable ? "ST" : "US");
                           QByteArray reply =
                               pack + status + "," + Sign(load, '+') + Field(load, s.Decimals, 7);
                           for (int channel = 2; channel <= 4; ++channel)
                               reply += ",ZR,+" + Field(0, s.Decimals, 7);
                           return reply + ",00\r\n";
                       }}};
    return {{{{"TSerialDiniArgeo_Cont"}, continuous},
             {{"TSerialDiniArgeo_Req"}, request},
             {{"TSerialDiniArgeoDFWKRP_Req", "TTcpIp_DiniArgeoDFWKRP_Req"}, packs}}};
}

// ---- Rinstrum ----

TSimFamily RinstrumFamily() {
    // R420 requests start with a two-digit address prefix, echoed in replies.
    TSimBehaviour r420;
    r420.Terminator = ";";
    // The first nine characters of the request are the address, the register and the colon, and
    // they open the reply: "01050026:" at 12.5 stable returns "01050026: 012.50 kg G;" and a
    // carriage return. The kind letter gives way to 'M' in motion and to 'O' on overload.
    const auto weight = [](const QByteArray& request, const TSimState& s, double value, char kind) {
        const char letter = s.Overload ? 'O' : (s.Stable ? kind : 'M');
        return request.left(9) + Sign(value) + Field(value, s.Decimals, 6) + " kg " + letter + ";\r";
    };
    const auto ack = [](const QByteArray& request) { return request.left(2) + "120008:0000;\r"; };
    r420.Requests = {{"", true, [weight, ack](const QByteArray& request, TSimState& s) -> QByteArray {
                          const QByteArray body = request.mid(2);
                          if (body == "050026:")
                              return weight(request, s, s.Gross, 'G');
                          if (body == "050027:")
                              return weight(request, s, s.Gross - s.Tare, 'N');
                          if (body == "050028:")
                              return request.left(9) + Sign(s.Tare) + Field(s.Tare, s.Decimals, 6) + " kg;\r";
                          if (body == "120008:0B") {
                              s.Gross = 0;
                              return ack(request);
                          }
                          if (body == "120008:0C") {
                              s.Tare = s.Gross;
                              return ack(request);
                          }
                          // The text before the terminator is padded with spaces to 71 characters,
                          // so the reply length does not depend on the number in it. The counter
                          // is the same AlibiNbr that is raised before use elsewhere.
                          if (body == "120008:0E")
                              return (request.left(2) + "120008:0000::" +
                                      QByteArray::number(++s.AlibiNbr).rightJustified(9, '0'))
                                         .leftJustified(71, ' ') +
                                     ";\r";
                          return {};
                      }}};

    TSimBehaviour r320;
    r320.Terminator = "\n\r";
    // The letter here names the register's kind and does not change with motion or overload; a
    // driver learns those from register 20050021 below. Gross 12.5 reads "81050026: 012.50 kg G".
    const auto value = [](const char* reg, const TSimState& s, double v, char kind) {
        return QByteArray("81") + reg + Sign(v) + Field(v, s.Decimals, 6) + " kg " + kind + "\r\n";
    };
    r320.Requests = {
        {"20120008:8002", true,
         [](const QByteArray&, TSimState& s) {
             s.Gross = 0;
             return QByteArray("OK\r\n");
         }},
        {"20120008:8003", true,
         [](const QByteArray&, TSimState& s) {
             s.Tare = s.Gross;
             return QByteArray("OK\r\n");
         }},
        {"20050027:", false,
         [value](const QByteArray&, TSimState& s) { return value("050027:", s, s.Gross - s.Tare, 'N'); }},
        {"20050028:", false,
         [value](const QByteArray&, TSimState& s) { return value("050028:", s, s.Tare, 'T'); }},
        {"20050026:", false,
         [value](const QByteArray&, TSimState& s) { return value("050026:", s, s.Gross, 'G'); }},
        {"20050021:", false,
         [](const QByteArray&, TSimState& s) {
             // This character lands at index 16 of the reply, counted from 0: motion gives
             // "81050021:000000010000", and overload puts '8' in the same place, hiding motion.
             const char c16 = s.Overload ? '8' : (s.Stable ? '0' : '1');
             return QByteArray("81050021:000000") + '0' + c16 + "0000\r\n";
         }},
    };

    TSimBehaviour streaming;
    streaming.Stream = [](const TSimState& s) {
        const char status = s.Overload ? 'O' : (s.Stable ? 'G' : 'M');
        return QByteArray("\x02") + Sign(s.Gross) + Field(s.Gross, s.Decimals, 7) + status + '\x03';
    };
    return {{{{"TSerialRinstrum_R420", "TTcpIp_RinstrumR420"}, r420},
             {{"TSerialRinstrum_R320"}, r320},
             {{"TSerialRinstrum_Auto"}, streaming}}};
}

// The table is built on the first call and lives until the program ends, so the returned reference
// stays valid. Its order is also the order in which driver classes are searched and listed in the
// help text.
const std::vector<TSimFamily>& Families() {
    // One family a line, so a family is added as a line of its own.
    // clang-format off
    static const std::vector<TSimFamily> families = {
        DiniArgeoFamily(),
        RinstrumFamily(),
        LaumasSimFamily(),
        SatisTScaleSimFamily(),
        IhgCaisunSimFamily(),
        AxisLongSimFamily(),
        DomvikFamily(),
        IT3000Family(),
        BrenvoOlrikvanFamily(),
        FixedFrameSimFamily(),
        RadwagSimFamily(),
        AxisSimFamily(),
        VishaySimFamily(),
        ScotloadSimFamily(),
        VrnSimFamily(),
        SickSimFamily(),
        TeltekSimFamily(),
    };
    // clang-format on
    return families;
}

} // namespace

// Three ways of framing are tried in a fixed order: a size read from the header, then a fixed
// length, then a terminator; the first one set decides and the others are ignored. Incomplete
// input leaves pending untouched for the next read. With "\r\n" as terminator, "READ\r\nPI"
// returns "READ" and leaves "PI".
std::optional<QByteArray> TSimulatedModel::NextRequest(QByteArray& pending) const {
    if (Behaviour.RequestSize) {
        const qsizetype size = Behaviour.RequestSize(pending);
        // A size of 0 must not count as a request: nothing would be removed, and the loop in
        // Incoming would never end.
        if (size <= 0 || pending.size() < size)
            return std::nullopt;
        QByteArray request = pending.left(size);
        pending.remove(0, size);
        return request;
    }
    if (Behaviour.RequestLength > 0) {
        if (pending.size() < Behaviour.RequestLength)
            return std::nullopt;
        QByteArray request = pending.left(Behaviour.RequestLength);
        pending.remove(0, Behaviour.RequestLength);
        return request;
    }
    if (Behaviour.Terminator.isEmpty())
        return std::nullopt;
    const qsizetype end = pending.indexOf(Behaviour.Terminator);
    if (end < 0)
        return std::nullopt;
    // The terminator is removed but not returned, so rows match the bare text. Two terminators in
    // a row yield an empty request, which still counts as one.
    QByteArray request = pending.left(end);
    pending.remove(0, end + Behaviour.Terminator.size());
    return request;
}

QByteArray TSimulatedModel::Answer(const QByteArray& request, TSimState& state) const {
    // The search ends at the first matching row, even one without an Answer, so a row with a short
    // prefix must stand after the longer ones it would swallow.
    for (const TSimRequestRow& row : Behaviour.Requests)
        if (row.Prefix ? request.startsWith(row.Match) : request == row.Match)
            return row.Answer ? row.Answer(request, state) : QByteArray();
    return {};
}

std::unique_ptr<TSimulatedModel> CreateSimulatedModel(const QString& driverClass) {
    for (const TSimFamily& family : Families())
        for (const auto& [classes, behaviour] : family.Classes)
            if (classes.contains(driverClass))
                return std::make_unique<TSimulatedModel>(behaviour);
    return nullptr;
}

QStringList SimulatedDriverClasses() {
    QStringList names;
    for (const TSimFamily& family : Families())
        for (const auto& entry : family.Classes)
            names << entry.first;
    return names;
}

TIndicatorSimulator::TIndicatorSimulator(std::unique_ptr<TSimulatedModel> model)
    : Model(std::move(model)), StreamTimer(std::make_unique<QTimer>()) {
    StreamTimer->setInterval(100);
    QObject::connect(StreamTimer.get(), &QTimer::timeout, [this] { StreamTick(); });
    // A streaming model starts ticking here, before a terminal or port is open; until then Send
    // has nowhere to write and the frames are dropped.
    UpdateStreamTimer();
}

TIndicatorSimulator::~TIndicatorSimulator() {
    StreamTimer->stop();
    // This is QObject::disconnect: it removes the signal handlers and does not close the
    // connection. The server owns the socket and deletes it when the members are destroyed, and a
    // disconnected signal at that point would run a handler on a half-destroyed simulator.
    if (Client)
        Client->disconnect();
    if (!LinkPath.isEmpty())
        QFile::remove(LinkPath);
}

bool TIndicatorSimulator::OpenPty(const QString& linkPath) {
    LinkPath = linkPath;
    // The new terminal is constructed before the assignment destroys the previous one, so opening
    // again without closing first is a plain replacement.
    Pty = std::make_unique<TPseudoTerminal>();
    if (!Pty->IsValid()) {
        ErrorText = Pty->ErrorText();
        return false;
    }
    Pty->OnBytes = [this](const QByteArray& data) { Incoming(data); };
    // Half a command left from the previous terminal must not be joined to the first bytes from
    // the new one.
    Pending.clear();
    return PointLinkAtPty();
}

bool TIndicatorSimulator::PointLinkAtPty() {
    if (LinkPath.isEmpty())
        return true;
    // A new link under a temporary name replaces the old one in one step,
    // so the path never points nowhere while the simulator runs.
    const QByteArray target = QFile::encodeName(Pty->SlaveName());
    const QByteArray link = QFile::encodeName(LinkPath);
    // The temporary name lies in the same directory because rename works only within one file
    // system. A leftover from an earlier run is removed first, since symlink fails when the name
    // exists.
    const QByteArray temporary = link + ".new";
    ::unlink(temporary.constData());
    if (::symlink(target.constData(), temporary.constData()) != 0 ||
        ::rename(temporary.constData(), link.constData()) != 0) {
        // The error is read before the clean-up below, which may overwrite errno.
        ErrorText = QString::fromLocal8Bit(std::strerror(errno));
        ::unlink(temporary.constData());
        return false;
    }
    return true;
}

QString TIndicatorSimulator::PtyName() const {
    return Pty ? Pty->SlaveName() : QString();
}

bool TIndicatorSimulator::ReopenPty() {
    // LinkPath survives ClosePeer, which is what lets the new terminal appear under the old link.
    return OpenPty(LinkPath);
}

bool TIndicatorSimulator::ListenTcp(quint16 port) {
    Server = std::make_unique<QTcpServer>();
    // Loopback only: a simulator has no business on the plant network.
    if (!Server->listen(QHostAddress::LocalHost, port)) {
        ErrorText = Server->errorString();
        return false;
    }
    QObject::connect(Server.get(), &QTcpServer::newConnection, [this] {
        // One signal may stand for several waiting connections, so the queue is emptied. Each
        // newcomer replaces the current client, and the last one stays.
        while (QTcpSocket* next = Server->nextPendingConnection()) {
            if (Client) {
                // Handlers go before abort, because the disconnected handler acts on the member
                // Client rather than on the socket that sent the signal. Deletion is deferred, as
                // the socket may still be delivering a signal.
                Client->disconnect();
                Client->abort();
                Client->deleteLater();
            }
            Client = next;
            Pending.clear();
            QObject::connect(Client, &QTcpSocket::readyRead, [this] { Incoming(Client->readAll()); });
            QObject::connect(Client, &QTcpSocket::disconnected, [this] {
                Client->deleteLater();
                Client = nullptr;
            });
        }
    });
    return true;
}

quint16 TIndicatorSimulator::TcpPort() const {
    return Server ? Server->serverPort() : 0;
}

void TIndicatorSimulator::StopListening() {
    // The client goes first: resetting the server deletes the sockets it owns, which would leave
    // Client dangling.
    DropClient();
    Server.reset();
}

void TIndicatorSimulator::SetStreamInterval(int ms) {
    // An interval of 0 would make the timer fire on each pass of the event loop, so 1 ms is the
    // lowest.
    StreamTimer->setInterval(qMax(1, ms));
}

void TIndicatorSimulator::SetGarbage(bool garbage, quint32 seed) {
    Garbage = garbage;
    // Each call restarts the noise sequence, so the same seed gives the same bytes; a seed of 0 is
    // taken as 1.
    GarbageState = seed ? seed : 1;
    UpdateStreamTimer();
}

void TIndicatorSimulator::UpdateStreamTimer() {
    // A model that only answers requests needs the timer too while noise is on, since noise is
    // sent from the tick.
    if (Model->Streams() || Garbage)
        StreamTimer->start();
    else
        StreamTimer->stop();
}

void TIndicatorSimulator::ClosePeer() {
    if (Pty) {
        Pty.reset();
        if (!LinkPath.isEmpty())
            QFile::remove(LinkPath);
    }
    // The TCP server keeps listening, so a program can connect again straight away; StopListening
    // is the call that ends that.
    DropClient();
}

void TIndicatorSimulator::DropClient() {
    if (!Client)
        return;
    QTcpSocket* client = Client;
    // Client is cleared and its handlers are removed before abort, otherwise the disconnected
    // handler would run and dereference the null pointer.
    Client = nullptr;
    client->disconnect();
    client->abort();
    client->deleteLater();
}

bool TIndicatorSimulator::HasClient() const {
    return Client != nullptr;
}

void TIndicatorSimulator::Send(const QByteArray& data) {
    // Silence is enforced here for frames, noise, answers and tickets alike. The empty check lets
    // callers pass on the result for an unknown request or a missing ticket as it is.
    if (data.isEmpty() || Silent)
        return;
    if (Pty)
        Pty->Write(data);
    if (Client)
        Client->write(data);
}

void TIndicatorSimulator::StreamTick() {
    if (Garbage) {
        // A line on the wrong baud rate: bytes of every value, in bursts.
        QByteArray noise;
        for (int i = 0; i < 16; ++i) {
            // A linear congruential generator, wrapping at 32 bits. Bits 16 to 23 are sent because
            // the low bits of such a generator repeat quickly. From state 1 the next state is
            // 1103527590, so the first byte is 0xC6.
            GarbageState = GarbageState * 1103515245u + 12345u;
            noise += static_cast<char>(GarbageState >> 16);
        }
        Send(noise);
        return;
    }
    if (Model->Streams())
        Send(Model->StreamFrame(State));
}

void TIndicatorSimulator::Incoming(const QByteArray& data) {
    if (!Model->TakesRequests())
        return;
    Pending += data;
    while (const std::optional<QByteArray> request = Model->NextRequest(Pending)) {
        // Requests are recorded even under silence or noise, but Answer is then not called, so a
        // zero or tare command received meanwhile leaves State unchanged.
        Commands.append(*request);
        if (!Silent && !Garbage)
            Send(Model->Answer(*request, State));
    }
    // Whole requests have already been taken out, so only an unfinished remainder is measured and
    // thrown away.
    if (Pending.size() > 4096) // a peer that never ends its commands
        Pending.clear();
}

void TIndicatorSimulator::PressPrint() {
    if (!Garbage)
        Send(Model->Ticket(State));
}

QString TIndicatorSimulator::CommandHelp() {
    return QStringLiteral("weight V | tare V | motion on|off | overload on|off | silence on|off | "
                          "garbage on|off | print | close | open");
}

QString TIndicatorSimulator::Execute(const QString& line) {
    // Runs of blanks collapse and words after the second are ignored, so "  Weight   1250 kg" sets
    // the gross weight to 1250.
    const QStringList words = line.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (words.isEmpty())
        return {};
    const QString verb = words.first().toLower();
    const QString arg = words.size() > 1 ? words.at(1).toLower() : QString();
    // A wrong or missing argument returns the error text and leaves the target as it was.
    const auto onOff = [&](bool& target) -> QString {
        if (arg != QLatin1String("on") && arg != QLatin1String("off"))
            return QStringLiteral("%1 takes on or off").arg(verb);
        target = arg == QLatin1String("on");
        return {};
    };
    if (verb == QLatin1String("weight") || verb == QLatin1String("tare")) {
        bool ok = false;
        const double value = arg.toDouble(&ok);
        if (!ok)
            return QStringLiteral("%1 takes a number").arg(verb);
        (verb == QLatin1String("weight") ? State.Gross : State.Tare) = value;
        return {};
    }
    if (verb == QLatin1String("motion")) {
        // The command speaks of motion while the state stores its opposite. Starting from the
        // current value means a bad argument writes back what was there.
        bool motion = !State.Stable;
        const QString error = onOff(motion);
        State.Stable = !motion;
        return error;
    }
    if (verb == QLatin1String("overload"))
        return onOff(State.Overload);
    if (verb == QLatin1String("silence"))
        return onOff(Silent);
    if (verb == QLatin1String("garbage")) {
        // A copy is switched rather than the member, because the change has to go through
        // SetGarbage, which also resets the sequence and updates the timer.
        bool garbage = Garbage;
        const QString error = onOff(garbage);
        if (error.isEmpty())
            SetGarbage(garbage);
        return error;
    }
    if (verb == QLatin1String("print")) {
        PressPrint();
        return {};
    }
    if (verb == QLatin1String("close")) {
        ClosePeer();
        return {};
    }
    if (verb == QLatin1String("open")) {
        // After a close without a link there is neither a terminal nor a path to restore, and the
        // same holds for a TCP run. With a terminal still open, the command replaces it even
        // without a link.
        if (LinkPath.isEmpty() && !Pty)
            return QStringLiteral("open needs a pseudo-terminal started with a link");
        return ReopenPty() ? QString() : ErrorText;
    }
    return QStringLiteral("unknown command; known: ") + CommandHelp();
}
