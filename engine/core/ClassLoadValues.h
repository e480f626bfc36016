#pragma once
#include <tuple>

namespace engine {

// The values a class's statics have when the program loads, kept so that a new run of the app (a
// test, a bench case) can put them back. Each value is written once, in the static's declaration;
// the class lists its statics once more, here:
//
//   ClassLoadValues classLoad{GameData::CurrentLevel, GameData::LastLevel};  // in GameData.cpp
//   void GameData::ResetStatics() { classLoad.Restore(); }
//
// Define it at namespace scope in a source that includes the class's header, or, where the statics
// are private, as the class's last inline static (`inline static ClassLoadValues classLoad_{a_, b_};`):
// either way it is made before main, after the statics it copies and before anything has changed
// them. Constant statics cannot be listed (nothing can change them).
template <class... T>
class ClassLoadValues {
public:
    explicit ClassLoadValues(T&... statics) : statics_(statics...), values_(statics...) {}
    ClassLoadValues(const ClassLoadValues&) = delete;
    ClassLoadValues& operator=(const ClassLoadValues&) = delete;

    void Restore() { statics_ = values_; }

private:
    std::tuple<T&...> statics_;
    std::tuple<T...> values_;
};

}  // namespace engine
