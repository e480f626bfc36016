#pragma once
#include <optional>
#include <string>

class RoomMap;

// The seconds left on the countdown at a win that earn its stars, from the room's map.
struct StarThresholds {
    int three = 0;  // at least this many seconds left: three stars
    int two = 0;    // at least this many: two; fewer: one
};

// How a won room is rated: one, two or three stars by the time left, against thresholds each room's
// map keeps beside its other settings (the map properties threeStarsSecondsLeft and
// twoStarsSecondsLeft), so a harder room can ask less of the player.
class RoomStars {
public:
    static constexpr int kMost = 3;
    static constexpr const char* kThreeProperty = "threeStarsSecondsLeft";
    static constexpr const char* kTwoProperty = "twoStarsSecondsLeft";

    // The map's thresholds; none, with one line naming the source and the property, when either is
    // missing, not a whole number, below zero, or the two-star one is above the three-star one.
    static std::optional<StarThresholds> Of(const RoomMap& map, const std::string& source, std::string& fault);
    // Stars for a win with secondsLeft on the clock: never fewer than one, a won room is a won room.
    static int Earned(const StarThresholds& thresholds, int secondsLeft);
};
