#pragma once
#include <cstddef>
#include <tuple>
#include <typeinfo>
#include <utility>
#include <vector>

namespace engine {

// One class's record of its statics' class-load values, as a list of such records sees it.
class ClassLoadRecord {
public:
    virtual void Restore() = 0;
    // The value a static had when the program loaded, or null when the static is not in this record.
    virtual const void* LoadValueAt(const void* address, const std::type_info& type) const = 0;

protected:
    ~ClassLoadRecord() = default;
};

// The records of a group of classes (the game keeps one for every static it has), so that a new run
// puts them all back by one call and nothing else lists the classes again. A record joins the list
// when it is made, before main; records live as long as the program and never leave it.
class ClassLoadList {
public:
    void Add(ClassLoadRecord& record) { records_.push_back(&record); }
    void RestoreAll() const {
        for (ClassLoadRecord* record : records_) record->Restore();
    }
    // What the static had when the program loaded; null when no record of the list holds it.
    template <class T>
    const T* LoadValueOf(const T& value) const {
        for (const ClassLoadRecord* record : records_) {
            if (const void* found = record->LoadValueAt(&value, typeid(T))) return static_cast<const T*>(found);
        }
        return nullptr;
    }

private:
    std::vector<ClassLoadRecord*> records_;  // not owned: each is a static of its class
};

// The values a class's statics have when the program loads, kept so that a new run of the app (a
// test, a bench case) can put them back. Each value is written once, in the static's declaration;
// the class lists its statics once more, here:
//
//   ClassLoadValues classLoad{GameStatics(), GameData::CurrentLevel, GameData::LastLevel};  // GameData.cpp
//
// Given a list, the record joins it and the list restores it; without one, the class restores it
// itself (`void Time::Reset() { classLoad_.Restore(); }`).
//
// Define it at namespace scope in a source that includes the class's header, or, where the statics
// are private, as the class's last inline static (`inline static ClassLoadValues classLoad_{a_, b_};`):
// either way it is made before main, after the statics it copies and before anything has changed
// them. Constant statics cannot be listed (nothing can change them).
template <class... T>
class ClassLoadValues final : public ClassLoadRecord {
public:
    explicit ClassLoadValues(T&... statics) : statics_(statics...), values_(statics...) {}
    ClassLoadValues(ClassLoadList& list, T&... statics) : statics_(statics...), values_(statics...) { list.Add(*this); }
    ClassLoadValues(const ClassLoadValues&) = delete;
    ClassLoadValues& operator=(const ClassLoadValues&) = delete;

    void Restore() override { statics_ = values_; }

    const void* LoadValueAt(const void* address, const std::type_info& type) const override {
        return Find(address, type, std::index_sequence_for<T...>{});
    }

private:
    template <size_t... I>
    const void* Find(const void* address, const std::type_info& type, std::index_sequence<I...>) const {
        const void* found = nullptr;
        ((found = found ? found : Match<I>(address, type)), ...);
        return found;
    }
    // The type is compared too: an array static and its first element share an address.
    template <size_t I>
    const void* Match(const void* address, const std::type_info& type) const {
        using Static = std::tuple_element_t<I, std::tuple<T...>>;
        if (typeid(Static) != type || static_cast<const void*>(&std::get<I>(statics_)) != address) return nullptr;
        return &std::get<I>(values_);
    }

    std::tuple<T&...> statics_;
    std::tuple<T...> values_;
};

template <class... T>
ClassLoadValues(ClassLoadList&, T&...) -> ClassLoadValues<T...>;

}  // namespace engine
