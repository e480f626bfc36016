#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/core/Behaviour.h"
#include "engine/core/ClassRegistryFwd.h"
#include "engine/core/Ref.h"

namespace engine {

class Object;

// Plays an animation controller on its object: parameters set by the game choose the states, the
// current states' clips pose the object and its children and send their events to the object.
// Advanced once per frame by AnimationSystem (in the animation phase, after the sequences), with the
// game's frame time, so a time scale of 0 freezes it; updateMode "UnscaledTime" uses real frame time.
//
// Like a fresh start, re-activating the object (or re-enabling the animator) puts it back in the
// default states with the parameters' defaults, unless keepStateOnDisable is set.
// A missing or broken controller gives one log line naming the file and the field; the animator
// then does nothing.
class Animator : public Behaviour {
public:
    enum class UpdateMode { Normal, UnscaledTime };

    static void Describe(ClassInfo<Animator>& info);

    const std::string& Controller() const { return controller_; }
    // Loads the controller of that resource path and starts in its default states.
    void SetController(std::string resourcePath);
    // The controller loaded and usable.
    bool IsReady();
    UpdateMode GetUpdateMode() const { return updateMode_; }
    void SetUpdateMode(UpdateMode mode) { updateMode_ = mode; }

    // Parameters. A trigger stays set until a transition uses it or it is reset.
    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    void SetBool(const std::string& name, bool value);
    bool GetBool(const std::string& name);
    void SetFloat(const std::string& name, float value);
    float GetFloat(const std::string& name);
    void SetInteger(const std::string& name, int value);
    int GetInteger(const std::string& name);
    bool HasParameter(const std::string& name);

    // Switches to a state at once, at a normalised time; layer -1 takes the first layer that has it.
    void Play(const std::string& state, float normalizedTime = 0.0f, int layer = -1);

    // The current state of a layer: its name ("" when none), its length in seconds (the clip's
    // length over the state's speed) and its normalised time (1 at the clip's end; loops count on).
    std::string CurrentStateName(int layer = 0);
    bool IsInState(std::string_view state, int layer = 0);
    float CurrentStateLength(int layer = 0);
    float NormalizedTime(int layer = 0);
    int LayerCount();

    // One step of deltaTime seconds: transitions, then time, pose and events. Called by AnimationSystem.
    void Advance(float deltaTime);
    // Whether the next step may change the pose or send an event by time alone: a clip still
    // playing (or looping over keys that move), or a transition whose conditions hold.
    bool Animating() const;

    // Runs when the animator becomes active and enabled: back to the default states after a pause.
    void OnEnable() override;
    // Runs when it stops being active and enabled.
    void OnDisable() override;

private:
    struct Binding {
        Ref<Object> target;
        bool reported = false;  // a missing target or receiver is logged once
    };
    struct LayerRun {
        int state = -1;
        double time = 0;                // seconds into the state's clip, counting on past its end and over loops
        double eventsFrom = 0;          // events after this time (and up to the current time) are due
        std::vector<Binding> bindings;  // one per curve of the state's clip
    };

    bool EnsureLoaded();
    void ResetToDefaults();
    void EnterState(LayerRun& run, int state, double time);
    bool TryTransition(size_t layerIndex);
    bool ConditionsHold(const AnimatorController::Transition& t) const;
    void AdvanceLayer(size_t layerIndex, float deltaTime);
    void ApplyPose(size_t layerIndex);
    bool FireEvents(size_t layerIndex, double from, double to);
    int Parameter(const std::string& name);
    void SetParameter(const std::string& name, float value);
    const LayerRun* Run(int layer);
    void PlayFromStart(const std::string& state);  // the message "Play"

    std::string controller_;
    UpdateMode updateMode_ = UpdateMode::Normal;
    bool keepStateOnDisable_ = false;

    enum class Load { NotYet, Ready, Failed };
    Load load_ = Load::NotYet;
    bool resetOnEnable_ = false;
    std::shared_ptr<const AnimatorController> loaded_;
    std::vector<float> parameters_;
    std::vector<LayerRun> layers_;
    std::uint64_t stateChanges_ = 0;  // an event that changes the state ends the step that sent it
    std::vector<std::string> reportedNames_;
};

template <>
struct EnumNames<Animator::UpdateMode> {
    static const std::vector<std::string>& Get() {
        static const std::vector<std::string> names = {"Normal", "UnscaledTime"};
        return names;
    }
};

}  // namespace engine
