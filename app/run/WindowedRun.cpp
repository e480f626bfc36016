#include "app/run/WindowedRun.h"

#include <SDL.h>

#include "app/FrameLoop.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/platform/Window.h"
#include "engine/render/RenderSystem.h"
#include "engine/sound/Mixer.h"
#include "engine/store/PreferenceStore.h"

WindowedRun::WindowedRun(const Options& options, GameSession& session, std::uint64_t seed, ReplayPlayer* player,
                         engine::Window& window, bool vsync)
    : RunMode(options, session, seed, player),
      window_(window),
      loop_(world_, window, renderer_, {options.uncapped, options.redrawEveryFrame, vsync}),
      // A bot, the monkey, a tour, a replay or a count of frames acts on every frame from outside the
      // world: frames keep coming for them.
      everyFrame_(options.autoplay || options.monkey || !options.tour.empty() || options.frames.has_value() || player) {
    window_.SetKeyCallback([this](int scancode) {
        if (scancode == SDL_SCANCODE_F11) window_.ToggleFullscreen();
    });
    window_.SetPauseCallback([](bool paused) {
        engine::Mixer::SetPaused(paused);
        // A phone may end a game in the background without a word: what was written is made durable now.
        if (paused) engine::PreferenceStore::Current().Flush();
    });
    // The replay's screen is the game's, whatever size the window gets.
    window_.SetDeliversInput(player == nullptr);
}

bool WindowedRun::Frame() {
    if (Over()) return false;
    const int width = engine::Screen::Width(), height = engine::Screen::Height();
    loop_.StepFrame(
        [&] {
            // Opening the device takes tens of milliseconds: the first frame does not wait for it, and
            // the music, begun silently, goes on on the device.
            if (loop_.Frames() == 1) engine::Mixer::Open(false);
            TakeInput();
        },
        [&](float& dt, double& idleSeconds) { BeforeStep(dt, idleSeconds); });
    ++frame_;
    if (options_.frameStats) stats_.Frame(loop_.LastStepSeconds(), renderer_, loop_.LastFrameDrew());
    // A replayed screen change asks the window for that size, so the recorded screen shows whole.
    if (player_ && (engine::Screen::Width() != width || engine::Screen::Height() != height))
        window_.SetSize(engine::Screen::Width(), engine::Screen::Height());
    // A window's frame waits on the display and draws: the monkey judges no frame's time here.
    bots_.AfterFrame(world_, 0);
    return true;
}

std::optional<double> WindowedRun::SecondsToEnd() const {
    if (!options_.seconds || engine::Time::TimeScale() <= 0 || world_.AppPaused()) return std::nullopt;
    return (*options_.seconds - engine::Time::GameTime()) / engine::Time::TimeScale();
}

int WindowedRun::Run() {
    // One frame a step. On the desktop the step then waits for the next frame itself (an event, a
    // change that falls due, the display's rate); in a browser the page's animation frames pace it.
    return RunFrameLoop(
        [this]() -> int {
            if (!Frame() || Over()) return -1;
#if !defined(__EMSCRIPTEN__)
            loop_.WaitForNextFrame(everyFrame_, SecondsToEnd());
#endif
            return 0;
        },
        [this] { return Finish(); });
}

bool WindowedRun::WriteEnd() {
    if (options_.frameStats) stats_.Print(renderer_, loop_.IdleSeconds());
    return WriteLastFrame();
}
