#include "engine/render/RenderSystem.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/FrameChanges.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/SoftwareGeometry.h"
#include "engine/render/Sprites.h"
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

// Whether a call puts its picture down as it is: an opaque picture under colours of full alpha hides
// what is under it, so blending it changes no pixel and only costs the GPU reading the frame back.
bool Covers(const FramePicture::Call& call, const SDL_Vertex* vertices) {
    if (!call.texture || !call.texture->Opaque()) return false;
    return std::all_of(vertices, vertices + call.vertexCount, [](const SDL_Vertex& v) { return v.color.a == 255; });
}

// Whether the frame's first call hides the whole frame under an opaque picture (a room's background),
// so that clearing it first changes no pixel.
bool CoversFrame(const FramePicture& picture) {
    if (picture.Empty()) return false;
    const FramePicture::Call& call = picture.Calls().front();
    const SDL_Vertex* v = picture.VerticesOf(call);
    if (call.clip || call.vertexCount < 6 || !Covers(call, v) || !SoftwareGeometry::IsRectangle(v)) return false;
    const auto [left, right] = std::minmax({v[0].position.x, v[1].position.x, v[2].position.x});
    const auto [top, bottom] = std::minmax({v[0].position.y, v[1].position.y, v[2].position.y});
    return left <= 0 && top <= 0 && right >= static_cast<float>(picture.Width()) &&
           bottom >= static_cast<float>(picture.Height());
}

// Samples the nearest texel for each picture that every call of the frame shows one to one, and
// smooths the rest as the renderer's default does: the same pixels, but a software GPU reads one
// texel for them instead of four, and a room's background is most of the screen. A picture moved
// off whole pixels, turned or scaled goes back to smoothing in the frame it does.
void ChooseSampling(const FramePicture& picture, SDL_Renderer* renderer) {
    std::vector<std::pair<SDL_Texture*, SDL_ScaleMode>> wanted;
    for (const FramePicture::Call& call : picture.Calls()) {
        SDL_Texture* texture = call.texture ? call.texture->For(renderer) : nullptr;
        if (!texture) continue;
        const SDL_ScaleMode mode = picture.OneToOne(call) ? SDL_ScaleModeNearest : SDL_ScaleModeLinear;
        auto it = std::find_if(wanted.begin(), wanted.end(), [&](const auto& w) { return w.first == texture; });
        if (it == wanted.end())
            wanted.emplace_back(texture, mode);
        else if (mode == SDL_ScaleModeLinear)
            it->second = mode;
    }
    SDL_Texture* changed = nullptr;
    for (const auto& [texture, mode] : wanted) {
        SDL_ScaleMode now = SDL_ScaleModeLinear;
        if (SDL_GetTextureScaleMode(texture, &now) != 0 || now == mode) continue;
        // SDL sets the mode at once, not in its queue of draws, and binds the texture behind the back
        // of its own record of what is bound: what is queued is drawn first, and the record is put
        // right once the modes are set.
        if (!changed) SDL_RenderFlush(renderer);
        SDL_SetTextureScaleMode(texture, mode);
        changed = texture;
    }
    if (changed) SDL_GL_BindTexture(changed, nullptr, nullptr);
}

SDL_Color ToSdl(const Color& c) {
    const auto channel = [](float v) { return static_cast<Uint8>(std::lround(Clamp01(v) * 255.0f)); };
    return {channel(c.r), channel(c.g), channel(c.b), channel(c.a)};
}

// Whether triangles drawn with blending change a pixel: not when every vertex is wholly transparent.
// (Whether they fall on the target is not judged here: a target may scale what it is given.)
bool Shows(const std::vector<SDL_Vertex>& vertices) {
    return std::any_of(vertices.begin(), vertices.end(), [](const SDL_Vertex& v) { return v.color.a != 0; });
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

}  // namespace

void RenderSystem::SetTarget(RenderTarget* target) {
    target_ = target;
    shownOne_ = false;
}

