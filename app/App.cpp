#include "app/App.h"

#include <SDL.h>
#include <fcntl.h>
#include <signal.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <memory>
#include <mutex>
#include <thread>

#include "app/Autoplay.h"
#include "app/Boot.h"
#include "app/FrameLoop.h"
#include "app/GameBot.h"
#include "app/GameSession.h"
#include "app/LayoutCheck.h"
#include "app/Monkey.h"
#include "app/Version.h"
#include "app/WindowedLoop.h"
#include "engine/core/FrameStats.h"
#include "engine/core/Log.h"
#include "engine/core/NumberText.h"
#include "engine/core/Processors.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/platform/Clock.h"
#include "engine/platform/OpenUrl.h"
#include "engine/platform/Window.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTarget.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneManager.h"
#include "engine/sound/Mixer.h"
#include "engine/store/PreferenceStore.h"
#include "game/content/AssetCheck.h"
#include "game/content/ItemsData.h"
#include "game/room/RoomScene.h"
#include "game/state/GameData.h"
#include "game/state/PlayMode.h"
#include "game/state/PrefKeys.h"

namespace {

namespace fs = std::filesystem;

constexpr int kEarlierRunLogs = 4;  // tidyrooms.log.1 to .4

// The debug log of a windowed run goes beside the player's store, in a file of its own; the last
// runs' stay beside it, numbered from the newest.
void OpenWindowedRunLog() {
    const std::string store = engine::PreferenceStore::DefaultPath();
    if (store.empty()) return;
    const fs::path log = fs::path(store).parent_path() / "tidyrooms.log";
    if (!engine::Log::SetRunFile(log.string(), kEarlierRunLogs))
        engine::Log::Warning("the debug log cannot be written to " + log.string());
}

// Why the assets cannot be used, naming the folder; "" when they can.
std::string AssetsProblem(const Options& o) {
    std::error_code ec;
    if (!o.assetsDir.empty()) {
        const fs::path dir(o.assetsDir);
        if (!fs::exists(dir, ec)) return "the assets folder " + o.assetsDir + " does not exist";
        if (!fs::is_directory(dir, ec))
            return o.assetsDir + " is not a folder (--assets takes the folder of the built assets)";
        if (!fs::exists(dir / "settings" / "project.json", ec))
            return o.assetsDir + " holds no built assets (settings/project.json is missing)";
        return "";
    }
    const fs::path dir = DefaultAssetsDir();
    if (!fs::exists(dir / "settings" / "project.json", ec))
        return "no built assets at " + dir.string() + " (build them, or point --assets at them)";
    return "";
}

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

// While it lives, a stop signal ends a window's wait for events.
struct WakeWindowOnStop {
    WakeWindowOnStop() { Set(true); }
    ~WakeWindowOnStop() { Set(false); }
    WakeWindowOnStop(const WakeWindowOnStop&) = delete;
    WakeWindowOnStop& operator=(const WakeWindowOnStop&) = delete;
    static void Set(bool waits) {
        const std::lock_guard<std::mutex> lock(wakeMutex);
        windowWaits = waits;
    }
};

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
        const std::string why = std::string("stopped by ") + (stopSignal == SIGINT ? "SIGINT" : "SIGTERM");
        engine::Log::Line(why);
        std::cerr << "tidyrooms: " << why << "\n";
        world.Quit();
    }
    return world.QuitRequested();
}

int PrintPrefs(const Options& o) {
    const std::string path = o.prefsPath.empty() ? engine::PreferenceStore::DefaultPath() : o.prefsPath;
    if (path.empty()) {
        std::cerr << "tidyrooms: no preference store location\n";
        return 1;
    }
    if (!fs::exists(path)) return 0;  // nothing stored yet
    // Only looks: a store that cannot be read is reported, never moved aside.
    if (!engine::PreferenceStore::OpenFileToRead(path)) {
        std::cerr << "tidyrooms: " << path << " cannot be read as a preference store\n";
        return 1;
    }
    // What is stored, as it stands, and beside it why the game would not use it.
    for (const auto& [key, value] : engine::PreferenceStore::Current().AllSorted()) {
        const std::string refusal = PrefKeys::Refusal(key);
        std::cout << key << "=" << value << (refusal.empty() ? "" : "  (refused: " + refusal + ")") << "\n";
    }
    return 0;
}

