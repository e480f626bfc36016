#include "engine/core/InvokeRunner.h"

#include <algorithm>

#include "engine/core/Behaviour.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

bool Names(std::string_view wanted, const std::string& method) { return wanted.empty() || method == wanted; }

}  // namespace

void InvokeRunner::Add(Behaviour* owner, std::string method, float delay, float period) {
    Invocation inv;
    inv.owner = owner;
    inv.alive = owner->weak_from_this();
    inv.method = std::move(method);
    inv.next = Time::GameTime() + std::max(0.0f, delay);
    inv.period = period > 0 ? period : -1;
    invocations_.push_back(std::move(inv));
}

void InvokeRunner::Cancel(const Behaviour* owner, std::string_view method) {
    for (Invocation& inv : invocations_) {
        if (inv.owner == owner && Names(method, inv.method)) inv.cancelled = true;
    }
}

bool InvokeRunner::IsInvoking(const Behaviour* owner, std::string_view method) const {
    return std::any_of(invocations_.begin(), invocations_.end(), [&](const Invocation& inv) {
        return !inv.cancelled && inv.owner == owner && Names(method, inv.method);
    });
}

std::optional<double> InvokeRunner::NextCallTime() const {
    std::optional<double> next;
    for (const Invocation& inv : invocations_) {
        if (!inv.cancelled && !inv.alive.expired()) next = next ? std::min(*next, inv.next) : inv.next;
    }
    return next;
}

void InvokeRunner::RunFrameStep() {
    const double now = Time::GameTime();
    // Calls added by a call wait for the next frame.
    const size_t count = invocations_.size();
    for (size_t i = 0; i < count; ++i) {
        if (invocations_[i].cancelled) continue;
        if (invocations_[i].alive.expired()) {
            invocations_[i].cancelled = true;
            continue;
        }
        if (now + kTimeEpsilon < invocations_[i].next) continue;
        // At most one call per frame: a long frame catches up over the following frames.
        if (invocations_[i].period < 0) {
            invocations_[i].cancelled = true;
        } else {
            invocations_[i].next += invocations_[i].period;
        }
        Behaviour* owner = invocations_[i].owner;
        const std::string method = invocations_[i].method;
        if (owner->destroyed_) continue;
        if (!owner->Call(method)) {
            Log::Line("repeating call '" + method + "': " + owner->ClassName() + " has no method of that name");
        }
    }
    std::erase_if(invocations_, [](const Invocation& inv) { return inv.cancelled; });
}

}  // namespace engine
