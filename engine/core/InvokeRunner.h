#pragma once
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Behaviour;

// Owns every repeating call of a world (a behaviour's Invoke and InvokeRepeating) and makes the due
// ones in the frame's invoke step, after the updates. A call names a method of the owner's class;
// it ends with its owner, and makes at most one call per frame.
class InvokeRunner {
public:
    // A single call after delay seconds of game time when period is zero or less, else one every period.
    void Add(Behaviour* owner, std::string method, float delay, float period);
    // Cancels the owner's calls of that method (of every method when empty).
    void Cancel(const Behaviour* owner, std::string_view method);
    bool IsInvoking(const Behaviour* owner, std::string_view method) const;
    void Clear() { invocations_.clear(); }
    // The game time of the next call; none while nothing is pending.
    std::optional<double> NextCallTime() const;

    void RunFrameStep();

private:
    struct Invocation {
        Behaviour* owner = nullptr;
        std::weak_ptr<Behaviour> alive;
        std::string method;
        double next = 0;
        double period = -1;  // below zero: a single call
        bool cancelled = false;
    };

    std::vector<Invocation> invocations_;
};

}  // namespace engine
