#pragma once
#include <string>

#include "engine/core/Ref.h"

namespace engine {
class Behaviour;
class Object;
}  // namespace engine

// What the hint button and the video offers ask of the room controller that carries them
// (RoomScene): its click, its input blocker, its popups and message, the stop of the level timer,
// and itself, on which the hints' sequences are registered, started and stopped by name.
class HintHost {
public:
    virtual void ClickSound() = 0;
    // Raises or lowers the room's full-screen input blocker.
    virtual void SetBlockRays(bool blockRays) = 0;
    virtual void ShowPopUp(const engine::Ref<engine::Object>& popup) = 0;
    virtual void ClosePopUp(const engine::Ref<engine::Object>& popup) = 0;
    // The screen's message popup with a title and a text.
    virtual void ShowPopUpMessage(const std::string& title, const std::string& text) = 0;
    // The countdown stops for good.
    virtual void StopTimer() = 0;
    virtual engine::Behaviour& Controller() = 0;

protected:
    ~HintHost() = default;
};
