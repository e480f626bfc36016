#pragma once
#include <cassert>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "engine/core/Value.h"

namespace engine {

class Object;
class World;
class ClassDescriptor;
struct PointerEvent;

// Which pointer events a behaviour takes. The event system hands an event to the object hit, or to
// its nearest ancestor with a behaviour that takes that kind.
enum PointerKinds : unsigned {
    PointerNone = 0,
    PointerDown = 1u << 0,
    PointerUp = 1u << 1,
    PointerClick = 1u << 2,
    PointerBeginDrag = 1u << 3,
    PointerDrag = 1u << 4,
    PointerEndDrag = 1u << 5,
    PointerExit = 1u << 6,
    PointerEnter = 1u << 7,
};

// Something attached to a scene object: the game's behaviours and the engine's own components
// (renderers, texts, colliders, ...) alike. The world calls the hooks below; each says when.
class Behaviour : public std::enable_shared_from_this<Behaviour> {
public:
    Behaviour() = default;
    Behaviour(const Behaviour&) = delete;
    Behaviour& operator=(const Behaviour&) = delete;
    virtual ~Behaviour();

    // The object this behaviour is attached to; asserts when there is none.
    Object& object() const {
        assert(object_ && "a behaviour asked for its object before being attached to one");
        return *object_;
    }
    // The world of its object; null while the object is detached (or there is no object).
    World* GetWorld() const;
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const;
    const ClassDescriptor* Descriptor() const { return descriptor_; }
    std::string ClassName() const;
    Ref<Behaviour> GetRef() { return Ref<Behaviour>(shared_from_this()); }

    // Sequences: several may run under one name; stopping a name stops them all. They end with the
    // owner's destruction or the deactivation of its object, not when the behaviour is disabled.
    // By name: a sequence registered for this class, with at most one argument.
    bool StartSequence(const std::string& name, const Value& argument = {});
    // From code, with any arguments: StartSequence("SnapToPosition", SnapToPosition(target, 10)).
    bool StartSequence(std::string name, Sequence sequence);
    void StopSequence(std::string_view name);
    void StopAllSequences();
    bool IsSequenceRunning(std::string_view name) const;

    // Repeating calls of a message of this class by name, in game time; at most one call per frame.
    void Invoke(const std::string& method, float delay);
    void InvokeRepeating(const std::string& method, float delay, float period);
    void CancelInvoke(std::string_view method);
    void CancelInvoke();
    bool IsInvoking(std::string_view method) const;

    // Asks its world for the next frame even when nothing else is due (World::RequestNextFrame):
    // what this behaviour changes by itself as time passes asks on every frame it is still at it.
    void RequestNextFrame();

    // Calls a registered method of this behaviour by name; false when the class has none.
    bool Call(std::string_view method, const Value& argument = {});

    // Lifecycle hooks, called by the world.
    // Runs once, at once, when the object is first active in the loaded scenes (instantiation,
    // scene load or first activation); fields written by the creator come after it.
    virtual void OnCreate() {}
    // Runs when the behaviour becomes active and enabled (after OnCreate the first time).
    virtual void OnEnable() {}
    // Runs when it stops being active and enabled, and before destruction.
    virtual void OnDisable() {}
    // Runs once before the first frame update the behaviour gets (only once active and enabled).
    virtual void OnStart() {}
    // Runs every frame while active and enabled.
    virtual void OnUpdate() {}
    // Runs every frame after every update, sequence step and animation of the frame.
    virtual void OnLateUpdate() {}
    // Runs after every scene load, once the new scene's objects exist, on every live behaviour.
    virtual void OnSceneLoaded(const std::string& /*sceneName*/) {}
    // Runs when the app goes to the background (true) and comes back (false).
    virtual void OnAppPause(bool /*paused*/) {}
    // Runs once when the app quits.
    virtual void OnAppQuit() {}
    // Runs at the end of the frame the behaviour (or its object) was destroyed in.
    virtual void OnDestroyed() {}

    // Animated properties: an animation clip sets a named float ("color.a", "fillAmount", "alpha")
    // on whatever behaviour of its target takes it. False when this class has no such property.
    virtual bool SetAnimatedProperty(std::string_view /*property*/, float /*value*/) { return false; }
    virtual bool GetAnimatedProperty(std::string_view /*property*/, float& /*value*/) const { return false; }

    // Pointer events (see PointerKinds), only while active and enabled.
    virtual unsigned PointerKindsHandled() const { return PointerNone; }
    virtual void OnPointerDown(const PointerEvent&) {}
    virtual void OnPointerUp(const PointerEvent&) {}
    virtual void OnPointerClick(const PointerEvent&) {}
    virtual void OnBeginDrag(const PointerEvent&) {}
    virtual void OnDrag(const PointerEvent&) {}
    virtual void OnEndDrag(const PointerEvent&) {}
    virtual void OnPointerEnter(const PointerEvent&) {}
    virtual void OnPointerExit(const PointerEvent&) {}

private:
    friend class Object;
    friend class World;
    friend class InvokeRunner;
    // The world of its object, or the current one for a behaviour not yet in a world's tree.
    World& HomeWorld() const;
    Object* object_ = nullptr;
    const ClassDescriptor* descriptor_ = nullptr;
    bool enabled_ = true;
    bool created_ = false;
    bool started_ = false;
    bool enabledNotified_ = false;  // OnEnable was the last of OnEnable/OnDisable to run
    bool destroyPending_ = false;
    bool destroyed_ = false;
};

}  // namespace engine
