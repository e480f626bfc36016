#pragma once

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

    // The design size, which a run has until its window or headless frame says otherwise.
    static constexpr int kDefaultWidth = 1920, kDefaultHeight = 1080;
    // A fresh run's screen: the design size, sleep allowed.
    static void Reset() {
        width_ = kDefaultWidth;
        height_ = kDefaultHeight;
        sleepAllowed_ = true;
    }

private:
    inline static int width_ = kDefaultWidth;
    inline static int height_ = kDefaultHeight;
    inline static bool sleepAllowed_ = true;
};

}  // namespace engine