void RenderSystem::OnDraw() {
    if (releaseDue_) ReleaseUnused();
    if (!drawEveryFrame_ || !target_) return;
    FrameChanges changes;
    changes.skippingOff = !skipUnchanged_;
    changes.hidden = hidden_;
    changes.nothingShownYet = !shownOne_;
    changes.redrawAsked = redrawAsked_;
    // A hidden window's picture is not even made; the first frame it shows again is compared.
    if (!hidden_) {
        Compose(picture_);
        changes.pictureChanged = !picture_.SameAs(shown_);
    }
    if (!changes.NeedsDrawing()) {
        ++framesSkipped_;
        return;
    }
    Show();
}

void RenderSystem::OnSceneLoaded(const std::string&) { releaseDue_ = true; }

// In the first frame of a new screen, before it is drawn: its objects have started and taken their
// sprites, the old screen's objects are gone, and the new screen's images are not uploaded yet, so
// the old and the new are never on the GPU together and nothing the new screen shows is decoded twice.
void RenderSystem::ReleaseUnused() {
    releaseDue_ = false;
    if (const size_t released = Sprites::ReleaseUnused(); released > 0) {
        Log::Line("sprites: " + std::to_string(released) + " released that the new screen does not show");
        letGoBeforeUpload_ = true;
    }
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
    Compose(picture_);
    Show();
}

void RenderSystem::Show() {
    const std::uint64_t start = SDL_GetPerformanceCounter();
    Submit(picture_);
    const std::uint64_t drawn = SDL_GetPerformanceCounter();
    target_->Present();
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    lastDraw_ = static_cast<double>(drawn - start) / frequency;
    lastPresent_ = static_cast<double>(SDL_GetPerformanceCounter() - drawn) / frequency;
    ++framesDrawn_;
    std::swap(shown_, picture_);
    shownOne_ = true;
    redrawAsked_ = false;
}

void RenderSystem::Compose(FramePicture& picture) {
    commands_.clear();
    CollectDrawCommands(world(), commands_);
    const int w = target_->Width(), h = target_->Height();
    const Camera* camera = Camera::Main();
    const Affine2 view =
        camera ? camera->WorldToScreenMatrix(w, h) : Camera::ViewMatrix({0, 0}, Camera::kDefaultOrthographicSize, w, h);
    picture.Begin(w, h, ToSdl(clearColor_));
    std::vector<SDL_Vertex>& vertices = commandVertices_;
    for (const DrawCommand& command : commands_) {
        std::optional<SDL_Rect> clip;
        if (command.clip) {
            clip = ToScreen(*command.clip, view);
            if (clip->w <= 0 || clip->h <= 0) continue;
        }
        vertices.clear();
        for (const DrawVertex& v : command.vertices) {
            const Vec2 p = view.Apply(v.position);
            vertices.push_back({{p.x, p.y}, ToSdl(v.color), {v.uv.x, v.uv.y}});
        }
        // What changes no pixel is not drawn, so its picture is neither decoded nor uploaded before it
        // shows: a thing faded out.
        if (!Shows(vertices)) continue;
        picture.Add(command.texture, clip, vertices.data(), vertices.size());
    }
    commands_.clear();
}