void OpenStore(const Options& o) {
    if (!o.prefsPath.empty()) {
        engine::PreferenceStore::OpenFile(o.prefsPath);
    } else if (o.headless) {
        engine::PreferenceStore::OpenInMemory();  // tests and bots never touch a player's store
    } else {
        const std::string path = engine::PreferenceStore::DefaultPath();
        if (path.empty())
            engine::PreferenceStore::OpenInMemory();
        else
            engine::PreferenceStore::OpenFile(path);
    }
}

std::uint64_t ChooseSeed(const Options& o) {
    if (o.seed) return *o.seed;
    return static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) % 1000000007ull;
}

int CheckAssets() {
    // The check reports what the readers say, so they say it on standard output only: one line per
    // fault, the boot's reading of the project settings included.
    engine::Log::SetQuiet(true);
    BootGame();
    const std::vector<std::string> faults = AssetCheck::Run();
    engine::Log::SetQuiet(false);
    for (const std::string& fault : faults) std::cout << fault << "\n";
    if (faults.empty()) std::cout << "assets: every check passed\n";
    return faults.empty() ? 0 : 1;
}

// Each frame's update, draw and present apart, for --frame-stats, then the frames drawn and left
// undrawn and the processor time of the whole process (the renderer's threads too) while they ran.
// The draw runs inside the world's step, so the update is the step's time less the draw's and the
// present's.
struct RunStats {
    engine::FrameStats frame, update, draw, present;
    engine::Processors::TimeUsed processorAtStart = engine::Processors::Used();
    std::uint64_t startCounter = SDL_GetPerformanceCounter();

    void Frame(double stepSeconds, const engine::RenderSystem& renderer, bool drew) {
        frame.Add(stepSeconds);
        const double drawn = drew ? renderer.LastDrawSeconds() + renderer.LastPresentSeconds() : 0.0;
        update.Add(std::max(0.0, stepSeconds - drawn));
        if (!drew) return;
        draw.Add(renderer.LastDrawSeconds());
        present.Add(renderer.LastPresentSeconds());
    }
    // idleSeconds: how long the loop slept with nothing due.
    void Print(const engine::RenderSystem& renderer, double idleSeconds = 0) const;
};

double SecondsSince(std::uint64_t counter) {
    return static_cast<double>(SDL_GetPerformanceCounter() - counter) /
           static_cast<double>(SDL_GetPerformanceFrequency());
}

void RunStats::Print(const engine::RenderSystem& renderer, double idleSeconds) const {
    const engine::Processors::TimeUsed now = engine::Processors::Used();
    const double user = now.user - processorAtStart.user, system = now.system - processorAtStart.system;
    char frames[160], processor[160];
    std::snprintf(frames, sizeof frames, "frames: %zu stepped, %llu drawn, %llu skipped, %.1f s idle", frame.Count(),
                  static_cast<unsigned long long>(renderer.FramesDrawn()),
                  static_cast<unsigned long long>(renderer.FramesSkipped()), idleSeconds);
    std::snprintf(processor, sizeof processor, "processor: %.3f s (user %.3f s, system %.3f s) in %.3f s",
                  user + system, user, system, SecondsSince(startCounter));
    std::cout << frame.Line("frame") << "\n"
              << update.Line("update") << "\n"
              << draw.Line("draw") << "\n"
              << present.Line("present") << "\n"
              << frames << "\n"
              << processor << std::endl;
}

bool Finished(const Options& o, long frame) {
    if (o.frames && frame >= *o.frames) return true;
    if (o.seconds && engine::Time::GameTime() + 1e-9 >= *o.seconds) return true;
    return false;
}

// Why a run ended, for a bot it ended before the bot had finished.
std::string StopReason(const Options& o, long frame) {
    if (stopSignal != 0) return std::string("by ") + (stopSignal == SIGINT ? "SIGINT" : "SIGTERM");
    if (o.frames && frame >= *o.frames) return "after " + std::to_string(*o.frames) + " frames";
    if (o.seconds && engine::Time::GameTime() + 1e-9 >= *o.seconds)
        return "after " + engine::NumberText(*o.seconds) + " s of game time";
    return "when the game quit";
}

