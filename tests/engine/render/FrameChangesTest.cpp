#include <gtest/gtest.h>

#include "engine/render/FrameChanges.h"

namespace engine {
namespace {

struct Case {
    const char* what;
    FrameChanges changes;
    bool drawn;
};

// Whether a window's frame is drawn, given what happened since the last frame it showed.
TEST(FrameChangesTest, AFrameIsDrawnOnlyWhenSomethingSeenChangedOrWasLost) {
    const Case kCases[] = {
        {"nothing changed", {}, false},
        {"the picture changed", {.pictureChanged = true}, true},
        {"nothing shown yet", {.nothingShownYet = true}, true},
        {"an expose or a resize", {.redrawAsked = true}, true},
        {"skipping is off", {.skippingOff = true}, true},
        {"hidden", {.hidden = true}, false},
        {"hidden, changed", {.hidden = true, .pictureChanged = true}, false},
        {"hidden, skipping off", {.skippingOff = true, .hidden = true}, false},
        {"hidden, exposed", {.hidden = true, .redrawAsked = true}, false},
    };
    for (const Case& c : kCases) EXPECT_EQ(c.changes.NeedsDrawing(), c.drawn) << c.what;
}

}  // namespace
}  // namespace engine
