#include <gtest/gtest.h>

#include <sstream>
#include <stack>
#include <string>
#include <vector>

#include "engine/core/ClassRegistry.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/render/Camera.h"
#include "game/navigation/EscapeButtonManager.h"
#include "game/navigation/IntroLoading.h"
#include "tests/support/GameFixture.h"

using namespace engine;

namespace {

std::vector<std::string>* received = nullptr;

std::string ArgumentText(const Value& v) {
    if (const std::string* s = std::get_if<std::string>(&v)) return *s;
    return "";
}

// Stands in for a screen controller (on the main camera) and for "Canvas": writes down every
// message the back key sends, as "camera:name(argument)". The map's handler opens its popup, which
// pushes that popup's entry, as the real screen does.
class BackKeyProbe : public Behaviour {
public:
    std::string where;
    void Note(const char* method, const Value& v) {
        if (received) received->push_back(where + ":" + method + "(" + ArgumentText(v) + ")");
    }
    void btnPauseClick(Value v) { Note("btnPauseClick", v); }
    void ExitGame(Value v) { Note("ExitGame", v); }
    void btnCloseMoreAppsClick(Value v) { Note("btnCloseMoreAppsClick", v); }
    void ClosePopUpMenuEsc(Value v) { Note("ClosePopUpMenuEsc", v); }
    void btnBackClick(Value v) {
        Note("btnBackClick", v);
        EscapeButtonManager::AddEscapeButonFunction("ClosePopUpMenuEsc", "PopUpAreYouSure");
    }
    static void Describe(ClassInfo<BackKeyProbe>& info) {
        info.Message("btnPauseClick", &BackKeyProbe::btnPauseClick);
        info.Message("ExitGame", &BackKeyProbe::ExitGame);
        info.Message("btnCloseMoreAppsClick", &BackKeyProbe::btnCloseMoreAppsClick);
        info.Message("ClosePopUpMenuEsc", &BackKeyProbe::ClosePopUpMenuEsc);
        info.Message("btnBackClick", &BackKeyProbe::btnBackClick);
    }
};

std::vector<std::string> Stack() {
    std::stack<std::string> copy = EscapeButtonManager::EscapeButonFunctionStack;
    std::vector<std::string> out;
    for (; !copy.empty(); copy.pop()) out.insert(out.begin(), copy.top());
    return out;
}

TEST(AddEscapeButonFunction, JoinsNameAndParameterWithAStar) {
    GameFixture game;
    EscapeButtonManager::AddEscapeButonFunction("btnBackClick", "");
    EscapeButtonManager::AddEscapeButonFunction("ClosePopUpMenuEsc", "PopUpRate");
    EXPECT_EQ(Stack(), (std::vector<std::string>{"btnBackClick", "ClosePopUpMenuEsc*PopUpRate"}));
}

// A run of back-key presses on a freshly loaded screen. Steps: "press", "wait S" (seconds),
// "push NAME [PARAM]", "load SCENE".
struct PressCase {
    const char* name;
    const char* scene;
    std::vector<std::string> steps;
    std::vector<std::string> messages;
    std::vector<std::string> stackAfter;
};

void PrintTo(const PressCase& c, std::ostream* os) { *os << c.name; }

class BackKey : public ::testing::TestWithParam<PressCase> {
protected:
    GameFixture game;
    std::vector<std::string> messages;

    void SetUp() override {
        received = &messages;
        ClassRegistry::Register<BackKeyProbe>("BackKeyProbe");
        IntroLoading::CreateStartupObjects();
        Object* camera = Object::Create("Main Camera");
        camera->SetTag("MainCamera");
        camera->AddBehaviour<Camera>();
        camera->AddBehaviour<BackKeyProbe>()->where = "camera";
        Object::Create("Canvas")->AddBehaviour<BackKeyProbe>()->where = "canvas";
        game.World().NotifySceneLoaded(GetParam().scene);
        game.Frames(1);
    }
    void TearDown() override { received = nullptr; }

