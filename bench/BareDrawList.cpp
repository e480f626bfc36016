// The drawing limit for one of the game's own frames: plain SDL2 and SDL2_image, no engine. It reads
// a draw list the game wrote (tidyrooms --draw-list FILE: every geometry call of a frame, with its
// texture, clip and screen vertices), loads each image file once as the bare SDL2 program does, and
// draws the very same calls every frame in a window, with no sleep and no vsync.
//
//     bare_draw_list --list FILE [--frames N]
//
// Prints "frame: N frames, median .. ms, p99 .. ms, max .. ms" for frames 2 to N, each timed from its
// clear to the end of its present, summarised by the same rule as the game's --frame-stats (the one
// piece of the engine it compiles in: no drawing of the engine's is in the loop).
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/FrameStats.h"

namespace {

struct Call {
    std::string file;  // empty: a texture the game made in memory (made), or none
    bool made = false;
    int width = 0, height = 0;  // of the texture
    bool clipped = false;
    SDL_Rect clip{};
    std::vector<SDL_Vertex> vertices;
    SDL_Texture* texture = nullptr;
};

struct DrawList {
    int width = 0, height = 0;
    SDL_Color clear{0, 0, 0, 255};
    std::vector<Call> calls;
};

SDL_Color ReadColor(std::istream& in) {
    int r = 0, g = 0, b = 0, a = 0;
    in >> r >> g >> b >> a;
    return {static_cast<Uint8>(r), static_cast<Uint8>(g), static_cast<Uint8>(b), static_cast<Uint8>(a)};
}

bool Read(const std::string& path, DrawList& list, std::string& error) {
    std::ifstream in(path);
    std::string line;
    if (!in || !std::getline(in, line) || line != "tidyrooms draw list 1") {
        error = path + ": not a draw list of tidyrooms --draw-list";
        return false;
    }
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::string kind;
        words >> kind;
        if (kind == "size") {
            words >> list.width >> list.height;
        } else if (kind == "clear") {
            list.clear = ReadColor(words);
        } else if (kind == "call") {
            Call call;
            size_t count = 0;
            std::string source;
            words >> count >> call.clip.x >> call.clip.y >> call.clip.w >> call.clip.h >> call.width >> call.height >>
                source;
            if (!words || count > 1000000) {
                error = path + ": a call line is broken: " + line;
                return false;
            }
            call.clipped = call.clip.w >= 0;
            call.made = source == "made";
            if (source == "file") std::getline(words >> std::ws, call.file);
            for (size_t i = 0; i < count && std::getline(in, line); ++i) {
                std::istringstream v(line);
                SDL_Vertex vertex{};
                v >> vertex.position.x >> vertex.position.y;
                vertex.color = ReadColor(v);
                v >> vertex.tex_coord.x >> vertex.tex_coord.y;
                call.vertices.push_back(vertex);
            }
            if (call.vertices.size() != count) {
                error = path + ": the list ends inside a call";
                return false;
            }
            list.calls.push_back(std::move(call));
        }
    }
    if (list.width <= 0 || list.height <= 0) {
        error = path + ": no size line";
        return false;
    }
    return true;
}

// Each image file once, as the bare SDL2 program loads them; a texture the game made in memory (a
// text's) gets one of its size, the same pixels to blend.
bool LoadTextures(SDL_Renderer* renderer, DrawList& list, std::string& error) {
    std::map<std::string, SDL_Texture*> files;
    for (Call& call : list.calls) {
        if (!call.file.empty()) {
            auto [it, fresh] = files.emplace(call.file, nullptr);
            if (fresh) it->second = IMG_LoadTexture(renderer, call.file.c_str());
            call.texture = it->second;
        } else if (call.made) {
            SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, std::max(call.width, 1), std::max(call.height, 1), 32,
                                                            SDL_PIXELFORMAT_RGBA32);
            if (s) {
                SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 255, 255, 255, 255));
                call.texture = SDL_CreateTextureFromSurface(renderer, s);
                SDL_FreeSurface(s);
            }
        } else {
            continue;
        }
        if (!call.texture) {
            error = (call.file.empty() ? std::string("a made texture") : call.file) + ": " + SDL_GetError();
            return false;
        }
        SDL_SetTextureBlendMode(call.texture, SDL_BLENDMODE_BLEND);
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    std::string listPath;
    long frames = 600;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--list" && i + 1 < argc)
            listPath = argv[++i];
        else if (a == "--frames" && i + 1 < argc)
            frames = std::max(1L, std::atol(argv[++i]));
        else {
            std::cerr << "usage: bare_draw_list --list FILE [--frames N]\n";
            return 2;
        }
    }
    if (listPath.empty()) {
        std::cerr << "usage: bare_draw_list --list FILE [--frames N]\n";
        return 2;
    }
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::cerr << SDL_GetError() << "\n";
        return 1;
    }
    IMG_Init(IMG_INIT_PNG);
    // The renderer as the game asks for it: batched, linear filtering, accelerated, no vsync.
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    DrawList list;
    std::string error;
    if (!Read(listPath, list, error)) {
        std::cerr << "bare_draw_list: " << error << "\n";
        return 1;
    }
    SDL_Window* window = SDL_CreateWindow("bare draw list", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
                                          list.width, list.height, 0);
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
    if (!renderer) {
        std::cerr << "bare_draw_list: no renderer: " << SDL_GetError() << "\n";
        return 1;
    }
    if (!LoadTextures(renderer, list, error)) {
        std::cerr << "bare_draw_list: " << error << "\n";
        return 1;
    }
    engine::FrameStats frame;
    for (long n = 0; n < frames; ++n) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
        }
        const Uint64 start = SDL_GetPerformanceCounter();
        SDL_RenderSetClipRect(renderer, nullptr);
        SDL_SetRenderDrawColor(renderer, list.clear.r, list.clear.g, list.clear.b, list.clear.a);
        SDL_RenderClear(renderer);
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
        for (const Call& c : list.calls) {
            SDL_RenderSetClipRect(renderer, c.clipped ? &c.clip : nullptr);
            SDL_RenderGeometry(renderer, c.texture, c.vertices.data(), static_cast<int>(c.vertices.size()), nullptr, 0);
        }
        SDL_RenderPresent(renderer);
        if (n > 0)
            frame.Add(static_cast<double>(SDL_GetPerformanceCounter() - start) /
                      static_cast<double>(SDL_GetPerformanceFrequency()));
    }
    if (frame.Count() > 0) std::cout << frame.Line("frame") << " (" << list.calls.size() << " calls)" << std::endl;
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    IMG_Quit();
    SDL_Quit();
    return 0;
}
