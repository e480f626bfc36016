#include "engine/physics/Geometry2D.h"

#include <cmath>

namespace engine::geometry2d {
namespace {

// Slack for "touching": float transforms of the same point differ in the last bits, and a shape
// that exactly meets the query should not flicker in and out.
constexpr float kTouch = 1e-5f;

// The parameter s of the closest point on an ellipse (Eberly, "Distance from a point to an
// ellipse"), found by bisection: the root of ratio0^2 + ratio1^2 - 1 on [z1 - 1, |(r0 z0, z1)| - 1].
double EllipseRoot(double r0, double z0, double z1, double g) {
    const double n0 = r0 * z0;
    double s0 = z1 - 1.0;
    double s1 = g < 0 ? 0.0 : std::hypot(n0, z1) - 1.0;
    double s = 0;
    for (int i = 0; i < 200; ++i) {
        s = 0.5 * (s0 + s1);
        if (s == s0 || s == s1) break;
        const double ratio0 = n0 / (s + r0);
        const double ratio1 = z1 / (s + 1.0);
        const double value = ratio0 * ratio0 + ratio1 * ratio1 - 1.0;
        if (value > 0) {
            s0 = s;
        } else if (value < 0) {
            s1 = s;
        } else {
            break;
        }
    }
    return s;
}

}  // namespace

float SegmentDistance(Vec2 a, Vec2 b, Vec2 p) {
    const Vec2 ab = b - a;
    const float lengthSq = ab.x * ab.x + ab.y * ab.y;
    float t = 0;
    if (lengthSq > 0) t = std::clamp(((p.x - a.x) * ab.x + (p.y - a.y) * ab.y) / lengthSq, 0.0f, 1.0f);
    return Vec2::Distance(a + ab * t, p);
}

bool PolygonContainsPoint(const std::vector<Vec2>& polygon, Vec2 p) {
    const size_t n = polygon.size();
    if (n < 3) return false;
    bool inside = false;
    for (size_t i = 0, j = n - 1; i < n; j = i++) {
        const Vec2 a = polygon[i], b = polygon[j];
        if (SegmentDistance(a, b, p) <= kTouch) return true;
        if ((a.y > p.y) != (b.y > p.y)) {
            const float crossX = a.x + (p.y - a.y) * (b.x - a.x) / (b.y - a.y);
            if (p.x < crossX) inside = !inside;
        }
    }
    return inside;
}

bool PolygonOverlapsCircle(const std::vector<Vec2>& polygon, Vec2 centre, float radius) {
    const size_t n = polygon.size();
    if (n == 0) return false;
    if (n == 1) return Vec2::Distance(polygon[0], centre) <= radius + kTouch;
    if (PolygonContainsPoint(polygon, centre)) return true;
    for (size_t i = 0, j = n - 1; i < n; j = i++) {
        if (SegmentDistance(polygon[i], polygon[j], centre) <= radius + kTouch) return true;
    }
    return false;
}

double DistanceToAxisEllipse(double e0, double e1, double px, double py) {
    const double y0 = std::fabs(px), y1 = std::fabs(py);
    if (e0 <= 0) return std::hypot(y0, y1);
    // A flattened ellipse is the segment [-e0, e0]; the ratios below would divide by zero.
    if (e1 <= e0 * 1e-9) return std::hypot(std::max(y0 - e0, 0.0), y1);
    const double z0 = y0 / e0, z1 = y1 / e1;
    const double g = z0 * z0 + z1 * z1 - 1.0;
    if (g <= 0) return 0;
    if (y1 > 0) {
        if (y0 > 0) {
            const double r0 = (e0 / e1) * (e0 / e1);
            const double s = EllipseRoot(r0, z0, z1, g);
            const double x0 = r0 * y0 / (s + r0);
            const double x1 = y1 / (s + 1.0);
            return std::hypot(x0 - y0, x1 - y1);
        }
        return y1 - e1;
    }
    const double numer0 = e0 * y0, denom0 = e0 * e0 - e1 * e1;
    if (numer0 < denom0) {
        const double xde0 = numer0 / denom0;
        return std::hypot(e0 * xde0 - y0, e1 * std::sqrt(1.0 - xde0 * xde0));
    }
    return y0 - e0;
}

bool EllipseOverlapsCircle(const Affine2& discToWorld, float discRadius, Vec2 centre, float radius) {
    // The disc's image is U * diag(s0, s1) * disc for the singular value decomposition of the linear
    // part; U's columns are the eigenvectors of L * L^T, the semi-axes the roots of its eigenvalues.
    const double a = discToWorld.a, b = discToWorld.b, c = discToWorld.c, d = discToWorld.d;
    const double s11 = a * a + c * c, s12 = a * b + c * d, s22 = b * b + d * d;
    const double mean = 0.5 * (s11 + s22);
    const double spread = std::hypot(0.5 * (s11 - s22), s12);
    const double lambda0 = mean + spread, lambda1 = std::max(mean - spread, 0.0);
    double ux = 1, uy = 0;
    if (std::fabs(s12) > 1e-12) {
        ux = lambda0 - s22;
        uy = s12;
        const double length = std::hypot(ux, uy);
        ux /= length;
        uy /= length;
    } else if (s22 > s11) {
        ux = 0;
        uy = 1;
    }
    const double qx = static_cast<double>(centre.x) - discToWorld.tx;
    const double qy = static_cast<double>(centre.y) - discToWorld.ty;
    const double along = qx * ux + qy * uy;
    const double across = -qx * uy + qy * ux;
    const double r = std::fabs(static_cast<double>(discRadius));
    const double distance = DistanceToAxisEllipse(std::sqrt(lambda0) * r, std::sqrt(lambda1) * r, along, across);
    return distance <= static_cast<double>(radius) + kTouch;
}

bool EllipseContainsPoint(const Affine2& discToWorld, float discRadius, Vec2 p) {
    return EllipseOverlapsCircle(discToWorld, discRadius, p, 0.0f);
}

}  // namespace engine::geometry2d
