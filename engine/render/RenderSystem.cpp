#include "engine/render/RenderSystem.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/core/Behaviour.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Texture.h"

namespace engine {
namespace {

// Draw calls must not change the hierarchy (changes wait for the end of the frame), so the walk
// indexes the live lists instead of copying them every frame.
void WalkObject(Object& object, DrawContext& context) {
    if (!object.ActiveSelf()) return;
    DrawContext local = context;
    const auto& behaviours = object.Behaviours();
    for (size_t i = 0; i < behaviours.size(); ++i) {
        Behaviour* b = behaviours[i].get();
        if (!b->Enabled()) continue;
        if (auto* scope = dynamic_cast<DrawScope*>(b)) scope->EnterScope(local);
    }
    for (size_t i = 0; i < behaviours.size(); ++i) {
        Behaviour* b = behaviours[i].get();
        if (!b->Enabled()) continue;
        if (local.commands) {
            if (auto* drawable = dynamic_cast<Drawable*>(b)) drawable->Draw(local);
        }
        if (local.candidates) {
            if (auto* pickable = dynamic_cast<Pickable*>(b)) pickable->CollectPick(local);
        }
    }
    for (size_t i = 0; i < object.ChildCount(); ++i) WalkObject(*object.Child(i), local);
    // The scope's changes end with the subtree; the walk order goes on.
    context.nextSequence = local.nextSequence;
}

SDL_Color ToSdl(const Color& c) {
    const auto channel = [](float v) { return static_cast<Uint8>(std::lround(Clamp01(v) * 255.0f)); };
    return {channel(c.r), channel(c.g), channel(c.b), channel(c.a)};
}

// The clip in pixels: edges rounded to the nearest pixel boundary, so a pixel is kept when its
// centre is inside the world rectangle.
SDL_Rect ToScreen(const WorldRect& r, const Affine2& view) {
    const Vec2 topLeft = view.Apply({r.x, r.y + r.height});
    const Vec2 bottomRight = view.Apply({r.x + r.width, r.y});
    const int left = static_cast<int>(std::lround(std::min(topLeft.x, bottomRight.x)));
    const int right = static_cast<int>(std::lround(std::max(topLeft.x, bottomRight.x)));
    const int top = static_cast<int>(std::lround(std::min(topLeft.y, bottomRight.y)));
    const int bottom = static_cast<int>(std::lround(std::max(topLeft.y, bottomRight.y)));
    return {left, top, right - left, bottom - top};
}

bool SameClip(const std::optional<SDL_Rect>& a, const std::optional<SDL_Rect>& b) {
    if (a.has_value() != b.has_value()) return false;
    return !a || (a->x == b->x && a->y == b->y && a->w == b->w && a->h == b->h);
}

// Consecutive commands with one texture and one clip go to SDL as one geometry call.
class Batch {
public:
    explicit Batch(SDL_Renderer* renderer) : renderer_(renderer) {}
    void Add(SDL_Texture* texture, const std::optional<SDL_Rect>& clip, const std::vector<DrawVertex>& vertices,
             const Affine2& view) {
        if (texture != texture_ || !SameClip(clip, clip_)) {
            Flush();
            texture_ = texture;
            clip_ = clip;
        }
        for (const DrawVertex& v : vertices) {
            const Vec2 p = view.Apply(v.position);
            vertices_.push_back({{p.x, p.y}, ToSdl(v.color), {v.uv.x, v.uv.y}});
        }
    }
    void Flush() {
        if (vertices_.empty()) return;
        SDL_RenderSetClipRect(renderer_, clip_ ? &*clip_ : nullptr);
        SDL_RenderGeometry(renderer_, texture_, vertices_.data(), static_cast<int>(vertices_.size()), nullptr, 0);
        vertices_.clear();
    }

private:
    SDL_Renderer* renderer_;
    SDL_Texture* texture_ = nullptr;
    std::optional<SDL_Rect> clip_;
    std::vector<SDL_Vertex> vertices_;
};

}  // namespace

void RenderSystem::OnDraw() {
    if (drawEveryFrame_) DrawFrame();
}

void RenderSystem::Walk(const World& world, DrawContext& context) {
    for (const auto* roots : {&world.SceneRoots(), &world.PersistentRoots()}) {
        for (size_t i = 0; i < roots->size(); ++i) WalkObject(*(*roots)[i], context);
    }
}

void RenderSystem::CollectPointerCandidates(const World& world, std::vector<PointerCandidate>& out) {
    DrawContext context;
    context.candidates = &out;
    Walk(world, context);
}

void RenderSystem::CollectDrawCommands(const World& world, std::vector<DrawCommand>& out) {
    DrawContext context;
    context.commands = &out;
    Walk(world, context);
    std::stable_sort(out.begin(), out.end(),
                     [](const DrawCommand& a, const DrawCommand& b) { return a.drawOrder < b.drawOrder; });
}

void RenderSystem::DrawFrame() {
    if (!target_) return;
    const std::uint64_t start = SDL_GetPerformanceCounter();
    Render();
    const std::uint64_t drawn = SDL_GetPerformanceCounter();
    target_->Present();
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    lastDraw_ = static_cast<double>(drawn - start) / frequency;
    lastPresent_ = static_cast<double>(SDL_GetPerformanceCounter() - drawn) / frequency;
    ++framesDrawn_;
}

void RenderSystem::Render() {
    commands_.clear();
    CollectDrawCommands(world(), commands_);
    SDL_Renderer* renderer = target_->Renderer();
    const int w = target_->Width(), h = target_->Height();
    const Camera* camera = Camera::Main();
    const Affine2 view =
        camera ? camera->WorldToScreenMatrix(w, h) : Camera::ViewMatrix({0, 0}, Camera::kDefaultOrthographicSize, w, h);
    SDL_RenderSetClipRect(renderer, nullptr);
    const SDL_Color clear = ToSdl(clearColor_);
    SDL_SetRenderDrawColor(renderer, clear.r, clear.g, clear.b, clear.a);
    SDL_RenderClear(renderer);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    newTextures_.clear();
    for (const DrawCommand& command : commands_) newTextures_.push_back(command.texture);
    Texture::Prepare(newTextures_, renderer);
    Batch batch(renderer);
    for (const DrawCommand& command : commands_) {
        std::optional<SDL_Rect> clip;
        if (command.clip) {
            clip = ToScreen(*command.clip, view);
            if (clip->w <= 0 || clip->h <= 0) continue;
        }
        SDL_Texture* texture = command.texture ? command.texture->For(renderer) : nullptr;
        if (command.texture && !texture) continue;
        batch.Add(texture, clip, command.vertices, view);
    }
    batch.Flush();
    SDL_RenderSetClipRect(renderer, nullptr);
    // Textures named by the commands may go before the next frame; keep no pointer to them.
    commands_.clear();
}

bool RenderSystem::SaveScreenshot(const std::string& path) {
    if (!target_ || framesDrawn_ == 0) {
        Log::Error("screenshot '" + path + "' not written: no frame has been drawn");
        return false;
    }
    // A window's back buffer is undefined after presenting, so its frame is drawn again unpresented;
    // a headless surface still holds the last frame.
    if (!target_->IsHeadless()) Render();
    const SurfacePtr pixels = target_->ReadPixels();
    if (!pixels) return false;
    if (IMG_SavePNG(pixels.get(), path.c_str()) != 0) {
        Log::Error("screenshot '" + path + "' not written: " + IMG_GetError());
        return false;
    }
    return true;
}

}  // namespace engine