    void Run(const std::string& step) {
        std::istringstream in(step);
        std::string verb, a, b;
        in >> verb >> a >> b;
        if (verb == "press") {
            Input::InjectBack();
            game.Frames(1);
        } else if (verb == "wait") {
            game.Seconds(std::stof(a));
        } else if (verb == "push") {
            EscapeButtonManager::AddEscapeButonFunction(a, b);
        } else if (verb == "load") {
            game.World().NotifySceneLoaded(a);
        } else {
            FAIL() << "unknown step " << step;
        }
    }
};

TEST_P(BackKey, SendsTheTopEntry) {
    for (const std::string& step : GetParam().steps) Run(step);
    EXPECT_EQ(messages, GetParam().messages);
    EXPECT_EQ(Stack(), GetParam().stackAfter);
}

std::vector<std::string> TenPressesApart() {
    std::vector<std::string> steps;
    for (int i = 0; i < 10; ++i) steps.insert(steps.end(), {"press", "wait 2.1"});
    return steps;
}

INSTANTIATE_TEST_SUITE_P(
    Screens, BackKey,
    ::testing::Values(
        PressCase{"RoomKeepsItsSoleBaseEntry",
                  "Room",
                  TenPressesApart(),
                  std::vector<std::string>(10, "camera:btnPauseClick()"),
                  {"btnPauseClick"}},
        PressCase{"RoomUsesUpAPauseEntryOnTopOfTheBase",
                  "Room",
                  {"push btnPauseClick", "press"},
                  {"camera:btnPauseClick()"},
                  {"btnPauseClick"}},
        PressCase{"RoomSendsAndRemovesTheMoreAppsEntry",
                  "Room",
                  {"push btnCloseMoreAppsClick", "press", "wait 2.1", "press"},
                  {"camera:btnCloseMoreAppsClick()", "camera:btnPauseClick()"},
                  {"btnPauseClick"}},
        PressCase{"MapKeepsItsSoleBaseBelowTheAreYouSurePopUp",
                  "Map",
                  {"press", "wait 2.1", "press"},
                  {"camera:btnBackClick()", "canvas:ClosePopUpMenuEsc(PopUpAreYouSure)"},
                  {"btnBackClick", "ClosePopUpMenuEsc*PopUpAreYouSure"}},
        PressCase{"MapUsesUpABackEntryOnTopOfTheBase",
                  "Map",
                  {"push btnBackClick", "press"},
                  {"camera:btnBackClick()"},
                  {"btnBackClick", "ClosePopUpMenuEsc*PopUpAreYouSure"}},
        PressCase{"HomeExitsOnceThenDoesNothing", "Home", {"press", "wait 2.1", "press"}, {"camera:ExitGame()"}, {}},
        PressCase{"SplashHasNoEntries", "Splash", {"press"}, {}, {}},
        PressCase{"AParameterLosesWhatFollowsItsOwnStar",
                  "Home",
                  {"push ClosePopUpMenuEsc PopUpRate*Extra", "press"},
                  {"canvas:ClosePopUpMenuEsc(PopUpRate)"},
                  {"ExitGame", "ClosePopUpMenuEsc*PopUpRate*Extra"}},
        PressCase{"ANamedEntryWithAParameterGoesToTheCameraAndIsUsedUp",
                  "Home",
                  {"push ExitGame later", "press"},
                  {"camera:ExitGame(later)"},
                  {"ExitGame"}},
        PressCase{"ASecondPressWithinTwoSecondsIsDropped",
                  "Room",
                  {"press", "wait 1.9", "press", "wait 0.2", "press"},
                  {"camera:btnPauseClick()", "camera:btnPauseClick()"},
                  {"btnPauseClick"}},
        PressCase{"APressOnAnEmptyStackEndsALaterLockEarly",
                  "Splash",
                  {"press", "wait 1", "push ExitGame", "press", "wait 1.1", "push ExitGame", "press"},
                  {"camera:ExitGame()", "camera:ExitGame()"},
                  {}},
        PressCase{"ASceneLoadEmptiesTheStackAndLiftsTheLock",
                  "Room",
                  {"push btnCloseMoreAppsClick", "press", "load Home", "press"},
                  {"camera:btnCloseMoreAppsClick()", "camera:ExitGame()"},
                  {}}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST(BackKeyLog, NamesTheEntryCountAndTheTopEntry) {
    GameFixture game;
    IntroLoading::CreateStartupObjects();
    game.World().NotifySceneLoaded("Room");
    EscapeButtonManager::AddEscapeButonFunction("ClosePopUpMenuEsc", "PopUpRate");
    game.Frames(1);
    Log::StartCapture();
    Input::InjectBack();
    game.Frames(1);
    const std::vector<std::string> lines = Log::StopCapture();
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[0], "2    ClosePopUpMenuEsc*PopUpRate");
    EXPECT_EQ(lines[1], "ClosePopUpMenuEsc");
}

TEST(BackKeyManager, SurvivesSceneLoads) {
    GameFixture game;
    ASSERT_TRUE(game.Start("Room"));
    game.Frames(1);
    ASSERT_NE(World::Current().FindBehaviour<EscapeButtonManager>(), nullptr);
    EXPECT_TRUE(World::Current().FindBehaviour<EscapeButtonManager>()->object().IsPersistent());
    EXPECT_EQ(Stack(), (std::vector<std::string>{"btnPauseClick"}));
}

}  // namespace
