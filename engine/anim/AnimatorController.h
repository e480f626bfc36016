#pragma once
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationClip.h"

namespace engine {

// An animation controller (resource kind Animation, anim/<path>.controller.json): parameters, and per
// layer a state machine whose states play clips and whose transitions follow the parameters.
//
//     {"parameters": [{"name": "tOpen", "type": "trigger"}, {"name": "bTimerBlink", "type": "bool"},
//                     {"name": "speed", "type": "float", "default": 1}],
//      "defaultState": "Hidden",
//      "states": [{"name": "Hidden", "clip": "UI/PopUp/Hidden"},
//                 {"name": "Open", "clip": "UI/PopUp/Open", "speed": 1.5},
//                 {"name": "Shown"}],
//      "transitions": [{"from": "Hidden", "to": "Open", "conditions": [{"parameter": "tOpen"}]},
//                      {"from": "Open", "to": "Shown", "hasExitTime": true, "exitTime": 1},
//                      {"from": "any", "to": "Hidden", "conditions": [{"parameter": "bTimerBlink", "value": false}]}]}
//
// Several layers: "layers": [{"name": ..., "defaultState": ..., "states": [...], "transitions": [...]}];
// later layers win where they animate the same property. A state without a clip is empty (length 0).
// Parameter types: trigger, bool, float, int. Conditions: a trigger or bool alone ("value" true or
// false for a bool); floats and ints with "greater", "less", and for ints "equals" / "notEquals".
// A transition fires when all its conditions hold and, with hasExitTime, once the state's
// normalised time has reached exitTime (default 1); the triggers it tests are then used up.
// "from": "any" transitions are tested first; they never re-enter the current state unless
// "canTransitionToSelf" is true. "duration" is accepted; states switch at once. "offset" is the
// normalised time at which the target state starts.
class AnimatorController {
public:
    enum class ParameterType { Trigger, Bool, Float, Int };
    enum class Test { IsSet, IsClear, Greater, Less, Equals, NotEquals };

    struct Parameter {
        std::string name;
        ParameterType type = ParameterType::Trigger;
        float defaultValue = 0;
    };
    struct State {
        std::string name;
        std::string clipPath;
        std::shared_ptr<const AnimationClip> clip;  // null for an empty state
        float speed = 1;
        bool loop = false;  // the clip's own, unless the state says otherwise
        float Length() const { return clip ? clip->Length() : 0.0f; }
    };
    struct Condition {
        int parameter = -1;
        Test test = Test::IsSet;
        float threshold = 0;
    };
    struct Transition {
        static constexpr int kAnyState = -1;
        int from = kAnyState;
        int to = 0;
        std::vector<Condition> conditions;
        bool hasExitTime = false;
        float exitTime = 1;
        float duration = 0;
        float offset = 0;
        bool canTransitionToSelf = false;
    };
    struct Layer {
        std::string name;
        int defaultState = 0;
        std::vector<State> states;
        std::vector<Transition> transitions;  // "any" transitions first, then in file order

        int FindState(std::string_view stateName) const;
    };

    const std::vector<Parameter>& Parameters() const { return parameters_; }
    const std::vector<Layer>& Layers() const { return layers_; }
    const std::string& Source() const { return source_; }
    int FindParameter(std::string_view name) const;

    // The controller of a resource path, read once (with its clips) and shared
    // (engine/scene/ResourceCache.h). Null when it or one of its clips cannot be used; error then
    // holds one line naming the file and the field.
    static std::shared_ptr<const AnimatorController> Load(std::string_view resourcePath, std::string& error);
    static std::shared_ptr<const AnimatorController> Parse(const nlohmann::json& file, const std::string& source,
                                                           std::string& error);

private:
    void ReadParameters(const nlohmann::json& file);
    Layer ReadLayer(const nlohmann::json& layer, const std::string& field) const;
    Transition ReadTransition(const nlohmann::json& j, const Layer& layer, const std::string& field) const;
    Condition ReadCondition(const nlohmann::json& j, const std::string& field) const;

    std::string source_;
    std::vector<Parameter> parameters_;
    std::vector<Layer> layers_;
};

}  // namespace engine
