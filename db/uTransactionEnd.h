#pragma once

#include <functional>

class TConnectionFb;

// Work that waits for the end of the transaction a connection runs. A save
// that joins a transaction another part of the program owns may call its
// rows stored only when that transaction commits, and must give them their
// state back when it is rolled back instead; the owner does not know it.
namespace TransactionEnd {

// Runs onEnd(committed) once, when the transaction now running on the
// connection ends (commit, rollback, or a connection that is closed or lost).
void Defer(const TConnectionFb& connection, std::function<void(bool committed)> onEnd);

// Called by the connection when its transaction has ended. What waited runs
// in the order it was deferred after a commit and latest first after a
// rollback, so earlier saves end with the state they had before later ones.
void Finish(const TConnectionFb& connection, bool committed);

} // namespace TransactionEnd
