#include "engine/core/Object.h"

#include <algorithm>
#include <cassert>

#include "engine/core/ClassRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectPath.h"
#include "engine/core/World.h"

namespace engine {
Object::Object(std::string name) : name_(std::move(name)) {}

Object::~Object() = default;

Object* Object::Create(std::string name, Object* parent) {
    World& world = parent && parent->InWorld() ? *parent->world_ : World::Current();
    return world.Adopt(std::make_shared<Object>(std::move(name)), parent);
}

bool Object::ActiveInHierarchy() const {
    for (const Object* o = this; o; o = o->parent_) {
        if (!o->active_) return false;
    }
    return true;
}

void Object::SetActive(bool active) {
    if (active_ == active) return;
    const bool wasActive = ActiveInHierarchy();
    active_ = active;
    const bool nowActive = ActiveInHierarchy();
    if (inWorld_ && wasActive != nowActive) world_->OnActiveChanged(*this, nowActive);
}

bool Object::IsPersistent() const {
    const Object* o = this;
    while (o->parent_) o = o->parent_;
    return o->persistent_;
}

void Object::MarkPersistent() {
    if (inWorld_) world_->MakePersistent(this);
}

Object* Object::Root() {
    Object* o = this;
    while (o->parent_) o = o->parent_;
    return o;
}

void Object::AdoptChild(std::shared_ptr<Object> child) {
    assert(child && !child->parent_);
    child->parent_ = this;
    child->dirty_ = false;
    child->MarkDirty();
    children_.push_back(std::move(child));
}

std::shared_ptr<Object> Object::DetachFromParent() {
    if (parent_) {
        auto& siblings = parent_->children_;
        auto it = std::find_if(siblings.begin(), siblings.end(), [&](const auto& c) { return c.get() == this; });
        assert(it != siblings.end());
        std::shared_ptr<Object> self = *it;
        siblings.erase(it);
        parent_ = nullptr;
        return self;
    }
    // A root: the world's list owns it.
    if (inWorld_) return world_->TakeRoot(this);
    return shared_from_this();
}

void Object::SetParent(Object* parent, bool keepWorldPlacement) {
    if (parent == parent_ || parent == this || (parent && parent->IsChildOf(this))) return;
    const Affine2 world = WorldMatrix();
    const float depth = WorldDepth();
    const bool wasInWorld = inWorld_;
    const bool wasActive = inWorld_ && ActiveInHierarchy();
    const bool wasPersistent = IsPersistent();
    World* worldPtr = world_;

    std::shared_ptr<Object> self = DetachFromParent();
    if (parent) {
        parent->AdoptChild(self);
    } else if (wasInWorld && worldPtr) {
        self->dirty_ = false;
        self->MarkDirty();
        worldPtr->PutRoot(self, wasPersistent);
    }
    if (parent) persistent_ = false;

    if (keepWorldPlacement) {
        const Affine2 parentWorld = parent ? parent->WorldMatrix() : Affine2{};
        const Affine2 local = parentWorld.Inverse() * world;
        const Vec2 s = local.Scale();
        localPosition_ = {local.tx, local.ty, depth - (parent ? parent->WorldDepth() : 0.0f)};
        localRotation_ = local.Rotation();
        localScale_ = {s.x, s.y, localScale_.z};
        dirty_ = false;
        MarkDirty();
    }

    const bool nowInWorld = parent ? parent->inWorld_ : wasInWorld;
    if (nowInWorld && !wasInWorld) {
        world_ = parent->world_;
        SetInWorld(true);
        world_->RunCreatedHooks(*this);
    } else if (nowInWorld) {
        const bool nowActive = ActiveInHierarchy();
        if (wasActive != nowActive) world_->OnActiveChanged(*this, nowActive);
    }
}

size_t Object::SiblingIndex() const {
    if (!parent_) return 0;
    const auto& siblings = parent_->children_;
    for (size_t i = 0; i < siblings.size(); ++i) {
        if (siblings[i].get() == this) return i;
    }
    return 0;
}

void Object::SetSiblingIndex(size_t index) {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    const size_t from = SiblingIndex();
    std::shared_ptr<Object> self = siblings[from];
    siblings.erase(siblings.begin() + static_cast<std::ptrdiff_t>(from));
    index = std::min(index, siblings.size());
    siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(index), std::move(self));
}

bool Object::IsChildOf(const Object* ancestor) const {
    for (const Object* o = parent_; o; o = o->parent_) {
        if (o == ancestor) return true;
    }
    return false;
}

Object* Object::FindChild(std::string_view path) const {
    const Object* current = this;
    for (std::string_view part : SplitPath(path)) {
        const Object* next = nullptr;
        for (const auto& c : current->children_) {
            if (c->name_ == part) {
                next = c.get();
                break;
            }
        }
        if (!next) return nullptr;
        current = next;
    }
    return current == this ? nullptr : const_cast<Object*>(current);
}

