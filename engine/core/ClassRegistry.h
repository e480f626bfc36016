#pragma once
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/core/FieldCodec.h"
#include "engine/core/Sequence.h"
#include "engine/core/Value.h"
#include "engine/core/ValueCast.h"

namespace engine {

class Behaviour;

// What the engine knows of one behaviour class by name: how to make one, the fields a scene file
// may set, and the methods and sequences that messages, bindings and repeating calls may name.
class ClassDescriptor {
public:
    using Factory = std::function<std::shared_ptr<Behaviour>()>;
    using MethodCall = std::function<bool(Behaviour&, const Value&)>;
    using SequenceMaker = std::function<std::optional<Sequence>(Behaviour&, const Value&)>;
    using FieldReader = std::function<bool(Behaviour&, const nlohmann::json&, FieldContext&)>;

    std::string name;
    std::type_index type = typeid(void);
    Factory factory;
    std::map<std::string, MethodCall, std::less<>> methods;
    std::map<std::string, SequenceMaker, std::less<>> sequences;
    std::vector<std::pair<std::string, FieldReader>> fields;
    // Fills in the factory and the names the first time the class is looked up (see Register).
    void (*describe)(ClassDescriptor&) = nullptr;

    const MethodCall* FindMethod(std::string_view n) const;
    const SequenceMaker* FindSequence(std::string_view n) const;
    const FieldReader* FindField(std::string_view n) const;
};

// The registry of behaviour classes. Each class lists its names in a static Describe:
//
//     void RoomScene::Describe(ClassInfo<RoomScene>& info) {
//         info.Field("PopUpPause", &RoomScene::PopUpPause);
//         info.Message("TaskCompleted", &RoomScene::TaskCompleted);
//         info.Sequence("WaitStart", &RoomScene::WaitStart);
//     }
class ClassRegistry {
public:
    // Registers the class by name; its Describe runs the first time the class is looked up. The
    // game registers every class as it boots, and a scene uses few of them: describing each one
    // then would run (and, in a browser, compile) every class's description before the first frame.
    template <class T>
    static void Register(std::string name);

    static const ClassDescriptor* Find(std::string_view name);
    static const ClassDescriptor* Find(std::type_index type);
    static std::shared_ptr<Behaviour> Create(std::string_view name);

private:
    static void Add(std::string name, std::type_index type, void (*describe)(ClassDescriptor&));
    static const ClassDescriptor* Described(ClassDescriptor* d);
};

template <class T>
class ClassInfo {
public:
    explicit ClassInfo(ClassDescriptor& d) : d_(d) {}

    // Takes every name of a base class that was registered before.
    template <class Base>
    void Inherit() {
        if (const ClassDescriptor* base = ClassRegistry::Find(std::type_index(typeid(Base)))) {
            for (const auto& [n, m] : base->methods) d_.methods[n] = m;
            for (const auto& [n, s] : base->sequences) d_.sequences[n] = s;
            for (const auto& f : base->fields) d_.fields.push_back(f);
        }
    }

    template <class M>
    void Field(const std::string& name, M T::*member) {
        d_.fields.emplace_back(name, [member, name](Behaviour& b, const nlohmann::json& j, FieldContext& ctx) {
            return FieldCodec<M>::Read(j, static_cast<T&>(b).*member, ctx, name);
        });
    }
    // A field that takes only the values allowed: any other keeps the value the field had, with one
    // line naming the file, the object and the field, and saying what it expects ("expects ...").
    template <class M>
    void Field(const std::string& name, M T::*member, bool (*allowed)(const M&), const char* expects) {
        d_.fields.emplace_back(
            name, [member, name, allowed, expects](Behaviour& b, const nlohmann::json& j, FieldContext& ctx) {
                M value = static_cast<T&>(b).*member;
                if (!FieldCodec<M>::Read(j, value, ctx, name)) return false;
                if (!allowed(value)) {
                    ctx.Error(name, expects);
                    return false;
                }
                static_cast<T&>(b).*member = std::move(value);
                return true;
            });
    }

    void Message(const std::string& name, void (T::*method)()) {
        d_.methods[name] = [method](Behaviour& b, const Value&) {
            (static_cast<T&>(b).*method)();
            return true;
        };
    }
    template <class A>
    void Message(const std::string& name, void (T::*method)(A)) {
        using Arg = std::remove_cvref_t<A>;
        d_.methods[name] = [method](Behaviour& b, const Value& v) {
            std::optional<Arg> arg = ValueCast<Arg>::From(v);
            if (!arg) return false;
            (static_cast<T&>(b).*method)(*arg);
            return true;
        };
    }

    void Sequence(const std::string& name, engine::Sequence (T::*method)()) {
        d_.sequences[name] = [method](Behaviour& b, const Value&) -> std::optional<engine::Sequence> {
            return (static_cast<T&>(b).*method)();
        };
        // Repeating calls and bindings may name a sequence too: calling it starts it.
        d_.methods.try_emplace(name, [name](Behaviour& b, const Value& v) { return StartByName(b, name, v); });
    }
    template <class A>
    void Sequence(const std::string& name, engine::Sequence (T::*method)(A)) {
        using Arg = std::remove_cvref_t<A>;
        d_.sequences[name] = [method](Behaviour& b, const Value& v) -> std::optional<engine::Sequence> {
            std::optional<Arg> arg = ValueCast<Arg>::From(v);
            if (!arg) return std::nullopt;
            return (static_cast<T&>(b).*method)(*arg);
        };
        d_.methods.try_emplace(name, [name](Behaviour& b, const Value& v) { return StartByName(b, name, v); });
    }

private:
    static bool StartByName(Behaviour& b, const std::string& name, const Value& v);
    ClassDescriptor& d_;
};

template <class T>
void ClassRegistry::Register(std::string name) {
    Add(std::move(name), std::type_index(typeid(T)), [](ClassDescriptor& d) {
        d.factory = [] { return std::static_pointer_cast<Behaviour>(std::make_shared<T>()); };
        ClassInfo<T> info(d);
        T::Describe(info);
    });
}

bool StartSequenceByName(Behaviour& b, const std::string& name, const Value& v);

template <class T>
bool ClassInfo<T>::StartByName(Behaviour& b, const std::string& name, const Value& v) {
    return StartSequenceByName(b, name, v);
}

}  // namespace engine
