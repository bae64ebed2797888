#include "uIndicatorSimulator.h"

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
    return QByteArray::number(std::fabs(value), 'f', decimals).rightJustified(width, '0', true);
}

char Sign(double value, char plus = ' ') {
    return value < 0 ? '-' : plus;
}

class TDiniArgeoContModel : public TSimulatedModel {
public:
    bool Streams() const override { return true; }
    QByteArray StreamFrame(const TSimState& s) override {
        const QByteArray status = s.Overload ? "OL" : (s.Stable ? "ST" : "US");
        return status + ",GS," + Sign(s.Gross, '+') + Field(s.Gross, s.Decimals, 7) + "kg \r\n";
    }
    QByteArray Answer(const QByteArray&, TSimState&) override { return {}; }
};

class TDiniArgeoReqModel : public TSimulatedModel {
public:
    bool Streams() const override { return false; }
    QByteArray CommandTerminator() const override { return "\r\n"; }
    QByteArray Answer(const QByteArray& command, TSimState& s) override {
        const QByteArray status = s.Overload ? "OL" : (s.Stable ? "ST" : "US");
        if (command == "ZERO") {
            s.Gross = 0;
            return "OK\r\n";
        }
        if (command == "TARE") {
            s.Tare = s.Gross;
            return "OK\r\n";
        }
        if (command == "CLEAR") {
            s.Tare = 0;
            return "OK\r\n";
        }
        const QByteArray gross = Sign(s.Gross, '+') + Field(s.Gross, 3, 9).rightJustified(9, ' ');
        const QByteArray tare = Sign(s.Tare, '+') + Field(s.Tare, 3, 9).rightJustified(9, ' ');
        if (command == "PID") {
            // status at 4-5, gross 9-18, tare 24-33, record number 43-48
            QByteArray r = "PID" + status + "   " + gross + "     " + tare + "         " +
                           QByteArray::number(++s.AlibiNbr).rightJustified(6, '0') + "  ";
            return r + "\r\n";
        }
        return status + "   " + gross + "     " + tare + "  \r\n";
    }
};

class TRinstrumR420Model : public TSimulatedModel {
public:
    bool Streams() const override { return false; }
    QByteArray CommandTerminator() const override { return ";"; }
    QByteArray Answer(const QByteArray& command, TSimState& s) override {
        const QByteArray prefix = command.left(2);
        const QByteArray body = command.mid(2);
        const char letter = s.Overload ? 'O' : (s.Stable ? 0 : 'M');
        auto weight = [&](const char* reg, double value, char kind) {
            return prefix + reg + Sign(value) + Field(value, s.Decimals, 6) + " kg " +
                   (letter ? letter : kind) + ";\r";
        };
        if (body == "050026:")
            return weight("050026:", s.Gross, 'G');
        if (body == "050027:")
            return weight("050027:", s.Gross - s.Tare, 'N');
        if (body == "050028:")
            return prefix + "050028:" + Sign(s.Tare) + Field(s.Tare, s.Decimals, 6) + " kg;\r";
        if (body == "120008:0B") {
            s.Gross = 0;
            return prefix + "120008:0000;\r";
        }
        if (body == "120008:0C") {
            s.Tare = s.Gross;
            return prefix + "120008:0000;\r";
        }
        if (body == "120008:0E") {
            QByteArray r = prefix + "120008:0000::" + QByteArray::number(++s.AlibiNbr).rightJustified(9, '0');
            return r.leftJustified(71, ' ') + ";\r";
        }
        return {};
    }
};

class TRinstrumR320Model : public TSimulatedModel {
public:
    bool Streams() const override { return false; }
    QByteArray CommandTerminator() const override { return "\n\r"; }
    QByteArray Answer(const QByteArray& command, TSimState& s) override {
        auto value = [&](const char* reg, double v, char kind) {
            return QByteArray("81") + reg + Sign(v) + Field(v, s.Decimals, 6) + " kg " + kind + "\r\n";
        };
        if (command.startsWith("20120008:8002")) {
            s.Gross = 0;
            return "OK\r\n";
        }
        if (command.startsWith("20120008:8003")) {
            s.Tare = s.Gross;
            return "OK\r\n";
        }
        if (command == "20050027:")
            return value("050027:", s.Gross - s.Tare, 'N');
        if (command == "20050028:")
            return value("050028:", s.Tare, 'T');
        if (command == "20050026:")
            return value("050026:", s.Gross, 'G');
        if (command == "20050021:") {
            const char c16 = s.Overload ? '8' : (s.Stable ? '0' : '1');
            return QByteArray("81050021:000000") + '0' + c16 + "0000\r\n";
        }
        return {};
    }
};

class TRinstrumAutoModel : public TSimulatedModel {
public:
    bool Streams() const override { return true; }
    QByteArray StreamFrame(const TSimState& s) override {
        const char status = s.Overload ? 'O' : (s.Stable ? 'G' : 'M');
        return QByteArray("\x02") + Sign(s.Gross) + Field(s.Gross, s.Decimals, 7) + status + '\x03';
    }
    QByteArray Answer(const QByteArray&, TSimState&) override { return {}; }
};

} // namespace

