#include "app/run/StopSignal.h"

#include <SDL.h>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <iostream>
#include <mutex>
#include <string>
#include <thread>

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace {

// Set by SIGINT or SIGTERM; every run loop ends at the next frame boundary, so the store is flushed
// and the quit hooks run as on any other way out.
volatile std::sig_atomic_t stopSignal = 0;

// A window asleep on a still screen waits for SDL events and hears no signal. The handler writes
// to a pipe (all it may do there), and a watcher thread, woken by it, posts an event to end the
// wait, while a window's event queue is there to take it.
int stopPipe[2] = {-1, -1};
std::mutex wakeMutex;
bool windowWaits = false;  // guarded by wakeMutex

extern "C" void OnStopSignal(int signal) {
    stopSignal = signal;
    if (stopPipe[1] >= 0) {
        const char byte = 1;
        [[maybe_unused]] const ssize_t written = write(stopPipe[1], &byte, 1);
    }
}

void WatchForStops() {
#if defined(__EMSCRIPTEN__)
    // A browser sends a page no signals, and the page has no thread to watch for them.
    return;
#endif
    if (pipe2(stopPipe, O_CLOEXEC) != 0) return;
    std::thread([] {
        char byte = 0;
        while (read(stopPipe[0], &byte, 1) == 1 || errno == EINTR) {
            const std::lock_guard<std::mutex> lock(wakeMutex);
            if (!windowWaits) continue;
            SDL_Event wake{};
            wake.type = SDL_USEREVENT;
            SDL_PushEvent(&wake);
        }
    }).detach();
}

void SetWindowWaits(bool waits) {
    const std::lock_guard<std::mutex> lock(wakeMutex);
    windowWaits = waits;
}

}  // namespace

WakeWindowOnStop::WakeWindowOnStop() { SetWindowWaits(true); }

WakeWindowOnStop::~WakeWindowOnStop() { SetWindowWaits(false); }

void CatchStopSignals() {
    // SDL's own handlers turn the signals into a quit event that only a window's event pump sees.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    WatchForStops();
    struct sigaction action {};
    action.sa_handler = OnStopSignal;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

bool StopRequested(engine::World& world) {
    if (stopSignal != 0 && !world.QuitRequested()) {
        const std::string why = "stopped by " + StopSignalName();
        engine::Log::Line(why);
        std::cerr << "tidyrooms: " << why << "\n";
        world.Quit();
    }
    return world.QuitRequested();
}

bool StoppedBySignal() { return stopSignal != 0; }

std::string StopSignalName() {
    if (stopSignal == 0) return "";
    return stopSignal == SIGINT ? "SIGINT" : "SIGTERM";
}
