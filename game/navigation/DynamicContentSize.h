#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/ClassRegistryFwd.h"
#include "engine/core/Sequence.h"

// Sizes a list's content to its children and lines them up with even spacing along the list,
// each child at full width (height, for a horizontal list). Runs when asked, at the end of a frame.
class DynamicContentSize : public engine::Behaviour {
public:
    bool isVertical = true;
    float itemSpacing = 10;
    float itemSize = 0;  // measured from the first child

    void SetSizeAndChildern();

    static void Describe(engine::ClassInfo<DynamicContentSize>& info);

private:
    // Waits for the end of the frame, so children added this frame are measured too.
    engine::Sequence WaitAndDoWork();
};
