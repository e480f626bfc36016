// Scene and template files: the object format the scene loader builds, as a scene ({"objects": [...]})
// or as one template object.
#include "app/Boot.h"
#include "engine/core/World.h"
#include "engine/scene/SceneLoader.h"
#include "fuzz/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = (RegisterEverything(), true);
    (void)ready;
    const std::optional<nlohmann::json> j = InputJson(data, size);
    if (!j) return 0;
    engine::World world;
    engine::SceneLoader::BuildScene(*j, "fuzz.json");
    engine::SceneLoader::BuildScene(nlohmann::json{{"objects", nlohmann::json::array({*j})}}, "fuzz.json");
    return 0;
}
