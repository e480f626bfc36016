#include "engine/core/SequenceRunner.h"

#include <algorithm>

#include "engine/core/SequenceTask.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

bool Ready(const SequenceTask& task) {
    if (task.state != SequenceTask::State::Waiting) return false;
    if (Time::FrameCount() <= task.waitFrame) return false;
    switch (task.wait) {
        case WaitKind::Seconds:
            return Time::GameTime() + kTimeEpsilon >= task.until;
        case WaitKind::RealSeconds:
            return Time::RealTime() + kTimeEpsilon >= task.until;
        case WaitKind::NextFrame:
            return true;
        case WaitKind::Until:
            return !task.condition || task.condition();
        case WaitKind::EndOfFrame:
        case WaitKind::None:
            return false;
    }
    return false;
}

}  // namespace

SequenceRunner::SequenceRunner() = default;

SequenceRunner::~SequenceRunner() { StopEverything(); }

SequenceTask* SequenceRunner::Start(Behaviour* owner, std::string name, Sequence sequence) {
    if (!sequence.Valid()) return nullptr;
    auto task = std::make_unique<SequenceTask>();
    task->id = nextId_++;
    task->owner = owner;
    task->name = std::move(name);
    task->root = sequence.Release();
    task->root.promise().task = task.get();
    task->leaf = task->root;
    SequenceTask* raw = task.get();
    tasks_.push_back(std::move(task));
    Resume(*raw);
    if (raw->state == SequenceTask::State::Done || raw->state == SequenceTask::State::Stopped) return nullptr;
    return raw;
}

void SequenceRunner::Resume(SequenceTask& task) {
    task.state = SequenceTask::State::Running;
    task.wait = WaitKind::None;
    task.condition = nullptr;
    task.executing = true;
    ++depth_;
    task.leaf.resume();
    --depth_;
    task.executing = false;
    // The sequence may have been stopped from inside itself; its frames are freed only now.
    if (task.state == SequenceTask::State::Stopped || task.state == SequenceTask::State::Done || task.failed)
        Halt(task);
}

void SequenceRunner::Halt(SequenceTask& task) {
    if (task.state != SequenceTask::State::Done) task.state = SequenceTask::State::Stopped;
    if (task.executing) return;
    if (task.root) {
        Sequence::Handle root = task.root;
        task.root = {};
        task.leaf = {};
        root.destroy();  // destroys the frames of awaited child sequences too
    }
    task.condition = nullptr;
}

void SequenceRunner::Stop(const Behaviour* owner, std::string_view name) {
    for (size_t i = 0; i < tasks_.size(); ++i) {
        SequenceTask& t = *tasks_[i];
        if (t.owner == owner && t.name == name && t.root) Halt(t);
    }
    if (depth_ == 0) Compact();
}

void SequenceRunner::Stop(const SequenceTask* task) {
    for (size_t i = 0; i < tasks_.size(); ++i) {
        if (tasks_[i].get() == task && tasks_[i]->root) Halt(*tasks_[i]);
    }
    if (depth_ == 0) Compact();
}

void SequenceRunner::StopAll(const Behaviour* owner) {
    for (size_t i = 0; i < tasks_.size(); ++i) {
        SequenceTask& t = *tasks_[i];
        if (t.owner == owner && t.root) Halt(t);
    }
    if (depth_ == 0) Compact();
}

void SequenceRunner::StopEverything() {
    for (size_t i = 0; i < tasks_.size(); ++i) {
        if (tasks_[i]->root) Halt(*tasks_[i]);
    }
    if (depth_ == 0) Compact();
}

bool SequenceRunner::IsRunning(const Behaviour* owner, std::string_view name) const {
    return std::any_of(tasks_.begin(), tasks_.end(), [&](const auto& t) {
        return t->owner == owner && t->name == name && t->root &&
               (t->state == SequenceTask::State::Running || t->state == SequenceTask::State::Waiting);
    });
}

size_t SequenceRunner::RunningCount() const {
    return static_cast<size_t>(std::count_if(tasks_.begin(), tasks_.end(), [](const auto& t) {
        return t->root && (t->state == SequenceTask::State::Running || t->state == SequenceTask::State::Waiting);
    }));
}

SequenceRunner::Due SequenceRunner::NextDue() const {
    Due due;
    const auto earliest = [](std::optional<double>& at, double time) { at = at ? std::min(*at, time) : time; };
    for (const auto& t : tasks_) {
        if (!t->root || t->state != SequenceTask::State::Waiting) continue;
        switch (t->wait) {
            case WaitKind::Seconds:
                earliest(due.gameTime, t->until);
                break;
            case WaitKind::RealSeconds:
                earliest(due.realTime, t->until);
                break;
            case WaitKind::NextFrame:
            case WaitKind::EndOfFrame:
            case WaitKind::Until:
                due.everyFrame = true;
                return due;
            case WaitKind::None:
                break;
        }
    }
    return due;
}

void SequenceRunner::RunFrameStep() {
    // Sequences started during this step already ran up to their first wait; they wait for the next frame.
    const size_t count = tasks_.size();
    for (size_t i = 0; i < count; ++i) {
        SequenceTask& t = *tasks_[i];
        if (t.root && Ready(t)) Resume(t);
    }
    if (depth_ == 0) Compact();
}

bool SequenceRunner::RunEndOfFrame() {
    const size_t count = tasks_.size();
    std::vector<SequenceTask*> due;
    for (size_t i = 0; i < count; ++i) {
        SequenceTask& t = *tasks_[i];
        if (t.root && t.state == SequenceTask::State::Waiting && t.wait == WaitKind::EndOfFrame) due.push_back(&t);
    }
    // Each waiting sequence resumes once; waiting for the end of the frame again means the next one.
    for (SequenceTask* t : due) {
        if (t->root && t->state == SequenceTask::State::Waiting && t->wait == WaitKind::EndOfFrame) Resume(*t);
    }
    if (depth_ == 0) Compact();
    return !due.empty();
}

void SequenceRunner::Compact() {
    std::erase_if(tasks_, [](const auto& t) { return !t->root && !t->executing; });
}

}  // namespace engine
