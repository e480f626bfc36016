#include "engine/render/RenderSystem.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <optional>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/SoftwareGeometry.h"
#include "engine/render/Sprites.h"
#include "engine/render/Texture.h"

namespace engine {

// One geometry call as SDL receives it, kept for the draw list of the benchmarks.
struct RecordedCall {
    const Texture* source = nullptr;
    std::optional<SDL_Rect> clip;
    std::vector<SDL_Vertex> vertices;
};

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
    Batch(SDL_Renderer* renderer, std::vector<RecordedCall>* record) : renderer_(renderer), record_(record) {
        SDL_RendererInfo info{};
        software_ = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    }
    void Add(const Texture* source, SDL_Texture* texture, const std::optional<SDL_Rect>& clip,
             const std::vector<DrawVertex>& vertices, const Affine2& view) {
        if (texture != texture_ || !SameClip(clip, clip_)) {
            Flush();
            source_ = source;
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
        if (software_)
            SoftwareGeometry::Draw(renderer_, texture_, vertices_);
        else
            SDL_RenderGeometry(renderer_, texture_, vertices_.data(), static_cast<int>(vertices_.size()), nullptr, 0);
        // The list as the engine made it: a bare loop on any renderer draws the same frame from it.
        if (record_) record_->push_back({source_, clip_, vertices_});
        vertices_.clear();
    }

private:
    SDL_Renderer* renderer_;
    std::vector<RecordedCall>* record_;
    bool software_ = false;
    const Texture* source_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    std::optional<SDL_Rect> clip_;
    std::vector<SDL_Vertex> vertices_;
};

}  // namespace

void RenderSystem::OnDraw() {
    if (releaseDue_) ReleaseUnused();
    if (drawEveryFrame_) DrawFrame();
}

void RenderSystem::OnSceneLoaded(const std::string&) { releaseDue_ = true; }

// In the first frame of a new screen, before it is drawn: its objects have started and taken their
// sprites, the old screen's objects are gone, and the new screen's images are not uploaded yet, so
// the old and the new are never on the GPU together and nothing the new screen shows is decoded twice.
void RenderSystem::ReleaseUnused() {
    releaseDue_ = false;
    if (const size_t released = Sprites::ReleaseUnused(); released > 0)
        Log::Line("sprites: " + std::to_string(released) + " released that the new screen does not show");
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

void RenderSystem::Render(std::vector<RecordedCall>* record) {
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
    Batch batch(renderer, record);
    for (const DrawCommand& command : commands_) {
        std::optional<SDL_Rect> clip;
        if (command.clip) {
            clip = ToScreen(*command.clip, view);
            if (clip->w <= 0 || clip->h <= 0) continue;
        }
        SDL_Texture* texture = command.texture ? command.texture->For(renderer) : nullptr;
        if (command.texture && !texture) continue;
        batch.Add(command.texture, texture, clip, command.vertices, view);
    }
    batch.Flush();
    SDL_RenderSetClipRect(renderer, nullptr);
    // Textures named by the commands may go before the next frame; keep no pointer to them.
    commands_.clear();
}

// One line per geometry call, then one per vertex, in screen pixels:
//     call <vertices> <clip x y w h, or -1 -1 -1 -1> <texture w h> none | made | file <path>
//     <x> <y> <r> <g> <b> <a> <u> <v>
// "made" is a texture made in memory (a text's), which a reader stands in for with one of its size.
bool RenderSystem::SaveDrawList(const std::string& path) {
    if (!target_) {
        Log::Error("draw list '" + path + "' not written: nothing to draw to");
        return false;
    }
    std::vector<RecordedCall> calls;
    Render(&calls);
    std::ofstream out(path);
    out << "tidyrooms draw list 1\nsize " << target_->Width() << " " << target_->Height() << "\n";
    const SDL_Color clear = ToSdl(clearColor_);
    out << "clear " << int{clear.r} << " " << int{clear.g} << " " << int{clear.b} << " " << int{clear.a} << "\n";
    for (const RecordedCall& call : calls) {
        const SDL_Rect clip = call.clip.value_or(SDL_Rect{-1, -1, -1, -1});
        out << "call " << call.vertices.size() << " " << clip.x << " " << clip.y << " " << clip.w << " " << clip.h;
        if (!call.source) {
            out << " 0 0 none\n";
        } else {
            out << " " << call.source->Width() << " " << call.source->Height();
            out << (call.source->File().empty() ? std::string(" made") : " file " + call.source->File().string())
                << "\n";
        }
        for (const SDL_Vertex& v : call.vertices) {
            out << v.position.x << " " << v.position.y << " " << int{v.color.r} << " " << int{v.color.g} << " "
                << int{v.color.b} << " " << int{v.color.a} << " " << v.tex_coord.x << " " << v.tex_coord.y << "\n";
        }
    }
    if (!out.flush()) {
        Log::Error("draw list '" + path + "' not written");
        return false;
    }
    return true;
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
