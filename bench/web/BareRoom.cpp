// The browser's drawing limit for room 1: a bare SDL2 program with no engine, built with the game's
// toolchain and libraries and run on the game's own page (scripts/bench). It loads room 1's
// background and item sprites from its data (/room), and each animation frame draws the background
// and every item twice, once whole and once at half alpha as the hint layer does. After the first
// frame is presented it tells the page, as the game does.
#include <SDL.h>
#include <SDL_image.h>
#include <emscripten.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace {

struct Bare {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* background = nullptr;
    std::vector<SDL_Texture*> items;
    long frame = 0;
};
Bare bare;

EM_JS(void, TellPageFirstFrame, (), {
    if (Module['onFirstFrame']) Module['onFirstFrame']();
});

void DrawFrame(void*) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
    }
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(bare.renderer, &w, &h);
    SDL_RenderCopy(bare.renderer, bare.background, nullptr, nullptr);
    const int n = static_cast<int>(bare.items.size());
    for (int i = 0; i < 2 * n; ++i) {
        SDL_Texture* t = bare.items[static_cast<size_t>(i % n)];
        int tw = 0, th = 0;
        SDL_QueryTexture(t, nullptr, nullptr, &tw, &th);
        SDL_SetTextureAlphaMod(t, i < n ? 255 : 128);
        const SDL_Rect to{(i * 211) % std::max(1, w - tw), (i * 137) % std::max(1, h - th), tw * h / 1080,
                          th * h / 1080};
        SDL_RenderCopyEx(bare.renderer, t, nullptr, &to, static_cast<double>((i * 13 + bare.frame) % 360), nullptr,
                         SDL_FLIP_NONE);
    }
    SDL_RenderPresent(bare.renderer);
    if (bare.frame++ == 0) TellPageFirstFrame();
}

}  // namespace

int main() {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    IMG_Init(IMG_INIT_PNG);
    bare.window = SDL_CreateWindow("bare", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 1280, 720,
                                   SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    bare.renderer = SDL_CreateRenderer(bare.window, -1, SDL_RENDERER_ACCELERATED);
    bare.background = IMG_LoadTexture(bare.renderer, "/room/Room1.png");
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator("/room/Items")) files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    for (const std::string& file : files)
        if (SDL_Texture* t = IMG_LoadTexture(bare.renderer, file.c_str())) bare.items.push_back(t);
    if (!bare.background || bare.items.empty()) return 1;
    emscripten_set_main_loop_arg(DrawFrame, nullptr, 0, 1);
    return 0;
}
