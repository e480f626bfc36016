#include "engine/core/Sequence.h"

#include <cassert>
#include <exception>

#include "engine/core/Log.h"
#include "engine/core/SequenceTask.h"
#include "engine/core/Time.h"

namespace engine {

Sequence& Sequence::operator=(Sequence&& other) noexcept {
    if (this != &other) {
        if (handle_) handle_.destroy();
        handle_ = other.handle_;
        other.handle_ = {};
    }
    return *this;
}

Sequence::~Sequence() {
    if (handle_) handle_.destroy();
}

void Sequence::promise_type::unhandled_exception() {
    std::string what = "unknown error";
    try {
        throw;
    } catch (const std::exception& e) {
        what = e.what();
    } catch (...) {
    }
    if (task) {
        task->failed = true;
        Log::Warning("sequence '" + task->name + "' ended by an error: " + what);
    }
}

std::coroutine_handle<> Sequence::FinalAwaiter::await_suspend(Handle finished) noexcept {
    promise_type& p = finished.promise();
    if (p.continuation && p.task && !p.task->failed) {
        p.task->leaf = p.continuation;
        return p.continuation;
    }
    if (p.task) p.task->state = SequenceTask::State::Done;
    return std::noop_coroutine();
}

std::coroutine_handle<> Sequence::ChildAwaiter::await_suspend(Handle parent) noexcept {
    SequenceTask* task = parent.promise().task;
    child.promise().task = task;
    child.promise().continuation = parent;
    if (task) task->leaf = child;
    return child;
}

namespace {

SequenceTask& TaskOf(Sequence::Handle h) {
    SequenceTask* task = h.promise().task;
    assert(task && "a sequence waited without being started by a behaviour");
    return *task;
}

void BeginWait(SequenceTask& task, Sequence::Handle h, WaitKind kind) {
    task.leaf = h;
    task.wait = kind;
    task.waitFrame = Time::FrameCount();
    // A sequence stopped from inside itself stays stopped; the runner frees it once it has suspended.
    if (task.state == SequenceTask::State::Running) task.state = SequenceTask::State::Waiting;
}

}  // namespace

void WaitSeconds::await_suspend(Sequence::Handle h) const {
    SequenceTask& task = TaskOf(h);
    BeginWait(task, h, WaitKind::Seconds);
    task.until = Time::GameTime() + static_cast<double>(seconds);
}

void WaitRealSeconds::await_suspend(Sequence::Handle h) const {
    SequenceTask& task = TaskOf(h);
    BeginWait(task, h, WaitKind::RealSeconds);
    task.until = Time::RealTime() + static_cast<double>(seconds);
}

void NextFrame::await_suspend(Sequence::Handle h) const { BeginWait(TaskOf(h), h, WaitKind::NextFrame); }

void EndOfFrame::await_suspend(Sequence::Handle h) const { BeginWait(TaskOf(h), h, WaitKind::EndOfFrame); }

void WaitUntil::await_suspend(Sequence::Handle h) {
    SequenceTask& task = TaskOf(h);
    BeginWait(task, h, WaitKind::Until);
    task.condition = std::move(condition);
}

}  // namespace engine
