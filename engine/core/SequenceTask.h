#pragma once
#include <coroutine>
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Sequence.h"

// Internal to the sequence scheduler (Sequence.cpp and SequenceRunner.cpp): everyone else holds a
// started sequence only as an opaque SequenceTask pointer.

namespace engine {

enum class WaitKind { None, Seconds, RealSeconds, NextFrame, EndOfFrame, Until };

// The scheduler's record of one started sequence. Explicit state so a stop from anywhere
// (itself included) is safe: a running sequence is only marked and freed once it has suspended.
struct SequenceTask {
    enum class State { Running, Waiting, Done, Stopped };
    std::uint64_t id = 0;
    Behaviour* owner = nullptr;
    std::string name;
    Sequence::Handle root;
    std::coroutine_handle<> leaf;  // the innermost frame to resume
    State state = State::Running;
    WaitKind wait = WaitKind::None;
    double until = 0;
    std::int64_t waitFrame = 0;
    std::function<bool()> condition;
    bool executing = false;
    bool failed = false;
};

}  // namespace engine
