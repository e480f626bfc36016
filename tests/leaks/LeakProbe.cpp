// Opens a window and its renderer as the game does, shows one frame and closes them; with --leak it
// also loses one allocation of 64 bytes. The leak check at exit must say nothing of the display's
// libraries and still catch the lost allocation.
#include <SDL.h>

#include <cstring>

#include "engine/platform/Window.h"
#include "engine/render/RenderTarget.h"

namespace {
int* volatile lost = nullptr;
}

int main(int argc, char** argv) {
    {
        engine::Window window;
        if (!window.Open("leak probe", 320, 240)) return 2;
        const auto target = engine::RenderTarget::CreateForWindow(window.Handle(), false);
        if (!target) return 2;
        SDL_RenderClear(target->Renderer());
        SDL_RenderPresent(target->Renderer());
    }
    if (argc > 1 && std::strcmp(argv[1], "--leak") == 0) {
        lost = new int[16];
        lost = nullptr;
    }
    return 0;
}
