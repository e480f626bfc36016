#pragma once
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/ClassRegistryFwd.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
class Sprite;
}  // namespace engine

// The row of stars on a won room's popup, left to right: the stars earned in gold, the rest as empty
// sockets. As the popup opens the earned ones pop in one after another; with reduced motion they are
// simply there.
class StarRow : public engine::Behaviour {
public:
    engine::Ref<engine::Image> star1;
    engine::Ref<engine::Image> star2;
    engine::Ref<engine::Image> star3;
    std::shared_ptr<const engine::Sprite> earned;
    std::shared_ptr<const engine::Sprite> empty;

    // Shows count stars earned (1 to 3; outside that, the nearest).
    void Show(int count);
    int Shown() const { return shown_; }

    static void Describe(engine::ClassInfo<StarRow>& info);

private:
    int shown_ = 0;
};
