#include "engine/core/FrameStats.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace engine {

FrameStats::Summary FrameStats::Summarise() const {
    Summary s;
    s.count = samples_.size();
    if (samples_.empty()) return s;
    std::vector<double> sorted = samples_;
    std::sort(sorted.begin(), sorted.end());
    auto rank = [&](double fraction) {
        const size_t at = static_cast<size_t>(std::ceil(fraction * static_cast<double>(sorted.size())));
        return sorted[std::clamp<size_t>(at, 1, sorted.size()) - 1];
    };
    s.median = rank(0.5);
    s.p99 = rank(0.99);
    s.max = sorted.back();
    return s;
}

std::string FrameStats::Line(const std::string& part) const {
    const Summary s = Summarise();
    char text[160];
    std::snprintf(text, sizeof text, "%s: %zu frames, median %.3f ms, p99 %.3f ms, max %.3f ms", part.c_str(), s.count,
                  s.median * 1e3, s.p99 * 1e3, s.max * 1e3);
    return text;
}

}  // namespace engine
