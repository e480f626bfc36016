#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "app/HeadlessGame.h"
#include "app/bots/GameBot.h"
#include "engine/core/Input.h"
#include "engine/core/Time.h"
#include "engine/scene/SceneManager.h"
#include "tests/support/BuiltAssets.h"

namespace {

// The promise a window sleeps on: when the world says nothing changes before some time, nothing
// seen changes until then. The whole game's bot plays from the intro through the loading screen,
// the title, the map and into the first room (its tutorial, then its tasks), every frame stepped
// and its picture compared with the last one shown, as a window's renderer does; the frames a
// sleeping window would not have run (after an undrawn frame with nothing due) must show nothing new.
TEST(StillScreenTest, NothingSeenChangesWhileTheWorldSaysNothingIsDue) {
    HeadlessGame game(BuiltAssetsDir(), 192, 108);
    game.Renderer().SetDrawEveryFrame(true);
    ASSERT_TRUE(game.Start("Intro", 3));
    GameBot bot;
    constexpr double kNever = std::numeric_limits<double>::infinity();
    double stillUntil = -1;  // the real time before which the last promise holds
    int sleptFrames = 0;
    std::string screens;
    for (int frame = 0; frame < 60 * 40 && !bot.Finished(); ++frame) {
        bot.BeforeFrame();
        const bool input = engine::Input::HasPending();
        const std::uint64_t drawn = game.Renderer().FramesDrawn();
        game.Frames(1);
        const std::string& scene = engine::SceneManager::ActiveSceneName();
        if (screens.find(scene) == std::string::npos) screens += scene + " ";
        const bool promised = engine::Time::RealTime() + engine::kTimeEpsilon < stillUntil;
        if (input) {
            stillUntil = -1;
        } else if (promised) {
            ++sleptFrames;
            ASSERT_EQ(game.Renderer().FramesDrawn(), drawn)
                << "frame " << frame << " on " << scene << " showed a change " << stillUntil - engine::Time::RealTime()
                << " s before the world said anything was due";
            continue;
        }
        // As the window's loop does: a drawn frame is followed by the next at the display's rate,
        // so what comes to rest settles before the loop sleeps.
        const bool drewNow = game.Renderer().FramesDrawn() != drawn;
        const engine::NextChange next = game.World().NextChangeDue();
        if (!drewNow && !next.nextFrame) stillUntil = engine::Time::RealTime() + next.seconds.value_or(kNever);
    }
    EXPECT_EQ(screens, "Intro Splash Home Map Room ");
    // The promise was put to the test on a good share of the frames.
    EXPECT_GT(sleptFrames, 60 * 5) << "frames a window would have slept through";
}

}  // namespace
