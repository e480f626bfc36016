#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/MessCheck.h"
#include "tests/support/BorrowedAssets.h"

namespace {

// Room 1 with its map changed by the test: one anchor moved (Tiled pixels), and decor added.
class MovedAnchor : public BorrowedAssets {
public:
    MovedAnchor(const std::string& anchor, float x, float y, const nlohmann::json& decor = nullptr)
        : BorrowedAssets("mess") {
        LinkAllBut("");
        std::ifstream in(Built() / "rooms" / "Room1.tmj");
        nlohmann::json map = nlohmann::json::parse(in);
        for (auto& layer : map["layers"]) {
            for (auto& o : layer["objects"]) {
                if (layer["name"] == "anchors" && o["name"] == anchor) o["x"] = x, o["y"] = y;
            }
        }
        if (!decor.is_null()) map["layers"].push_back(decor);
        Write("rooms/Room1.tmj", map.dump());
    }
};

std::string Joined(const std::vector<std::string>& lines) {
    std::string all;
    for (const std::string& line : lines) all += line + "\n";
    return all;
}

// A line naming the item and saying what is wrong with it.
bool Has(const std::vector<std::string>& lines, const std::string& item, const std::string& finding = "") {
    return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) {
        return l.find(item) != std::string::npos && l.find(finding) != std::string::npos;
    });
}

// One spot moved where the player cannot see or read it, and the line that says so. The cobweb at
// A2 and the baby monitor at A12 have one start spot each, so the room always puts them there.
TEST(MessCheckTest, FindsASpotThePlayerCannotSeeOrRead) {
    const struct {
        const char* anchor;
        float x, y;
        LayoutCheck::Shape shape;
        const char* item;
        const char* finding;
    } cases[] = {
        {"A2", 300, 960, {1920, 1080}, "Cobweb at A2", "under the tool bar"},
        {"A2", 960, 80, {1920, 1080}, "Cobweb at A2", "under the timer"},
        {"A2", 250, 80, {2376, 1080}, "Cobweb at A2", "under the task counter"},
        {"A2", 1900, 300, {1920, 1080}, "Cobweb at A2", "is cut by the screen's edge"},
        // Inside the 16:9 frame, past the 2.2:1 screen's top.
        {"A2", 1300, 20, {2376, 1080}, "Cobweb at A2", "is cut by the screen's edge"},
        {"A12", 1700, 900, {1920, 1080}, "BabyMonitor at A12", "lies on the trash"},
        // Just over the lid, not on it: still thrown at the bin.
        {"A12", 1700, 770, {1920, 1080}, "BabyMonitor at A12", "lies on the trash"},
        // Where the pillow ends on the bed: it reads as put away already.
        {"A12", 770, 525, {1920, 1080}, "BabyMonitor at A12", "lies on Pillow_A's place E2"},
    };
    for (const auto& c : cases) {
        MovedAnchor assets(c.anchor, c.x, c.y);
        const std::vector<std::string> findings = MessCheck(assets.Root()).CheckRoom(1, c.shape, true);
        EXPECT_TRUE(Has(findings, c.item, c.finding))
            << c.item << " " << c.finding << " at " << c.x << ", " << c.y << "\nfound:\n"
            << Joined(findings);
    }
}

TEST(MessCheckTest, FindsAnItemHiddenBehindOneDrawnOverIt) {
    // Under the sweater's first spot on the floor, which the map draws later.
    MovedAnchor assets("A12", 686, 772);
    const std::vector<std::string> findings = MessCheck(assets.Root()).CheckRoom(1, {1920, 1080}, true);
    EXPECT_TRUE(Has(findings, "BabyMonitor at A12", "hidden behind Sweater at A17")) << Joined(findings);
}

TEST(MessCheckTest, FindsAnItemOnTheMapsDecor) {
    const nlohmann::json decor = {
        {"id", 99},
        {"name", "decor"},
        {"type", "objectgroup"},
        {"objects", {{{"id", 999}, {"name", "Shelf"}, {"x", 150}, {"y", 200}, {"width", 200}, {"height", 120}}}}};
    MovedAnchor assets("A2", 234, 262, decor);
    const std::vector<std::string> findings = MessCheck(assets.Root()).CheckRoom(1, {1920, 1080}, true);
    EXPECT_TRUE(Has(findings, "Cobweb at A2", "lies on the Shelf, where it reads as its decoration"))
        << Joined(findings);
}

// The things lying on each other are judged once, at the first shape, and only when asked.
TEST(MessCheckTest, JudgesWhatLiesOnWhatOnlyWhenAsked) {
    MovedAnchor assets("A12", 1700, 900);
    EXPECT_FALSE(Has(MessCheck(assets.Root()).CheckRoom(1, {1920, 1080}, false), "BabyMonitor", "lies on the trash"));
}

}  // namespace
