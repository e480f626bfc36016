// The frame loop in a browser, and the calls the page makes into the game (web/page/index.html).
#include <SDL.h>
#include <emscripten.h>
#include <emscripten/stack.h>

#include <cstdint>
#include <string>

#include "app/FrameLoop.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/sound/Mixer.h"
#include "engine/store/PreferenceStore.h"

namespace {

// The run the page's animation frames step. RunFrameLoop's caller keeps step and end alive: its stack
// frames are never unwound (see KeepFramesBelow).
struct PageRun {
    const std::function<int()>* step = nullptr;
    const std::function<int()>* end = nullptr;
    bool over = false;
    bool drawn = false;
    bool stepping = false;  // a step calls out to the page, which may call back in
};
PageRun pageRun;

// Copies the store's files to IndexedDB (web/js/runtime.js).
EM_JS(void, PersistStore, (), { Module['tidyPersistStore'](); });

// Tells the page the game has drawn its first frame (the loading screen goes).
EM_JS(void, TellPageFirstFrame, (), {
    if (Module['onFirstFrame']) Module['onFirstFrame']();
});

// Tells the page the run is over, with its exit code.
EM_JS(void, TellPageRunEnded, (int code), {
    if (Module['onRunEnded']) Module['onRunEnded'](code);
});

// The main loop leaves main by throwing, and the frames it leaves hold the run (the world, the window,
// step and end). Nothing unwinds them, but on the way out each exception-catching call restores the
// stack pointer it was made with, which hands those frames back as free stack to whatever runs next.
// Once the throw has reached the top, and before any other call into the module, the stack pointer
// is put back below them, as it stands when exceptions are off.
EM_JS(void, KeepFramesBelow, (uintptr_t stackPointer), { queueMicrotask(function() { stackRestore(stackPointer); }); });

void EndRun() {
    pageRun.over = true;
    emscripten_cancel_main_loop();
    const int code = (*pageRun.end)();
    // What follows the loop on the desktop: the quit hooks, and the store made durable.
    if (engine::World::HasCurrent()) engine::World::Current().Quit();
    engine::PreferenceStore::Current().Flush();
    PersistStore();
    engine::Log::Line("the run is over (exit code " + std::to_string(code) + ")");
    TellPageRunEnded(code);
}

void StepFrame() {
    if (pageRun.over || !pageRun.step || pageRun.stepping) return;
    pageRun.stepping = true;
    const int wait = (*pageRun.step)();
    pageRun.stepping = false;
    if (wait < 0) {
        EndRun();
        return;
    }
    if (!pageRun.drawn) {
        pageRun.drawn = true;
        TellPageFirstFrame();
    }
}

void OnAnimationFrame(void*) { StepFrame(); }

}  // namespace

int RunFrameLoop(const std::function<int()>& step, const std::function<int()>& end) {
    pageRun = {&step, &end, false, false, false};
    engine::PreferenceStore::SetWrittenListener(PersistStore);
    PersistStore();  // what the run wrote before its first frame
    KeepFramesBelow(emscripten_stack_get_current());
    emscripten_set_main_loop_arg(OnAnimationFrame, nullptr, 0, 1);
    return 0;  // not reached: the main loop throws to leave main
}

// The page's calls (exported by name).
extern "C" {

// The page is hidden, or turned to portrait under the "turn your device" card (1), or back (0): the
// game pauses and mutes as on the desktop when minimised, and resumes. A hidden page gets no
// animation frames, so the frame that takes a pause runs at once; a resume waits for the next one.
EMSCRIPTEN_KEEPALIVE void tidy_set_page_paused(int paused) {
    SDL_Event event{};
    event.type = paused ? SDL_APP_WILLENTERBACKGROUND : SDL_APP_DIDENTERFOREGROUND;
    SDL_PushEvent(&event);
    engine::Log::Line(paused ? "page: paused" : "page: resumed");
    if (paused) StepFrame();
}

// The browser's back gesture or button: the game's back key.
EMSCRIPTEN_KEEPALIVE void tidy_back() { engine::Input::InjectBack(); }

// For the page's tests: the game time in seconds, which stands still while the page is paused, and
// whether the game is paused (1) and its sound is (2).
EMSCRIPTEN_KEEPALIVE double tidy_game_time() { return engine::Time::GameTime(); }
EMSCRIPTEN_KEEPALIVE int tidy_paused() {
    const bool world = engine::World::HasCurrent() && engine::World::Current().AppPaused();
    return (world ? 1 : 0) | (engine::Mixer::Paused() ? 2 : 0);
}
}
