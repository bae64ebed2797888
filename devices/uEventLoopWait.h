#pragma once

#include <functional>

class ITimeSource;

// Keeps the event loop running for up to ms on the given clock (and never
// longer than ms of real time, so a test clock that stands still cannot hold
// it) or until done() turns true, whichever comes first. Sockets, timers and
// input keep being served meanwhile. A wait started while another one runs
// returns at once: waits never nest.
void WaitOnEventLoop(ITimeSource& time, int ms, const std::function<bool()>& done);
