#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/ProjectSettings.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Group.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/room/Item.h"
#include "game/room/RoomScene.h"
#include "game/room/Tutorial.h"
#include "game/state/GameData.h"
#include "tests/game/room/RoomTouch.h"
#include "tests/support/GameFixture.h"

using namespace engine;

namespace {

Object* Find(const std::string& path) { return World::Current().Find(path); }

struct RoomOne : ::testing::Test {
    GameFixture game;
    void SetUp() override {
        PreferenceStore::Current().SetInt("TUTORIAL", 1);
        RoomScene::selectedRoom = 1;
        ASSERT_TRUE(game.Start("Room"));
        game.Frames(1);  // the set-up runs before the first frame
    }
    RoomScene& Room() { return *Find("Main Camera")->Get<RoomScene>(); }
};

TEST_F(RoomOne, CountsTasksSetsTheClockHintBadgeAndShift) {
    EXPECT_EQ(GameData::TotalTasks, 24);
    EXPECT_EQ(GameData::CompletedTasks, 0);
    EXPECT_EQ(GameData::TimeLeft, 285);
    EXPECT_EQ(GameData::CurrentLevel, 1);
    EXPECT_EQ(Room().txtAllTasks->GetText(), "24");
    EXPECT_EQ(Room().txtCompletedTasks->GetText(), "0");
    EXPECT_EQ(Room().imgHintsLeft->GetSprite(), Room().hintsLeft[3]);
    EXPECT_EQ(Room().LevelBg->object().Get<RectTransform>()->AnchoredPosition(), (Vec2{0, -50}));
    Object* hintBG = Room().HintBg->object().FindChild("BG");
    EXPECT_EQ(hintBG->Get<RectTransform>()->AnchoredPosition(), (Vec2{0, -50}));
    EXPECT_EQ(hintBG->Get<Image>()->GetSprite(), Room().LevelBg->GetSprite());
    EXPECT_TRUE(hintBG->Get<Image>()->Enabled());
    EXPECT_EQ(RoomScene::ToolActionsLeft, (std::array<int, 3>{2, 2, 2}));
}

TEST_F(RoomOne, PlayStartsTwoSecondsAfterTheLoad) {
    EXPECT_TRUE(RoomScene::bPause);
    game.Frames(118);  // 1.983 s since the load
    EXPECT_TRUE(RoomScene::bPause);
    game.Frames(2);
    EXPECT_FALSE(RoomScene::bPause);
}

TEST_F(RoomOne, KeepsOnlyTheChosenRoomsScenery) {
    game.Frames(1);  // what the set-up destroyed goes at the end of its frame
    Object* imageBG = Find("RoomCanvas/ImageBG");
    ASSERT_NE(imageBG, nullptr);
    std::vector<std::string> names;
    for (const auto& c : imageBG->Children()) names.push_back(c->Name());
    EXPECT_EQ(names, (std::vector<std::string>{"BG", "Room1"}));
    EXPECT_FALSE(Room().HintBg->object().ActiveSelf());  // the hint layer waits hidden
    EXPECT_EQ(Room().HintBg->Alpha(), 0.0f);
}

TEST_F(RoomOne, ItemsAreNamedByKeyAndPlacedOnTheirAnchors) {
    std::vector<std::string> cobwebAnchors;
    World::Current().VisitActive([&](Object& o) {
        if (o.Name() == "Cobweb" && o.Get<Item>() && o.Get<Item>()->Enabled())
            cobwebAnchors.push_back(o.Parent()->Name());
        return true;
    });
    ASSERT_EQ(cobwebAnchors.size(), 2u);
    EXPECT_TRUE(cobwebAnchors[0] == "A1" || cobwebAnchors[0] == "A3") << cobwebAnchors[0];
    EXPECT_EQ(cobwebAnchors[1], "A2");

    Object* drawer = Find("ImageBG/Room1/A11/Drawer");
    ASSERT_NE(drawer, nullptr);
    EXPECT_EQ(drawer->LocalScale(), (Vec3{37, 35, 1}));
    EXPECT_FLOAT_EQ(drawer->LocalRotation(), 90);
    const Item* item = drawer->Get<Item>();
    EXPECT_EQ(item->itemActionType, ItemActionType::eraseSprite);
    EXPECT_EQ(item->DepnedentItemsList, "Benkica;Sweater;Sock2;Sock1;Shorts");
    EXPECT_FLOAT_EQ(item->endRotation, 90);
    EXPECT_EQ(item->StartPosition, drawer->Position());

    const Item* pillow = Find("Pillow_A")->Get<Item>();
    ASSERT_TRUE(pillow->EndPosition);
    EXPECT_EQ(pillow->EndPosition->Name(), "E2");
    EXPECT_FLOAT_EQ(Find("Picture1")->Get<Item>()->endRotation, 0.01f);
    EXPECT_FLOAT_EQ(Find("PalmTree")->Get<Item>()->endRotation, 0);  // -999: keeps its start rotation
}

TEST_F(RoomOne, HintImagesForTheItemsThatShowWhereTheyGo) {
    std::vector<std::string> hints;
    World::Current().VisitAll([&](Object& o) {
        if (o.Name().rfind("HLP_", 0) == 0 && !o.IsDestroyPending()) hints.push_back(o.Name());
        return true;
    });
    std::sort(hints.begin(), hints.end());
    EXPECT_EQ(hints, (std::vector<std::string>{"HLP_BabyMonitor", "HLP_Blanket_B", "HLP_Candle", "HLP_Knob_B",
                                               "HLP_LampShade_B", "HLP_PalmTree", "HLP_Picture1", "HLP_Picture2",
                                               "HLP_Picture3", "HLP_PictureFrame", "HLP_Pillow_B", "HLP_Rocket"}));
    EXPECT_EQ(Room().HintSprites.size(), 12u);
    for (const auto& r : Room().HintSprites) {
        EXPECT_EQ(r->sortingLayerName, "HINT");
        EXPECT_EQ(r->color.a, 0.0f);
        EXPECT_FALSE(r->object().Get<Collider2D>()->Enabled());
        EXPECT_FALSE(r->object().Get<Item>()->Enabled());
    }
    Object* hintLayer = &Room().HintBg->object();
    Object* picture = hintLayer->FindChild("Room1/A15/HLP_Picture1");  // a rotate item: its start anchor
    ASSERT_NE(picture, nullptr);
    EXPECT_FLOAT_EQ(picture->LocalRotation(), 0.01f);
    EXPECT_EQ(picture->LocalScale(), (Vec3{45, 45, 1}));
    Object* pillow = hintLayer->FindChild("Room1/E2/HLP_Pillow_B");  // the "_B" look on its end anchor
    ASSERT_NE(pillow, nullptr);
    EXPECT_EQ(pillow->LocalScale(), (Vec3{35, 35, 1}));
    EXPECT_EQ(hintLayer->FindChild("Room1/E1/HLP_Sweater"), nullptr);  // it vanishes into the drawer
}

TEST_F(RoomOne, DirtLiesOnTheLayerOfTheSlotWhoseToolCleansIt) {
    const std::map<std::string, std::string> expected = {
        {"Cobweb", "Tool1Interact"}, {"Dirt", "Tool2Interact"}, {"Stain", "Tool3Interact"}};
    int seen = 0;
    World::Current().VisitActive([&](Object& o) {
        auto it = expected.find(o.Name());
        if (it != expected.end() && o.Get<Item>() && o.Get<Item>()->Enabled()) {
            EXPECT_EQ(ProjectSettings::LayerToName(o.Layer()), it->second) << o.Name();
            EXPECT_NEAR(o.Parent()->Position().z - o.Parent()->Parent()->Position().z, 0.1f, 1e-4f);
            ++seen;
        }
        return true;
    });
    EXPECT_EQ(seen, 6);
}

TEST_F(RoomOne, ToolsRestInTheirSlots) {
    game.Frames(1);  // tools made by the set-up settle before their own first frame
    for (const char* slot : {"Tool01Mask", "Tool02Mask", "Tool03Mask"}) {
        Object* mask = Find(slot);
        ASSERT_NE(mask, nullptr);
        ASSERT_EQ(mask->ChildCount(), 1u) << slot;
        EXPECT_NEAR(Vec2::Distance(mask->Child(0)->Position().XY(), mask->Position().XY()), 0, 1e-4f);
    }
    EXPECT_EQ(Find("Tool01Mask")->Child(0)->Name(), "Duster");
    EXPECT_EQ(Find("Tool03Mask")->Child(0)->Name(), "Sponge");
}

TEST(RoomStartAnchors, EveryListedAnchorIsDrawnWithEqualChance) {
    std::map<std::string, int> counts;
    const int loads = 90;
    {
        GameFixture game;
        PreferenceStore::Current().SetInt("TUTORIAL", 1);
        RoomScene::selectedRoom = 1;
        for (int i = 0; i < loads; ++i) {
            ASSERT_TRUE(game.Start("Room", 1000 + static_cast<std::uint64_t>(i)));
            game.Frames(1);
            counts[Find("Sock1")->Parent()->Name()] += 1;
        }
    }
    ASSERT_EQ(counts.size(), 3u);
    for (const auto& [anchor, n] : counts) {
        EXPECT_GT(n, loads / 3 / 2) << anchor;  // each near 30; far from never or always
        EXPECT_LT(n, loads / 3 * 2) << anchor;
    }
}

struct FitCase {
    int width, height;
    float scale;
};

class ScreenFit : public ::testing::TestWithParam<FitCase> {};

TEST_P(ScreenFit, TheRoomContainerFollowsTheScreensShape) {
    const FitCase c = GetParam();
    GameFixture game(c.width, c.height);
    PreferenceStore::Current().SetInt("TUTORIAL", 1);
    RoomScene::selectedRoom = 1;
    ASSERT_TRUE(game.Start("Room"));
    EXPECT_NEAR(Find("RoomCanvas/ImageBG")->LocalScale().x, c.scale, 5e-4f);
    EXPECT_NEAR(RoomScene::ScreenFitScale(static_cast<float>(c.width), static_cast<float>(c.height)), c.scale, 5e-4f);
}

INSTANTIATE_TEST_SUITE_P(Shapes, ScreenFit,
                         ::testing::Values(FitCase{1920, 1080, 1.0f}, FitCase{1440, 1080, 0.96889f},
                                           FitCase{2160, 1080, 1.01556f}),
                         [](const ::testing::TestParamInfo<FitCase>& c) {
                             return std::to_string(c.param.width) + "x" + std::to_string(c.param.height);
                         });

}  // namespace

