#pragma once
#include "engine/core/ClassLoadValues.h"

namespace engine {

// The screen in the drawable's pixels (high-DPI aware), set by the window or the headless size.
class Screen {
public:
    static int Width() { return width_; }
    static int Height() { return height_; }
    static float Aspect() { return height_ > 0 ? static_cast<float>(width_) / static_cast<float>(height_) : 1.0f; }
    static void SetSize(int width, int height) {
        width_ = width > 0 ? width : 1;
        height_ = height > 0 ? height : 1;
    }
    // Whether the device may dim and lock the screen while the game runs.
    static bool SleepAllowed() { return sleepAllowed_; }
    static void SetSleepAllowed(bool allowed) { sleepAllowed_ = allowed; }

    // A fresh run's screen: the design size until a window or a headless frame says otherwise.
    static void Reset() { classLoad_.Restore(); }

private:
    inline static int width_ = 1920;
    inline static int height_ = 1080;
    inline static bool sleepAllowed_ = true;
    inline static ClassLoadValues classLoad_{width_, height_, sleepAllowed_};
};

}  // namespace engine
