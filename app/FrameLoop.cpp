#include "app/FrameLoop.h"

#include <SDL.h>

int RunFrameLoop(const std::function<int()>& step, const std::function<int()>& end) {
    for (int wait = step(); wait >= 0; wait = step()) {
        if (wait > 0) SDL_Delay(static_cast<Uint32>(wait));
    }
    return end();
}
