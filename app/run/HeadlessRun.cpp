/*
 * Steps the world with no wait between frames; the one draw at the end comes before the statistics
 * are printed, so its times count in them.
 */
#include "app/run/HeadlessRun.h"

#include "engine/render/RenderSystem.h"

bool HeadlessRun::Frame() {
    if (Over()) return false;
    TakeInput();
    Step(options_.fixedDt);
    return true;
}

bool HeadlessRun::WriteEnd() {
    if (!options_.screenshotPath.empty() || !options_.drawListPath.empty()) {
        renderer_.DrawFrame();
        if (options_.frameStats) stats_.ExtraDraw(renderer_);
        if (!WriteLastFrame()) return false;
    }
    if (options_.frameStats) stats_.Print(renderer_);
    return true;
}
