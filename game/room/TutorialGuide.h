#pragma once
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/ClassRegistryFwd.h"
#include "engine/core/Math.h"
#include "engine/draw/DrawContext.h"
#include "engine/ui/UiRect.h"

namespace engine {
class Group;
}  // namespace engine

// What the tutorial says and shows around the hand, on the tutorial's container: one short line on
// a plate beside the hand, and a soft dark veil over the room with a clear spot over what the step
// is about. The veil lies above the room and its items and under the heads-up display, the hand
// and an item in hand, so everything the player must touch stays bright. The line keeps to the
// screen and off the heads-up display and the spot.
//
// Its parts are children of its object: "Veil" (a group on a canvas of its own, holding "Spot", one
// picture whose clear middle is a kSpotShare of it across) and "Caption" (a group: the plate,
// holding the text "Line").
class TutorialGuide : public engine::Behaviour {
public:
    // The spot is this much larger than its target on every side, and never smaller than kSpotMin.
    static constexpr float kSpotMargin = 50;
    static constexpr float kSpotMin = 240;
    // The clear middle of the spot's picture, as a share of its side.
    static constexpr float kSpotShare = 1.0f / 24;
    // The line's plate keeps this far from the screen's edges, the hand and what it keeps off.
    static constexpr float kGap = 16;
    // The plate's width bounds, in design pixels: it fits its line between them.
    static constexpr float kPlateNarrowest = 280;
    static constexpr float kPlateWidest = 760;

    // Shows a step: the line beside the hand (where its picture lies in the world) and the spot over
    // target (a box in the world).
    void Show(const std::string& text, const engine::WorldRect& target, const engine::WorldRect& hand);
    // The line and the veil go: the step is done and the room is the player's.
    void Hide();

    // Runs every frame: the veil and the line fade in or out; with reduced motion they switch.
    void OnUpdate() override;

    // The text of the line shown last; "" before the first step.
    std::string Line() const;
    bool Shown() const { return shown_ > 0; }

    // Where a plate of that size goes beside the hand, in the container's space: inside the screen,
    // clear of the hand and of everything to keep off, as near the hand as it can be and level with
    // it rather than above or below; where nothing is clear, where it meets the least. Public for
    // the tests.
    static engine::UiRect PlaceBeside(engine::Vec2 size, const engine::UiRect& screen, const engine::UiRect& hand,
                                      const std::vector<engine::UiRect>& keepOff);

    static void Describe(engine::ClassInfo<TutorialGuide>& info);

private:
    engine::Group* Part(const char* path) const;
    static void FitPlate(engine::Object& plate, const std::string& text);
    void PlaceLine(const engine::WorldRect& hand, const engine::UiRect& spot);

    float shown_ = 0;  // where the fade heads: 1 shown, 0 hidden
};
