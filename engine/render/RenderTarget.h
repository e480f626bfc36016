#pragma once
#include <memory>

#include "engine/render/Texture.h"

struct SDL_Window;
struct SDL_Renderer;

namespace engine {

// Where frames are drawn: a window's SDL renderer (accelerated when the device has one) or, headless,
// SDL's software renderer on an in-memory surface of a fixed size. Both draw with batching on.
class RenderTarget {
public:
    static constexpr int kDefaultHeadlessWidth = 1920;
    static constexpr int kDefaultHeadlessHeight = 1080;

    // Starts SDL's video on the dummy driver and sets the Screen size; null and a log line on failure.
    static std::unique_ptr<RenderTarget> CreateHeadless(int width = kDefaultHeadlessWidth,
                                                        int height = kDefaultHeadlessHeight);
    // The window must outlive the target. Null and a log line when no renderer can be made.
    // With vsync off a frame is presented as soon as it is drawn (to measure what a frame costs).
    static std::unique_ptr<RenderTarget> CreateForWindow(SDL_Window* window, bool vsync = true);

    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;
    ~RenderTarget();

    SDL_Renderer* Renderer() const { return renderer_; }
    bool IsHeadless() const { return surface_ != nullptr; }
    // Whether presenting waits for the display's refresh (a window's renderer made with vsync that
    // the driver honours); otherwise the frame loop paces itself.
    bool PresentsWithVsync() const;
    // The output size in pixels (a window's drawable size, high-DPI aware).
    int Width() const;
    int Height() const;

    // A copy of what has been drawn so far (RGBA), for screenshots and tests; null and a log line on failure.
    SurfacePtr ReadPixels() const;
    // Shows the frame in a window; headless it only finishes the queued drawing.
    void Present();

private:
    RenderTarget() = default;

    SDL_Renderer* renderer_ = nullptr;
    SurfacePtr surface_;
    bool ownsVideo_ = false;
};

}  // namespace engine