namespace {

TEST(RoomWithABrokenTable, ShowsNoItemsAndStaysPausedWithOneClearError) {
    TableAssets assets("Pillow_A,fly,A18,E2,35,35,0,0.01,1,,,,,,\n");
    GameFixture game(1920, 1080, assets.Root().string());
    PreferenceStore::Current().SetInt("TUTORIAL", 1);
    RoomScene::selectedRoom = 1;
    Log::StartCapture();
    ASSERT_TRUE(game.Start("Room"));
    game.Seconds(3);
    EXPECT_TRUE(Log::Contains("Room1.csv: row 1: field 'ACTION': unknown action 'fly'"));
    Log::StopCapture();
    EXPECT_TRUE(RoomScene::bPause);
    EXPECT_EQ(GameData::TotalTasks, 0);
    EXPECT_EQ(World::Current().Find("Pillow_A"), nullptr);
}

TEST(RoomWithAnItemThatCannotBeBuilt, IsPlayedWithoutItAndSaysWhich) {
    TableAssets assets(
        "Candle,move,A24,E8,35,35,0,0.01,1,,,,,,\n"
        "PalmTree,move,A10,E6,45,45,0,-999,1,,,,,,\n");
    assets.Write("templates/Items/Room1/PalmTree.json", "{ \"name\": ");
    GameFixture game(1920, 1080, assets.Root().string());
    PreferenceStore::Current().SetInt("TUTORIAL", 1);
    RoomScene::selectedRoom = 1;
    Log::StartCapture();
    ASSERT_TRUE(game.Start("Room"));
    game.Seconds(3);
    EXPECT_TRUE(Log::Contains("Room1: item 'PalmTree' cannot be built (no template Items/Room1/PalmTree)"));
    Log::StopCapture();
    EXPECT_EQ(GameData::TotalTasks, 1);
    EXPECT_EQ(Find("Main Camera")->Get<RoomScene>()->txtAllTasks->GetText(), "1");
    EXPECT_FALSE(RoomScene::bPause);
    // The one item left wins the room.
    Find("Main Camera")->SendMessage("TaskCompleted", Vec3{});
    game.Seconds(1.5f);
    EXPECT_TRUE(Find("Canvas")->FindChild("PopUps/PopUpLevelCompleted")->ActiveSelf());
}

}  // namespace

