#include "uIndicatorSimulator.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTextStream>

// Plays an indicator for manual runs and end-to-end checks:
//   vagomir-indicator-simulator --driver TSerialDiniArgeo_Cont --pty
//   vagomir-indicator-simulator --driver TTcpIp_RinstrumR420 --tcp 4001 --weight 12.5
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName("vagomir-indicator-simulator");
    QCommandLineParser parser;
    parser.setApplicationDescription(
        "Indicator simulator: streams or answers like the named driver's indicator.");
    parser.addHelpOption();
    parser.addOption({"driver", "Driver class to talk to: " + SimulatedDriverClasses().join(", "), "class"});
    parser.addOption({"pty", "Play on a new pseudo-terminal (its name is printed)."});
    parser.addOption({"tcp", "Listen on this TCP port on 127.0.0.1.", "port"});
    parser.addOption({"weight", "Gross weight shown.", "value", "0"});
    parser.addOption({"tare", "Tare.", "value", "0"});
    parser.addOption({"decimals", "Decimals of the display.", "n", "2"});
    parser.addOption({"unstable", "Report motion."});
    parser.addOption({"overload", "Report overload."});
    parser.addOption({"interval", "Milliseconds between streamed frames.", "ms", "100"});
    parser.process(app);

    QTextStream out(stdout);
    QTextStream err(stderr);
    auto model = CreateSimulatedModel(parser.value("driver"));
    if (!model) {
        err << "Unknown or missing --driver. Known: " << SimulatedDriverClasses().join(", ") << "\n";
        return 2;
    }
    bool ok = true;
    TIndicatorSimulator simulator(std::move(model));
    simulator.State.Gross = parser.value("weight").toDouble(&ok);
    if (!ok) {
        err << "--weight is not a number\n";
        return 2;
    }
    simulator.State.Tare = parser.value("tare").toDouble();
    simulator.State.Decimals = qBound(0, parser.value("decimals").toInt(), 4);
    simulator.State.Stable = !parser.isSet("unstable");
    simulator.State.Overload = parser.isSet("overload");
    simulator.SetStreamInterval(parser.value("interval").toInt());

    if (parser.isSet("pty")) {
        if (!simulator.OpenPty()) {
            err << "Cannot open a pseudo-terminal: " << simulator.ErrorText << "\n";
            return 1;
        }
        out << "Serial port: " << simulator.PtyName() << Qt::endl;
    } else if (parser.isSet("tcp")) {
        const int port = parser.value("tcp").toInt(&ok);
        if (!ok || port <= 0 || port > 65535) {
            err << "--tcp needs a port between 1 and 65535\n";
            return 2;
        }
        if (!simulator.ListenTcp(static_cast<quint16>(port))) {
            err << "Cannot listen: " << simulator.ErrorText << "\n";
            return 1;
        }
        out << "Listening on 127.0.0.1:" << simulator.TcpPort() << Qt::endl;
    } else {
        err << "Choose --pty or --tcp PORT\n";
        return 2;
    }
    return app.exec();
}
