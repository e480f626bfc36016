#pragma once
#include <SDL.h>

#include <cstdint>
#include <optional>
#include <vector>

namespace engine {

class Texture;

// A frame as the renderer hands it to SDL: the output size, the clear colour and the geometry
// calls in drawing order, each with its texture, its clip in pixels and its vertices in screen
// pixels and 8-bit colours. Two frames with equal pictures put the same pixels on the screen.
class FramePicture {
public:
    struct Call {
        const Texture* texture = nullptr;  // null: plain colour
        // Textures compare by their id: a freed texture's address may come back with other pixels.
        std::uint64_t textureId = 0;
        std::optional<SDL_Rect> clip;
        size_t firstVertex = 0;
        size_t vertexCount = 0;
    };

    void Begin(int width, int height, SDL_Color clear);
    // Adds vertices to the last call when it has the same texture and clip, else starts a call;
    // vertices whose bounds lie wholly outside the frame or the clip are left out.
    void Add(const Texture* texture, const std::optional<SDL_Rect>& clip, const SDL_Vertex* vertices, size_t count);

    int Width() const { return width_; }
    int Height() const { return height_; }
    SDL_Color Clear() const { return clear_; }
    const std::vector<Call>& Calls() const { return calls_; }
    const SDL_Vertex* VerticesOf(const Call& call) const { return vertices_.data() + call.firstVertex; }
    bool Empty() const { return calls_.empty(); }
    // Whether the call shows its picture at the picture's own size, moved by whole pixels: in each
    // triangle every vertex's texel corner lands on a pixel corner by one whole-pixel offset. Each
    // pixel's centre then samples a texel's centre, where smoothing weighs the neighbouring texels
    // at nothing, so the nearest texel gives the very pixel smoothing gives.
    bool OneToOne(const Call& call) const;

    // The same output: size, clear colour, and every call's texture, clip and vertices, in order.
    bool SameAs(const FramePicture& other) const;

private:
    int width_ = 0;
    int height_ = 0;
    SDL_Color clear_{0, 0, 0, 0};
    std::vector<Call> calls_;
    std::vector<SDL_Vertex> vertices_;
};

}  // namespace engine
