#pragma once
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/Sequence.h"

namespace engine {

// Owns every started sequence of a world and advances them at the two points of the frame that
// wait for them: the sequence step (time, frame and condition waits) and the end of the frame.
// Sequences run in the order they were started.
class SequenceRunner {
public:
    SequenceRunner();
    SequenceRunner(const SequenceRunner&) = delete;
    SequenceRunner& operator=(const SequenceRunner&) = delete;
    ~SequenceRunner();

    // Takes the sequence and runs it at once up to its first wait; null when it ended there.
    SequenceTask* Start(Behaviour* owner, std::string name, Sequence sequence);
    // Stops every sequence of the owner under that name, however it was started.
    void Stop(const Behaviour* owner, std::string_view name);
    void Stop(const SequenceTask* task);
    void StopAll(const Behaviour* owner);
    void StopEverything();

    bool IsRunning(const Behaviour* owner, std::string_view name) const;
    size_t RunningCount() const;

    // When the waiting sequences are next due by themselves: every frame (one waits for a frame, the
    // end of a frame or a condition), else at the earliest game or real time a timed wait ends.
    struct Due {
        bool everyFrame = false;
        std::optional<double> gameTime;
        std::optional<double> realTime;
    };
    Due NextDue() const;

    void RunFrameStep();
    // Resumes the sequences waiting for the end of the frame; whether there were any.
    bool RunEndOfFrame();

private:
    void Resume(SequenceTask& task);
    void Halt(SequenceTask& task);
    void Compact();

    std::vector<std::unique_ptr<SequenceTask>> tasks_;
    std::uint64_t nextId_ = 1;
    int depth_ = 0;  // nesting of resumes; the list is compacted only at depth 0
};

}  // namespace engine
