#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/Geometry2D.h"

namespace engine::geometry2d {
namespace {

// The distance to the ellipse by dense sampling of its outline: slow, but obviously right.
double SampledDistance(double e0, double e1, double px, double py) {
    if ((px * px) / (e0 * e0) + (py * py) / (e1 * e1) <= 1.0) return 0;
    double best = 1e30;
    constexpr int kSamples = 200000;
    for (int i = 0; i < kSamples; ++i) {
        const double t = 2.0 * 3.14159265358979323846 * i / kSamples;
        best = std::min(best, std::hypot(e0 * std::cos(t) - px, e1 * std::sin(t) - py));
    }
    return best;
}

TEST(Geometry2DTest, EllipseDistanceMatchesSampledOutline) {
    const double axes[][2] = {{2.0, 1.0}, {3.0, 0.2}, {1.0, 1.0}, {5.0, 4.9}};
    const double points[][2] = {{2.5, 0.0}, {0.0, 1.7}, {1.5, 1.0}, {-3.0, 2.0}, {0.3, -0.9}, {10.0, -7.0}, {0.1, 0.0}};
    for (const auto& axis : axes) {
        for (const auto& p : points) {
            const double expected = SampledDistance(axis[0], axis[1], p[0], p[1]);
            EXPECT_NEAR(DistanceToAxisEllipse(axis[0], axis[1], p[0], p[1]), expected, 1e-4)
                << "axes " << axis[0] << "," << axis[1] << " point " << p[0] << "," << p[1];
        }
    }
}

TEST(Geometry2DTest, FlattenedEllipseIsASegment) {
    EXPECT_DOUBLE_EQ(DistanceToAxisEllipse(2.0, 0.0, 1.0, 0.5), 0.5);
    EXPECT_DOUBLE_EQ(DistanceToAxisEllipse(2.0, 0.0, 3.0, 0.0), 1.0);
    EXPECT_DOUBLE_EQ(DistanceToAxisEllipse(0.0, 0.0, 3.0, 4.0), 5.0);
    // A disc squashed to nothing along y by its matrix still has its x extent.
    const Affine2 flat{1, 0, 0, 0, 0, 0};
    EXPECT_TRUE(EllipseOverlapsCircle(flat, 1.0f, {0.9f, 0.2f}, 0.25f));
    EXPECT_FALSE(EllipseOverlapsCircle(flat, 1.0f, {0.9f, 0.3f}, 0.25f));
}

TEST(Geometry2DTest, SegmentDistanceClampsToTheEnds) {
    EXPECT_FLOAT_EQ(SegmentDistance({0, 0}, {2, 0}, {1, 1}), 1.0f);
    EXPECT_FLOAT_EQ(SegmentDistance({0, 0}, {2, 0}, {5, 4}), 5.0f);
    EXPECT_FLOAT_EQ(SegmentDistance({1, 1}, {1, 1}, {4, 5}), 5.0f);
}

TEST(Geometry2DTest, PolygonContainmentUsesTheFillOfConcaveOutlines) {
    // An L: the notch at the top right is outside although the convex hull covers it.
    const std::vector<Vec2> shape{{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}};
    EXPECT_TRUE(PolygonContainsPoint(shape, {0.5f, 1.5f}));
    EXPECT_TRUE(PolygonContainsPoint(shape, {1.5f, 0.5f}));
    EXPECT_FALSE(PolygonContainsPoint(shape, {1.5f, 1.5f}));
    EXPECT_TRUE(PolygonContainsPoint(shape, {2.0f, 0.5f}));  // on an edge
    EXPECT_FALSE(PolygonContainsPoint({{0, 0}, {1, 0}}, {0.5f, 0.0f}));
}

TEST(Geometry2DTest, CircleTouchingAnOutlineOverlapsIt) {
    const std::vector<Vec2> square{{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    EXPECT_TRUE(PolygonOverlapsCircle(square, {1.5f, 0.5f}, 0.5f));
    EXPECT_FALSE(PolygonOverlapsCircle(square, {1.5f, 0.5f}, 0.49f));
    EXPECT_TRUE(PolygonOverlapsCircle(square, {0.5f, 0.5f}, 0.01f));  // inside, far from every edge
    EXPECT_TRUE(PolygonOverlapsCircle(square, {0.5f, 0.5f}, 10.0f));  // the circle swallows the square
}

}  // namespace
}  // namespace engine::geometry2d
