/*
 * Turns the command line into a running simulator and then steers it from the terminal. The named
 * driver class selects a model, the remaining options fill the simulator's state, and exactly one
 * of the pseudo-terminal or the TCP port is opened, --pty winning when both are given. After that
 * the Qt event loop drives everything: the simulator's timer and sockets, and a notifier that
 * passes typed lines to Execute. Exit code 2 means an unusable command line, 1 a terminal or port
 * that could not be opened.
 */
#include "uIndicatorSimulator.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QSocketNotifier>
#include <QTextStream>

#include <unistd.h>

// Plays an indicator for manual runs and end-to-end checks:
//   vagomir-indicator-simulator --driver TSerialDiniArgeo_Cont --pty --link /tmp/scale1
//   vagomir-indicator-simulator --driver TTcpIp_RinstrumR420 --tcp 4001 --weight 12.5
// While it runs, lines on its standard input change what it shows or play a
// fault: "weight 1250", "motion on", "silence on", "garbage on", "close", "open".
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName("vagomir-indicator-simulator");
    QCommandLineParser parser;
    parser.setApplicationDescription(
        "Indicator simulator: streams or answers like the named driver's indicator.");
    parser.addHelpOption();
    parser.addOption({"driver", "Driver class to talk to: " + SimulatedDriverClasses().join(", "), "class"});
    parser.addOption({"pty", "Play on a new pseudo-terminal (its name is printed)."});
    parser.addOption(
        {"link", "With --pty: keep a symbolic link at this path to the current pseudo-terminal.", "path"});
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
    // Text that is not a number converts to 0 and therefore shows no decimals; 7 becomes 4 and -1
    // becomes 0.
    simulator.State.Decimals = qBound(0, parser.value("decimals").toInt(), 4);
    simulator.State.Stable = !parser.isSet("unstable");
    simulator.State.Overload = parser.isSet("overload");
    simulator.SetStreamInterval(parser.value("interval").toInt());

    if (parser.isSet("pty")) {
        if (!simulator.OpenPty(parser.value("link"))) {
            err << "Cannot open a pseudo-terminal: " << simulator.ErrorText << "\n";
            return 1;
        }
        out << "Serial port: " << simulator.PtyName();
        if (parser.isSet("link"))
            out << " (link " << parser.value("link") << ")";
        // Qt::endl also flushes, so a script reading a pipe gets the name at once rather than when
        // the stream's buffer fills.
        out << Qt::endl;
    } else if (parser.isSet("tcp")) {
        const int port = parser.value("tcp").toInt(&ok);
        // The range is checked before the cast to quint16, which would wrap 65537 to port 1.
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
    out << "Commands: " << TIndicatorSimulator::CommandHelp() << Qt::endl;

    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QByteArray typed;
    // The lambda holds references to locals of main, which stay alive because app.exec() returns
    // before they are destroyed.
    QObject::connect(&input, &QSocketNotifier::activated, [&] {
        char buffer[512];
        const ssize_t n = ::read(STDIN_FILENO, buffer, sizeof buffer);
        // A descriptor at end of file stays readable, so an enabled notifier would fire again and
        // again.
        if (n <= 0) { // end of input: keep playing, stop listening
            input.setEnabled(false);
            return;
        }
        typed.append(buffer, n);
        // A read can end inside a line or hold several: "weight 5\nmo" runs one command and keeps
        // "mo" until the rest arrives.
        for (qsizetype end = typed.indexOf('\n'); end >= 0; end = typed.indexOf('\n')) {
            const QString line = QString::fromLocal8Bit(typed.left(end));
            typed.remove(0, end + 1);
            const QString error = simulator.Execute(line);
            if (!error.isEmpty())
                err << error << Qt::endl;
            else if (line.trimmed() == QLatin1String("open"))
                out << "Serial port: " << simulator.PtyName() << Qt::endl;
        }
    });
    return app.exec();
}