namespace {

struct BrokenContent {
    const char* name;
    const char* file;     // written over the borrowed room 1 (empty: the table rows below only)
    const char* content;  // null: the file is taken away
    const char* rows;
    const char* fault;  // the one line that says why
};

void PrintTo(const BrokenContent& c, std::ostream* os) { *os << c.name; }

class RoomWithBrokenContent : public ::testing::TestWithParam<BrokenContent> {};

// The room loader runs the asset check's rules: a room they reject is refused with its fault lines,
// each once, and shows no items, no count and no tutorial.
TEST_P(RoomWithBrokenContent, IsRefusedWithEachFaultOnce) {
    const BrokenContent c = GetParam();
    TableAssets assets(c.rows);
    if (*c.file && c.content) assets.Write(c.file, c.content);
    if (*c.file && !c.content) assets.Remove(c.file);
    GameFixture game(1920, 1080, assets.Root().string());
    RoomScene::selectedRoom = 1;
    Log::StartCapture();
    ASSERT_TRUE(game.Start("Room"));
    game.Seconds(3);
    const std::vector<std::string> lines = Log::StopCapture();
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [&](const std::string& l) { return l.find(c.fault) != std::string::npos; }),
              1)
        << c.fault;
    EXPECT_TRUE(RoomScene::bPause);
    EXPECT_EQ(GameData::TotalTasks, 0);
    EXPECT_FALSE(Tutorial::bTutorial);
    EXPECT_EQ(World::Current().FindAllWithTag("ANCHOR").size(), 0u);
}

