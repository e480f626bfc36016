/*
 * Reads a room's two star thresholds from its map's properties and rates a win by the seconds
 * left.
 */
#include "game/content/RoomStars.h"

#include <charconv>

#include "game/content/RoomMap.h"

namespace {

std::optional<int> WholeSeconds(const RoomMap& map, const char* property, const std::string& source,
                                std::string& fault) {
    const std::string text = map.Property(property);
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    // The number must fill the whole text: "90" passes, while "90.5" stops at the dot and is
    // refused, as is a value too big for int.
    if (text.empty() || error != std::errc() || stop != end || value < 0) {
        fault = source + ": property '" + property +
                "': " + (text.empty() ? std::string("missing") : "'" + text + "' is not a whole number of seconds");
        return std::nullopt;
    }
    return value;
}

}  // namespace

std::optional<StarThresholds> RoomStars::Of(const RoomMap& map, const std::string& source, std::string& fault) {
    const std::optional<int> three = WholeSeconds(map, kThreeProperty, source, fault);
    if (!three) return std::nullopt;
    const std::optional<int> two = WholeSeconds(map, kTwoProperty, source, fault);
    if (!two) return std::nullopt;
    // Equal thresholds pass; Earned then gives three stars or one, never two.
    if (*two > *three) {
        fault = source + ": property '" + kTwoProperty + "': " + std::to_string(*two) + " is above '" + kThreeProperty +
                "' (" + std::to_string(*three) + ")";
        return std::nullopt;
    }
    return StarThresholds{*three, *two};
}

int RoomStars::Earned(const StarThresholds& thresholds, int secondsLeft) {
    // The higher threshold is tested first. With 60 and 30, 60 seconds left earn three stars, 45
    // two and 10 one.
    if (secondsLeft >= thresholds.three) return 3;
    if (secondsLeft >= thresholds.two) return 2;
    return 1;
}
