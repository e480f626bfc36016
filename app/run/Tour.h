#pragma once
#include <cstddef>
#include <vector>

#include "app/Options.h"

// --tour: each screen held for kFramesEach frames, then the next one loaded as a player's choice
// would load it; done once the last one has had its frames. The first step is the start scene.
class Tour {
public:
    static constexpr long kFramesEach = 60;

    explicit Tour(const std::vector<TourStep>& steps) : steps_(steps) {}
    // Runs before every frame; a load it asks for waits for the end of that frame.
    void BeforeFrame();
    bool Finished() const { return !steps_.empty() && next_ >= steps_.size() && frame_ > kFramesEach; }

private:
    std::vector<TourStep> steps_;
    size_t next_ = 1;
    long frame_ = 0;
};
