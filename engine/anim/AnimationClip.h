#pragma once
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationCurve.h"
#include "engine/core/Value.h"

namespace engine {

// An animation clip (resource kind Clip, anim/<path>.clip.json): curves that set properties of the
// animator's object or of objects under it, and events that send it named messages.
//
//     {"length": 0.5, "loop": false,
//      "curves": [{"path": "AnimationHolder", "property": "scale.x", "keys": [[0, 0.2], [0.5, 1]]},
//                 {"path": "AnimationHolder/Body", "property": "color.a", "type": "Image", "keys": [[0, 0], [0.2, 1]]},
//                 {"path": "Glow", "property": "active", "keys": [[0, 0], [0.25, 1]]}],
//      "events": [{"time": 0.5, "method": "MenuOpened"}, {"time": 0.1, "method": "Play_PopUp", "argument": 0.05}]}
//
// path is relative to the animator's object ("" is the object itself). Properties: "position.x",
// "position.y", "position.z" (local), "rotation" (degrees), "scale.x", "scale.y", "active" (held, on
// at 0.5 and above); any other name goes to Behaviour::SetAnimatedProperty on the target's
// behaviours (only those of class "type" when given). length defaults to the last key or event.
class AnimationClip {
public:
    enum class Property { PositionX, PositionY, PositionZ, Rotation, ScaleX, ScaleY, Active, Other };

    struct Curve {
        std::string path;
        std::string property;
        std::string type;  // class name of the receiving behaviour, or "" for any
        Property kind = Property::Other;
        AnimationCurve curve;
    };

    struct Event {
        float time = 0;
        std::string method;
        Value argument;
    };

    float Length() const { return length_; }
    bool Loop() const { return loop_; }
    const std::vector<Curve>& Curves() const { return curves_; }
    const std::vector<Event>& Events() const { return events_; }  // in time order
    // Whether playing it changes anything: a curve whose keys differ, or an event. A loop of still
    // keys shows one pose for ever.
    bool Moves() const;
    const std::string& Source() const { return source_; }

    // The clip of a resource path, read once and shared (engine/scene/ResourceCache.h). Null when it
    // cannot be used; error then holds one line naming the file and the field (the caller decides
    // where it is logged).
    static std::shared_ptr<const AnimationClip> Load(std::string_view resourcePath, std::string& error);
    // A clip from JSON already read; source names it in errors.
    static std::shared_ptr<const AnimationClip> Parse(const nlohmann::json& file, const std::string& source,
                                                      std::string& error);

private:
    std::string source_;
    float length_ = 0;
    bool loop_ = false;
    std::vector<Curve> curves_;
    std::vector<Event> events_;
};

}  // namespace engine