const char* const kGoodRows = "Candle,move,A24,E8,35,35,0,0.01,1,,,,,,\n";

INSTANTIATE_TEST_SUITE_P(
    Faults, RoomWithBrokenContent,
    ::testing::Values(BrokenContent{"EmptyMap", "rooms/Room1.tmj", "", kGoodRows, "rooms/Room1.tmj: not valid JSON"},
                      BrokenContent{"TruncatedMap", "rooms/Room1.tmj", R"({"width": 1920, "height": 1080, "layers": [)",
                                    kGoodRows, "rooms/Room1.tmj: not valid JSON"},
                      BrokenContent{"MapWithoutLayers", "rooms/Room1.tmj",
                                    R"({"width": 1920, "height": 1080, "tilewidth": 1, "tileheight": 1, "layers": []})",
                                    kGoodRows, "field 'layers': no object layer 'anchors'"},
                      BrokenContent{"MissingColumn", "rooms/Room1.csv",
                                    "key,ACTION,START_POS_ANCHORS,END_POS_ANCHOR\nCandle,move,A24,E8\n", "",
                                    "rooms/Room1.csv: row 0: field 'SCALE_X': missing column"},
                      BrokenContent{"ScaleOutOfRange", "", "", "Candle,move,A24,E8,35000,35,0,0.01,1,,,,,,\n",
                                    "field 'SCALE_X': 35000"},
                      BrokenContent{"ListMissesAMember", "", "",
                                    "Drawer,eraseSprite,A11,,37,35,90,90,1,,,,Sweater,,\n"
                                    "Sweater,move,A17,E1,35,35,0,-999,0.6,,Drawer,true,,,\n"
                                    "Shorts,move,A19,E3,35,35,0,-999,0.7,,Drawer,true,,,\n",
                                    "misses 'Shorts'"},
                      // What every room loads: a room without it could not be won.
                      BrokenContent{"NoDuster", "templates/Prefabs/Tools/Duster.json", nullptr, kGoodRows,
                                    "the template 'Prefabs/Tools/Duster' that the game creates does not exist"},
                      BrokenContent{"NoTutorialHand", "templates/Prefabs/Tutorial/TutorialPointer.json", nullptr,
                                    kGoodRows, "the template 'Prefabs/Tutorial/TutorialPointer'"}),
    [](const auto& p) { return std::string(p.param.name); });

}  // namespace
