#pragma once

#include <QString>

#include <functional>

// Work that may block for long (a server that accepts and never answers, a
// backup) runs on a worker thread while the calling thread keeps handling
// its events, so the windows go on painting and the scale windows' timers
// keep ticking.
class TConnectionFbProbe {
public:
    TConnectionFbProbe() = delete;

    // Runs work on a worker thread and waits for it in a local event loop,
    // at most limitMs (below 0: until it ends). False when the limit passed
    // or the program is ending first; the work then finishes on its own and
    // must only touch what it owns.
    static bool RunOffEventLoop(std::function<void()> work, int limitMs = -1);

    // One attachment with the client library itself, detached at once:
    // "server:path" as the connection would open it, with the server's
    // connect time-out (isc_dpb_connect_timeout) so a server that accepts
    // and never answers costs at most timeoutSeconds. Blocks: call it
    // through RunOffEventLoop or Check.
    static bool Attach(const QString& server, const QString& path, const QString& user,
                       const QString& password, int timeoutSeconds, QString& error);

    // Attach on a worker thread; the caller's windows stay live meanwhile.
    // True when the server answered and let the user in.
    static bool Check(const QString& server, const QString& path, const QString& user,
                      const QString& password, int timeoutSeconds, QString& error);
};
