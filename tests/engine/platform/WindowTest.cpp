#include <SDL.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Input.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/platform/Window.h"

namespace engine {
namespace {

using Kind = InputEvent::Kind;

// The frame's input events as the world hands them to its systems.
struct InputSeen : FrameSystem {
    using FrameSystem::FrameSystem;
    // Appends rather than replaces, so input stays here until WindowTest::Frame clears it.
    void OnInput(const std::vector<InputEvent>& frame) override {
        events.insert(events.end(), frame.begin(), frame.end());
    }
    std::vector<InputEvent> events;
};

// A real SDL window on the dummy video driver, fed through SDL's own event queue.
class WindowTest : public testing::Test {
protected:
    void SetUp() override {
        // Has to come before Open, because SDL picks its video driver when video starts. The last
        // argument overrides a value already set in the environment.
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        ASSERT_TRUE(window.Open("test", 640, 480));
        seen = &world.Add<InputSeen>();
        window.SetPauseCallback([this](bool paused) { pauses.push_back(paused); });
        window.SetKeyCallback([this](int scancode) { keys.push_back(scancode); });
        // Without this, the events of opening the window would be mixed into the first frame of
        // the test.
        Frame();  // the window's own start-up events
    }
    void TearDown() override {
        Screen::SetSize(1920, 1080);
        Screen::SetSleepAllowed(true);
    }
    // Runs one frame and returns a copy of its input. The old events are cleared first, so the
    // result holds this frame alone, and the pump comes before the step so that the pushed events
    // belong to it.
    std::vector<InputEvent> Frame() {
        seen->events.clear();
        window.PumpEvents(world);
        world.Step(1 / 60.0f);
        return seen->events;
    }
    // SDL copies the event into its queue, so passing the address of the parameter is fine.
    // SDL_PushEvent returns 1 on success, 0 when an event filter drops the event and a negative
    // number on an error.
    static void Push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }
    // A left button event; the type decides whether it is a press or a release. The parameter
    // which names the mouse, and SDL_TOUCH_MOUSEID there marks a mouse event that SDL made from a
    // touch.
    static SDL_Event Mouse(Uint32 type, int x, int y, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        e.button.which = which;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
        return e;
    }
    static SDL_Event Key(SDL_Scancode code) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.scancode = code;
        return e;
    }
    // Carries the window's real id but leaves data1 and data2 at zero.
    SDL_Event WindowEvent(SDL_WindowEventID id) const {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.windowID = SDL_GetWindowID(window.Handle());
        e.window.event = static_cast<Uint8>(id);
        return e;
    }

    // Declared before the window, so the window is destroyed first.
    World world;
    Window window;
    InputSeen* seen = nullptr;
    std::vector<bool> pauses;
    std::vector<int> keys;
};

TEST_F(WindowTest, OpensAtTheGivenSizeAndSetsTheScreen) {
    EXPECT_EQ(Screen::Width(), 640);
    EXPECT_EQ(Screen::Height(), 480);
    EXPECT_TRUE(SDL_GetWindowFlags(window.Handle()) & SDL_WINDOW_RESIZABLE);
}

TEST_F(WindowTest, MouseGivesThePointer) {
    Push(Mouse(SDL_MOUSEBUTTONDOWN, 100, 50));
    SDL_Event move{};
    move.type = SDL_MOUSEMOTION;
    // A motion event lists the buttons held during it. The left one makes this a drag and
    // therefore a PointerMove.
    move.motion.state = SDL_BUTTON_LMASK;
    move.motion.x = 120;
    move.motion.y = 60;
    Push(move);
    Push(Mouse(SDL_MOUSEBUTTONUP, 120, 60));
    const auto got = Frame();
    ASSERT_EQ(got.size(), 3u);
    EXPECT_EQ(got[0].kind, Kind::PointerDown);
    EXPECT_EQ(got[0].position, (Vec2{100, 50}));
    EXPECT_EQ(got[1].kind, Kind::PointerMove);
    EXPECT_EQ(got[2].kind, Kind::PointerUp);
    EXPECT_EQ(got[2].position, (Vec2{120, 60}));
}

TEST_F(WindowTest, HoverAndOtherButtonsAreNotThePointer) {
    // The button state stays zero, so this is a mouse moving with nothing pressed.
    SDL_Event hover{};
    hover.type = SDL_MOUSEMOTION;
    hover.motion.x = 10;
    Push(hover);
    SDL_Event right = Mouse(SDL_MOUSEBUTTONDOWN, 5, 5);
    right.button.button = SDL_BUTTON_RIGHT;
    Push(right);
    EXPECT_TRUE(Frame().empty());
}

