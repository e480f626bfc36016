#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {
class World;
}

// The layout check: every screen and every popup, laid out at the shapes a phone or a tablet has and
// in every language of the game, judged as a player sees it. A finding is one line: a text that overflows its box or
// leaves one word alone on its last line, a button off the screen or too near the banner, two buttons on top of each
// other, a popup's part outside its panel.
class LayoutCheck {
public:
    struct Shape {
        int width, height;
    };
    // The shapes of the check: 16:9, 4:3, the widest phone (2.2:1) and a small old screen.
    static const std::vector<Shape>& Shapes();

    // A control is never nearer the banner than this, so a tap meant for it cannot reach the ad.
    static constexpr float kBannerGap = 24;

    explicit LayoutCheck(std::filesystem::path assets) : assets_(std::move(assets)) {}

    // Loads each screen at each shape in each language, opens each of its popups in turn, and returns
    // the findings.
    std::vector<std::string> Run();

    // Judges what the world shows now; where names the screen (and popup) in each line. Public for
    // the tests, which judge small fixtures of their own.
    static std::vector<std::string> Judge(engine::World& world, const std::string& where,
                                          const std::string& openPopUp = "");

private:
    void CheckScreen(const std::string& scene, Shape shape, const std::string& language,
                     std::vector<std::string>& findings);
    // Every item a finger must touch in that room, at each of its start spots.
    void CheckRoomItems(int room, Shape shape, std::vector<std::string>& findings);

    std::filesystem::path assets_;
};

// The --check-layout run: prints each finding, then a summary; 0 when every screen passed.
int RunLayoutCheck(const std::filesystem::path& assets);
