/*
 * Checks that the usable core count follows the affinity mask and that measured processor time
 * grows with work.
 */
#include <gtest/gtest.h>
#include <sched.h>

#include <thread>

#include "engine/core/Processors.h"

namespace engine {
namespace {

// As `taskset -c 0` would run the process: its affinity mask, not the machine, counts.
TEST(ProcessorsTest, UsableCoresFollowTheAffinityMask) {
    cpu_set_t saved;
    ASSERT_EQ(sched_getaffinity(0, sizeof saved, &saved), 0);
    const int all = Processors::Usable();
    EXPECT_EQ(all, CPU_COUNT(&saved));
    cpu_set_t one;
    // Picks the first processor the saved mask allows, since processor 0 may not be in it.
    CPU_ZERO(&one);
    for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu) {
        if (CPU_ISSET(cpu, &saved)) {
            CPU_SET(cpu, &one);
            break;
        }
    }
    ASSERT_EQ(sched_setaffinity(0, sizeof one, &one), 0);
    EXPECT_EQ(Processors::Usable(), 1);
    // The mask outlives the test, so later tests in this process would otherwise stay on one core.
    ASSERT_EQ(sched_setaffinity(0, sizeof saved, &saved), 0);
}

TEST(ProcessorsTest, TimeUsedGrowsWithWork) {
    const Processors::TimeUsed before = Processors::Used();
    // Being volatile keeps the compiler from dropping the loop, which ends after 0.01 s of
    // processor time or 20 million rounds.
    volatile double sink = 0;
    for (int i = 0; i < 20000000 && Processors::Used().Total() - before.Total() < 0.01; ++i) sink = sink + i;
    EXPECT_GT(Processors::Used().Total(), before.Total());
}

}  // namespace
}  // namespace engine
