#include "engine/platform/Window.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"

namespace engine {
namespace {

// Pointer ids: 0 is the mouse, fingers count from 1.
int FingerPointerId(SDL_FingerID finger) { return 1 + static_cast<int>(finger & 0xffff); }

// SDL's video drivers that show a window on a screen, in SDL's own order, as its driver hint lists
// them. Left out: "offscreen" and "dummy", to which SDL falls back with no display, so a window would
// open that nobody sees; and Wayland when it has no socket to reach (libwayland would say so on the
// terminal), that is with neither XDG_RUNTIME_DIR nor a WAYLAND_DISPLAY given as a full path.
std::string DriversWithAScreen() {
    const char* runtime = SDL_getenv("XDG_RUNTIME_DIR");
    const char* wayland = SDL_getenv("WAYLAND_DISPLAY");
    const bool waylandReachable = (runtime && *runtime) || (wayland && wayland[0] == '/');
    std::string list;
    for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i) {
        const std::string name = SDL_GetVideoDriver(i);
        if (name == "offscreen" || name == "dummy" || (name == "wayland" && !waylandReachable)) continue;
        list += (list.empty() ? "" : ",") + name;
    }
    return list;
}

}  // namespace

Window::~Window() {
    if (window_) SDL_DestroyWindow(window_);
    if (ownsVideo_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool Window::Open(const std::string& title, int width, int height) {
    if (window_) return true;
    failure_.clear();
    // A driver named in SDL_VIDEODRIVER is the user's choice (tests name "dummy"); SDL's own choice
    // is kept to the drivers with a screen, so no display is said, not hidden.
    const char* chosen = SDL_getenv("SDL_VIDEODRIVER");
    const bool ownChoice = !(chosen && *chosen);
    if (ownChoice) SDL_SetHint(SDL_HINT_VIDEODRIVER, DriversWithAScreen().c_str());
    const int started = SDL_InitSubSystem(SDL_INIT_VIDEO);
    if (ownChoice) SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    if (started != 0) {
        failure_ = ownChoice ? "no display" : std::string("video cannot start: ") + SDL_GetError();
        Log::Line(std::string("video cannot start: ") + SDL_GetError());
        return false;
    }
    ownsVideo_ = true;
    if (width <= 0 || height <= 0) {
        width = kDefaultWidth;
        height = kDefaultHeight;
    }
    window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                               SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) {
        failure_ = std::string("the window cannot open: ") + SDL_GetError();
        return false;
    }
    UpdateScreenSize();
    ApplySleep();
    return true;
}

void Window::UseRenderer(SDL_Renderer* renderer) {
    renderer_ = renderer;
    UpdateScreenSize();
}

Vec2 Window::DrawableSize() const {
    int w = 0, h = 0;
    if (renderer_) {
        SDL_GetRendererOutputSize(renderer_, &w, &h);
    } else if (window_) {
        SDL_GetWindowSizeInPixels(window_, &w, &h);
    }
    return {static_cast<float>(w), static_cast<float>(h)};
}

void Window::UpdateScreenSize() {
    if (!window_ || !deliversInput_) return;
    const Vec2 size = DrawableSize();
    Screen::SetSize(static_cast<int>(size.x), static_cast<int>(size.y));
    redrawWanted_ = true;
}

bool Window::TakeRedrawRequest() {
    const bool wanted = redrawWanted_;
    redrawWanted_ = false;
    return wanted;
}

double Window::RefreshRate() const {
    constexpr double kUnknown = 60;
    SDL_DisplayMode mode{};
    const int display = window_ ? SDL_GetWindowDisplayIndex(window_) : 0;
    if (SDL_GetCurrentDisplayMode(display < 0 ? 0 : display, &mode) != 0 || mode.refresh_rate <= 0) return kUnknown;
    return mode.refresh_rate;
}

// The event is taken from SDL's queue and kept: one left there may sit behind SDL's end-of-poll
// marker and wait a frame more.
bool Window::WaitForEvent(std::optional<double> seconds) {
    if (woken_) return true;
    SDL_Event event;
    // Rounded up, so a wait for a due time never wakes just short of it.
    const int ms = seconds ? static_cast<int>(std::min(std::ceil(std::max(0.0, *seconds) * 1000.0), 1e9)) : -1;
    if (SDL_WaitEventTimeout(&event, ms) != 1) return false;
    woken_ = event;
    return true;
}

// Mouse positions come in window points; on a high-DPI screen the drawable has more pixels than that.
Vec2 Window::ToDrawable(float windowX, float windowY) const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    const Vec2 drawable = DrawableSize();
    const float sx = w > 0 ? drawable.x / static_cast<float>(w) : 1.0f;
    const float sy = h > 0 ? drawable.y / static_cast<float>(h) : 1.0f;
    return {windowX * sx, windowY * sy};
}

