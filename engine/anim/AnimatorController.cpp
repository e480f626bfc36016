#include "engine/anim/AnimatorController.h"

#include <nlohmann/json.hpp>

#include "engine/anim/AnimFileReader.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/TextFile.h"
#include "engine/scene/ResourceCache.h"
#include "engine/scene/Resources.h"

namespace engine {
namespace {

using Reader = AnimFileReader;

AnimatorController::ParameterType ParameterTypeNamed(const std::string& name, const std::string& field) {
    using T = AnimatorController::ParameterType;
    if (name == "trigger") return T::Trigger;
    if (name == "bool") return T::Bool;
    if (name == "float") return T::Float;
    if (name == "int") return T::Int;
    throw AnimFileError{field, "has no parameter type '" + name + "' (trigger, bool, float or int)"};
}

}  // namespace

int AnimatorController::Layer::FindState(std::string_view stateName) const {
    for (size_t i = 0; i < states.size(); ++i) {
        if (states[i].name == stateName) return static_cast<int>(i);
    }
    return -1;
}

int AnimatorController::FindParameter(std::string_view name) const {
    for (size_t i = 0; i < parameters_.size(); ++i) {
        if (parameters_[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

void AnimatorController::ReadParameters(const nlohmann::json& file) {
    const nlohmann::json& list = Reader::List(file, "parameters", "", false);
    for (size_t i = 0; i < list.size(); ++i) {
        const std::string field = Reader::Index("parameters", i);
        Reader::ExpectObject(list[i], field);
        Parameter p;
        p.name = Reader::Text(list[i], "name", field);
        if (p.name.empty()) throw AnimFileError{Reader::Join(field, "name"), "is empty"};
        if (FindParameter(p.name) >= 0) throw AnimFileError{Reader::Join(field, "name"), "'" + p.name + "' is twice"};
        p.type = ParameterTypeNamed(Reader::Text(list[i], "type", field), Reader::Join(field, "type"));
        if (const nlohmann::json* d = Reader::Find(list[i], "default")) {
            const std::string at = Reader::Join(field, "default");
            if (p.type == ParameterType::Bool || p.type == ParameterType::Trigger) {
                if (!d->is_boolean()) throw AnimFileError{at, "expects true or false"};
                p.defaultValue = d->get<bool>() ? 1.0f : 0.0f;
            } else if (p.type == ParameterType::Int) {
                int whole = 0;
                if (!ReadWholeNumber(*d, whole)) throw AnimFileError{at, "expects a whole number"};
                p.defaultValue = static_cast<float>(whole);
            } else {
                if (!ReadFiniteFloat(*d, p.defaultValue)) throw AnimFileError{at, "expects a finite number"};
            }
        }
        parameters_.push_back(std::move(p));
    }
}

AnimatorController::Condition AnimatorController::ReadCondition(const nlohmann::json& j,
                                                                const std::string& field) const {
    Reader::ExpectObject(j, field);
    const std::string name = Reader::Text(j, "parameter", field);
    Condition c;
    c.parameter = FindParameter(name);
    if (c.parameter < 0) throw AnimFileError{Reader::Join(field, "parameter"), "no parameter named '" + name + "'"};
    switch (parameters_[c.parameter].type) {
        case ParameterType::Trigger:
            c.test = Test::IsSet;
            break;
        case ParameterType::Bool:
            c.test = Reader::OptionalFlag(j, "value", field, true) ? Test::IsSet : Test::IsClear;
            break;
        case ParameterType::Float:
        case ParameterType::Int: {
            const bool isInt = parameters_[c.parameter].type == ParameterType::Int;
            const std::pair<const char*, Test> kTests[] = {{"greater", Test::Greater},
                                                           {"less", Test::Less},
                                                           {"equals", Test::Equals},
                                                           {"notEquals", Test::NotEquals}};
            bool found = false;
            for (const auto& [key, test] : kTests) {
                if (!Reader::Find(j, key)) continue;
                if (!isInt && (test == Test::Equals || test == Test::NotEquals))
                    throw AnimFileError{Reader::Join(field, key), "a float parameter is tested with greater or less"};
                if (found) throw AnimFileError{field, "tests more than one of greater, less, equals, notEquals"};
                c.test = test;
                c.threshold = Reader::Number(j, key, field);
                found = true;
            }
            if (!found)
                throw AnimFileError{field,
                                    "needs one of greater, less" + std::string(isInt ? ", equals, notEquals" : "")};
            break;
        }
    }
    return c;
}

AnimatorController::Transition AnimatorController::ReadTransition(const nlohmann::json& j, const Layer& layer,
                                                                  const std::string& field) const {
    Reader::ExpectObject(j, field);
    Transition t;
    const std::string from = Reader::Text(j, "from", field);
    if (from != "any") {
        t.from = layer.FindState(from);
        if (t.from < 0) throw AnimFileError{Reader::Join(field, "from"), "no state named '" + from + "'"};
    }
    const std::string to = Reader::Text(j, "to", field);
    t.to = layer.FindState(to);
    if (t.to < 0) throw AnimFileError{Reader::Join(field, "to"), "no state named '" + to + "'"};
    const nlohmann::json& conditions = Reader::List(j, "conditions", field, false);
    for (size_t i = 0; i < conditions.size(); ++i) {
        t.conditions.push_back(ReadCondition(conditions[i], Reader::Index(Reader::Join(field, "conditions"), i)));
    }
    t.hasExitTime = Reader::OptionalFlag(j, "hasExitTime", field, false);
    t.exitTime = Reader::OptionalNumber(j, "exitTime", field, 1.0f);
    if (t.exitTime < 0) throw AnimFileError{Reader::Join(field, "exitTime"), "must not be negative"};
    t.duration = Reader::OptionalNumber(j, "duration", field, 0.0f);
    t.offset = Reader::OptionalNumber(j, "offset", field, 0.0f);
    if (t.duration < 0 || t.offset < 0) throw AnimFileError{field, "duration and offset must not be negative"};
    t.canTransitionToSelf = Reader::OptionalFlag(j, "canTransitionToSelf", field, false);
    // It would fire on every frame, so the state it leaves could never be seen.
    if (t.conditions.empty() && !t.hasExitTime) throw AnimFileError{field, "has neither conditions nor an exit time"};
    return t;
}

AnimatorController::Layer AnimatorController::ReadLayer(const nlohmann::json& j, const std::string& field) const {
    Reader::ExpectObject(j, field);
    Layer layer;
    layer.name = Reader::OptionalText(j, "name", field, "Base Layer");
    const nlohmann::json& states = Reader::List(j, "states", field, true);
    if (states.empty()) throw AnimFileError{Reader::Join(field, "states"), "needs at least one state"};
    for (size_t i = 0; i < states.size(); ++i) {
        const std::string at = Reader::Index(Reader::Join(field, "states"), i);
        Reader::ExpectObject(states[i], at);
        State s;
        s.name = Reader::Text(states[i], "name", at);
        if (s.name.empty() || s.name == "any")
            throw AnimFileError{Reader::Join(at, "name"), "'" + s.name + "' cannot name a state"};
        if (layer.FindState(s.name) >= 0) throw AnimFileError{Reader::Join(at, "name"), "'" + s.name + "' is twice"};
        s.clipPath = Reader::OptionalText(states[i], "clip", at, "");
        if (!s.clipPath.empty()) {
            std::string clipError;
            s.clip = AnimationClip::Load(s.clipPath, clipError);
            if (!s.clip)
                throw AnimFileError{Reader::Join(at, "clip"), "'" + s.clipPath + "' cannot be used: " + clipError};
        }
        s.speed = Reader::OptionalNumber(states[i], "speed", at, 1.0f);
        if (s.speed < 0) throw AnimFileError{Reader::Join(at, "speed"), "must not be negative"};
        s.loop = Reader::OptionalFlag(states[i], "loop", at, s.clip && s.clip->Loop());
        if (s.loop && s.Length() <= 0)
            throw AnimFileError{Reader::Join(at, "loop"), "a looping state needs a clip longer than 0"};
        layer.states.push_back(std::move(s));
    }
    const std::string defaultState = Reader::OptionalText(j, "defaultState", field, layer.states.front().name);
    layer.defaultState = layer.FindState(defaultState);
    if (layer.defaultState < 0)
        throw AnimFileError{Reader::Join(field, "defaultState"), "no state named '" + defaultState + "'"};
    const nlohmann::json& transitions = Reader::List(j, "transitions", field, false);
    std::vector<Transition> fromStates;
    for (size_t i = 0; i < transitions.size(); ++i) {
        Transition t = ReadTransition(transitions[i], layer, Reader::Index(Reader::Join(field, "transitions"), i));
        (t.from == Transition::kAnyState ? layer.transitions : fromStates).push_back(std::move(t));
    }
    for (Transition& t : fromStates) layer.transitions.push_back(std::move(t));
    return layer;
}

std::shared_ptr<const AnimatorController> AnimatorController::Parse(const nlohmann::json& file,
                                                                    const std::string& source, std::string& error) {
    auto controller = std::make_shared<AnimatorController>();
    controller->source_ = source;
    try {
        Reader::ExpectObject(file, "");
        controller->ReadParameters(file);
        if (Reader::Find(file, "layers")) {
            const nlohmann::json& layers = Reader::List(file, "layers", "", true);
            if (layers.empty()) throw AnimFileError{"layers", "needs at least one layer"};
            for (size_t i = 0; i < layers.size(); ++i) {
                controller->layers_.push_back(controller->ReadLayer(layers[i], Reader::Index("layers", i)));
            }
        } else {
            controller->layers_.push_back(controller->ReadLayer(file, ""));
        }
    } catch (const AnimFileError& e) {
        error = source + ": field '" + e.field + "' " + e.message;
        return nullptr;
    }
    return controller;
}

std::shared_ptr<const AnimatorController> AnimatorController::Load(std::string_view resourcePath, std::string& error) {
    static ResourceCache<AnimatorController> cache(
        [](Resources::Kind, const std::filesystem::path& file, std::string_view, std::string& fault) {
            nlohmann::json json;
            return TextFile::ReadJson(file, json, fault) ? Parse(json, file.string(), fault) : nullptr;
        });
    return cache.Get(Resources::Kind::Animation, resourcePath, error);
}

}  // namespace engine