void Object::MarkDirty() {
    // A dirty object's descendants are all dirty already: a matrix is only computed after its parent's.
    if (dirty_) return;
    dirty_ = true;
    for (const auto& c : children_) c->MarkDirty();
}

void Object::SetInWorld(bool inWorld) {
    inWorld_ = inWorld;
    for (const auto& c : children_) {
        c->world_ = world_;
        c->SetInWorld(inWorld);
    }
}

void Object::SetLocalPosition(Vec3 p) {
    localPosition_ = p;
    dirty_ = false;
    MarkDirty();
}

void Object::SetLocalRotation(float degrees) {
    localRotation_ = degrees;
    dirty_ = false;
    MarkDirty();
}

void Object::SetLocalScale(Vec3 s) {
    localScale_ = s;
    dirty_ = false;
    MarkDirty();
}

const Affine2& Object::WorldMatrix() const {
    if (dirty_) {
        const Affine2 local = Affine2::FromTRS(localPosition_.XY(), localRotation_, localScale_.XY());
        worldMatrix_ = parent_ ? parent_->WorldMatrix() * local : local;
        dirty_ = false;
    }
    return worldMatrix_;
}

float Object::WorldDepth() const { return (parent_ ? parent_->WorldDepth() : 0.0f) + localPosition_.z; }

Vec3 Object::Position() const {
    const Affine2& m = WorldMatrix();
    return {m.tx, m.ty, WorldDepth()};
}

void Object::SetPosition(Vec3 world) {
    const Vec2 local = parent_ ? parent_->WorldMatrix().Inverse().Apply(world.XY()) : world.XY();
    SetLocalPosition({local.x, local.y, world.z - (parent_ ? parent_->WorldDepth() : 0.0f)});
}

float Object::Rotation() const { return WorldMatrix().Rotation(); }

void Object::SetRotation(float worldDegrees) {
    SetLocalRotation(worldDegrees - (parent_ ? parent_->Rotation() : 0.0f));
}

const std::vector<void*>& Object::Lookup(const std::type_info& type, void* (*cast)(Behaviour*)) const {
    for (const TypeLookup& l : lookups_) {
        if (l.type == &type) return l.found;
    }
    TypeLookup lookup{&type, {}};
    for (const auto& b : behaviours_) {
        if (void* t = cast(b.get())) lookup.found.push_back(t);
    }
    lookups_.push_back(std::move(lookup));
    return lookups_.back().found;
}

void Object::Attach(std::shared_ptr<Behaviour> b, const std::type_info& type) {
    b->object_ = this;
    if (!b->descriptor_) b->descriptor_ = ClassRegistry::Find(std::type_index(type));
    behaviours_.push_back(b);
    ForgetLookups();
    if (inWorld_ && ActiveInHierarchy()) world_->RunCreatedHooks(*this);
}

void Object::AttachBehaviour(std::shared_ptr<Behaviour> behaviour) {
    if (!behaviour) return;
    const Behaviour& attached = *behaviour;
    const std::type_info& type = typeid(attached);
    Attach(std::move(behaviour), type);
}

Behaviour* Object::AddBehaviour(std::string_view className) {
    const ClassDescriptor* d = ClassRegistry::Find(className);
    if (!d) {
        Log::Warning("object '" + name_ + "': no behaviour class named '" + std::string(className) + "'");
        return nullptr;
    }
    std::shared_ptr<Behaviour> b = d->factory();
    b->descriptor_ = d;
    Behaviour* raw = b.get();
    AttachBehaviour(std::move(b));
    return raw;
}

void Object::SendMessage(std::string_view method, const Value& argument) {
    if (!ActiveInHierarchy()) return;
    // A receiver may add or remove behaviours; the ones present when the message went out get it.
    const std::vector<std::shared_ptr<Behaviour>> receivers = behaviours_;
    for (const auto& b : receivers) {
        const ClassDescriptor* d = b->Descriptor();
        if (!d) continue;
        const ClassDescriptor::MethodCall* call = d->FindMethod(method);
        if (call && !(*call)(*b, argument)) {
            Log::Warning("message '" + std::string(method) + "' to '" + name_ + "': " + d->name + " does not take a " +
                         ValueKindName(argument) + " argument");
        }
    }
}

void Object::BroadcastMessage(std::string_view method, const Value& argument) {
    if (!ActiveInHierarchy()) return;
    SendMessage(method, argument);
    const std::vector<std::shared_ptr<Object>> children = children_;
    for (const auto& c : children) c->BroadcastMessage(method, argument);
}

void Destroy(Object* object) {
    if (!object) return;
    if (World* world = object->GetWorld()) {
        world->QueueDestroy(object);
    } else if (World::HasCurrent()) {
        World::Current().QueueDestroy(object);
    }
}

void Destroy(Behaviour* behaviour) {
    if (!behaviour) return;
    if (World* world = behaviour->GetWorld()) {
        world->QueueDestroy(behaviour);
    } else if (World::HasCurrent()) {
        World::Current().QueueDestroy(behaviour);
    }
}

}  // namespace engine
