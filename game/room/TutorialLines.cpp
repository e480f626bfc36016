#include "game/room/TutorialLines.h"

#include "game/state/Rooms.h"

namespace {

// Each room's tap and drag, as its map's markers F2Start, F3Start and F3End set them up.
struct RoomLines {
    const char* tap;
    const char* drag;
};
constexpr RoomLines kRooms[kRoomCount] = {
    {"Tap the blanket", "Drag the baby monitor onto the nightstand"},
    {"Tap the washer's door", "Drag the shampoo onto the bath shelf"},
    {"Tap the bread box lid", "Drag the vinegar onto the spice shelf"},
    {"Tap the curtain", "Drag the kitty into its basket"},
    {"Tap the desk lamp", "Drag the box onto the top shelf"},
    {"Tap the toy chest's lid", "Drag the teapot onto the tea table"},
    {"Tap the stool", "Drag the sneakers onto the shoe rack"},
    {"Tap the poster", "Drag the pink candle onto the dressing table"},
};

}  // namespace

std::string TutorialLines::Of(int room, TutorialStep step) {
    const bool known = IsRoomNumber(room);
    switch (step) {
        case TutorialStep::Clean:
            return "Drag the duster onto the cobweb";
        case TutorialStep::Tap:
            return known ? kRooms[room - 1].tap : "Tap the item";
        case TutorialStep::Drag:
            return known ? kRooms[room - 1].drag : "Drag the item to its place";
        case TutorialStep::Hint:
            return "Tap the bulb for a hint";
    }
    return "";
}
