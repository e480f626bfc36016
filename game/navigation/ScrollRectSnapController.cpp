#include "game/navigation/ScrollRectSnapController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/ClassRegistry.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/Input.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"

using namespace engine;

namespace {
constexpr float kSnapSpeed = 100.0f;  // units per second below which the content may snap
}

RectTransform* ScrollRectSnapController::Rect() const { return object().Get<RectTransform>(); }

ScrollView* ScrollRectSnapController::View() const {
    Object* parent = object().Parent();
    return parent ? parent->Get<ScrollView>() : nullptr;
}

float ScrollRectSnapController::Axis() const {
    const RectTransform* rect = Rect();
    if (!rect) return 0;
    return horizontalList ? rect->AnchoredPosition().x : rect->AnchoredPosition().y;
}

float ScrollRectSnapController::CentreOf(int k) const {
    const int i = ElementOfSnap(k);
    if (i < 0 || i >= static_cast<int>(snapPositions.size())) return 0;
    return snapPositions[static_cast<size_t>(i)];
}

void ScrollRectSnapController::OnCreate() {
    buttonPressed = false;
    currentCharacter = 0;
    lerping = false;
    GridLayout* grid = object().Get<GridLayout>();
    RectTransform* rect = Rect();
    if (!grid || !rect) return;
    if (grid->CellSize() == Vec2{0, 0})
        grid->SetCellSize({cellSizeX, cellSizeY});
    else {
        cellSizeX = grid->CellSize().x;
        cellSizeY = grid->CellSize().y;
    }
    if (Object* viewport = object().Parent()) {
        if (RectTransform* view = viewport->Get<RectTransform>()) view->SetSize({cellSizeX, cellSizeY});
    }
    ScrollView* scroll = View();
    if (horizontalList) {
        if (scroll) {
            scroll->SetHorizontal(true);
            scroll->SetVertical(false);
        }
        if (grid->Spacing() == Vec2{0, 0})
            grid->SetSpacing({spacing, 0});
        else if (grid->Spacing().x != 0)
            spacing = grid->Spacing().x;
        grid->SetStartAxis(GridAxis::Vertical);
        grid->SetConstraint(GridConstraint::FixedRowCount);
    } else {
        if (scroll) {
            scroll->SetHorizontal(false);
            scroll->SetVertical(true);
        }
        if (grid->Spacing() == Vec2{0, 0})
            grid->SetSpacing({0, spacing});
        else if (grid->Spacing().y != 0)
            spacing = grid->Spacing().y;
        grid->SetStartAxis(GridAxis::Horizontal);
        grid->SetConstraint(GridConstraint::FixedColumnCount);
    }
    grid->SetConstraintCount(1);
    currentCharCheckTemp = Step() / 2;

    snapPositions.clear();
    for (const auto& child : object().Children()) listOfCharacters.push_back(child->GetRef());
    const int n = Count();
    if (n == 0) return;
    const float length = static_cast<float>(n) * Cell() + static_cast<float>(n - 1) * spacing;
    const Vec2 at = rect->AnchoredPosition();
    if (horizontalList) {
        rect->SetSize({length, cellSizeY});
        rect->SetAnchoredPosition({length - 2 * spacing, at.y});
    } else {
        rect->SetSize({cellSizeX, length});
        rect->SetAnchoredPosition({at.x, -(length - 2 * spacing)});
    }
    float p = length / 2 - Cell() / 2;
    for (int i = 0; i < n; ++i, p -= Step()) snapPositions.push_back(p);
    for (int k = 0; k < n; ++k) SetElementScale(k, k == 0 ? focusedElementScale : unfocusedElementsScale);
}

std::optional<int> ScrollRectSnapController::SnapIndexAt(const std::vector<float>& snaps, float t, float a) {
    for (size_t i = 0; i < snaps.size(); ++i) {
        if (snaps[i] - t - 1 < a && a <= snaps[i] + t) return static_cast<int>(i);
    }
    return std::nullopt;
}

float ScrollRectSnapController::ElementScale(float d, float step, float f, float u) {
    if (step <= 0) return f;
    return std::max(u, std::fabs(d * (f - u) / step - f));
}

void ScrollRectSnapController::SetCurrentCharacter() {
    if (std::optional<int> i = SnapIndexAt(snapPositions, currentCharCheckTemp, Axis()))
        currentCharacter = ElementOfSnap(*i);
}

void ScrollRectSnapController::SetLerpPositionToClosestSnapPoint() {
    const std::optional<int> i = SnapIndexAt(snapPositions, currentCharCheckTemp, Axis());
    if (!i) return;
    currentCharacter = ElementOfSnap(*i);
    const float p = snapPositions[static_cast<size_t>(*i)];
    newLerpPosition = horizontalList ? Vec3{p, 0, 0} : Vec3{0, p, 0};
    lerping = true;
}

