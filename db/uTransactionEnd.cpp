#include "uTransactionEnd.h"

#include <algorithm>
#include <mutex>
#include <unordered_map>
#include <utility>
#include <vector>

namespace TransactionEnd {

namespace {

using TWaiting = std::vector<std::function<void(bool)>>;

// Connections live on more than one thread (list loaders, station workers);
// each has its own entry, the lock only guards the table.
std::mutex& Lock() {
    static std::mutex lock;
    return lock;
}
std::unordered_map<const TConnectionFb*, TWaiting>& Table() {
    static std::unordered_map<const TConnectionFb*, TWaiting> table;
    return table;
}

} // namespace

void Defer(const TConnectionFb& connection, std::function<void(bool committed)> onEnd) {
    const std::lock_guard<std::mutex> guard(Lock());
    Table()[&connection].push_back(std::move(onEnd));
}

void Finish(const TConnectionFb& connection, bool committed) {
    TWaiting waiting;
    {
        const std::lock_guard<std::mutex> guard(Lock());
        const auto found = Table().find(&connection);
        if (found == Table().end())
            return;
        waiting = std::move(found->second);
        Table().erase(found);
    }
    // Run outside the lock: a callback may start the next save.
    if (!committed)
        std::reverse(waiting.begin(), waiting.end());
    for (const auto& onEnd : waiting)
        onEnd(committed);
}

} // namespace TransactionEnd
