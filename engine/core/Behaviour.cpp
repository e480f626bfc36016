#include "engine/core/Behaviour.h"

#include "engine/core/ClassRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"

namespace engine {

Behaviour::~Behaviour() {
    // The world stops these when it destroys the behaviour; this guards behaviours freed otherwise.
    if (World::HasCurrent()) {
        World::Current().Sequences().StopAll(this);
        World::Current().Invokes().Cancel(this, "");
    }
}

void Behaviour::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (World* world = GetWorld(); world && created_) world->OnEnabledChanged(*this);
}

World* Behaviour::GetWorld() const { return object_ ? object_->GetWorld() : nullptr; }

World& Behaviour::HomeWorld() const {
    World* world = GetWorld();
    return world ? *world : World::Current();
}

bool Behaviour::IsActiveAndEnabled() const { return enabled_ && object_ && object_->ActiveInHierarchy(); }

std::string Behaviour::ClassName() const { return descriptor_ ? descriptor_->name : std::string(); }

bool Behaviour::StartSequence(const std::string& name, const Value& argument) {
    const ClassDescriptor::SequenceMaker* make = descriptor_ ? descriptor_->FindSequence(name) : nullptr;
    if (!make) {
        Log::Warning("sequence '" + name + "': " + (descriptor_ ? descriptor_->name : std::string("this class")) +
                     " has no sequence of that name");
        return false;
    }
    std::optional<Sequence> sequence = (*make)(*this, argument);
    if (!sequence) {
        Log::Warning("sequence '" + name + "' does not take a " + ValueKindName(argument) + " argument");
        return false;
    }
    return StartSequence(name, std::move(*sequence));
}

bool Behaviour::StartSequence(std::string name, Sequence sequence) {
    // An inactive object runs nothing; its sequences would have been stopped at deactivation anyway.
    if (!object_ || !object_->ActiveInHierarchy()) {
        Log::Warning("sequence '" + name + "' not started: object '" + (object_ ? object_->Name() : std::string("?")) +
                     "' is inactive");
        return false;
    }
    HomeWorld().Sequences().Start(this, std::move(name), std::move(sequence));
    return true;
}

void Behaviour::StopSequence(std::string_view name) { HomeWorld().Sequences().Stop(this, name); }

void Behaviour::StopAllSequences() { HomeWorld().Sequences().StopAll(this); }

bool Behaviour::IsSequenceRunning(std::string_view name) const { return HomeWorld().Sequences().IsRunning(this, name); }

void Behaviour::Invoke(const std::string& method, float delay) { HomeWorld().Invokes().Add(this, method, delay, -1); }

void Behaviour::InvokeRepeating(const std::string& method, float delay, float period) {
    HomeWorld().Invokes().Add(this, method, delay, period);
}

void Behaviour::CancelInvoke(std::string_view method) { HomeWorld().Invokes().Cancel(this, method); }

void Behaviour::CancelInvoke() { HomeWorld().Invokes().Cancel(this, ""); }

void Behaviour::RequestNextFrame() { HomeWorld().RequestNextFrame(); }

bool Behaviour::IsInvoking(std::string_view method) const { return HomeWorld().Invokes().IsInvoking(this, method); }

bool Behaviour::Call(std::string_view method, const Value& argument) {
    const ClassDescriptor::MethodCall* call = descriptor_ ? descriptor_->FindMethod(method) : nullptr;
    return call && (*call)(*this, argument);
}

bool StartSequenceByName(Behaviour& b, const std::string& name, const Value& v) { return b.StartSequence(name, v); }

}  // namespace engine
