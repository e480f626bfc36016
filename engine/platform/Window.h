#pragma once
#include <SDL_events.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "engine/core/Math.h"

struct SDL_Window;
struct SDL_Renderer;

namespace engine {

class World;

// The desktop window: resizable, high-DPI aware, and the source of the frame's input. Mouse and
// touch both give the one pointer, in the drawable's pixels; Escape and the Android back key are
// the back key; minimising or hiding it (or the OS sending the app to the background) pauses the app.
class Window {
public:
    static constexpr int kDefaultWidth = 1280;
    static constexpr int kDefaultHeight = 720;

    Window() = default;
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;
    ~Window();

    // Starts SDL's video and opens the window; false when either fails, with the reason in Failure
    // ("no display" when SDL finds no screen to show a window on).
    bool Open(const std::string& title, int width = kDefaultWidth, int height = kDefaultHeight);
    const std::string& Failure() const { return failure_; }
    bool IsOpen() const { return window_ != nullptr; }
    SDL_Window* Handle() const { return window_; }

    // The drawable size is measured through the renderer that draws into the window; without one,
    // through the window itself. The renderer must be destroyed before the window.
    void UseRenderer(SDL_Renderer* renderer);
    // Sets Screen to the drawable size (unless the window delivers no input).
    void UpdateScreenSize();

    void ToggleFullscreen();
    bool IsFullscreen() const { return fullscreen_; }
    // Asks for a window of this size in window points (a window manager may give another).
    void SetSize(int width, int height);

    // Off, the window's pointer, back key, pauses and sizes reach neither the game nor Screen: the
    // game's input comes from elsewhere (a recorded run played back). A quit and the key callback
    // still work. On by default.
    void SetDeliversInput(bool delivers) { deliversInput_ = delivers; }

    // Runs with true when the app goes to the background and false when it comes back, after the
    // world has been told (the sound module pauses its device here).
    void SetPauseCallback(std::function<void(bool paused)> callback) { onPause_ = std::move(callback); }
    // Runs for every key press other than the back key (the app's F11), with SDL's scancode.
    void SetKeyCallback(std::function<void(int scancode)> callback) { onKey_ = std::move(callback); }

    // Takes every waiting SDL event and turns it into injected input, pause and resume, quit or a new
    // screen size; also applies Screen::SleepAllowed. Call once per frame, before world.Step.
    void PumpEvents(World& world);
    // Waits for the next event, at most seconds when given (none: for as long as it takes); true
    // when one came. The event waits for PumpEvents.
    bool WaitForEvent(std::optional<double> seconds);

    // Whether the window cannot be seen (minimised, hidden, or the app sent to the background).
    bool Hidden() const { return paused_; }
    // Whether the platform lost or stretched what the window showed since the last call (an
    // expose, a resize, a display change, a return from hidden): the next frame must be drawn.
    bool TakeRedrawRequest();
    // The refresh rate of the display the window is on; 60 when the platform does not say.
    double RefreshRate() const;

private:
    void Dispatch(const SDL_Event& event, World& world);
    void HandleWindowEvent(const SDL_Event& event, World& world);
    void SetPaused(bool paused, World& world);
    void ApplySleep();
    Vec2 DrawableSize() const;
    bool CoversDisplay() const;
    void JudgeFullscreen();
    Vec2 ToDrawable(float windowX, float windowY) const;

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    bool ownsVideo_ = false;
    bool fullscreen_ = false;
    std::string failure_;
    // When a full-screen request is judged by what the platform did (0: none pending).
    std::uint64_t fullscreenVerdictAt_ = 0;
    static constexpr std::uint64_t kFullscreenAnswerMs = 500;
    bool paused_ = false;
    bool redrawWanted_ = false;
    std::optional<SDL_Event> woken_;  // the event a wait ended with, first in the next pump
    bool deliversInput_ = true;
    std::optional<bool> sleepApplied_;
    std::function<void(bool)> onPause_;
    std::function<void(int)> onKey_;
};

}  // namespace engine