// A touch arrives both as a finger and as SDL's synthetic mouse; only the finger counts.
TEST_F(WindowTest, TouchGivesThePointerOnceInDrawablePixels) {
    SDL_Event finger{};
    finger.type = SDL_FINGERDOWN;
    finger.tfinger.touchId = 1;
    finger.tfinger.fingerId = 7;
    // SDL gives finger positions as fractions of the window: 0.25 of 640 is 160 and 0.5 of 480 is
    // 240.
    finger.tfinger.x = 0.25f;
    finger.tfinger.y = 0.5f;
    Push(finger);
    Push(Mouse(SDL_MOUSEBUTTONDOWN, 160, 240, SDL_TOUCH_MOUSEID));
    finger.type = SDL_FINGERUP;
    Push(finger);
    const auto got = Frame();
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0].kind, Kind::PointerDown);
    EXPECT_EQ(got[0].position, (Vec2{160, 240}));
    EXPECT_EQ(got[1].kind, Kind::PointerUp);
    EXPECT_EQ(got[0].pointerId, got[1].pointerId);
    // A finger's id differs from 0 and stays the same from press to release, so the two can be
    // matched.
    EXPECT_NE(got[0].pointerId, 0);
}

TEST_F(WindowTest, EscapeAndAndroidBackAreTheBackKey) {
    Push(Key(SDL_SCANCODE_ESCAPE));
    Push(Key(SDL_SCANCODE_AC_BACK));
    SDL_Event repeat = Key(SDL_SCANCODE_ESCAPE);
    // SDL sets this on the repeats it sends while a key is held down. Holding the key must not go
    // back several times, so three of the four pushed keys are back keys but two events arrive.
    repeat.key.repeat = 1;
    Push(repeat);
    Push(Key(SDL_SCANCODE_F11));
    const auto got = Frame();
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0].kind, Kind::Back);
    EXPECT_EQ(got[1].kind, Kind::Back);
    // F11 goes to the key callback and makes no input event. The back keys go the other way and
    // are missing from this list.
    EXPECT_EQ(keys, std::vector<int>{SDL_SCANCODE_F11});
}

TEST_F(WindowTest, MinimisingOrBackgroundPausesTheAppOnce) {
    Push(WindowEvent(SDL_WINDOWEVENT_MINIMIZED));
    // Both events say that the window cannot be seen. The second finds the app already paused and
    // must not call the callback again.
    Push(WindowEvent(SDL_WINDOWEVENT_HIDDEN));
    Frame();
    EXPECT_TRUE(world.AppPaused());
    Push(WindowEvent(SDL_WINDOWEVENT_RESTORED));
    Frame();
    EXPECT_FALSE(world.AppPaused());
    SDL_Event background{};
    background.type = SDL_APP_DIDENTERBACKGROUND;
    Push(background);
    Frame();
    EXPECT_TRUE(world.AppPaused());
    background.type = SDL_APP_DIDENTERFOREGROUND;
    Push(background);
    Frame();
    EXPECT_FALSE(world.AppPaused());
    // Four calls for five events, one for each change of state.
    EXPECT_EQ(pauses, (std::vector<bool>{true, false, true, false}));
}

TEST_F(WindowTest, QuitEndsTheWorld) {
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    Push(quit);
    Frame();
    EXPECT_TRUE(world.QuitRequested());
}

TEST_F(WindowTest, ResizeSetsTheScreen) {
    SDL_SetWindowSize(window.Handle(), 800, 500);
    // This event has no size in it, so the 800 by 500 has to be read from the window.
    Push(WindowEvent(SDL_WINDOWEVENT_SIZE_CHANGED));
    Frame();
    EXPECT_EQ(Screen::Width(), 800);
    EXPECT_EQ(Screen::Height(), 500);
}

// What the platform lost or stretched is drawn again; an ordinary frame asks for nothing.
TEST_F(WindowTest, ExposeResizeAndReturnFromHiddenAskForARedraw) {
    window.TakeRedrawRequest();
    Frame();
    EXPECT_FALSE(window.TakeRedrawRequest());
    Push(WindowEvent(SDL_WINDOWEVENT_EXPOSED));
    Frame();
    EXPECT_TRUE(window.TakeRedrawRequest());
    EXPECT_FALSE(window.TakeRedrawRequest()) << "once";
    SDL_SetWindowSize(window.Handle(), 700, 400);
    Push(WindowEvent(SDL_WINDOWEVENT_SIZE_CHANGED));
    Frame();
    EXPECT_TRUE(window.TakeRedrawRequest());
    Push(WindowEvent(SDL_WINDOWEVENT_MINIMIZED));
    Frame();
    EXPECT_TRUE(window.Hidden());
    EXPECT_FALSE(window.TakeRedrawRequest());
    Push(WindowEvent(SDL_WINDOWEVENT_RESTORED));
    Frame();
    EXPECT_FALSE(window.Hidden());
    EXPECT_TRUE(window.TakeRedrawRequest());
}

// A still screen's sleep ends with the first event, which stays for the frame to take.
TEST_F(WindowTest, WaitingForAnEventEndsWhenOneComesAndLeavesItQueued) {
    EXPECT_FALSE(window.WaitForEvent(0.01));
    Push(Key(SDL_SCANCODE_ESCAPE));
    EXPECT_TRUE(window.WaitForEvent(5.0));
    EXPECT_TRUE(window.WaitForEvent(std::nullopt));
    const auto got = Frame();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].kind, Kind::Back);
}

