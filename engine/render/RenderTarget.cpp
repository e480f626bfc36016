#include "engine/render/RenderTarget.h"

#include <SDL.h>
#include <dlfcn.h>
#include <link.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Screen.h"

namespace engine {
namespace {

// Naming a render driver turns SDL's batching off unless it is asked for; we always want it.
void PrepareHints() {
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
}

// A leak-checked build reports at exit, after the renderer has closed the display and the GL
// library has unloaded its driver: what the driver still held then looks leaked, from an unknown
// module that no suppression can name, and a real leak would hide among it. Every library loaded by
// the time the renderer exists stays loaded until the report, so what it holds stays reachable and
// any true leak is told by the library it came from.
void KeepLibrariesForTheLeakReport() {
#if defined(__SANITIZE_ADDRESS__)
    std::vector<std::string> loaded;
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* names) {
            if (info->dlpi_name && info->dlpi_name[0])
                static_cast<std::vector<std::string>*>(names)->push_back(info->dlpi_name);
            return 0;
        },
        &loaded);
    // Each handle is kept on purpose: a library marked no-delete outlives every close.
    for (const std::string& name : loaded) dlopen(name.c_str(), RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
#endif
}

}  // namespace

std::unique_ptr<RenderTarget> RenderTarget::CreateHeadless(int width, int height) {
    if (width <= 0 || height <= 0) {
        Log::Warning("headless size " + std::to_string(width) + "x" + std::to_string(height) + " refused");
        return nullptr;
    }
    std::unique_ptr<RenderTarget> target(new RenderTarget());
    // The dummy driver must be chosen before video starts; nothing headless may open a window.
    SDL_setenv("SDL_VIDEODRIVER", "dummy", 1);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) {
        target->ownsVideo_ = true;
    } else {
        // The software renderer needs no video driver, so a failure here is not fatal.
        Log::Warning(std::string("headless video did not start: ") + SDL_GetError());
    }
    PrepareHints();
    target->surface_.reset(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!target->surface_) {
        Log::Warning(std::string("headless frame cannot be made: ") + SDL_GetError());
        return nullptr;
    }
    target->renderer_ = SDL_CreateSoftwareRenderer(target->surface_.get());
    if (!target->renderer_) {
        Log::Warning(std::string("software renderer cannot be made: ") + SDL_GetError());
        return nullptr;
    }
    Screen::SetSize(width, height);
    return target;
}

std::unique_ptr<RenderTarget> RenderTarget::CreateForWindow(SDL_Window* window, bool vsync) {
    if (!window) {
        Log::Warning("renderer needs a window");
        return nullptr;
    }
    PrepareHints();
    std::unique_ptr<RenderTarget> target(new RenderTarget());
    target->renderer_ =
        SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | (vsync ? SDL_RENDERER_PRESENTVSYNC : 0));
    if (!target->renderer_) {
        Log::Warning(std::string("no accelerated renderer (") + SDL_GetError() + "); drawing in software");
        target->renderer_ = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!target->renderer_) {
        Log::Warning(std::string("renderer cannot be made: ") + SDL_GetError());
        return nullptr;
    }
    KeepLibrariesForTheLeakReport();
    return target;
}

RenderTarget::~RenderTarget() {
    if (renderer_) {
        Texture::ForgetRenderer(renderer_);
        SDL_DestroyRenderer(renderer_);
    }
    surface_.reset();
    if (ownsVideo_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool RenderTarget::PresentsWithVsync() const {
    SDL_RendererInfo info{};
    return renderer_ && !IsHeadless() && SDL_GetRendererInfo(renderer_, &info) == 0 &&
           (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
}

int RenderTarget::Width() const {
    int w = 0, h = 0;
    if (renderer_) SDL_GetRendererOutputSize(renderer_, &w, &h);
    return w;
}

int RenderTarget::Height() const {
    int w = 0, h = 0;
    if (renderer_) SDL_GetRendererOutputSize(renderer_, &w, &h);
    return h;
}

SurfacePtr RenderTarget::ReadPixels() const {
    const int w = Width(), h = Height();
    SurfacePtr copy(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32));
    if (!copy) {
        Log::Warning(std::string("frame copy cannot be made: ") + SDL_GetError());
        return nullptr;
    }
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, copy->pixels, copy->pitch) != 0) {
        Log::Warning(std::string("frame cannot be read back: ") + SDL_GetError());
        return nullptr;
    }
    return copy;
}

void RenderTarget::Present() {
    if (!renderer_) return;
    if (IsHeadless()) {
        SDL_RenderFlush(renderer_);
    } else {
        SDL_RenderPresent(renderer_);
    }
}

}  // namespace engine
