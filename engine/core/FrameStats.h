#pragma once
#include <string>
#include <vector>

namespace engine {

// The costs of a run's frames, kept apart by part (update, draw, present), for a summary at exit:
// count, median, 99th percentile and maximum.
class FrameStats {
public:
    struct Summary {
        size_t count = 0;
        double median = 0, p99 = 0, max = 0;  // seconds
    };

    void Add(double seconds) { samples_.push_back(seconds); }
    size_t Count() const { return samples_.size(); }
    // Nearest-rank percentiles of the samples so far; all zero without any.
    Summary Summarise() const;
    // "update: 600 frames, median 0.031 ms, p99 0.052 ms, max 0.410 ms".
    std::string Line(const std::string& part) const;

private:
    std::vector<double> samples_;
};

}  // namespace engine