// While another source plays the input (a recorded run), the window's own touches, back key, pauses
// and sizes reach nothing; a quit and the other keys still do.
TEST_F(WindowTest, DeliveringNoInputLeavesTheGameToAnotherSource) {
    window.SetDeliversInput(false);
    Screen::SetSize(1000, 600);
    Push(Mouse(SDL_MOUSEBUTTONDOWN, 100, 50));
    Push(Key(SDL_SCANCODE_ESCAPE));
    Push(Key(SDL_SCANCODE_F11));
    Push(WindowEvent(SDL_WINDOWEVENT_MINIMIZED));
    window.SetSize(800, 500);
    Push(WindowEvent(SDL_WINDOWEVENT_SIZE_CHANGED));
    EXPECT_TRUE(Frame().empty());
    EXPECT_FALSE(world.AppPaused());
    EXPECT_TRUE(pauses.empty());
    EXPECT_EQ(keys, (std::vector<int>{SDL_SCANCODE_F11}));
    EXPECT_EQ(Screen::Width(), 1000);
    EXPECT_EQ(Screen::Height(), 600);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    Push(quit);
    Frame();
    EXPECT_TRUE(world.QuitRequested());
    window.SetDeliversInput(true);
    Frame();
    EXPECT_EQ(Screen::Width(), 800);
}

TEST_F(WindowTest, ScreenSleepFollowsTheGame) {
    Screen::SetSleepAllowed(false);
    // The setting reaches SDL during a frame, not at the call to SetSleepAllowed.
    Frame();
    EXPECT_FALSE(SDL_IsScreenSaverEnabled());
    Screen::SetSleepAllowed(true);
    Frame();
    EXPECT_TRUE(SDL_IsScreenSaverEnabled());
}

// Full screen counts only when the window covers its display (a window manager may refuse it); either way the screen is
// the size the platform reports once the toggle is done, so the frame is laid out for the window as it is.
TEST_F(WindowTest, FullScreenIsWhatThePlatformGrantsAndTheScreenFollowsIt) {
    // Three toggles ask for full screen, for the window and for full screen again.
    for (int toggle = 0; toggle < 3; ++toggle) {
        window.ToggleFullscreen();
        // Eight rounds of 100 ms make 800 ms, past the half second after which the answer is
        // judged, with frames running meanwhile.
        for (int i = 0; i < 8; ++i) {
            Frame();
            SDL_Delay(100);  // the platform's answer is judged half a second after the request
        }
        // The loop ends in a delay, so one more frame takes in what arrived during it before the
        // sizes are compared.
        Frame();
        int w = 0, h = 0;
        SDL_GetWindowSizeInPixels(window.Handle(), &w, &h);
        EXPECT_EQ(Screen::Width(), w) << toggle;
        EXPECT_EQ(Screen::Height(), h) << toggle;
        SDL_DisplayMode display{};
        ASSERT_EQ(SDL_GetDesktopDisplayMode(SDL_GetWindowDisplayIndex(window.Handle()), &display), 0);
        int points = 0, pointsHigh = 0;
        // Window points, unlike the pixels above, are the unit in which SDL gives the display's
        // size. On a high-density display the two differ.
        SDL_GetWindowSize(window.Handle(), &points, &pointsHigh);
        // Reads as: if the window claims to be full screen, it covers the display. A refused
        // request passes as well.
        EXPECT_TRUE(!window.IsFullscreen() || (points >= display.w && pointsHigh >= display.h)) << toggle;
    }
}

// Sets environment variables for one scope and puts the old values back.
class Environment {
public:
    explicit Environment(std::vector<std::pair<std::string, const char*>> values) {
        for (const auto& [name, value] : values) {
            const char* old = getenv(name.c_str());
            saved_.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
            if (value)
                setenv(name.c_str(), value, 1);
            else
                unsetenv(name.c_str());
        }
    }
    ~Environment() {
        for (const auto& [name, old] : saved_) {
            if (old)
                setenv(name.c_str(), old->c_str(), 1);
            else
                unsetenv(name.c_str());
        }
    }

private:
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

// With no display a window is refused as such: not opened on SDL's offscreen driver, where nobody
// sees it, and without libwayland's complaint on the terminal. A driver the user names is still used.
TEST(WindowWithoutADisplay, IsRefusedAsNoDisplayUnlessTheUserNamesADriver) {
    Environment none({{"DISPLAY", nullptr},
                      {"WAYLAND_DISPLAY", nullptr},
                      {"XDG_RUNTIME_DIR", nullptr},
                      {"SDL_VIDEODRIVER", nullptr}});
    {
        Window window;
        testing::internal::CaptureStderr();
        EXPECT_FALSE(window.Open("test", 640, 480));
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
        EXPECT_EQ(window.Failure(), "no display");
    }
    Environment named({{std::string("SDL_VIDEODRIVER"), "dummy"}});
    Window window;
    EXPECT_TRUE(window.Open("test", 640, 480));
    EXPECT_EQ(window.Failure(), "");
}

}  // namespace
}  // namespace engine
