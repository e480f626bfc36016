#include "game/room/TutorialLines.h"

#include "engine/core/Strings.h"
#include "game/state/Rooms.h"

// Each room's tap and drag, as its map's markers F2Start, F3Start and F3End set them up, are the
// string tables' "tutorial.roomN.tap" and "tutorial.roomN.drag"; a room outside the eight has none of
// its own and gets the general lines.
std::string TutorialLines::Of(int room, TutorialStep step) {
    const bool known = IsRoomNumber(room);
    const std::string own = "tutorial.room" + std::to_string(room);
    switch (step) {
        case TutorialStep::Clean:
            return engine::Tr("tutorial.clean");
        case TutorialStep::Tap:
            return engine::Tr(known ? own + ".tap" : "tutorial.tapItem");
        case TutorialStep::Drag:
            return engine::Tr(known ? own + ".drag" : "tutorial.dragItem");
        case TutorialStep::Hint:
            return engine::Tr("tutorial.hint");
    }
    return "";
}
