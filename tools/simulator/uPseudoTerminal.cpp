/*
 * Opens a pseudo-terminal pair in the constructor, makes it raw and watches the master side with a
 * socket notifier. Bytes written to the slave wake the notifier, and ReadAvailable gathers them
 * and hands them to OnBytes as one block; Write sends bytes the other way. Both descriptors are -1
 * while no pair is open, and Write and Close test for that.
 */
#include "uPseudoTerminal.h"

#include <QSocketNotifier>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

TPseudoTerminal::TPseudoTerminal() {
    char name[256] = {};
    if (openpty(&MasterFd, &SlaveFd, name, nullptr, nullptr) != 0) {
        Error = QString::fromLocal8Bit(std::strerror(errno));
        MasterFd = SlaveFd = -1;
        return;
    }
    // Raw on both sides: no echo, no line editing, no CR/LF translation.
    termios tio{};
    if (tcgetattr(SlaveFd, &tio) == 0) {
        cfmakeraw(&tio);
        tcsetattr(SlaveFd, TCSANOW, &tio);
    }
    // ReadAvailable reads until read() fails; on a blocking master its last read would stall the
    // event loop.
    fcntl(MasterFd, F_SETFL, fcntl(MasterFd, F_GETFL) | O_NONBLOCK);
    Slave = QString::fromLocal8Bit(name);
    Notifier = std::make_unique<QSocketNotifier>(MasterFd, QSocketNotifier::Read);
    QObject::connect(Notifier.get(), &QSocketNotifier::activated, [this] { ReadAvailable(); });
}

TPseudoTerminal::~TPseudoTerminal() {
    Close();
}

void TPseudoTerminal::Close() {
    // The notifier goes before the descriptor it watches is closed.
    Notifier.reset();
    if (MasterFd >= 0)
        ::close(MasterFd);
    if (SlaveFd >= 0)
        ::close(SlaveFd);
    // The -1 makes a second Close harmless, such as the destructor's after an explicit call.
    MasterFd = SlaveFd = -1;
}

qint64 TPseudoTerminal::Write(const QByteArray& data) {
    if (MasterFd < 0)
        return -1;
    // On the non-blocking master this may take only part of the data; the result is the count
    // written, or -1.
    return ::write(MasterFd, data.constData(), static_cast<size_t>(data.size()));
}

void TPseudoTerminal::ReadAvailable() {
    char buffer[4096];
    QByteArray data;
    for (;;) {
        const ssize_t n = ::read(MasterFd, buffer, sizeof buffer);
        if (n <= 0)
            break;
        data.append(buffer, n);
    }
    if (!data.isEmpty() && OnBytes)
        OnBytes(data);
}