// The picture's textures are those of this frame's objects: none can have gone since Compose.
void RenderSystem::Submit(const FramePicture& picture) {
    SDL_Renderer* renderer = target_->Renderer();
    SDL_RenderSetClipRect(renderer, nullptr);
    SDL_RendererInfo info{};
    const bool software = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    const SDL_Color clear = picture.Clear();
    SDL_SetRenderDrawColor(renderer, clear.r, clear.g, clear.b, clear.a);
    // Under a background that hides the whole frame a clear is only work; the software renderer
    // keeps it, as it keeps blending below.
    if (software || !CoversFrame(picture) || letGoBeforeUpload_) SDL_RenderClear(renderer);
    // A GL driver keeps the textures of the last frame it drew until it starts on the next one, even
    // once they are destroyed: the clear is run before the new screen's pictures are uploaded, so the
    // old screen's and the new one's never stand in memory together.
    if (letGoBeforeUpload_) SDL_RenderFlush(renderer);
    letGoBeforeUpload_ = false;
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    newTextures_.clear();
    for (const FramePicture::Call& call : picture.Calls()) newTextures_.push_back(call.texture);
    Texture::Prepare(newTextures_, renderer);
    if (!software) ChooseSampling(picture, renderer);
    for (const FramePicture::Call& call : picture.Calls()) {
        SDL_Texture* texture = call.texture ? call.texture->For(renderer) : nullptr;
        if (call.texture && !texture) continue;
        SDL_RenderSetClipRect(renderer, call.clip ? &*call.clip : nullptr);
        const SDL_Vertex* vertices = picture.VerticesOf(call);
        // A room's full-screen background drawn unblended spares a tenth of a frame on one core. SDL's
        // software renderer keeps blending everything: without blending it samples a stretched
        // picture another way, which would change pixels.
        if (texture && !software)
            SDL_SetTextureBlendMode(texture, Covers(call, vertices) ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        if (software) {
            commandVertices_.assign(vertices, vertices + call.vertexCount);
            SoftwareGeometry::Draw(renderer, texture, commandVertices_);
        } else {
            SDL_RenderGeometry(renderer, texture, vertices, static_cast<int>(call.vertexCount), nullptr, 0);
        }
    }
    SDL_RenderSetClipRect(renderer, nullptr);
    newTextures_.clear();
}

// One line per geometry call, then one per vertex, in screen pixels, as the engine made them (a bare
// loop on any renderer draws the same frame from it):
//     call <vertices> <clip x y w h, or -1 -1 -1 -1> <texture w h> none | made | file <path>
//     <x> <y> <r> <g> <b> <a> <u> <v>
// "made" is a texture made in memory (a text's), which a reader stands in for with one of its size.
bool RenderSystem::SaveDrawList(const std::string& path) {
    if (!target_) {
        Log::Error("draw list '" + path + "' not written: nothing to draw to");
        return false;
    }
    FramePicture picture;
    Compose(picture);
    Submit(picture);
    std::ofstream out(path);
    out << "tidyrooms draw list 1\nsize " << picture.Width() << " " << picture.Height() << "\n";
    const SDL_Color clear = picture.Clear();
    out << "clear " << int{clear.r} << " " << int{clear.g} << " " << int{clear.b} << " " << int{clear.a} << "\n";
    for (const FramePicture::Call& call : picture.Calls()) {
        // A refused texture is not drawn, so the list leaves it out as SDL never received it.
        if (call.texture && !call.texture->For(target_->Renderer())) continue;
        const SDL_Rect clip = call.clip.value_or(SDL_Rect{-1, -1, -1, -1});
        out << "call " << call.vertexCount << " " << clip.x << " " << clip.y << " " << clip.w << " " << clip.h;
        if (!call.texture) {
            out << " 0 0 none\n";
        } else {
            out << " " << call.texture->Width() << " " << call.texture->Height();
            out << (call.texture->File().empty() ? std::string(" made") : " file " + call.texture->File().string())
                << "\n";
        }
        const SDL_Vertex* vertices = picture.VerticesOf(call);
        for (size_t i = 0; i < call.vertexCount; ++i) {
            const SDL_Vertex& v = vertices[i];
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

bool RenderSystem::SaveScreenshot(const std::string& path, Vision vision) {
    if (!target_ || framesDrawn_ == 0) {
        Log::Error("screenshot '" + path + "' not written: no frame has been drawn");
        return false;
    }
    // A window's back buffer is undefined after presenting, so its frame is drawn again unpresented;
    // a headless surface still holds the last frame.
    if (!target_->IsHeadless()) {
        Compose(picture_);
        Submit(picture_);
    }
    const SurfacePtr pixels = target_->ReadPixels();
    if (!pixels) return false;
    VisionFilter::Apply(*pixels, vision);
    if (IMG_SavePNG(pixels.get(), path.c_str()) != 0) {
        Log::Error("screenshot '" + path + "' not written: " + IMG_GetError());
        return false;
    }
    return true;
}

}  // namespace engine
