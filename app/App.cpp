#include "app/App.h"

#include <chrono>
#include <filesystem>
#include <iostream>
#include <memory>

#include "app/Boot.h"
#include "app/GameSession.h"
#include "app/LayoutCheck.h"
#include "app/Version.h"
#include "app/replay/Replay.h"
#include "app/replay/ReplayFiles.h"
#include "app/replay/ReplayPlayer.h"
#include "app/replay/ReplayRecorder.h"
#include "app/replay/RunState.h"
#include "app/run/HeadlessRun.h"
#include "app/run/StopSignal.h"
#include "app/run/WindowedRun.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/platform/Clock.h"
#include "engine/platform/OpenUrl.h"
#include "engine/platform/Window.h"
#include "engine/render/RenderTarget.h"
#include "engine/scene/Resources.h"
#include "engine/sound/Mixer.h"
#include "engine/store/PreferenceStore.h"
#include "game/content/AssetCheck.h"
#include "game/content/ItemsData.h"
#include "game/state/Language.h"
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

// How the started session runs: in its window, or headless.
std::unique_ptr<RunMode> ChooseRun(const Options& o, GameSession& session, engine::Window* window,
                                   const engine::RenderTarget& target, std::uint64_t seed, ReplayPlayer* player) {
    if (window) return std::make_unique<WindowedRun>(o, session, seed, player, *window, target.PresentsWithVsync());
    return std::make_unique<HeadlessRun>(o, session, seed, player);
}

// The window, or the headless screen, and the renderer drawing into it; false (and the line said)
// when there is none.
bool OpenScreen(const Options& o, std::unique_ptr<engine::Window>& window,
                std::unique_ptr<engine::RenderTarget>& target) {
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
            return false;
        }
        target = engine::RenderTarget::CreateForWindow(window->Handle(), !o.uncapped);
        if (target) window->UseRenderer(target->Renderer());
    }
    if (!target) {
        std::cerr << "tidyrooms: no renderer could be created\n";
        return false;
    }
    return true;
}

// What a run starts on that a replay of it must start on too: the store, the clock, and (once the
// screen is open) the options as played.
struct RunStart {
    engine::DateTime clock;
    std::vector<Replay::Stored> store;
};

// Whether the run is recorded: asked for, or a bot's or the monkey's, whose failure is kept to be
// played again. A replay being played is not recorded again.
bool Recorded(const Options& o, const ReplayPlayer* player) {
    return !player && (o.recordPath || o.autoplay || o.monkey);
}

// The header of the replay of a run that starts as o says, on start, with this seed and screen.
Replay ReplayHeader(const Options& o, const RunStart& start, std::uint64_t seed) {
    Options played = o;
    played.seed = seed;
    played.size = std::make_pair(engine::Screen::Width(), engine::Screen::Height());
    played.now = start.clock;
    Replay header;
    header.version = VersionText();
    header.headless = o.headless;
    header.options = played.Replayed();
    header.store = start.store;
    return header;
}

// Writes the replay of a run that ended with result where it belongs: the file --record names, the
// user's data folder for a window's --record without one, or beside the failure of a bot's or the
// monkey's run, so that the fault is one command away (a run stopped before its bot was done found
// none). The exit code after it.
int KeepReplay(const Options& o, const Replay& replay, std::uint64_t seed, int result) {
    const bool failed = result != 0 && replay.stopped.empty() && !StoppedBySignal();
    std::string path;
    if (o.recordPath && !o.recordPath->empty())
        path = *o.recordPath;
    else if (o.recordPath)
        path = UserReplayPath();
    else if (failed)
        path = FaultReplayPath(o, seed);
    else
        return result;
    if (path.empty() || !replay.WriteFile(path)) {
        std::cerr << "tidyrooms: the replay cannot be written to " << path << "\n";
        return o.recordPath ? 1 : result;
    }
    if (failed || (o.recordPath && o.recordPath->empty()))
        std::cerr << "tidyrooms: replay this run with: tidyrooms --replay " << path << "\n";
    return result;
}

// The exit code of a replay that ended with result: a failure when it did not end as recorded.
// One cut short (by --frames, --seconds or a signal) has nothing to compare.
int CheckReplay(const Options& o, const ReplayPlayer& player, const RunMode& run, int result) {
    if (StoppedBySignal() || (!player.Ended(run.Frames()) && (o.frames || o.seconds))) return result;
    const std::string difference = player.Difference(run.Frames(), run.ResultLines(), RunStateLine(run.Frames()));
    if (difference.empty()) {
        engine::Log::Line("replay: the run ended as recorded");
        return result;
    }
    std::cerr << "tidyrooms: the replay did not end as recorded: " << difference << "\n";
    return 1;
}

