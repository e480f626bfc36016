#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "app/LayoutCheck.h"

// The rooms' part of the layout check: every mess of every room can be seen when the level starts,
// wherever the room set-up draws it, at every shape a phone or a tablet has. For each room, each item
// on each of its start anchors, and each two items on any start anchors the table lets them share
// the room with, a finding is one line:
//   - an item under the heads-up display (timer, task counter, buttons) or the tool bar;
//   - an item cut by the screen's edge;
//   - an item hidden behind the ones drawn over it (all of them at once, each on its worst spot);
//   - an item that reads as thrown away, as decoration or as already tidied: lying on the trash,
//     on a piece of the map's decor (a mirror), or, a thing to put away, on the place where
//     another item ends (the tidy look of that item there).
// The tutorial's line of each step is judged too: on the screen, off the heads-up display, one line.
// Shares are of the item's visible pixels (its pictures' alpha), not of its box, so a thin
// diagonal thing does not hide what lies beside it.
class MessCheck {
public:
    // 4:3, 16:9 and the widest phone: the room art is fitted between them.
    static const std::vector<LayoutCheck::Shape>& Shapes();

    // An item may touch the HUD or the edge with a fringe of its outline; past these shares it lies
    // under it or is cut.
    static constexpr float kUnderHudShare = 0.05f;
    // Any of it past the edge is cut: the room leaves room for the whole of every mess.
    static constexpr float kCutShare = 0.0f;
    // Pixels, not boxes: a third of an item's own pixels hidden is a third gone, where a third of
    // its box may be empty corners.
    static constexpr float kHiddenShare = 0.3f;
    // On the trash or on an end place: this share of the item over it.
    static constexpr float kWrongPlaceShare = 0.2f;
    // The trash counts this many design pixels larger on every side.
    static constexpr float kTrashMargin = 40;

    explicit MessCheck(std::filesystem::path assets) : assets_(std::move(assets)) {}

    // Every room with content at every shape.
    std::vector<std::string> Run();
    // One room at one shape; what lies on what is judged only when onEachOther is set, since the
    // room's container scales as one and that is the same at every shape.
    std::vector<std::string> CheckRoom(int room, LayoutCheck::Shape shape, bool onEachOther);

    // The room's tutorial at one shape in every language, each step shown in turn: its line stays on
    // the screen, off the heads-up display, and on one line of its plate. The room is built once: a
    // step's line is looked up in the language shown when the step shows.
    std::vector<std::string> CheckTutorial(int room, LayoutCheck::Shape shape);

private:
    std::filesystem::path assets_;
};
