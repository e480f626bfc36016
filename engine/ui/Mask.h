#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/ClassRegistryFwd.h"
#include "engine/draw/DrawContext.h"

namespace engine {

// Clips everything below its object, drawing and pointer hits alike, to the world box of its
// object's rectangle (axis-aligned: a rotated mask clips to its bounding box). The image on the
// mask's own object is drawn only when showMaskGraphic is on; it still takes the pointer.
class Mask : public Behaviour, public DrawScope {
public:
    static void Describe(ClassInfo<Mask>& info);

    bool ShowMaskGraphic() const { return showMaskGraphic_; }
    void SetShowMaskGraphic(bool on) { showMaskGraphic_ = on; }
    // The world box it clips to; empty without a RectTransform.
    WorldRect ClipRect() const;

    void EnterScope(DrawContext& context) override;

private:
    bool showMaskGraphic_ = true;
};

}  // namespace engine
