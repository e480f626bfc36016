/*
 * Checks how the seconds left on the clock turn into one, two or three stars, and how the two
 * thresholds for that are read from a map's properties. The maps are built in memory with nothing
 * but the properties under test. RoomMap::Parse must accept them, so that a fault can only come
 * from RoomStars::Of, which reports it through its string argument.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "game/content/RoomMap.h"
#include "game/content/RoomStars.h"

namespace {

using nlohmann::json;

// A map holding only the properties given, as Tiled writes them.
std::optional<RoomMap> MapWith(json properties) {
    // The anchors and markers layers are empty but have to be there, because a map without them is
    // refused before its properties are of any use.
    const json map = {
        {"type", "map"},
        {"width", 1920},
        {"height", 1080},
        {"tilewidth", 1},
        {"tileheight", 1},
        {"properties", std::move(properties)},
        {"layers", json::array({{{"type", "objectgroup"}, {"name", "anchors"}, {"objects", json::array()}},
                                {{"type", "objectgroup"}, {"name", "markers"}, {"objects", json::array()}}})}};
    std::string fault;
    return RoomMap::Parse(map, "rooms/Room9.tmj", fault);
}

// Braces evaluate from left to right, so is_number() still sees the value before it is moved into
// the last entry.
json Property(const std::string& name, json value) {
    return {{"name", name}, {"type", value.is_number() ? "int" : "string"}, {"value", std::move(value)}};
}

// A threshold counts as reached when it is met exactly: 120 seconds earn three stars and 119 two,
// 50 earn two and 49 one. A room finished with no time left still earns one.
TEST(RoomStarsTest, TheTimeLeftEarnsOneTwoOrThreeStarsAtTheThresholds) {
    const StarThresholds thresholds{120, 50};
    struct Case {
        int secondsLeft;
        int stars;
    };
    for (const Case c : {Case{285, 3}, Case{120, 3}, Case{119, 2}, Case{50, 2}, Case{49, 1}, Case{0, 1}}) {
        EXPECT_EQ(RoomStars::Earned(thresholds, c.secondsLeft), c.stars) << c.secondsLeft << " s left";
    }
}

TEST(RoomStarsTest, ReadsTheThresholdsFromTheMapsProperties) {
    const std::optional<RoomMap> map =
        MapWith(json::array({Property(RoomStars::kThreeProperty, 110), Property(RoomStars::kTwoProperty, 45)}));
    ASSERT_TRUE(map);
    std::string fault;
    const std::optional<StarThresholds> read = RoomStars::Of(*map, "rooms/Room9.tmj", fault);
    ASSERT_TRUE(read) << fault;
    EXPECT_EQ(read->three, 110);
    EXPECT_EQ(read->two, 45);
}

// Text, a negative number and a missing property are each refused under the property's own name.
// The last case has two readable numbers in the wrong order: 60 seconds for two stars can't lie
// above 40 for three.
TEST(RoomStarsTest, AMissingOrBrokenThresholdIsOneLineNamingTheProperty) {
    struct Case {
        json properties;
        const char* fault;
    };
    const Case cases[] = {
        {json::array({Property(RoomStars::kTwoProperty, 45)}),
         "rooms/Room9.tmj: property 'threeStarsSecondsLeft': missing"},
        {json::array({Property(RoomStars::kThreeProperty, 110), Property(RoomStars::kTwoProperty, "soon")}),
         "rooms/Room9.tmj: property 'twoStarsSecondsLeft': 'soon' is not a whole number of seconds"},
        {json::array({Property(RoomStars::kThreeProperty, -5), Property(RoomStars::kTwoProperty, 0)}),
         "rooms/Room9.tmj: property 'threeStarsSecondsLeft': '-5' is not a whole number of seconds"},
        {json::array({Property(RoomStars::kThreeProperty, 40), Property(RoomStars::kTwoProperty, 60)}),
         "rooms/Room9.tmj: property 'twoStarsSecondsLeft': 60 is above 'threeStarsSecondsLeft' (40)"},
    };
    for (const Case& c : cases) {
        const std::optional<RoomMap> map = MapWith(c.properties);
        ASSERT_TRUE(map);
        std::string fault;
        EXPECT_FALSE(RoomStars::Of(*map, "rooms/Room9.tmj", fault));
        EXPECT_EQ(fault, c.fault);
    }
}

}  // namespace
