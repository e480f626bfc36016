#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Value.h"

namespace engine {

class World;

// A scene object: name, tag, layer, active flag, a place in the hierarchy, a transform and the
// behaviours attached to it. Objects are owned by their parent (or their world, for roots) and
// freed only at the end of a frame; everything else holds them through Ref.
class Object : public std::enable_shared_from_this<Object> {
public:
    explicit Object(std::string name = "Object");
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    ~Object();

    // A new active object in the current world, at the root of the loaded scene or under parent.
    static Object* Create(std::string name, Object* parent = nullptr);

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& Tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    int Layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer; }

    bool ActiveSelf() const { return active_; }
    bool ActiveInHierarchy() const;
    void SetActive(bool active);
    // In the world's tree (not a detached object being built, not yet freed).
    bool InWorld() const { return inWorld_; }
    // The world whose tree holds this object; null while it is detached.
    World* GetWorld() const { return inWorld_ ? world_ : nullptr; }
    bool IsDestroyPending() const { return destroyPending_; }
    bool IsPersistent() const;
    // Keeps this object's whole root across scene loads.
    void MarkPersistent();
    Ref<Object> GetRef() { return Ref<Object>(shared_from_this()); }

    // Hierarchy. Children are ordered; re-parenting keeps the world placement or the local one.
    Object* Parent() const { return parent_; }
    Object* Root();
    size_t ChildCount() const { return children_.size(); }
    Object* Child(size_t index) const { return index < children_.size() ? children_[index].get() : nullptr; }
    const std::vector<std::shared_ptr<Object>>& Children() const { return children_; }
    void SetParent(Object* parent, bool keepWorldPlacement = true);
    // Adds a detached child (one being built) at the end, without running any hook.
    void AdoptChild(std::shared_ptr<Object> child);
    size_t SiblingIndex() const;
    void SetSiblingIndex(size_t index);
    bool IsChildOf(const Object* ancestor) const;
    // A child by name or path ("PopUps/PopUpMessage"), inactive ones included.
    Object* FindChild(std::string_view path) const;

    // Transform: local position (z is depth, for distances only), rotation in degrees
    // counter-clockwise about the view axis, scale.
    Vec3 LocalPosition() const { return localPosition_; }
    void SetLocalPosition(Vec3 p);
    float LocalRotation() const { return localRotation_; }
    void SetLocalRotation(float degrees);
    Vec3 LocalScale() const { return localScale_; }
    void SetLocalScale(Vec3 s);
    Vec3 Position() const;
    void SetPosition(Vec3 world);
    float Rotation() const;
    void SetRotation(float worldDegrees);
    Vec2 LossyScale() const { return WorldMatrix().Scale(); }
    void Translate(Vec3 worldDelta) { SetPosition(Position() + worldDelta); }
    void Rotate(float degrees) { SetLocalRotation(localRotation_ + degrees); }
    const Affine2& WorldMatrix() const;
    float WorldDepth() const;
    Vec2 TransformPoint(Vec2 local) const { return WorldMatrix().Apply(local); }
    Vec2 InverseTransformPoint(Vec2 world) const { return WorldMatrix().Inverse().Apply(world); }

    // Behaviours.
    template <class T>
    T* AddBehaviour() {
        auto b = std::make_shared<T>();
        T* raw = b.get();
        Attach(std::move(b), typeid(T));
        return raw;
    }
    // By registered class name; null (and a log line) when no class has that name.
    Behaviour* AddBehaviour(std::string_view className);
    void AttachBehaviour(std::shared_ptr<Behaviour> behaviour);
    // The first behaviour that is a T, or null. Answers are kept by type until a behaviour comes
    // or goes, so a look-up made every frame costs a few pointer compares, not a cast per behaviour.
    template <class T>
    T* Get() const {
        const std::vector<void*>& all = Lookup(typeid(T), [](Behaviour* b) -> void* { return dynamic_cast<T*>(b); });
        return all.empty() ? nullptr : static_cast<T*>(all.front());
    }
    template <class T>
    std::vector<T*> GetAll() const {
        const std::vector<void*>& all = Lookup(typeid(T), [](Behaviour* b) -> void* { return dynamic_cast<T*>(b); });
        std::vector<T*> out;
        out.reserve(all.size());
        for (void* t : all) out.push_back(static_cast<T*>(t));
        return out;
    }
    // This object first, then its descendants in hierarchy order.
    template <class T>
    T* GetInChildren(bool includeInactive = false) const {
        if (!includeInactive && !ActiveInHierarchy()) return nullptr;
        if (T* t = Get<T>()) return t;
        for (const auto& c : children_) {
            if (!includeInactive && !c->ActiveSelf()) continue;
            if (T* t = c->GetInChildren<T>(includeInactive)) return t;
        }
        return nullptr;
    }
    template <class T>
    void GetAllInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !ActiveInHierarchy()) return;
        for (T* t : GetAll<T>()) out.push_back(t);
        for (const auto& c : children_) {
            if (!includeInactive && !c->ActiveSelf()) continue;
            c->GetAllInChildren<T>(out, includeInactive);
        }
    }
    template <class T>
    T* GetInParent() const {
        for (const Object* o = this; o; o = o->parent_) {
            if (T* t = o->Get<T>()) return t;
        }
        return nullptr;
    }
    const std::vector<std::shared_ptr<Behaviour>>& Behaviours() const { return behaviours_; }

    // A named message: calls the method on every behaviour of this object that has it, enabled or
    // not, when the object is active. A missing receiver is not an error.
    void SendMessage(std::string_view method, const Value& argument = {});
    // The same, on this object and all its active descendants.
    void BroadcastMessage(std::string_view method, const Value& argument = {});

private:
    friend class World;
    struct TypeLookup {
        const std::type_info* type;  // type_info objects are unique in one program: compared by address
        std::vector<void*> found;    // each a T*, in behaviour order
    };
    const std::vector<void*>& Lookup(const std::type_info& type, void* (*cast)(Behaviour*)) const;
    // Runs whenever the behaviours change, so that no look-up answers from before.
    void ForgetLookups() const { lookups_.clear(); }
    void Attach(std::shared_ptr<Behaviour> b, const std::type_info& type);
    void MarkDirty();
    void SetInWorld(bool inWorld);
    std::shared_ptr<Object> DetachFromParent();

    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool active_ = true;
    bool inWorld_ = false;
    bool destroyPending_ = false;
    bool persistent_ = false;
    Object* parent_ = nullptr;
    World* world_ = nullptr;
    std::vector<std::shared_ptr<Object>> children_;
    std::vector<std::shared_ptr<Behaviour>> behaviours_;
    mutable std::vector<TypeLookup> lookups_;

    Vec3 localPosition_;
    float localRotation_ = 0;
    Vec3 localScale_{1, 1, 1};
    mutable Affine2 worldMatrix_;
    mutable bool dirty_ = true;
};

// Destroys an object (with its children) or a behaviour at the end of the frame.
void Destroy(Object* object);
void Destroy(Behaviour* behaviour);

}  // namespace engine
