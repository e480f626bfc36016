#pragma once

namespace engine {

// What happened to a window's frame since the last one it showed, and so whether this one must be
// drawn and presented. A frame that would show what the screen already shows is not drawn again:
// a still screen then costs next to nothing.
struct FrameChanges {
    // Skipping is off: every frame is drawn, changed or not (to measure what skipping saves, or a
    // frame's whole cost).
    bool skippingOff = false;
    // The window cannot be seen (minimised, hidden, the app in the background).
    bool hidden = false;
    // Nothing has been presented since the window (or its renderer) came.
    bool nothingShownYet = false;
    // The platform lost or stretched what was shown (an expose, a resize, a display change).
    bool redrawAsked = false;
    // What the frame would show differs from the last frame shown: a picture, a place, a colour,
    // a clip, the drawing order, the view, the screen size.
    bool pictureChanged = false;

    bool NeedsDrawing() const {
        if (hidden) return false;
        return skippingOff || nothingShownYet || redrawAsked || pictureChanged;
    }
};

}  // namespace engine