// The bot a run asks for: one room with --room, else the whole game from the intro.
class Bots {
public:
    explicit Bots(const Options& o) {
        if (!o.autoplay) return;
        if (o.room || o.scene == "Room")
            room_.emplace(RoomScene::selectedRoom);
        else
            game_.emplace();
    }
    void BeforeFrame() {
        if (room_) room_->BeforeFrame();
        if (game_) game_->BeforeFrame();
    }
    bool Finished() const { return (room_ && room_->Finished()) || (game_ && game_->Finished()); }
    // Prints the result and gives the exit code; without a bot, success. A bot the run ended first
    // (stopped says why) has neither won nor lost: its line says where it was stopped.
    int Report(const std::string& stopped) const {
        if (!Finished() && (room_ || game_)) {
            std::cout << (room_ ? room_->StoppedLine(stopped) : game_->StoppedLine(stopped)) << std::endl;
            return 1;
        }
        if (room_) std::cout << room_->ResultLine() << std::endl;
        if (game_) std::cout << game_->ResultLine() << std::endl;
        if (room_) return room_->Won() ? 0 : 1;
        if (game_) return game_->Won() ? 0 : 1;
        return 0;
    }

private:
    std::optional<AutoplayBot> room_;
    std::optional<GameBot> game_;
};

// The processor time this thread has used. A frame's game logic is judged by it, not by the wall
// clock: a test machine shared with other builds may leave the run waiting for a core for longer
// than any frame of the game's own work.
double ThreadSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// Whether room can be entered, with the reason on stderr when not; entering it stands for choosing it
// on the map, where only unlocked rooms can be chosen, so the run has it open, and winning it opens
// the next one as it would for the player.
bool EnterRoom(int room) {
    if (!ItemsData::HasContent(room)) {
        std::cerr << "tidyrooms: room " << room << " has no content yet\n";
        return false;
    }
    if (!ItemsData::Playable(room)) return false;  // its faults and the refusal are on the terminal
    RoomScene::selectedRoom = room;
    if (GameData::LastLevel < room) GameData::LastLevel = room;
    return true;
}

// --tour: each screen held for kFramesEach frames, then the next one loaded as a player's choice
// would load it; done once the last one has had its frames.
class Tour {
public:
    static constexpr long kFramesEach = 60;

    explicit Tour(const std::vector<TourStep>& steps) : steps_(steps) {}
    void BeforeFrame() {
        if (steps_.empty() || ++frame_ < kFramesEach || next_ >= steps_.size()) return;
        const TourStep& step = steps_[next_++];
        frame_ = 0;
        if (step.room && !EnterRoom(*step.room)) return;
        engine::SceneManager::LoadScene(step.scene);
    }
    // The first step is the start scene; the loads wait for the end of their frame.
    bool Finished() const { return !steps_.empty() && next_ >= steps_.size() && frame_ > kFramesEach; }

private:
    std::vector<TourStep> steps_;
    size_t next_ = 1;
    long frame_ = 0;
};

// What a run writes of its last frame when asked: a screenshot, the draw list; false on a failure.
bool WriteLastFrame(const Options& o, engine::RenderSystem& renderer) {
    if (!o.screenshotPath.empty() && !renderer.SaveScreenshot(o.screenshotPath)) return false;
    return o.drawListPath.empty() || renderer.SaveDrawList(o.drawListPath);
}

int RunMonkey(const Options& o, engine::World& world, std::uint64_t seed) {
    Monkey monkey(*o.monkey, seed);
    long frame = 0;
    while (!monkey.Finished() && !Finished(o, frame) && !StopRequested(world)) {
        monkey.BeforeFrame(world);
        const double start = ThreadSeconds();
        world.Step(o.fixedDt);
        monkey.AfterFrame(world, ThreadSeconds() - start);
        ++frame;
    }
    std::cout << monkey.ScreensLine() << "\n" << monkey.ResultLine() << std::endl;
    return monkey.Failed() ? 1 : 0;
}

