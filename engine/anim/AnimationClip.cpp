/*
 * Reads clip files into shared, read-only AnimationClip objects. Load asks a cache, whose loader
 * reads the JSON and hands it to Parse. Parse fills the curves and the events before the length,
 * since the default length is the latest time found in either. A fault in a field throws
 * AnimFileError, which Parse turns into a null result and one line of error text. Playback relies
 * on what is checked here: keys and events in time order, no negative times and at least one key
 * in a curve.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/anim/AnimFileReader.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/TextFile.h"
#include "engine/scene/ResourceCache.h"
#include "engine/scene/Resources.h"

namespace engine {
namespace {

using Reader = AnimFileReader;

// Maps a property name to the case the animator switches on. The match is exact, so a misspelt
// name is no error here: it becomes Other and is offered to the target's behaviours.
AnimationClip::Property PropertyKind(const std::string& name) {
    using P = AnimationClip::Property;
    static const std::pair<const char*, P> kNames[] = {
        {"position.x", P::PositionX}, {"position.y", P::PositionY}, {"position.z", P::PositionZ},
        {"rotation", P::Rotation},    {"scale.x", P::ScaleX},       {"scale.y", P::ScaleY},
        {"active", P::Active},
    };
    for (const auto& [text, kind] : kNames) {
        if (name == text) return kind;
    }
    return P::Other;
}

AnimationCurve ReadKeys(const nlohmann::json& keys, const std::string& field) {
    std::vector<AnimationCurve::Key> out;
    for (size_t i = 0; i < keys.size(); ++i) {
        const nlohmann::json& k = keys[i];
        const std::string at = Reader::Index(field, i);
        AnimationCurve::Key key;
        if (!k.is_array() || k.size() != 2 || !ReadFiniteFloat(k[0], key.time) || !ReadFiniteFloat(k[1], key.value))
            throw AnimFileError{at, "expects [time, value] as finite numbers"};
        if (key.time < 0) throw AnimFileError{at, "time must not be negative"};
        // Equal times are allowed and make a jump: with [0, 0], [0.5, 0], [0.5, 1], [1, 1] the
        // value is 0 before 0.5 and 1 from there on. Going back in time is refused because the
        // curve finds its segment by binary search.
        if (!out.empty() && key.time < out.back().time) throw AnimFileError{at, "keys must be in time order"};
        out.push_back(key);
    }
    if (out.empty()) throw AnimFileError{field, "needs at least one key"};
    return AnimationCurve(std::move(out));
}

}  // namespace

std::shared_ptr<const AnimationClip> AnimationClip::Parse(const nlohmann::json& file, const std::string& source,
                                                          std::string& error) {
    auto clip = std::make_shared<AnimationClip>();
    clip->source_ = source;
    try {
        Reader::ExpectObject(file, "");
        float end = 0;
        const nlohmann::json& curves = Reader::List(file, "curves", "", false);
        for (size_t i = 0; i < curves.size(); ++i) {
            const std::string field = Reader::Index("curves", i);
            Reader::ExpectObject(curves[i], field);
            Curve c;
            c.path = Reader::OptionalText(curves[i], "path", field, "");
            c.property = Reader::Text(curves[i], "property", field);
            if (c.property.empty()) throw AnimFileError{Reader::Join(field, "property"), "is empty"};
            c.type = Reader::OptionalText(curves[i], "type", field, "");
            c.kind = PropertyKind(c.property);
            c.curve = ReadKeys(Reader::List(curves[i], "keys", field, true), Reader::Join(field, "keys"));
            end = std::max(end, c.curve.EndTime());
            clip->curves_.push_back(std::move(c));
        }
        const nlohmann::json& events = Reader::List(file, "events", "", false);
        for (size_t i = 0; i < events.size(); ++i) {
            const std::string field = Reader::Index("events", i);
            Reader::ExpectObject(events[i], field);
            Event e;
            e.time = Reader::Number(events[i], "time", field);
            if (e.time < 0) throw AnimFileError{Reader::Join(field, "time"), "must not be negative"};
            e.method = Reader::Text(events[i], "method", field);
            if (e.method.empty()) throw AnimFileError{Reader::Join(field, "method"), "is empty"};
            if (const nlohmann::json* arg = Reader::Find(events[i], "argument"))
                e.argument = Reader::Argument(*arg, Reader::Join(field, "argument"));
            end = std::max(end, e.time);
            clip->events_.push_back(std::move(e));
        }
        // Stable, so events at the same time are sent in the order the file lists them.
        std::stable_sort(clip->events_.begin(), clip->events_.end(),
                         [](const Event& a, const Event& b) { return a.time < b.time; });
        // With keys up to 0.4 and an event at 0.5 the default is 0.5. A given length may cut the
        // curves short, but an event beyond it is an error, checked below.
        clip->length_ = Reader::OptionalNumber(file, "length", "", end);
        if (clip->length_ < 0) throw AnimFileError{"length", "must not be negative"};
        clip->loop_ = Reader::OptionalFlag(file, "loop", "", false);
        // The animator wraps a loop by the remainder of time over length, which has no meaning for
        // a length of 0.
        if (clip->loop_ && clip->length_ <= 0) throw AnimFileError{"length", "a looping clip needs a length above 0"};
        for (size_t i = 0; i < clip->events_.size(); ++i) {
            if (clip->events_[i].time > clip->length_ + 1e-6f)
                throw AnimFileError{"events", "an event at " + std::to_string(clip->events_[i].time) +
                                                  " s lies after the clip's length"};
        }
    } catch (const AnimFileError& e) {
        error = source + ": field '" + e.field + "' " + e.message;
        return nullptr;
    }
    return clip;
}

std::shared_ptr<const AnimationClip> AnimationClip::Load(std::string_view resourcePath, std::string& error) {
    // One cache serves all calls and is built on the first. The loader passes the file's path as
    // source, so that parse errors name the file.
    static ResourceCache<AnimationClip> cache(
        [](Resources::Kind, const std::filesystem::path& file, std::string_view, std::string& fault) {
            nlohmann::json json;
            return TextFile::ReadJson(file, json, fault) ? Parse(json, file.string(), fault) : nullptr;
        });
    return cache.Get(Resources::Kind::Clip, resourcePath, error);
}

// Compares each key with the curve's first one, so 0, 1, 0 moves although it ends where it starts,
// while 1, 1 does not. Animator::Animating uses this to stop asking for frames.
bool AnimationClip::Moves() const {
    if (!events_.empty()) return true;
    return std::any_of(curves_.begin(), curves_.end(), [](const Curve& c) {
        const auto& keys = c.curve.Keys();
        return std::any_of(keys.begin(), keys.end(),
                           [&](const AnimationCurve::Key& k) { return k.value != keys.front().value; });
    });
}

}  // namespace engine