void Window::ToggleFullscreen() {
    if (!window_) return;
    const bool next = !fullscreen_;
    if (SDL_SetWindowFullscreen(window_, next ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        Log::Warning(std::string("fullscreen cannot change: ") + SDL_GetError());
        return;
    }
    fullscreen_ = next;
    // Without a window manager the request "succeeds" and nothing changes; the platform's answer
    // comes with its events, so it is judged a moment later (PumpEvents).
    fullscreenVerdictAt_ = SDL_GetTicks64() + kFullscreenAnswerMs;
    UpdateScreenSize();
}

void Window::SetSize(int width, int height) {
    if (window_ && width > 0 && height > 0) SDL_SetWindowSize(window_, width, height);
}

bool Window::CoversDisplay() const {
    SDL_DisplayMode display{};
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return SDL_GetDesktopDisplayMode(SDL_GetWindowDisplayIndex(window_), &display) == 0 && w >= display.w &&
           h >= display.h;
}

void Window::JudgeFullscreen() {
    if (fullscreenVerdictAt_ == 0 || SDL_GetTicks64() < fullscreenVerdictAt_) return;
    fullscreenVerdictAt_ = 0;
    if (fullscreen_ && !CoversDisplay()) {
        SDL_SetWindowFullscreen(window_, 0);
        fullscreen_ = false;
        Log::Line("full screen was not granted; the window stays as it was");
    }
}

void Window::PumpEvents(World& world) {
    if (woken_) {
        const SDL_Event first = *woken_;
        woken_.reset();
        Dispatch(first, world);
    }
    SDL_Event event;
    while (SDL_PollEvent(&event)) Dispatch(event, world);
    if (window_) JudgeFullscreen();
    // The frame is laid out and presented for the drawable the platform reports now, whether or not
    // a resize event came (a toggle without a window manager sends none), so no stale frame stays.
    const Vec2 size = DrawableSize();
    if (window_ && deliversInput_ &&
        (static_cast<int>(size.x) != Screen::Width() || static_cast<int>(size.y) != Screen::Height())) {
        if (renderer_) SDL_RenderSetViewport(renderer_, nullptr);
        UpdateScreenSize();
    }
    ApplySleep();
}

void Window::ApplySleep() {
    const bool allowed = Screen::SleepAllowed();
    if (sleepApplied_ == allowed) return;
    sleepApplied_ = allowed;
    if (allowed) {
        SDL_EnableScreenSaver();
    } else {
        SDL_DisableScreenSaver();
    }
}

void Window::SetPaused(bool paused, World& world) {
    if (paused == paused_) return;
    paused_ = paused;
    // What was shown before the window went away may be gone when it comes back.
    if (!paused) redrawWanted_ = true;
    world.SetAppPaused(paused);
    if (onPause_) onPause_(paused);
}

void Window::Dispatch(const SDL_Event& event, World& world) {
    using Kind = InputEvent::Kind;
    if (event.type == SDL_QUIT || event.type == SDL_APP_TERMINATING) {
        world.Quit();
        return;
    }
    // While another source plays the game's input, the window hears only a quit and the app's keys,
    // and still draws again what the platform lost or stretched.
    if (!deliversInput_ && event.type != SDL_KEYDOWN) {
        if (event.type == SDL_WINDOWEVENT) redrawWanted_ = true;
        return;
    }
    switch (event.type) {
        case SDL_APP_WILLENTERBACKGROUND:
        case SDL_APP_DIDENTERBACKGROUND:
            SetPaused(true, world);
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            SetPaused(false, world);
            break;
        case SDL_WINDOWEVENT:
            HandleWindowEvent(event, world);
            break;
        case SDL_KEYDOWN:
            if (event.key.repeat) break;
            if (event.key.keysym.scancode == SDL_SCANCODE_ESCAPE || event.key.keysym.scancode == SDL_SCANCODE_AC_BACK) {
                if (deliversInput_) Input::InjectBack();
            } else if (onKey_) {
                onKey_(static_cast<int>(event.key.keysym.scancode));
            }
            break;
        // SDL also reports each touch as a mouse event (and may report the mouse as a touch); only
        // the real device counts, or every tap would arrive twice.
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) break;
            Input::Inject({event.type == SDL_MOUSEBUTTONDOWN ? Kind::PointerDown : Kind::PointerUp,
                           ToDrawable(static_cast<float>(event.button.x), static_cast<float>(event.button.y)), 0});
            break;
        case SDL_MOUSEMOTION:
            // A touch screen has no hover: the pointer moves only while pressed.
            if (event.motion.which == SDL_TOUCH_MOUSEID || !(event.motion.state & SDL_BUTTON_LMASK)) break;
            Input::Inject({Kind::PointerMove,
                           ToDrawable(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)), 0});
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            if (event.tfinger.touchId == SDL_MOUSE_TOUCHID) break;
            const Kind kind = event.type == SDL_FINGERDOWN ? Kind::PointerDown
                              : event.type == SDL_FINGERUP ? Kind::PointerUp
                                                           : Kind::PointerMove;
            // Finger positions are fractions of the window.
            const Vec2 drawable = DrawableSize();
            Input::Inject({kind,
                           {event.tfinger.x * drawable.x, event.tfinger.y * drawable.y},
                           FingerPointerId(event.tfinger.fingerId)});
            break;
        }
        default:
            break;
    }
}

void Window::HandleWindowEvent(const SDL_Event& event, World& world) {
    if (event.window.windowID != SDL_GetWindowID(window_)) return;
    switch (event.window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESIZED:
        case SDL_WINDOWEVENT_DISPLAY_CHANGED:
            UpdateScreenSize();
            break;
        case SDL_WINDOWEVENT_EXPOSED:
            redrawWanted_ = true;
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
            SetPaused(true, world);
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_SHOWN:
            SetPaused(false, world);
            break;
        default:
            break;
    }
}

}  // namespace engine
