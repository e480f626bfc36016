#include "engine/anim/AnimationSystem.h"

#include "engine/anim/Animator.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace engine {

void AnimationSystem::OnAnimate() {
    // Objects are freed only at the end of the frame, so the pointers gathered here outlive the
    // step; one that an earlier animator's event deactivated is skipped.
    const std::vector<Animator*> animators = world().FindBehaviours<Animator>();
    for (Animator* a : animators) {
        if (!a->IsActiveAndEnabled()) continue;
        a->Advance(a->GetUpdateMode() == Animator::UpdateMode::UnscaledTime ? Time::UnscaledDeltaTime()
                                                                            : Time::DeltaTime());
        if (a->Animating()) world().RequestNextFrame();
    }
}

}  // namespace engine
