#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/ClassRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/ProjectSettings.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

// A root canvas stands this far in front of the camera, the depth screen points are converted at,
// so that distances between UI objects and converted pointer positions stay in one plane.
constexpr float kPlaneDistance = 100.0f;

struct View {
    Vec2 centre;
    float z = 0;
    float height = 2.0f * Camera::kDefaultOrthographicSize;
};

View MainView() {
    View view;
    if (const Camera* camera = Camera::Main()) {
        view.centre = camera->Centre();
        view.z = camera->object().Position().z;
        view.height = 2.0f * camera->OrthographicSize();
    }
    return view;
}

}  // namespace

void Canvas::Describe(ClassInfo<Canvas>& info) {
    info.Field("sortingLayerName", &Canvas::sortingLayerName_);
    info.Field("sortingOrder", &Canvas::sortingOrder_);
    info.Field("overrideSorting", &Canvas::overrideSorting_);
    info.Field("referenceWidth", &Canvas::referenceWidth_);
    info.Field("referenceHeight", &Canvas::referenceHeight_);
}

bool Canvas::IsRootCanvas() const {
    const Object* parent = object().Parent();
    return !parent || !parent->GetInParent<Canvas>();
}

Vec2 Canvas::ReferenceSize() const {
    // A broken reference size would divide by zero; the design size stands in for it.
    return {referenceWidth_ > 0 ? referenceWidth_ : 1920.0f, referenceHeight_ > 0 ? referenceHeight_ : 1080.0f};
}

void Canvas::SetReferenceSize(Vec2 size) {
    referenceWidth_ = size.x;
    referenceHeight_ = size.y;
    Refresh();
}

float Canvas::ScaleFactor() const {
    if (!IsRootCanvas()) {
        if (const Canvas* root = RootCanvasOf(object())) return root->ScaleFactor();
    }
    const Vec2 reference = ReferenceSize();
    return FitScale(static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height()), reference.x,
                    reference.y);
}

float Canvas::WorldUnitsPerDesignPixel() const {
    return MainView().height * ScaleFactor() / static_cast<float>(Screen::Height());
}

UiRect Canvas::Rect() const {
    if (!IsRootCanvas()) {
        const RectTransform* rect = object().Get<RectTransform>();
        return rect ? rect->Rect() : UiRect{};
    }
    const float s = ScaleFactor();
    const float width = static_cast<float>(Screen::Width()) / s;
    const float height = static_cast<float>(Screen::Height()) / s;
    return {-width * 0.5f, -height * 0.5f, width, height};
}

Canvas* Canvas::RootCanvasOf(const Object& object) {
    Canvas* found = nullptr;
    for (const Object* o = &object; o; o = o->Parent()) {
        if (Canvas* c = o->Get<Canvas>()) found = c;
    }
    return found;
}

void Canvas::Refresh() {
    if (!IsRootCanvas()) return;
    const View view = MainView();
    const float unit = view.height * ScaleFactor() / static_cast<float>(Screen::Height());
    Object& o = object();
    const Vec3 position{view.centre, view.z + kPlaneDistance};
    if (o.Position() != position) o.SetPosition(position);
    Vec3 scale{unit, unit, 1};
    if (const Object* parent = o.Parent()) {
        const Vec2 parentScale = parent->LossyScale();
        if (parentScale.x != 0 && parentScale.y != 0) scale = {unit / parentScale.x, unit / parentScale.y, 1};
    }
    if (o.LocalScale() != scale) o.SetLocalScale(scale);
    if (o.LocalRotation() != 0) o.SetLocalRotation(0);

    const Vec2 reference = ReferenceSize();
    if (fittedWidth_ != Screen::Width() || fittedHeight_ != Screen::Height() || fittedReference_ != reference) {
        fittedWidth_ = Screen::Width();
        fittedHeight_ = Screen::Height();
        fittedReference_ = reference;
        RectTransform::LayoutTree(o);
    }
}

void Canvas::OnCreate() { Refresh(); }

void Canvas::OnLateUpdate() {
    if (!IsRootCanvas()) return;
    Refresh();
    // Rectangles follow their parents even when a parent changed behind their back (a scene field,
    // a re-parenting); the walk is cheap next to drawing.
    RectTransform::LayoutTree(object());
}

int Canvas::SortingLayerIndex() const {
    const int index = ProjectSettings::SortingLayerIndex(sortingLayerName_);
    if (index >= 0) return index;
    if (unknownLayerLogged_ != sortingLayerName_) {
        unknownLayerLogged_ = sortingLayerName_;
        Log::Warning("Canvas on '" + object().Name() + "': no sorting layer '" + sortingLayerName_ +
                     "'; drawn on Default");
    }
    return std::max(0, ProjectSettings::SortingLayerIndex("Default"));
}

void Canvas::EnterScope(DrawContext& context) {
    if (!IsActiveAndEnabled()) return;
    const bool root = IsRootCanvas();
    if (root) Refresh();
    if (root || overrideSorting_) {
        context.sortingLayerOverride = SortingLayerIndex();
        context.orderOverride = sortingOrder_;
    }
}

}  // namespace engine
