/*
 * Plays a controller's state machines on an object: each layer has a current state and its time,
 * and all layers share one list of parameters stored as floats. For each layer, Advance takes at
 * most one due transition, moves the time, writes the clip's curves to their targets and then
 * sends the events passed. Loading is lazy, through EnsureLoaded. Targets and receivers may call
 * back into the animator, so stateChanges_, raised by EnterState, tells a running step that a
 * state was entered meanwhile. Animating tells the caller whether further frames are needed.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/ClassRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"

namespace engine {
namespace {

// Frame steps summed up to an event's or exit's time may fall short of it by a rounding error;
// within this margin it counts as reached on that frame.
constexpr double kTimeTolerance = 1e-5;
// A step longer than this many loops of a short clip sends the events of this many only.
constexpr long kMaxLoopsPerStep = 64;

}  // namespace

void Animator::Describe(ClassInfo<Animator>& info) {
    info.Field("controller", &Animator::controller_);
    info.Field("updateMode", &Animator::updateMode_);
    info.Field("keepStateOnDisable", &Animator::keepStateOnDisable_);
    info.Message("SetTrigger", &Animator::SetTrigger);
    info.Message("ResetTrigger", &Animator::ResetTrigger);
    info.Message("Play", &Animator::PlayFromStart);
}

void Animator::SetController(std::string resourcePath) {
    controller_ = std::move(resourcePath);
    // Set back before EnsureLoaded, which would otherwise return the old outcome at once. Clearing
    // reportedNames_ further down lets names unknown to the new controller be logged afresh.
    load_ = Load::NotYet;
    loaded_.reset();
    layers_.clear();
    parameters_.clear();
    reportedNames_.clear();
    EnsureLoaded();
}

bool Animator::IsReady() { return EnsureLoaded(); }

bool Animator::EnsureLoaded() {
    if (load_ == Load::Ready) return true;
    if (load_ == Load::Failed) return false;
    // Marked as failed before the attempt, so that each early return leaves it so: a bad
    // controller is logged once, not on every call, and stays failed until SetController.
    load_ = Load::Failed;
    if (controller_.empty()) {
        Log::Warning("animator on '" + object().Name() + "': field 'controller' is empty");
        return false;
    }
    std::string error;
    loaded_ = AnimatorController::Load(controller_, error);
    if (!loaded_) {
        Log::Warning("animator on '" + object().Name() + "', field 'controller': " + error);
        return false;
    }
    load_ = Load::Ready;
    ResetToDefaults();
    return true;
}

// Rebuilds both lists in the controller's order. The other methods index parameters_ and layers_
// with the controller's own indexes, so sizes and order must match it.
void Animator::ResetToDefaults() {
    parameters_.clear();
    for (const AnimatorController::Parameter& p : loaded_->Parameters()) parameters_.push_back(p.defaultValue);
    layers_.assign(loaded_->Layers().size(), LayerRun{});
    for (size_t i = 0; i < layers_.size(); ++i) EnterState(layers_[i], loaded_->Layers()[i].defaultState, 0);
}

void Animator::OnEnable() {
    // The reset asked for by OnDisable happens here, so parameters set while the animator was
    // disabled are lost too, unless keepStateOnDisable_ is on.
    if (resetOnEnable_ && load_ == Load::Ready) ResetToDefaults();
    resetOnEnable_ = false;
}

void Animator::OnDisable() {
    if (!keepStateOnDisable_) resetOnEnable_ = true;
}

int Animator::Parameter(const std::string& name) {
    if (!EnsureLoaded()) return -1;
    const int index = loaded_->FindParameter(name);
    if (index < 0 && std::find(reportedNames_.begin(), reportedNames_.end(), name) == reportedNames_.end()) {
        reportedNames_.push_back(name);
        Log::Warning("animator on '" + object().Name() + "': " + loaded_->Source() + " has no parameter '" + name +
                     "'");
    }
    return index;
}

void Animator::SetParameter(const std::string& name, float value) {
    const int i = Parameter(name);
    if (i < 0 || parameters_[i] == value) return;
    parameters_[i] = value;
    // A transition may now be due; set after this frame's step, it is taken in the next one.
    RequestNextFrame();
}

// A trigger stays at 1 until a transition that tests it is taken or ResetTrigger clears it, so
// setting it twice before that counts once.
void Animator::SetTrigger(const std::string& name) { SetParameter(name, 1); }

void Animator::ResetTrigger(const std::string& name) { SetParameter(name, 0); }

void Animator::SetBool(const std::string& name, bool value) { SetParameter(name, value ? 1.0f : 0.0f); }

bool Animator::GetBool(const std::string& name) {
    const int i = Parameter(name);
    return i >= 0 && parameters_[i] != 0;
}

void Animator::SetFloat(const std::string& name, float value) { SetParameter(name, value); }

float Animator::GetFloat(const std::string& name) {
    const int i = Parameter(name);
    return i >= 0 ? parameters_[i] : 0.0f;
}

void Animator::SetInteger(const std::string& name, int value) { SetParameter(name, static_cast<float>(value)); }

int Animator::GetInteger(const std::string& name) {
    const int i = Parameter(name);
    return i >= 0 ? static_cast<int>(std::lround(parameters_[i])) : 0;
}

bool Animator::HasParameter(const std::string& name) { return EnsureLoaded() && loaded_->FindParameter(name) >= 0; }

void Animator::Play(const std::string& state, float normalizedTime, int layer) {
    if (!EnsureLoaded()) return;
    const auto& layers = loaded_->Layers();
    for (size_t i = 0; i < layers.size(); ++i) {
        if (layer >= 0 && static_cast<size_t>(layer) != i) continue;
        const int index = layers[i].FindState(state);
        if (index < 0) continue;
        // normalizedTime is a share of the state's length: 0.5 of a 2 s state starts at 1 s.
        // Negative values become 0, but there is no upper limit: 1.5 starts at 3 s, which in a
        // looping state is half way through the second loop.
        EnterState(layers_[i], index, std::max(0.0f, normalizedTime) * layers[i].states[index].Length());
        return;
    }
    if (std::find(reportedNames_.begin(), reportedNames_.end(), state) == reportedNames_.end()) {
        reportedNames_.push_back(state);
        Log::Warning("animator on '" + object().Name() + "': " + loaded_->Source() + " has no state '" + state + "'" +
                     (layer >= 0 ? " in layer " + std::to_string(layer) : std::string()));
    }
}

void Animator::PlayFromStart(const std::string& state) { Play(state); }

const Animator::LayerRun* Animator::Run(int layer) {
    if (!EnsureLoaded() || layer < 0 || static_cast<size_t>(layer) >= layers_.size()) return nullptr;
    return &layers_[layer];
}

std::string Animator::CurrentStateName(int layer) {
    const LayerRun* run = Run(layer);
    return run ? loaded_->Layers()[layer].states[run->state].name : std::string();
}

bool Animator::IsInState(std::string_view state, int layer) {
    const LayerRun* run = Run(layer);
    return run && loaded_->Layers()[layer].states[run->state].name == state;
}

float Animator::CurrentStateLength(int layer) {
    const LayerRun* run = Run(layer);
    if (!run) return 0;
    const AnimatorController::State& s = loaded_->Layers()[layer].states[run->state];
    // Seconds of playback: a 2 s state at speed 2 lasts 1 s. A state that stands still or runs
    // backwards gives its unscaled length, which avoids a division by 0 and a negative result.
    return s.speed > 0 ? s.Length() / s.speed : s.Length();
}

// The run's time is not wrapped, so a looping state reads 2.5 half way through its third loop, and
// a finished one goes above 1.
float Animator::NormalizedTime(int layer) {
    const LayerRun* run = Run(layer);
    if (!run) return 0;
    const float length = loaded_->Layers()[layer].states[run->state].Length();
    // An empty or zero-length state has nothing left to play once entered.
    return length > 0 ? static_cast<float>(run->time / length) : 1.0f;
}

int Animator::LayerCount() { return EnsureLoaded() ? static_cast<int>(layers_.size()) : 0; }

void Animator::EnterState(LayerRun& run, int state, double time) {
    run.state = state;
    run.time = time;
    // FireEvents takes times above this mark, so starting a hair early includes an event placed
    // exactly at the entry time, such as one at 0.
    run.eventsFrom = time - kTimeTolerance;
    // Bindings belong to the old clip's curves by index; kept, they would send the new clip's
    // curves to the wrong objects.
    run.bindings.clear();
    ++stateChanges_;
    // Entered after this frame's step (Play from a late sequence), the new state shows in the next.
    RequestNextFrame();
}

// All conditions must hold. Without any the result is true, so an exit time alone is enough for a
// transition. Equals and NotEquals compare rounded values: 1.6 equals 2.
bool Animator::ConditionsHold(const AnimatorController::Transition& t) const {
    for (const AnimatorController::Condition& c : t.conditions) {
        const float v = parameters_[c.parameter];
        bool holds = false;
        switch (c.test) {
            case AnimatorController::Test::IsSet:
                holds = v != 0;
                break;
            case AnimatorController::Test::IsClear:
                holds = v == 0;
                break;
            case AnimatorController::Test::Greater:
                holds = v > c.threshold;
                break;
            case AnimatorController::Test::Less:
                holds = v < c.threshold;
                break;
            case AnimatorController::Test::Equals:
                holds = std::lround(v) == std::lround(c.threshold);
                break;
            case AnimatorController::Test::NotEquals:
                holds = std::lround(v) != std::lround(c.threshold);
                break;
        }
        if (!holds) return false;
    }
    return true;
}

// Tries the transitions in the controller's order and takes the first that is due, so their order
// is their priority.
bool Animator::TryTransition(size_t layerIndex) {
    const AnimatorController::Layer& layer = loaded_->Layers()[layerIndex];
    LayerRun& run = layers_[layerIndex];
    const float length = layer.states[run.state].Length();
    const double normalized = length > 0 ? run.time / length : 1.0;
    for (const AnimatorController::Transition& t : layer.transitions) {
        if (t.from != AnimatorController::Transition::kAnyState && t.from != run.state) continue;
        // Without this, an any-state transition on a flag that stays set would restart its own
        // state on every step.
        if (t.from == AnimatorController::Transition::kAnyState && t.to == run.state && !t.canTransitionToSelf)
            continue;
        // Measured from the state's start, not per loop: an exit time of 0.9 is long passed in a
        // looping state at 2.3, so the transition does not wait for the next 0.9.
        if (t.hasExitTime && normalized + kTimeTolerance < t.exitTime) continue;
        if (!ConditionsHold(t)) continue;
        // Only the triggers tested by the transition taken are used up. Parameters are shared, so
        // later layers in the same step already see them as 0.
        for (const AnimatorController::Condition& c : t.conditions) {
            if (loaded_->Parameters()[c.parameter].type == AnimatorController::ParameterType::Trigger)
                parameters_[c.parameter] = 0;
        }
        EnterState(run, t.to, t.offset * layer.states[t.to].Length());
        return true;
    }
    return false;
}

void Animator::Advance(float deltaTime) {
    if (deltaTime <= 0 || !EnsureLoaded()) return;
    // An event may replace the controller; what this step walks stays alive until it ends.
    const std::shared_ptr<const AnimatorController> keep = loaded_;
    for (size_t i = 0; i < layers_.size(); ++i) {
        if (!IsActiveAndEnabled()) return;
        TryTransition(i);
        AdvanceLayer(i, deltaTime);
    }
}

bool Animator::Animating() const {
    if (load_ != Load::Ready || !loaded_) return false;
    const auto& layers = loaded_->Layers();
    for (size_t i = 0; i < layers_.size() && i < layers.size(); ++i) {
        const LayerRun& run = layers_[i];
        const AnimatorController::State& state = layers[i].states[run.state];
        if (state.clip && state.speed != 0) {
            const double length = state.clip->Length();
            // A loop needs frames only if its clip moves. Otherwise they are needed until the end,
            // or until 0 in reverse: a 0.5 s clip still plays at 0.3 s and is done at 0.5 s.
            if (state.loop ? state.clip->Moves() : state.speed > 0 ? run.time < length : run.time > 0) return true;
        }
        for (const AnimatorController::Transition& t : layers[i].transitions) {
            const bool fromHere = t.from == run.state || (t.from == AnimatorController::Transition::kAnyState &&
                                                          (t.to != run.state || t.canTransitionToSelf));
            // The exit time is left out on purpose: a transition that only waits for it needs
            // further frames for the time to get there.
            if (fromHere && ConditionsHold(t)) return true;
        }
    }
    return false;
}

void Animator::AdvanceLayer(size_t layerIndex, float deltaTime) {
    LayerRun& run = layers_[layerIndex];
    const AnimatorController::State& state = loaded_->Layers()[layerIndex].states[run.state];
    run.time += static_cast<double>(deltaTime) * state.speed;
    const double from = run.eventsFrom;
    const double to = run.time + kTimeTolerance;
    // Stored before the pose is applied, because a target may enter another state there and a
    // later write would spoil the new state's mark. Windows meet end to end: from 0, steps of 0.1
    // s give (-0.00001, 0.10001], then (0.10001, 0.20001], so an event at 0.1 is sent once.
    run.eventsFrom = to;
    const std::uint64_t changes = stateChanges_;
    ApplyPose(layerIndex);
    if (stateChanges_ != changes || !IsActiveAndEnabled()) return;
    FireEvents(layerIndex, from, to);
}

void Animator::ApplyPose(size_t layerIndex) {
    LayerRun& run = layers_[layerIndex];
    const AnimatorController::State& state = loaded_->Layers()[layerIndex].states[run.state];
    if (!state.clip) return;
    const AnimationClip& clip = *state.clip;
    const double length = clip.Length();
    // A loop wraps, so 1.3 s in a 0.5 s clip shows the pose at 0.3 s; otherwise the pose at the
    // clip's end is held.
    const float t = length <= 0  ? 0.0f
                    : state.loop ? static_cast<float>(std::fmod(run.time, length))
                                 : static_cast<float>(std::min(run.time, length));
    run.bindings.resize(clip.Curves().size());
    for (size_t i = 0; i < clip.Curves().size(); ++i) {
        const AnimationClip::Curve& curve = clip.Curves()[i];
        Binding& binding = run.bindings[i];
        // A target found is kept for later steps. A missing one is looked for again on each step,
        // so an object added later is picked up, while the warning comes once.
        if (!binding.target) {
            Object* found = curve.path.empty() ? &object() : object().FindChild(curve.path);
            if (!found) {
                if (!binding.reported) {
                    binding.reported = true;
                    Log::Warning(clip.Source() + ": curve '" + curve.property + "' on '" + curve.path +
                                 "': no such object under '" + object().Name() + "'");
                }
                continue;
            }
            binding.target = found->GetRef();
        }
        Object& target = *binding.target;
        const bool isFlag = curve.kind == AnimationClip::Property::Active;
        const float v = isFlag ? curve.curve.EvaluateStep(t) : curve.curve.Evaluate(t);
        // Read afresh for each curve, so that writing one component keeps the others: a position.y
        // curve preserves the x that a position.x curve set just before.
        Vec3 p = target.LocalPosition();
        Vec3 s = target.LocalScale();
        switch (curve.kind) {
            case AnimationClip::Property::PositionX:
                p.x = v;
                target.SetLocalPosition(p);
                break;
            case AnimationClip::Property::PositionY:
                p.y = v;
                target.SetLocalPosition(p);
                break;
            case AnimationClip::Property::PositionZ:
                p.z = v;
                target.SetLocalPosition(p);
                break;
            case AnimationClip::Property::Rotation:
                target.SetLocalRotation(v);
                break;
            case AnimationClip::Property::ScaleX:
                s.x = v;
                target.SetLocalScale(s);
                break;
            case AnimationClip::Property::ScaleY:
                s.y = v;
                target.SetLocalScale(s);
                break;
            case AnimationClip::Property::Active:
                if (target.ActiveSelf() != (v >= 0.5f)) target.SetActive(v >= 0.5f);
                break;
            case AnimationClip::Property::Other: {
                bool taken = false;
                for (const auto& b : target.Behaviours()) {
                    if (!curve.type.empty() && b->ClassName() != curve.type) continue;
                    // The call stands left of the || so that every matching behaviour gets the
                    // value; the other way round, the first taker would keep it from the rest.
                    taken = b->SetAnimatedProperty(curve.property, v) || taken;
                }
                if (!taken && !binding.reported) {
                    binding.reported = true;
                    Log::Warning(clip.Source() + ": curve '" + curve.property + "' on '" + target.Name() +
                                 "': no behaviour" + (curve.type.empty() ? "" : " of class '" + curve.type + "'") +
                                 " there takes it");
                }
                break;
            }
        }
    }
}

// Sends the events with from < time <= to, loop by loop and in time order within each. Playing
// backwards sends none, since to then lies below from.
bool Animator::FireEvents(size_t layerIndex, double from, double to) {
    const AnimatorController::State& state = loaded_->Layers()[layerIndex].states[layers_[layerIndex].state];
    // Held here: a receiver may replace the controller, and with it this state.
    const std::shared_ptr<const AnimationClip> clip = state.clip;
    if (!clip || clip->Events().empty() || to <= from) return true;
    const double length = clip->Length();
    long firstLoop = 0, lastLoop = 0;
    if (state.loop && length > 0) {
        // On entry at 0, from lies just below 0 and its floor is -1, hence the clamp. With length
        // 0.5 and the window (0.4, 1.1], loops 0 to 2 are walked, and an event at 0.2 is sent
        // once, for 0.7.
        firstLoop = std::max(0L, static_cast<long>(std::floor(from / length)));
        lastLoop = static_cast<long>(std::floor(to / length));
        // Keeps the latest loops: if lastLoop is 100, the walk starts at 37 and covers 64.
        firstLoop = std::max(firstLoop, lastLoop - kMaxLoopsPerStep + 1);
    }
    const std::uint64_t changes = stateChanges_;
    for (long loop = firstLoop; loop <= lastLoop; ++loop) {
        for (const AnimationClip::Event& e : clip->Events()) {
            const double at = loop * length + e.time;
            if (at <= from || at > to) continue;
            object().SendMessage(e.method, e.argument);
            // A receiver entered another state or switched the animator off, so the rest of this
            // window no longer applies. Those events are not sent later, as eventsFrom has already
            // moved past them.
            if (stateChanges_ != changes || !IsActiveAndEnabled()) return false;
        }
    }
    return true;
}

}  // namespace engine
