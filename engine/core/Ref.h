#pragma once
#include <cassert>
#include <memory>

namespace engine {

// A weak handle to a scene object or behaviour: it knows when its target is gone, so
// "does it still exist" is a check and never a dangling pointer. Targets are freed only at
// the end of a frame, so a pointer taken from a live Ref stays valid for the rest of the frame.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(const std::shared_ptr<T>& target) : target_(target) {}
    template <class U>
    Ref(const Ref<U>& other) : target_(std::static_pointer_cast<T>(other.Lock())) {}

    T* Get() const { return target_.lock().get(); }
    std::shared_ptr<T> Lock() const { return target_.lock(); }
    // Reaching through a handle whose target is gone is a programmer error: test the handle first.
    T* operator->() const {
        T* target = Get();
        assert(target && "a Ref was followed after its target was destroyed");
        return target;
    }
    T& operator*() const { return *operator->(); }
    explicit operator bool() const { return !target_.expired(); }
    bool operator==(const Ref& other) const { return Get() == other.Get(); }
    bool operator==(const T* other) const { return Get() == other; }

private:
    std::weak_ptr<T> target_;
};

}  // namespace engine
