#include <gtest/gtest.h>

#include "engine/core/FrameStats.h"

namespace engine {
namespace {

TEST(FrameStatsTest, NearestRankMedianPercentileAndMaximum) {
    FrameStats stats;
    EXPECT_EQ(stats.Summarise().count, 0u);
    EXPECT_EQ(stats.Line("draw"), "draw: 0 frames, median 0.000 ms, p99 0.000 ms, max 0.000 ms");
    // 1 ms to 100 ms, added out of order: the median is the 50th, the 99th percentile the 99th.
    for (int i = 100; i >= 1; --i) stats.Add(i / 1000.0);
    const FrameStats::Summary s = stats.Summarise();
    EXPECT_EQ(s.count, 100u);
    EXPECT_DOUBLE_EQ(s.median, 0.050);
    EXPECT_DOUBLE_EQ(s.p99, 0.099);
    EXPECT_DOUBLE_EQ(s.max, 0.100);
    stats.Add(2.0);  // one long frame moves the maximum, not the median
    EXPECT_DOUBLE_EQ(stats.Summarise().median, 0.051);
    EXPECT_EQ(stats.Line("update"), "update: 101 frames, median 51.000 ms, p99 100.000 ms, max 2000.000 ms");
}

}  // namespace
}  // namespace engine
