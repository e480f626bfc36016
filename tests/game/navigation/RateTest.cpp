#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/OpenUrl.h"
#include "engine/store/PreferenceStore.h"
#include "engine/ui/Image.h"
#include "game/navigation/Rate.h"
#include "tests/game/navigation/PlayingScreens.h"

using namespace engine;

namespace {

constexpr const char* kStars = "PopUpRate/AnimationHolder/Body/ContentHolder/StarsHolder/";

// The rate prompt as the sixth launch's title screen shows it; opened addresses are recorded.
struct RatePrompt : ::testing::Test {
    PlayingScreens s;
    std::vector<std::string> opened;
    void SetUp() override {
        SetUrlOpener([this](std::string_view url) {
            opened.emplace_back(url);
            return true;
        });
        PreferenceStore::Current().SetInt("appStartedNumber", 6);
        ASSERT_TRUE(s.Start("Home"));
        ASSERT_TRUE(PlayingScreens::IsOpen("PopUpRate"));
        s.SettlePopUp();
    }
    void TearDown() override { SetUrlOpener(nullptr); }
    static std::string Star(int i) { return std::string(kStars) + "StarBG" + std::to_string(i); }
    static int StarsShown() {
        int shown = 0;
        for (int i = 1; i <= 5; ++i) {
            const Object* star = PlayingScreens::Find(Star(i) + "/Star" + std::to_string(i));
            if (star && star->Get<Image>()->Enabled()) ++shown;
        }
        return shown;
    }
};

TEST_F(RatePrompt, ThreeStarsCloseThePromptWithoutTheStore) {
    s.Tap(Star(3));
    EXPECT_EQ(StarsShown(), 3);
    EXPECT_EQ(Rate::alreadyRated, 1);
    EXPECT_EQ(PreferenceStore::Current().GetInt("alreadyRated"), 1);
    s.Seconds(0.4f);
    EXPECT_TRUE(PlayingScreens::IsOpen("PopUpRate"));
    s.Seconds(0.6f);
    EXPECT_FALSE(PlayingScreens::IsOpen("PopUpRate"));
    EXPECT_TRUE(opened.empty());
}

TEST_F(RatePrompt, FiveStarsOpenTheStorePageAtOnce) {
    s.Tap(Star(5));
    EXPECT_EQ(StarsShown(), 5);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], "https://play.google.com/store/apps/details?id=com.tidyrooms.game");
    s.Seconds(1.2f);
    EXPECT_FALSE(PlayingScreens::IsOpen("PopUpRate"));
}

TEST_F(RatePrompt, OnlyTheFirstOfTwoQuickTapsCounts) {
    s.Tap(Star(2));
    s.Tap(Star(5));
    EXPECT_EQ(StarsShown(), 2);
    EXPECT_TRUE(opened.empty());
}

TEST_F(RatePrompt, NoThanksEndsTheAskingForGood) {
    s.Tap("PopUpRate/AnimationHolder/Body/ContentHolder/btnNoThanks");
    EXPECT_EQ(PreferenceStore::Current().GetInt("alreadyRated"), 1);
    s.SettlePopUp();
    EXPECT_FALSE(PlayingScreens::IsOpen("PopUpRate"));
    EXPECT_TRUE(opened.empty());
}

}  // namespace
