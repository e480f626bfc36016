#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/FrameSystem.h"
#include "engine/core/Math.h"
#include "engine/draw/DrawContext.h"
#include "engine/render/FramePicture.h"
#include "engine/render/VisionFilter.h"

namespace engine {

class World;
class RenderTarget;

// Draws its world through the main camera, in the world's drawing phase (world.Add<RenderSystem>()).
// The walk goes over the scene roots, then the persistent roots, in hierarchy order, skipping inactive objects and
// disabled behaviours: at each object every DrawScope enters first (its changes reach the object's drawables and
// descendants only), then each Drawable draws (and, in a pick walk, each Pickable adds itself), then the children. The
// collected commands are drawn sorted by DrawOrder (sorting layer, order, walk order).
class RenderSystem : public FrameSystem {
public:
    explicit RenderSystem(World& world) : FrameSystem(world) {}

    // Not owned; it must outlive its use here or be replaced first. Null draws nothing.
    void SetTarget(RenderTarget* target);
    RenderTarget* Target() const { return target_; }

    // Draws the frame when every frame is drawn, unless it would show what the screen shows already
    // (FrameChanges). In the first frame after a scene load, the sprites no object holds any more
    // are released before the new screen is drawn.
    void OnDraw() override;
    void OnSceneLoaded(const std::string& scene) override;
    // In a window every frame is drawn; headless runs turn this off and call DrawFrame for the
    // frames they write out.
    void SetDrawEveryFrame(bool every) { drawEveryFrame_ = every; }
    bool DrawEveryFrame() const { return drawEveryFrame_; }
    // Whether a frame that shows nothing new is left undrawn and unpresented (the default); off,
    // every frame is drawn, for measuring.
    void SetSkipUnchanged(bool skip) { skipUnchanged_ = skip; }
    // The window lost or stretched what it showed (an expose, a resize): the next frame is drawn.
    void RequestRedraw() { redrawAsked_ = true; }
    // A window that cannot be seen draws nothing until it can.
    void SetHidden(bool hidden) { hidden_ = hidden; }
    void SetClearColor(Color color) { clearColor_ = color; }
    Color ClearColor() const { return clearColor_; }

    // The walk itself over a world, with whatever outputs the context names.
    static void Walk(const World& world, DrawContext& context);
    // Everything of the world that may take the pointer, in drawing order (bottom first).
    static void CollectPointerCandidates(const World& world, std::vector<PointerCandidate>& out);
    // This frame's draw commands, sorted bottom first.
    static void CollectDrawCommands(const World& world, std::vector<DrawCommand>& out);

    // Collects, sorts and renders one frame, then presents it.
    void DrawFrame();
    std::uint64_t FramesDrawn() const { return framesDrawn_; }
    // The frames OnDraw left undrawn because nothing had changed, or the window was hidden.
    std::uint64_t FramesSkipped() const { return framesSkipped_; }
    // What the last DrawFrame spent drawing and presenting, in seconds (a summary's samples).
    double LastDrawSeconds() const { return lastDraw_; }
    double LastPresentSeconds() const { return lastPresent_; }
    // Writes the last drawn frame as PNG, as that vision sees it; false and a log line when there is
    // none or the write fails.
    bool SaveScreenshot(const std::string& path, Vision vision = Vision::Normal);
    // Draws the frame again unpresented and writes its geometry calls as SDL received them (texture,
    // clip, screen vertices), so a bare SDL loop can draw the very same frame; false and a line when
    // it cannot be written.
    bool SaveDrawList(const std::string& path);

private:
    // This frame's picture, from the world's draw commands through the main camera.
    void Compose(FramePicture& picture);
    // Hands a picture to SDL, unpresented.
    void Submit(const FramePicture& picture);
    // Submits and presents picture_, which becomes the shown one.
    void Show();
    void ReleaseUnused();

    RenderTarget* target_ = nullptr;
    bool drawEveryFrame_ = true;
    bool skipUnchanged_ = true;
    bool redrawAsked_ = false;
    bool hidden_ = false;
    bool shownOne_ = false;  // a frame has been presented on the target
    std::uint64_t framesSkipped_ = 0;
    Color clearColor_{0, 0, 0, 1};
    std::uint64_t framesDrawn_ = 0;
    double lastDraw_ = 0;
    double lastPresent_ = 0;
    bool releaseDue_ = false;
    bool letGoBeforeUpload_ = false;  // sprites were released: the next frame starts the driver afresh
    std::vector<DrawCommand> commands_;
    std::vector<const Texture*> newTextures_;  // this frame's textures, for decoding side by side
    std::vector<SDL_Vertex> commandVertices_;  // one command's, in screen pixels
    FramePicture picture_;                     // this frame's
    FramePicture shown_;                       // the last one presented
};

}  // namespace engine
