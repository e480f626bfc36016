/*
 * Turns a colour, or a whole SDL surface, into what a viewer lacking one kind of cone would see.
 * Each 8-bit channel is looked up as linear light, the chosen matrix mixes the three, and each
 * result is clamped and gamma-encoded again. The surface pass sends its pixels through the
 * single-colour path, so both give the same answer. Normal vision has no matrix and leaves its
 * input untouched.
 */
#include "engine/render/VisionFilter.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

namespace engine {
namespace {

using Matrix = std::array<std::array<float, 3>, 3>;

// The paper's severity 1.0 matrices.
constexpr Matrix kProtanopia{
    {{0.152286f, 1.052583f, -0.204868f}, {0.114503f, 0.786281f, 0.099216f}, {-0.003882f, -0.048116f, 1.051998f}}};
constexpr Matrix kDeuteranopia{
    {{0.367322f, 0.860646f, -0.227968f}, {0.280085f, 0.672501f, 0.047413f}, {-0.011820f, 0.042940f, 0.968881f}}};
constexpr Matrix kTritanopia{
    {{1.255528f, -0.076749f, -0.178779f}, {-0.078411f, 0.930809f, 0.147602f}, {0.004733f, 0.691367f, 0.303900f}}};

// Null means there is nothing to change; Simulate and Apply both test for it before doing any
// work.
const Matrix* MatrixOf(Vision vision) {
    switch (vision) {
        case Vision::Protanopia:
            return &kProtanopia;
        case Vision::Deuteranopia:
            return &kDeuteranopia;
        case Vision::Tritanopia:
            return &kTritanopia;
        case Vision::Normal:
            return nullptr;
    }
    return nullptr;
}

// The matrices work on light, not on the screen's gamma-encoded values: sRGB in and out.
const std::array<float, 256>& LinearOf() {
    // Built once, on first use: the power function then runs 256 times rather than three times for
    // each pixel.
    static const std::array<float, 256> table = [] {
        std::array<float, 256> t{};
        for (int i = 0; i < 256; ++i) {
            const float c = static_cast<float>(i) / 255.0f;
            t[static_cast<size_t>(i)] = c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
        }
        return t;
    }();
    return table;
}

// The clamp is needed because the matrices overshoot: full green under protanopia gives red
// 1.052583 and blue -0.048116, which become 255 and 0 instead of wrapping in the byte.
std::uint8_t Encoded(float linear) {
    const float c = std::clamp(linear, 0.0f, 1.0f);
    const float e = c <= 0.0031308f ? c * 12.92f : 1.055f * std::pow(c, 1.0f / 2.4f) - 0.055f;
    return static_cast<std::uint8_t>(std::lround(e * 255.0f));
}

}  // namespace

std::optional<Vision> VisionFilter::Parse(std::string_view name) {
    if (name == "normal") return Vision::Normal;
    if (name == "deuteranopia") return Vision::Deuteranopia;
    if (name == "protanopia") return Vision::Protanopia;
    if (name == "tritanopia") return Vision::Tritanopia;
    return std::nullopt;
}

VisionFilter::Rgb VisionFilter::Simulate(Rgb colour, Vision vision) {
    const Matrix* m = MatrixOf(vision);
    if (!m) return colour;
    const std::array<float, 256>& linear = LinearOf();
    const float in[3] = {linear[colour.r], linear[colour.g], linear[colour.b]};
    std::uint8_t out[3];
    for (size_t row = 0; row < 3; ++row)
        out[row] = Encoded((*m)[row][0] * in[0] + (*m)[row][1] * in[1] + (*m)[row][2] * in[2]);
    return {out[0], out[1], out[2]};
}

void VisionFilter::Apply(SDL_Surface& surface, Vision vision) {
    if (!MatrixOf(vision)) return;
    if (SDL_MUSTLOCK(&surface)) SDL_LockSurface(&surface);
    const int bytes = surface.format->BytesPerPixel;
    for (int y = 0; y < surface.h; ++y) {
        auto* row = static_cast<std::uint8_t*>(surface.pixels) + static_cast<std::ptrdiff_t>(y) * surface.pitch;
        for (int x = 0; x < surface.w; ++x) {
            std::uint8_t* at = row + static_cast<std::ptrdiff_t>(x) * bytes;
            Uint32 pixel = 0;
            // Copies just the pixel's own bytes, so a 3-byte format neither reads past the end of
            // a row nor needs aligned access.
            std::memcpy(&pixel, at, static_cast<size_t>(bytes));
            Uint8 r = 0, g = 0, b = 0, a = 0;
            SDL_GetRGBA(pixel, surface.format, &r, &g, &b, &a);
            const Rgb seen = Simulate({r, g, b}, vision);
            pixel = SDL_MapRGBA(surface.format, seen.r, seen.g, seen.b, a);
            std::memcpy(at, &pixel, static_cast<size_t>(bytes));
        }
    }
    if (SDL_MUSTLOCK(&surface)) SDL_UnlockSurface(&surface);
}

}  // namespace engine
