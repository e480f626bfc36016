#pragma once
#include <cstdint>
#include <optional>

#include "app/WindowedLoop.h"
#include "app/run/RunMode.h"
#include "app/run/StopSignal.h"

namespace engine {
class Window;
}

// A run in a window: the window's input, a frame as long as the real time it took, drawn only when
// what it shows changed, a still screen sleeping until its next change (WindowedLoop); F11 toggles
// fullscreen. A bot, the monkey or a tour may play it too, for a player to watch; a replay plays in
// it with the window's own input shut out.
class WindowedRun : public RunMode {
public:
    WindowedRun(const Options& options, GameSession& session, std::uint64_t seed, ReplayPlayer* player,
                engine::Window& window, bool vsync);
    bool Frame() override;
    int Run() override;

private:
    bool WriteEnd() override;
    // The game seconds left to a run bounded by --seconds, as real seconds; nothing otherwise.
    std::optional<double> SecondsToEnd() const;

    engine::Window& window_;
    WindowedLoop loop_;
    WakeWindowOnStop wakeOnStop_;
    bool everyFrame_;  // something acts on every frame from outside the world
};
