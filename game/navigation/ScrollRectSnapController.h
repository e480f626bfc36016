#pragma once
#include <optional>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/ClassRegistryFwd.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"

namespace engine {
class GridLayout;
class RectTransform;
class ScrollView;
}  // namespace engine

// A carousel: on a scroll view's content (with a grid layout), it lays the elements out in one row
// (or column), lets the content come to rest with exactly one element centred in a one-cell
// viewport, draws the centred element larger, and steps with two arrow buttons. Positions are the
// content's anchored position along the axis (`a`); element k is centred at snapPositions[k]
// (horizontal) or snapPositions[n - 1 - k] (vertical).
class ScrollRectSnapController : public engine::Behaviour {
public:
    std::vector<float> snapPositions;
    float cellSizeX = 0;
    float cellSizeY = 0;
    float spacing = 0;
    float currentCharCheckTemp = 0;  // half a step: each snap position's reach
    engine::Vec3 newLerpPosition;
    bool lerping = false;
    float lerpingSpeed = 0.2f;
    bool holdingRect = false;
    float focusedElementScale = 1;
    float unfocusedElementsScale = 0.8f;
    std::vector<engine::Ref<engine::Object>> listOfCharacters;
    bool horizontalList = true;
    engine::Ref<engine::Object> backwardButton;
    engine::Ref<engine::Object> forwardButton;
    bool buttonPressed = false;
    int currentCharacter = 0;

    // Runs when created: lays out the content and computes the snap positions.
    void OnCreate() override;
    // Runs every frame: follows the finger, snaps at rest, scales the neighbours, glides, and
    // shows which arrows can be used.
    void OnUpdate() override;

    void BackwardButtonPressed();
    void ForwardButtonPressed();
    static void SetButtonActive(engine::Object* button);
    static void SetButtonInactive(engine::Object* button);

    // The snap position whose window holds a: p(i) - t - 1 < a <= p(i) + t, the lowest i first;
    // nothing beyond either end.
    static std::optional<int> SnapIndexAt(const std::vector<float>& snaps, float t, float a);
    // The scale of an element d away from its centred position: f when centred, falling linearly
    // to u one step away, u beyond.
    static float ElementScale(float d, float step, float f, float u);

    static void Describe(engine::ClassInfo<ScrollRectSnapController>& info);

private:
    float Axis() const;
    float Cell() const { return horizontalList ? cellSizeX : cellSizeY; }
    float Step() const { return Cell() + spacing; }
    int Count() const { return static_cast<int>(listOfCharacters.size()); }
    // The position that centres element k.
    float CentreOf(int k) const;
    int ElementOfSnap(int i) const { return horizontalList ? i : Count() - 1 - i; }
    void SetCurrentCharacter();
    void SetLerpPositionToClosestSnapPoint();
    void ScaleAround(int c);
    void Glide();
    void ShowArrows();
    void SetElementScale(int k, float s);
    void StepTo(int k);
    engine::RectTransform* Rect() const;
    engine::ScrollView* View() const;
    // Keeps the arrows and touch holds off for 0.4 s after an arrow press.
    engine::Sequence ButtonPressed();
};
