/*
 * Every 60th frame moves on to the next step; after the last, counting continues, as Finished
 * needs it.
 */
#include "app/run/Tour.h"

#include "app/run/RunMode.h"
#include "engine/scene/SceneManager.h"

void Tour::BeforeFrame() {
    if (steps_.empty() || ++frame_ < kFramesEach || next_ >= steps_.size()) return;
    const TourStep& step = steps_[next_++];
    frame_ = 0;
    if (step.room && !EnterRoom(*step.room)) return;
    engine::SceneManager::LoadScene(step.scene);
}