std::unique_ptr<TSimulatedModel> CreateSimulatedModel(const QString& driverClass) {
    if (driverClass == "TSerialDiniArgeo_Cont")
        return std::make_unique<TDiniArgeoContModel>();
    if (driverClass == "TSerialDiniArgeo_Req")
        return std::make_unique<TDiniArgeoReqModel>();
    if (driverClass == "TSerialRinstrum_R420" || driverClass == "TTcpIp_RinstrumR420")
        return std::make_unique<TRinstrumR420Model>();
    if (driverClass == "TSerialRinstrum_R320")
        return std::make_unique<TRinstrumR320Model>();
    if (driverClass == "TSerialRinstrum_Auto")
        return std::make_unique<TRinstrumAutoModel>();
    return nullptr;
}

QStringList SimulatedDriverClasses() {
    return {"TSerialDiniArgeo_Cont", "TSerialDiniArgeo_Req", "TSerialRinstrum_R420",
            "TTcpIp_RinstrumR420",   "TSerialRinstrum_R320", "TSerialRinstrum_Auto"};
}

TIndicatorSimulator::TIndicatorSimulator(std::unique_ptr<TSimulatedModel> model)
    : Model(std::move(model)), StreamTimer(std::make_unique<QTimer>()) {
    StreamTimer->setInterval(100);
    QObject::connect(StreamTimer.get(), &QTimer::timeout, [this] { StreamTick(); });
    UpdateStreamTimer();
}

TIndicatorSimulator::~TIndicatorSimulator() {
    StreamTimer->stop();
    if (Client)
        Client->disconnect();
    if (!LinkPath.isEmpty())
        QFile::remove(LinkPath);
}

bool TIndicatorSimulator::OpenPty(const QString& linkPath) {
    LinkPath = linkPath;
    Pty = std::make_unique<TPseudoTerminal>();
    if (!Pty->IsValid()) {
        ErrorText = Pty->ErrorText();
        return false;
    }
    Pty->OnBytes = [this](const QByteArray& data) { Incoming(data); };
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
    const QByteArray temporary = link + ".new";
    ::unlink(temporary.constData());
    if (::symlink(target.constData(), temporary.constData()) != 0 ||
        ::rename(temporary.constData(), link.constData()) != 0) {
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
        while (QTcpSocket* next = Server->nextPendingConnection()) {
            if (Client) {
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
    DropClient();
    Server.reset();
}

void TIndicatorSimulator::SetStreamInterval(int ms) {
    StreamTimer->setInterval(qMax(1, ms));
}

void TIndicatorSimulator::SetGarbage(bool garbage, quint32 seed) {
    Garbage = garbage;
    GarbageState = seed ? seed : 1;
    UpdateStreamTimer();
}

void TIndicatorSimulator::UpdateStreamTimer() {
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
    DropClient();
}

void TIndicatorSimulator::DropClient() {
    if (!Client)
        return;
    QTcpSocket* client = Client;
    Client = nullptr;
    client->disconnect();
    client->abort();
    client->deleteLater();
}

bool TIndicatorSimulator::HasClient() const {
    return Client != nullptr;
}

void TIndicatorSimulator::Send(const QByteArray& data) {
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
    const QByteArray terminator = Model->CommandTerminator();
    if (terminator.isEmpty())
        return;
    Pending += data;
    for (qsizetype end = Pending.indexOf(terminator); end >= 0; end = Pending.indexOf(terminator)) {
        const QByteArray command = Pending.left(end);
        Pending.remove(0, end + terminator.size());
        Commands.append(command);
        if (!Silent && !Garbage)
            Send(Model->Answer(command, State));
    }
    if (Pending.size() > 4096) // a peer that never ends its commands
        Pending.clear();
}

QString TIndicatorSimulator::CommandHelp() {
    return QStringLiteral("weight V | tare V | motion on|off | overload on|off | silence on|off | "
                          "garbage on|off | close | open");
}

QString TIndicatorSimulator::Execute(const QString& line) {
    const QStringList words = line.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (words.isEmpty())
        return {};
    const QString verb = words.first().toLower();
    const QString arg = words.size() > 1 ? words.at(1).toLower() : QString();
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
        bool garbage = Garbage;
        const QString error = onOff(garbage);
        if (error.isEmpty())
            SetGarbage(garbage);
        return error;
    }
    if (verb == QLatin1String("close")) {
        ClosePeer();
        return {};
    }
    if (verb == QLatin1String("open")) {
        if (LinkPath.isEmpty() && !Pty)
            return QStringLiteral("open needs a pseudo-terminal started with a link");
        return ReopenPty() ? QString() : ErrorText;
    }
    return QStringLiteral("unknown command; known: ") + CommandHelp();
}
