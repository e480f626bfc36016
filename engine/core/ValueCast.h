/*
 * Converts a Value into whatever type a receiving method declares. The compiler picks one
 * ValueCast per parameter type, and each From returns an empty optional when the held alternative
 * has no conversion, so a mismatch is told apart from a converted zero or false. The object and
 * behaviour casts share ObjectOf, which reduces either kind of reference to its object.
 */
#pragma once
#include <optional>
#include <string>
#include <type_traits>

#include "engine/core/Object.h"
#include "engine/core/Value.h"

namespace engine {

// Turns a message argument into the parameter type of the method that receives it. Numbers
// convert into each other; an object converts into one of its behaviours and back.
template <class T, class Enable = void>
struct ValueCast {
    static std::optional<T> From(const Value& v) {
        if (const T* t = std::get_if<T>(&v)) return *t;
        return std::nullopt;
    }
};

// A method that takes a Value gets it unchanged, so even a missing argument converts here.
template <>
struct ValueCast<Value> {
    static std::optional<Value> From(const Value& v) { return v; }
};

// Plain static_cast rules apply: a float 2.7 reaches an int parameter as 2 and a bool parameter as
// true. Strings and vectors are refused.
template <class T>
struct ValueCast<T, std::enable_if_t<std::is_arithmetic_v<T>>> {
    static std::optional<T> From(const Value& v) {
        if (const bool* b = std::get_if<bool>(&v)) return static_cast<T>(*b);
        if (const int* i = std::get_if<int>(&v)) return static_cast<T>(*i);
        if (const float* f = std::get_if<float>(&v)) return static_cast<T>(*f);
        return std::nullopt;
    }
};

template <>
struct ValueCast<Vec3> {
    static std::optional<Vec3> From(const Value& v) {
        if (const Vec3* p = std::get_if<Vec3>(&v)) return *p;
        if (const Vec2* p = std::get_if<Vec2>(&v)) return Vec3(*p);
        return std::nullopt;
    }
};

// A 3D vector is accepted by dropping its z.
template <>
struct ValueCast<Vec2> {
    static std::optional<Vec2> From(const Value& v) {
        if (const Vec2* p = std::get_if<Vec2>(&v)) return *p;
        if (const Vec3* p = std::get_if<Vec3>(&v)) return p->XY();
        return std::nullopt;
    }
};

// Null covers both a Value of another kind and a reference whose target is null.
inline Object* ObjectOf(const Value& v) {
    if (const Ref<Object>* o = std::get_if<Ref<Object>>(&v)) return o->Get();
    if (const Ref<Behaviour>* b = std::get_if<Ref<Behaviour>>(&v)) return *b ? &(*b)->object() : nullptr;
    return nullptr;
}

template <>
struct ValueCast<Object*> {
    static std::optional<Object*> From(const Value& v) {
        if (Object* o = ObjectOf(v)) return o;
        return std::nullopt;
    }
};

template <>
struct ValueCast<Ref<Object>> {
    static std::optional<Ref<Object>> From(const Value& v) {
        if (Object* o = ObjectOf(v)) return o->GetRef();
        return std::nullopt;
    }
};

template <class T>
struct ValueCast<T*, std::enable_if_t<std::is_base_of_v<Behaviour, T>>> {
    // The referenced behaviour itself is tried first, so when its object has several of type T the
    // one that was sent wins. Otherwise a T on the same object is looked up.
    static std::optional<T*> From(const Value& v) {
        if (const Ref<Behaviour>* b = std::get_if<Ref<Behaviour>>(&v)) {
            if (T* t = dynamic_cast<T*>(b->Get())) return t;
        }
        if (Object* o = ObjectOf(v)) {
            if (T* t = o->Get<T>()) return t;
        }
        return std::nullopt;
    }
};

}  // namespace engine
