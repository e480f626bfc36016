#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/ClassRegistryFwd.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}

// The line of the level-failed popup, on the popup: it says "So close!" only when the room was
// nearly done, so the player is never told so at 0 of 24.
class OutOfTimeMessage : public engine::Behaviour {
public:
    engine::Ref<engine::Text> txtMessage;

    // Runs each time the popup is shown, when the level's count is final.
    void OnEnable() override;

    // The line for done of total tasks: close means at least four fifths of them are done.
    static std::string LineFor(int done, int total);

    static void Describe(engine::ClassInfo<OutOfTimeMessage>& info);
};
