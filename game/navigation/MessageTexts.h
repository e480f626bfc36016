#pragma once
#include <string>
#include <vector>

// The messages the game writes into a screen's message popup ("PopUps/PopUpMessage"), kept in one
// place so one review reads them all and the layout check lays each one out at every shape.
struct MessageText {
    std::string title;  // "" shows the popup's header icon in its place, where it has one
    std::string text;
};

namespace MessageTexts {
// A rewarded video that cannot be shown; the title stays empty.
inline constexpr const char* kVideoNotAvailable = "Video not available at the moment";
// The next room has no content yet.
inline constexpr const char* kComingSoonTitle = "Coming soon";
inline constexpr const char* kComingSoon = "The next room is still being set up. Pick another room on the map!";
// Every message above.
std::vector<MessageText> All();
}  // namespace MessageTexts
