#pragma once
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/ClassRegistryFwd.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"

class ScrollRectSnapController;

// The dots under the carousel, one child image per element in the carousel's order: the dot of the
// element in the middle shows dotOn, every other one dotOff.
class PageDots : public engine::Behaviour {
public:
    engine::Ref<ScrollRectSnapController> carousel;
    std::shared_ptr<const engine::Sprite> dotOn;
    std::shared_ptr<const engine::Sprite> dotOff;

    // Runs every frame: follows the carousel's element in the middle.
    void OnUpdate() override;

    static void Describe(engine::ClassInfo<PageDots>& info);

private:
    int shown_ = -1;
};