void ScrollRectSnapController::OnUpdate() {
    RectTransform* rect = Rect();
    if (!rect || listOfCharacters.empty()) return;
    if ((Input::PointerWentDown() || Input::PointerHeld()) && !buttonPressed) {
        holdingRect = true;
        SetCurrentCharacter();
        const Vec2 at = rect->AnchoredPosition();
        newLerpPosition = {at.x, at.y, 0};
    }
    if (Input::PointerWentUp()) holdingRect = false;

    const ScrollView* scroll = View();
    const Vec2 velocity = scroll ? scroll->Velocity() : Vec2{};
    const float speed = std::fabs(horizontalList ? velocity.x : velocity.y);
    if (!lerping && !holdingRect && speed < kSnapSpeed)
        SetLerpPositionToClosestSnapPoint();
    else
        SetCurrentCharacter();

    ScaleAround(currentCharacter);
    Glide();
    ShowArrows();
    if (lerping) RequestNextFrame();
}

void ScrollRectSnapController::ScaleAround(int c) {
    const float a = Axis();
    for (int k = c - 1; k <= c + 1; ++k) {
        if (k < 0 || k >= Count()) continue;
        SetElementScale(k,
                        ElementScale(std::fabs(a - CentreOf(k)), Step(), focusedElementScale, unfocusedElementsScale));
    }
}

void ScrollRectSnapController::Glide() {
    if (!lerping) return;
    RectTransform* rect = Rect();
    const Vec2 at = rect->AnchoredPosition();
    const float k = Clamp01(lerpingSpeed);
    const Vec2 target{newLerpPosition.x, newLerpPosition.y};
    const Vec2 next = at + (target - at) * k;
    rect->SetAnchoredPosition(next);
    if (Vec2::Distance(next, target) >= 1.0f) return;
    rect->SetAnchoredPosition(target);
    if (ScrollView* scroll = View()) scroll->StopMovement();
    lerping = false;
    for (int e = 0; e < Count(); ++e) {
        if (e != currentCharacter) SetElementScale(e, unfocusedElementsScale);
    }
}

void ScrollRectSnapController::ShowArrows() {
    if (snapPositions.empty()) return;
    const float a = Axis();
    const float last = snapPositions.back(), first = snapPositions.front();
    // Towards the end of the list lies the lower snap position on a horizontal list, the higher on a vertical one.
    Object* towardsEnd = horizontalList ? forwardButton.Get() : backwardButton.Get();
    Object* towardsStart = horizontalList ? backwardButton.Get() : forwardButton.Get();
    if (a > last + spacing / 2)
        SetButtonActive(towardsEnd);
    else
        SetButtonInactive(towardsEnd);
    if (a < first - spacing / 2)
        SetButtonActive(towardsStart);
    else
        SetButtonInactive(towardsStart);
}

void ScrollRectSnapController::SetButtonActive(Object* button) {
    if (!button) return;
    if (Image* image = button->Get<Image>()) image->SetColor({1, 1, 1, 1});
    if (Button* b = button->Get<Button>()) b->SetInteractable(true);
}

void ScrollRectSnapController::SetButtonInactive(Object* button) {
    if (!button) return;
    if (Image* image = button->Get<Image>()) image->SetColor({1, 1, 1, 0.3f});
    if (Button* b = button->Get<Button>()) b->SetInteractable(false);
}

void ScrollRectSnapController::SetElementScale(int k, float s) {
    if (k < 0 || k >= Count()) return;
    if (Object* element = listOfCharacters[static_cast<size_t>(k)].Get()) element->SetLocalScale({s, s, 1});
}

void ScrollRectSnapController::StepTo(int k) {
    buttonPressed = true;
    currentCharacter = k;
    const Vec2 at = Rect() ? Rect()->AnchoredPosition() : Vec2{};
    newLerpPosition = horizontalList ? Vec3{CentreOf(k), at.y, 0} : Vec3{at.x, CentreOf(k), 0};
    lerping = true;
    StartSequence("ButtonPressed", ButtonPressed());
}

void ScrollRectSnapController::BackwardButtonPressed() {
    if (currentCharacter >= 1 && !buttonPressed) StepTo(currentCharacter - 1);
}

void ScrollRectSnapController::ForwardButtonPressed() {
    if (currentCharacter < Count() - 1 && !buttonPressed) StepTo(currentCharacter + 1);
}

Sequence ScrollRectSnapController::ButtonPressed() {
    co_await WaitSeconds(0.4f);
    buttonPressed = false;
}

void ScrollRectSnapController::Describe(ClassInfo<ScrollRectSnapController>& info) {
    info.Field("cellSizeX", &ScrollRectSnapController::cellSizeX);
    info.Field("cellSizeY", &ScrollRectSnapController::cellSizeY);
    info.Field("spacing", &ScrollRectSnapController::spacing);
    info.Field("lerpingSpeed", &ScrollRectSnapController::lerpingSpeed);
    info.Field("focusedElementScale", &ScrollRectSnapController::focusedElementScale);
    info.Field("unfocusedElementsScale", &ScrollRectSnapController::unfocusedElementsScale);
    info.Field("listOfCharacters", &ScrollRectSnapController::listOfCharacters);
    info.Field("horizontalList", &ScrollRectSnapController::horizontalList);
    info.Field("backwardButton", &ScrollRectSnapController::backwardButton);
    info.Field("forwardButton", &ScrollRectSnapController::forwardButton);
    info.Message("BackwardButtonPressed", &ScrollRectSnapController::BackwardButtonPressed);
    info.Message("ForwardButtonPressed", &ScrollRectSnapController::ForwardButtonPressed);
    info.Sequence("ButtonPressed", &ScrollRectSnapController::ButtonPressed);
}
