#include "app/bots/Touch.h"

#include <algorithm>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/EventSystem.h"

using engine::Object;
using engine::Vec2;

namespace {

// Without a picture to say how far the object reaches, a finger tries rings this far apart around
// its centre, out to this many rings.
constexpr float kRingStep = 15.0f;
constexpr int kRings = 8;
// Across a picture, a finger tries this many points a side, away from its edges.
constexpr int kGridPoints = 9;

// The points a finger tries besides the centre, on screen.
std::vector<Vec2> CandidatePoints(const Object& o, Vec2 centre) {
    std::vector<Vec2> points;
    const engine::SpriteRenderer* look = o.Get<engine::SpriteRenderer>();
    const engine::Camera* camera = engine::Camera::Main();
    if (look && camera) {
        const engine::WorldRect box = look->Bounds();
        for (int gy = 1; gy <= kGridPoints; ++gy) {
            for (int gx = 1; gx <= kGridPoints; ++gx) {
                const float fx = static_cast<float>(gx) / (kGridPoints + 1);
                const float fy = static_cast<float>(gy) / (kGridPoints + 1);
                points.push_back(camera->WorldToScreen(
                    engine::Vec3{box.x + box.width * fx, box.y + box.height * fy, o.Position().z}));
            }
        }
    } else {
        const float step = kRingStep * DesignPixel();
        for (int dy = -kRings; dy <= kRings; ++dy) {
            for (int dx = -kRings; dx <= kRings; ++dx)
                points.push_back(centre + Vec2{static_cast<float>(dx) * step, static_cast<float>(dy) * step});
        }
    }
    // Nearest the centre first: a finger off the middle moves what it holds off its place by as much.
    std::stable_sort(points.begin(), points.end(),
                     [centre](Vec2 a, Vec2 b) { return Vec2::Distance(a, centre) < Vec2::Distance(b, centre); });
    return points;
}

}  // namespace

Object* FindActive(const std::string& path) {
    Object* o = engine::World::Current().Find(path);
    return o && o->ActiveInHierarchy() ? o : nullptr;
}

float DesignPixel() {
    return std::min(static_cast<float>(engine::Screen::Width()) / 1920.0f,
                    static_cast<float>(engine::Screen::Height()) / 1080.0f);
}

std::optional<Vec2> ScreenPointOf(const Object* o) {
    const engine::Camera* camera = engine::Camera::Main();
    if (!o || !camera) return std::nullopt;
    return camera->WorldToScreen(o->Position());
}

std::optional<Vec2> VisiblePointOn(const Object* o) {
    const std::optional<Vec2> centre = ScreenPointOf(o);
    if (!centre || !o->GetWorld()) return std::nullopt;
    const engine::EventSystem* events = o->GetWorld()->Get<engine::EventSystem>();
    if (!events) return std::nullopt;
    auto reaches = [&](Vec2 p) {
        const Object* hit = events->Raycast(p);
        return hit && (hit == o || hit->IsChildOf(o));
    };
    if (reaches(*centre)) return centre;
    for (const Vec2 p : CandidatePoints(*o, *centre)) {
        if (reaches(p)) return p;
    }
    return std::nullopt;
}
