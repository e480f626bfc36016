#pragma once
#include <cstdint>
#include <string>
#include <vector>

struct SDL_Surface;

// An RGBA picture in memory with premultiplied alpha, so that averaging pixels while shrinking and
// laying one picture over another never darkens or haloes the soft edges of a sprite.
class Picture {
public:
    Picture() = default;
    // Filled with one straight-alpha colour written 0xRRGGBBAA.
    Picture(int width, int height, uint32_t rgba);

    // Any format SDL_image reads; a file that cannot be read gives an empty picture and says why.
    static Picture Load(const std::string& path, std::string& error);
    // Copies a surface of any pixel format; a null surface gives an empty picture.
    static Picture FromSurface(SDL_Surface* surface);
    bool SavePng(const std::string& path, std::string& error) const;

    int Width() const { return width_; }
    int Height() const { return height_; }
    bool Empty() const { return width_ == 0 || height_ == 0; }

    // Shrinks with a box filter to fit in maxWidth x maxHeight, keeping the aspect; never enlarges.
    Picture ShrunkToFit(int maxWidth, int maxHeight) const;
    // Lays `top` over this picture with its top-left corner at (x, y); whatever falls outside is cut.
    void Draw(const Picture& top, int x, int y);
    // Sets every pixel of the rectangle to one colour (no blending); whatever falls outside is cut.
    void FillRect(int x, int y, int w, int h, uint32_t rgba);

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<uint8_t> pixels_;  // premultiplied R, G, B, A per pixel, row after row
};