int RunHeadless(const Options& o, engine::World& world, engine::RenderSystem& renderer) {
    Bots bots(o);
    Tour tour(o.tour);
    RunStats stats;
    long frame = 0;
    while (!Finished(o, frame) && !StopRequested(world) && !bots.Finished() && !tour.Finished()) {
        bots.BeforeFrame();
        tour.BeforeFrame();
        const std::uint64_t start = SDL_GetPerformanceCounter();
        world.Step(o.fixedDt);
        if (o.frameStats) stats.Frame(SecondsSince(start), renderer, false);
        ++frame;
    }
    if (!o.screenshotPath.empty() || !o.drawListPath.empty()) {
        renderer.DrawFrame();
        if (o.frameStats) {
            stats.draw.Add(renderer.LastDrawSeconds());
            stats.present.Add(renderer.LastPresentSeconds());
        }
        if (!WriteLastFrame(o, renderer)) return 1;
    }
    if (o.frameStats) stats.Print(renderer);
    return bots.Report(StopReason(o, frame));
}

int RunWindowed(const Options& o, engine::World& world, engine::Window& window, engine::RenderSystem& renderer,
                bool vsync) {
    window.SetKeyCallback([&window](int scancode) {
        if (scancode == SDL_SCANCODE_F11) window.ToggleFullscreen();
    });
    window.SetPauseCallback([](bool paused) {
        engine::Mixer::SetPaused(paused);
        // A phone may end a game in the background without a word: what was written is made durable now.
        if (paused) engine::PreferenceStore::Current().Flush();
    });
    Bots bots(o);
    Tour tour(o.tour);
    RunStats stats;
    const WakeWindowOnStop wakeOnStop;
    WindowedLoop loop(world, window, renderer, {o.uncapped, o.redrawEveryFrame, vsync});
    // A bot, a tour or a count of frames acts on every frame from outside the world: frames keep
    // coming for them. A run of some game seconds wakes to end on time.
    const bool everyFrame = o.autoplay || !o.tour.empty() || o.frames.has_value();
    const auto secondsToEnd = [&]() -> std::optional<double> {
        if (!o.seconds || engine::Time::TimeScale() <= 0 || world.AppPaused()) return std::nullopt;
        return (*o.seconds - engine::Time::GameTime()) / engine::Time::TimeScale();
    };
    const auto done = [&] {
        return StopRequested(world) || Finished(o, loop.Frames()) || bots.Finished() || tour.Finished();
    };
    // One frame a step. On the desktop the step then waits for the next frame itself (an event, a
    // change that falls due, the display's rate); in a browser the page's animation frames pace it.
    const auto step = [&]() -> int {
        if (done()) return -1;
        loop.StepFrame([&] {
            // Opening the device takes tens of milliseconds: the first frame does not wait for it, and
            // the music, begun silently, goes on on the device.
            if (loop.Frames() == 1) engine::Mixer::Open(false);
            bots.BeforeFrame();
            tour.BeforeFrame();
        });
        if (o.frameStats) stats.Frame(loop.LastStepSeconds(), renderer, loop.LastFrameDrew());
        if (done()) return -1;
#if !defined(__EMSCRIPTEN__)
        loop.WaitForNextFrame(everyFrame, secondsToEnd());
#else
        (void)everyFrame;
        (void)secondsToEnd;
#endif
        return 0;
    };
    return RunFrameLoop(step, [&] {
        if (o.frameStats) stats.Print(renderer, loop.IdleSeconds());
        if (!WriteLastFrame(o, renderer)) return 1;
        return bots.Report(StopReason(o, loop.Frames()));
    });
}

}  // namespace

