#include "game/navigation/DynamicContentSize.h"

#include "engine/core/ClassRegistry.h"
#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"

using namespace engine;

void DynamicContentSize::SetSizeAndChildern() { StartSequence("WaitAndDoWork", WaitAndDoWork()); }

Sequence DynamicContentSize::WaitAndDoWork() {
    co_await EndOfFrame();
    RectTransform* rect = object().Get<RectTransform>();
    if (!rect || object().ChildCount() == 0) co_return;
    // Along is the list's axis, across the other one; a horizontal list swaps x and y.
    auto make = [this](float across, float along) { return isVertical ? Vec2{across, along} : Vec2{along, across}; };
    auto alongOf = [this](Vec2 v) { return isVertical ? v.y : v.x; };
    auto acrossOf = [this](Vec2 v) { return isVertical ? v.x : v.y; };
    const float width = acrossOf(rect->Size());
    rect->SetSize(make(width, 1));
    Object* first = object().Child(0);
    first->SetLocalScale({1, 1, 1});
    if (const RectTransform* firstRect = first->Get<RectTransform>()) itemSize = alongOf(firstRect->Size());
    const float k = static_cast<float>(object().ChildCount());
    const float length = (k + 1) * itemSpacing + k * itemSize;
    rect->SetSize(make(width, length));
    float pos = length / 2 - itemSpacing - itemSize / 2;
    for (const auto& child : object().Children()) {
        child->SetLocalScale({1, 1, 1});
        if (RectTransform* childRect = child->Get<RectTransform>()) {
            childRect->SetSize(make(width, itemSize));
            childRect->SetAnchoredPosition(make(0, pos));
        } else {
            const Vec2 at = make(0, pos);
            child->SetLocalPosition({at.x, at.y, 0});
        }
        pos -= itemSpacing + itemSize;
    }
}

void DynamicContentSize::Describe(ClassInfo<DynamicContentSize>& info) {
    info.Field("isVertical", &DynamicContentSize::isVertical);
    info.Field("itemSpacing", &DynamicContentSize::itemSpacing);
    info.Message("SetSizeAndChildern", &DynamicContentSize::SetSizeAndChildern);
    info.Sequence("WaitAndDoWork", &DynamicContentSize::WaitAndDoWork);
}
