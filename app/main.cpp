#include <vector>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "app/App.h"

int main(int argc, char** argv) {
#if defined(__GLIBC__)
    // Decoded images and textures are large and come and go with the screens. glibc would raise its
    // mapping threshold the first time one is freed and put the later ones in the heap, which a scene
    // change's release cannot give back; fixed, each stays a mapping of its own, returned when freed.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
    // Fixing that threshold also fixes the heap's trim threshold at 128 KiB, and the drawing then
    // gives the top of the heap back and takes it again dozens of times a frame (a fifth of a frame
    // in page faults). A few MiB of slack keeps the heap steady and the peak the same.
    mallopt(M_TRIM_THRESHOLD, 4 * 1024 * 1024);
#endif
    std::vector<std::string> args(argv + 1, argv + argc);
    return RunApp(Options::Parse(args));
}
