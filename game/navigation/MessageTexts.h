#pragma once
#include <string>
#include <vector>

// The messages the game writes into a screen's message popup ("PopUps/PopUpMessage"), kept in one
// place so one review reads them all and the layout check lays each one out at every shape. Each
// is read from the string table in the language of the moment.
struct MessageText {
    std::string title;  // "" shows the popup's header icon in its place, where it has one
    std::string text;
};

namespace MessageTexts {
// A rewarded video that cannot be shown; the title stays empty.
MessageText VideoNotAvailable();
// The next room has no content yet.
MessageText ComingSoon();
// Every message above.
std::vector<MessageText> All();
}  // namespace MessageTexts
