// The drawing limit for the room screen as a whole program: plain SDL2 and SDL2_image, no engine. It
// opens a 1920x1080 window (or a software target with --headless), loads a background and 40 sprites
// of 150 px (bench/make-bare-sprites.sh makes them), and each frame draws the background, 40 items and
// 40 half-transparent copies, rotated, in a fixed order. It never sleeps and asks for no vsync.
//
//     bare_sdl --dir SPRITES [--frames N] [--headless]
//
// --frames 1 measures process start to the first presented frame (then it exits); --frames N prints
// the mean frame time of frames 2 to N, "... us/frame". The scripts/bench figures stand beside it.
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
constexpr int kSprites = 40;

struct Arguments {
    int frames = 1;
    bool headless = false;
    std::string dir = "bare-sprites";
};

Arguments Parse(int argc, char** argv) {
    Arguments a;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--frames" && i + 1 < argc)
            a.frames = std::max(1, std::atoi(argv[++i]));
        else if (arg == "--headless")
            a.headless = true;
        else if (arg == "--dir" && i + 1 < argc)
            a.dir = argv[++i];
    }
    return a;
}

SDL_Texture* Load(SDL_Renderer* renderer, const std::string& file) {
    SDL_Texture* texture = IMG_LoadTexture(renderer, file.c_str());
    if (!texture) std::fprintf(stderr, "bare_sdl: %s: %s\n", file.c_str(), IMG_GetError());
    return texture;
}

}  // namespace

int main(int argc, char** argv) {
    const Arguments a = Parse(argc, argv);
    if (a.headless) SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "bare_sdl: %s\n", SDL_GetError());
        return 1;
    }
    IMG_Init(IMG_INIT_PNG);
    SDL_Window* window = nullptr;
    SDL_Surface* target = nullptr;
    SDL_Renderer* renderer = nullptr;
    if (a.headless) {
        target = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGBA32);
        renderer = target ? SDL_CreateSoftwareRenderer(target) : nullptr;
    } else {
        window = SDL_CreateWindow("bare", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, kWidth, kHeight, 0);
        renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
    }
    if (!renderer) {
        std::fprintf(stderr, "bare_sdl: no renderer: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Texture* background = Load(renderer, a.dir + "/bg.png");
    std::array<SDL_Texture*, kSprites> items{};
    for (int i = 0; i < kSprites; ++i) items[i] = Load(renderer, a.dir + "/item" + std::to_string(i) + ".png");

    Uint64 start = 0;
    for (int n = 0; n < a.frames; ++n) {
        if (n == 1) start = SDL_GetPerformanceCounter();
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
        }
        SDL_RenderCopy(renderer, background, nullptr, nullptr);
        // The items, then the same again at half alpha as the hint layer draws them.
        for (int i = 0; i < 2 * kSprites; ++i) {
            SDL_Texture* texture = items[i % kSprites];
            SDL_SetTextureAlphaMod(texture, i < kSprites ? 255 : 128);
            const SDL_Rect to{100 + (i * 211) % 1700, 80 + (i * 137) % 900, 150, 150};
            SDL_RenderCopyEx(renderer, texture, nullptr, &to, static_cast<double>((i * 13 + n) % 360), nullptr,
                             SDL_FLIP_NONE);
        }
        SDL_RenderPresent(renderer);
    }
    if (a.frames > 1) {
        const double seconds = static_cast<double>(SDL_GetPerformanceCounter() - start) /
                               static_cast<double>(SDL_GetPerformanceFrequency());
        std::printf("%.1f us/frame\n", seconds * 1e6 / (a.frames - 1));
    }
    return 0;
}
