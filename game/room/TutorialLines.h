#pragma once
#include <string>

// The four steps of the tutorial, in their order.
enum class TutorialStep { Clean, Tap, Drag, Hint };

// What the tutorial asks of the player at each step, in one place: the line beside the hand. The
// cleaning and the hint step read the same in every room; the tap and the drag name the item the
// room's markers show (the room's map picks it).
class TutorialLines {
public:
    // The line of a step in a room (1 to 8); a room without its own line gets a plain one.
    static std::string Of(int room, TutorialStep step);
};
