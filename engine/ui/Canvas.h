#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/ClassRegistryFwd.h"
#include "engine/draw/DrawContext.h"
#include "engine/ui/UiRect.h"

namespace engine {

// Maps the design rectangle (1920 x 1080 by default) onto the screen through the main camera. The
// scale keeps the whole design rectangle visible (s = min(screen width / 1920, screen height / 1080)
// screen pixels per design pixel); the longer side of the screen gets extra room. The canvas's own
// rectangle is the whole screen in design pixels, centred on the camera, and its object is scaled so
// that its children are laid out in design pixels.
//
// A canvas puts everything below it on its sorting layer and order; a nested canvas keeps its
// parent's unless it overrides them.
class Canvas : public Behaviour, public DrawScope {
public:
    static constexpr float kDesignWidth = 1920;
    static constexpr float kDesignHeight = 1080;

    static void Describe(ClassInfo<Canvas>& info);

    // Screen pixels per design pixel on a screen of that size: the whole design rectangle shows.
    static constexpr float FitScale(float screenWidth, float screenHeight, float designWidth = kDesignWidth,
                                    float designHeight = kDesignHeight) {
        const float sx = screenWidth / designWidth, sy = screenHeight / designHeight;
        return sx < sy ? sx : sy;
    }

    // No canvas above it: it follows the screen and the camera.
    bool IsRootCanvas() const;
    // Screen pixels per design pixel.
    float ScaleFactor() const;
    // World units per design pixel on the canvas's object.
    float WorldUnitsPerDesignPixel() const;
    // A root canvas: the whole screen in design pixels, in the canvas's local space. A nested one:
    // its RectTransform's rectangle.
    UiRect Rect() const;

    const std::string& SortingLayerName() const { return sortingLayerName_; }
    void SetSortingLayerName(std::string name) { sortingLayerName_ = std::move(name); }
    int SortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }
    bool OverrideSorting() const { return overrideSorting_; }
    void SetOverrideSorting(bool on) { overrideSorting_ = on; }
    Vec2 ReferenceSize() const;
    void SetReferenceSize(Vec2 size);

    // Places a root canvas on the camera and scales it for the screen; lays its rectangles out again
    // when the screen size changed since the last call.
    void Refresh();

    // The topmost canvas above (or on) an object, or null.
    static Canvas* RootCanvasOf(const Object& object);

    // Runs when the object enters the scene: fits the screen at once, so children placed in the same
    // frame see the right rectangle.
    void OnCreate() override;
    // Runs after every frame's updates: follows the camera and the screen, and re-lays out rectangles.
    void OnLateUpdate() override;
    void EnterScope(DrawContext& context) override;

private:
    int SortingLayerIndex() const;

    std::string sortingLayerName_ = "Default";
    int sortingOrder_ = 0;
    bool overrideSorting_ = false;
    float referenceWidth_ = kDesignWidth;
    float referenceHeight_ = kDesignHeight;

    int fittedWidth_ = 0;
    int fittedHeight_ = 0;
    Vec2 fittedReference_;
    mutable std::string unknownLayerLogged_;
};

}  // namespace engine
