#pragma once
#include <string>

namespace engine {
class World;
}

// SIGINT and SIGTERM end a run at the next frame boundary instead of at once, so the store is
// flushed and the quit hooks run as on any other way out. Catches them from now on.
void CatchStopSignals();
// Whether the run is to end now: the world was asked to quit, or a stop signal came (said once on
// the terminal and in the log, and the world asked to quit).
bool StopRequested(engine::World& world);
// A stop signal cut the run short: it did not do what it was asked to.
bool StoppedBySignal();
// "SIGINT" or "SIGTERM", the one that came; "" before any.
std::string StopSignalName();

// While it lives, a stop signal ends a window's wait for events.
class WakeWindowOnStop {
public:
    WakeWindowOnStop();
    ~WakeWindowOnStop();
    WakeWindowOnStop(const WakeWindowOnStop&) = delete;
    WakeWindowOnStop& operator=(const WakeWindowOnStop&) = delete;
};
