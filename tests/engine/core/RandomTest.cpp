/*
 * Checks that a seed fixes the stream of Random and that its values are evenly spread.
 */
#include <gtest/gtest.h>

#include "engine/core/Random.h"

using namespace engine;

TEST(RandomTest, SameSeedSameStreamAndEveryValueEquallyLikely) {
    Random a(42), b(42), c(43);
    std::vector<int> va, vb, vc;
    for (int i = 0; i < 100; ++i) {
        va.push_back(a.Range(0, 1000));
        vb.push_back(b.Range(0, 1000));
        vc.push_back(c.Range(0, 1000));
    }
    EXPECT_EQ(va, vb);
    EXPECT_NE(va, vc);

    Random r(7);
    int counts[3] = {};
    const int n = 30000;
    for (int i = 0; i < n; ++i) ++counts[r.Range(0, 3)];
    // Each value is expected 10000 times, give or take 500.
    for (int k : counts) EXPECT_NEAR(k, n / 3, n / 3 * 0.05);  // within 5 % (about 7 standard deviations)
    // With no value between the bounds, the first one is returned.
    EXPECT_EQ(r.Range(5, 5), 5);
    EXPECT_EQ(r.Range(5, 2), 5);
}
