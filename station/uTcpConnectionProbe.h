#pragma once

#include <QString>

#include <functional>

class QObject;

// Tries a plain TCP connection to host:port on the event loop and calls done
// once: with an empty text when the peer accepted (the connection is closed
// again at once), else with the socket's error or a time-out text. Nothing
// waits on the calling thread. The attempt belongs to context: when context
// goes first, the attempt is dropped and done is not called.
void ProbeTcpConnection(const QString& host, qint32 port, QObject* context,
                        std::function<void(const QString& failure)> done, int timeoutMs = 5000);