// Runs the session from scene to its end, recording it or checking the replay it plays.
int PlaySession(const Options& o, GameSession& session, engine::Window* window, const engine::RenderTarget& target,
                const std::string& scene, std::uint64_t seed, const RunStart& start, ReplayPlayer* player) {
    if (!session.Start(scene, seed, o.fps)) {
        std::cerr << "tidyrooms: scene '" << scene << "' cannot be loaded\n";
        return 1;
    }
    std::unique_ptr<RunMode> run = ChooseRun(o, session, window, target, seed, player);
    std::optional<ReplayRecorder> recorder;
    if (Recorded(o, player)) {
        recorder.emplace(ReplayHeader(o, start, seed), o.fixedDt);
        run->Record(*recorder);
    }
    // At the run's end, also where a platform's frame loop ends it (a browser's, which never
    // returns here): its replay kept, or the replay it played checked.
    run->OnFinish([&](int result) {
        if (recorder) {
            const Replay replay =
                recorder->Finish(run->Frames(), run->ResultLines(), run->StoppedBy(), RunStateLine(run->Frames()));
            result = KeepReplay(o, replay, seed, result);
        }
        if (player) result = CheckReplay(o, *player, *run, result);
        return result;
    });
    return run->Run();
}

// The options a run plays by: the command line's, with a replay's own in place of those that shape
// play; nothing (and the line said) when the replay cannot be read.
std::optional<Options> ReadReplay(const Options& given, std::optional<ReplayPlayer>& player) {
    if (given.replayPath.empty()) return given;
    ReplayRead read = Replay::ReadFile(given.replayPath);
    const Options played = read.replay ? given.Replaying(read.replay->options) : given;
    if (!read.replay || !played.error.empty()) {
        std::cerr << "tidyrooms: " << (read.replay ? given.replayPath + ": " + played.error : read.error) << "\n";
        return std::nullopt;
    }
    if (read.replay->version != VersionText())
        engine::Log::Line("replay: recorded by tidyrooms " + read.replay->version + ", played by " + VersionText());
    player.emplace(std::move(*read.replay), played.fixedDt);
    return played;
}

}  // namespace

int RunApp(const Options& given) {
    if (!given.error.empty()) {
        std::cerr << "tidyrooms: " << given.error << "\n";
        return 2;
    }
    if (given.help) {
        std::cout << Options::HelpText();
        return 0;
    }
    if (given.version) {
        std::cout << "tidyrooms " << VersionText() << "\n";
        return 0;
    }
    std::optional<ReplayPlayer> player;
    const std::optional<Options> played = ReadReplay(given, player);
    if (!played) return 2;
    const Options& o = *played;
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

    if (player)
        player->OpenStore();
    else
        OpenStore(o);
    // The store as the run found it, for its replay: read only for a run that is recorded, since
    // reading it all is a query of its own on the way to the first frame.
    const RunStart start{engine::Clock::Now(), Recorded(o, player ? &*player : nullptr)
                                                   ? ReplayRecorder::StoreContents()
                                                   : std::vector<Replay::Stored>{}};
    BootGame();
    // Nobody taps a headless run's ad card closed: a replay's cards end as its recorded run's did.
    ChooseAdNetwork(o.ads, player ? player->RecordedHeadless() : o.headless);
    if (o.relax) PlayMode::Override(PlayChoice::Relaxed, true);
    if (o.preferReducedMotion) PlayMode::SetDefault(PlayChoice::ReducedMotion, true);
    if (o.reducedMotion) PlayMode::Override(PlayChoice::ReducedMotion, true);
    // The motion the rooms will show, as the store, the device's wish and the command line decide it.
    if (PlayMode::On(PlayChoice::ReducedMotion)) engine::Log::Line("reduced motion: on");
    if (!o.locales.empty()) Language::SetSystemLocales(o.locales);
    if (!o.lang.empty()) Language::Override(o.lang);
    Language::Start();
    // The session seeds the gameplay stream as it starts its scene.
    const std::uint64_t seed = ChooseSeed(o);
    engine::Log::Line("seed " + std::to_string(seed));

    // A bare run starts where a player does; the intro makes the run's persistent objects itself.
    const std::string scene = o.scene.empty() ? "Intro" : o.scene;
    if (scene == "Room" && !EnterRoom(o.room.value_or(1))) return 1;

    // The window comes first so its renderer outlives everything drawn through it.
    std::unique_ptr<engine::Window> window;
    std::unique_ptr<engine::RenderTarget> target;
    if (!OpenScreen(o, window, target)) return 1;
    if (o.headless) engine::Mixer::Open(true);
    // A replay's screen is the recorded one, whatever the window measures.
    if (player && o.size) engine::Screen::SetSize(o.size->first, o.size->second);

    int result = 0;
    {
        GameSession session(target.get(), !o.headless);
        result = PlaySession(o, session, window.get(), *target, scene, seed, start, player ? &*player : nullptr);
        session.World().Quit();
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
    return StoppedBySignal() || ItemsData::AnyRefused() ? 1 : result;
}