int RunApp(const Options& o) {
    if (!o.error.empty()) {
        std::cerr << "tidyrooms: " << o.error << "\n";
        return 2;
    }
    if (o.help) {
        std::cout << Options::HelpText();
        return 0;
    }
    if (o.version) {
        std::cout << "tidyrooms " << VersionText() << "\n";
        return 0;
    }
    engine::Log::SetVerbose(o.verbose);
    if (!o.logPath.empty()) {
        if (!engine::Log::SetFile(o.logPath)) {
            std::cerr << "tidyrooms: the log cannot be written to " << o.logPath << "\n";
            return 2;
        }
    } else if (!o.headless && !o.printPrefs && !o.checkAssets && !o.checkLayout) {
        OpenWindowedRunLog();
    }
    if (o.now) engine::Clock::RunFrom(*o.now);
    if (o.printPrefs) return PrintPrefs(o);  // the store alone: no asset is read
    if (std::string problem = AssetsProblem(o); !problem.empty()) {
        std::cerr << "tidyrooms: " << problem << "\n";
        return o.assetsDir.empty() ? 1 : 2;
    }
    CatchStopSignals();
    engine::Resources::SetRoot(o.assetsDir.empty() ? DefaultAssetsDir() : fs::path(o.assetsDir));
    if (o.checkAssets) return CheckAssets();
    if (o.checkLayout) {
        engine::Log::SetQuiet(!o.verbose);
        return RunLayoutCheck(o.assetsDir.empty() ? DefaultAssetsDir() : fs::path(o.assetsDir));
    }

    OpenStore(o);
    BootGame();
    ChooseAdNetwork(o.ads, o.headless);
    if (o.relax) PlayMode::Override(PlayChoice::Relaxed, true);
    if (o.reducedMotion) PlayMode::Override(PlayChoice::ReducedMotion, true);
    // The session seeds the gameplay stream as it starts its scene.
    const std::uint64_t seed = ChooseSeed(o);
    engine::Log::Line("seed " + std::to_string(seed));

    // A bare run starts where a player does; the intro makes the run's persistent objects itself.
    const std::string scene = o.scene.empty() ? "Intro" : o.scene;
    if (scene == "Room" && !EnterRoom(o.room.value_or(1))) return 1;

    // The window comes first so its renderer outlives everything drawn through it.
    std::unique_ptr<engine::Window> window;
    std::unique_ptr<engine::RenderTarget> target;
    if (o.headless) {
        const auto [w, h] = o.size.value_or(std::make_pair(1920, 1080));
        target = engine::RenderTarget::CreateHeadless(w, h);
        engine::SetUrlOpener([](std::string_view url) {
            engine::Log::Line("open " + std::string(url));
            return true;
        });
    } else {
        window = std::make_unique<engine::Window>();
        const auto [w, h] = o.size.value_or(std::make_pair(1280, 720));
        if (!window->Open("Tidy Rooms", w, h)) {
            std::cerr << "tidyrooms: " << window->Failure() << " (a window needs a display; --headless runs without)\n";
            return 1;
        }
        target = engine::RenderTarget::CreateForWindow(window->Handle(), !o.uncapped);
        if (target) window->UseRenderer(target->Renderer());
    }
    if (!target) {
        std::cerr << "tidyrooms: no renderer could be created\n";
        return 1;
    }
    if (o.headless) engine::Mixer::Open(true);

    int result = 0;
    {
        GameSession session(target.get(), !o.headless);
        engine::World& world = session.World();
        engine::RenderSystem& renderer = session.Renderer();
        if (!session.Start(scene, seed, o.fps)) {
            std::cerr << "tidyrooms: scene '" << scene << "' cannot be loaded\n";
            result = 1;
        } else {
            result = o.headless && o.monkey ? RunMonkey(o, world, seed)
                     : o.headless           ? RunHeadless(o, world, renderer)
                                            : RunWindowed(o, world, *window, renderer, target->PresentsWithVsync());
        }
        world.Quit();
    }
    engine::PreferenceStore::Current().Flush();
    engine::Mixer::Close();
    // Progress that will not be there next time is a failure of the run, however well it played.
    if (const std::string lost = engine::PreferenceStore::Current().LostWrites(); !lost.empty()) {
        std::cerr << "tidyrooms: this run's progress may not have been saved to " << lost << "\n";
        if (result == 0) result = 1;
    }
    // So is a debug log that stopped (its warning was said when it did).
    if (!engine::Log::FileFailure().empty() && result == 0) result = 1;
    // A run cut short by a signal did not do what it was asked to, nor one that met a room it could not play.
    return stopSignal != 0 || ItemsData::AnyRefused() ? 1 : result;
}
