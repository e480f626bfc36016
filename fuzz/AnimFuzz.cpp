// Animation clips and controllers, and a clip that reads is evaluated at its edges.
#include <limits>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimatorController.h"
#include "fuzz/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::optional<nlohmann::json> j = InputJson(data, size);
    if (!j) return 0;
    std::string error;
    if (auto clip = engine::AnimationClip::Parse(*j, "fuzz.clip.json", error)) {
        for (const auto& curve : clip->Curves()) {
            for (float t : {-1.0f, 0.0f, clip->Length(), clip->Length() * 2, std::numeric_limits<float>::quiet_NaN()}) {
                (void)curve.curve.Evaluate(t);
                (void)curve.curve.EvaluateStep(t);
            }
        }
    }
    engine::AnimatorController::Parse(*j, "fuzz.controller.json", error);
    return 0;
}
