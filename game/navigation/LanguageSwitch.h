#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/ClassRegistryFwd.h"
#include "engine/core/Ref.h"

namespace engine {
class Object;
}

// The settings panel's choice of language: a button captioned with the language's own name
// ("Español"); a tap moves on to the next language, stores it, and every text on the screen shows
// in it at once.
class LanguageSwitch : public engine::Behaviour {
public:
    engine::Ref<engine::Object> caption;  // its Text shows the language's own name

    // Runs each time the panel is shown: the caption follows the language, which a run option may have set.
    void OnEnable() override;
    void Cycle();

    static void Describe(engine::ClassInfo<LanguageSwitch>& info);

private:
    void ShowName() const;
};
