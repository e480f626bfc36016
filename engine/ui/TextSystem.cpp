#include "engine/ui/TextSystem.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/ui/TextRasterizer.h"

namespace engine {

// The old screen's objects are gone by now and the new screen's texts have drawn nothing yet, so
// the runs still held are those of the texts that stay (persistent ones).
void TextSystem::OnSceneLoaded(const std::string&) {
    if (const size_t released = TextRasterizer::Shared().ReleaseUnused(); released > 0)
        Log::Line("texts: " + std::to_string(released) + " rendered runs released that the new screen does not show");
}

}  // namespace engine
