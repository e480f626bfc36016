#pragma once
#include <vector>

#include "engine/core/Math.h"

namespace engine::geometry2d {

// Shape tests in world units. A shape that touches the circle or the point counts as overlapping, so a
// query circle exactly tangent to a collider finds it.

float SegmentDistance(Vec2 a, Vec2 b, Vec2 p);

// Even-odd rule, so a self-crossing or concave outline behaves like its drawn fill; points on an edge
// are inside.
bool PolygonContainsPoint(const std::vector<Vec2>& polygon, Vec2 p);
bool PolygonOverlapsCircle(const std::vector<Vec2>& polygon, Vec2 centre, float radius);

// The image of the disc of discRadius about the origin under discToWorld: an ellipse once the map
// scales unevenly or shears, a segment or a point when it flattens the disc.
bool EllipseContainsPoint(const Affine2& discToWorld, float discRadius, Vec2 p);
bool EllipseOverlapsCircle(const Affine2& discToWorld, float discRadius, Vec2 centre, float radius);

// The distance from p to the ellipse with semi-axes e0 >= e1 >= 0 on the x and y axes; 0 inside.
double DistanceToAxisEllipse(double e0, double e1, double px, double py);

}  // namespace engine::geometry2d
