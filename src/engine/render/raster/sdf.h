// Signed distance functions in pixel units: negative inside, positive outside, zero on the edge.
// The shape rasterisers turn these into ~1 px anti-aliased coverage.
#pragma once

#include "engine/base/math.h"

#include <algorithm>
#include <cmath>
#include <span>

namespace flail::sdf {

inline float length(Vec2 v) {
    return std::sqrt(v.x * v.x + v.y * v.y);
}

/// Coverage of a pixel whose centre lies at signed distance `d`: a 1 px wide linear ramp.
inline float coverage(float d) {
    return clampf(0.5f - d, 0.0f, 1.0f);
}

inline float circle(Vec2 p, Vec2 centre, float radius) {
    return length(p - centre) - radius;
}

/// Distance to the segment a-b (unsigned); subtract a radius for a capsule.
inline float segment(Vec2 p, Vec2 a, Vec2 b) {
    Vec2 pa = p - a, ba = b - a;
    float len2 = Vec2::dot(ba, ba);
    float h = len2 > 0.0f ? clampf(Vec2::dot(pa, ba) / len2, 0.0f, 1.0f) : 0.0f;
    return length(pa - ba * h);
}

inline float capsule(Vec2 p, Vec2 a, Vec2 b, float radius) {
    return segment(p, a, b) - radius;
}

/// A capsule whose radius changes linearly from `ra` at `a` to `rb` at `b` (a teardrop when one is tiny).
inline float taperedCapsule(Vec2 p, Vec2 a, float ra, Vec2 b, float rb) {
    Vec2 axis = b - a;
    float h = length(axis);
    if (h < 1e-4f) return length(p - a) - std::max(ra, rb);
    Vec2 u = axis / h;
    Vec2 q{std::fabs(Vec2::cross(u, p - a)), Vec2::dot(p - a, u)};
    float k = (ra - rb) / h;
    if (std::fabs(k) >= 1.0f) return std::min(length(q) - ra, length(q - Vec2{0, h}) - rb);
    float c = std::sqrt(1.0f - k * k);
    float side = Vec2::dot(q, {-k, c});
    if (side < 0.0f) return length(q) - ra;
    if (side > c * h) return length(q - Vec2{0, h}) - rb;
    return Vec2::dot(q, {c, k}) - ra;
}

/// Axis-aligned box centred at `centre` with half extents `half` and corner radius `radius`.
inline float roundBox(Vec2 p, Vec2 centre, Vec2 half, float radius) {
    radius = std::min(radius, std::min(half.x, half.y));
    float qx = std::fabs(p.x - centre.x) - (half.x - radius);
    float qy = std::fabs(p.y - centre.y) - (half.y - radius);
    float outside = length({std::max(qx, 0.0f), std::max(qy, 0.0f)});
    return outside + std::min(std::max(qx, qy), 0.0f) - radius;
}

/// Exact distance to a simple polygon (either winding).
inline float polygon(Vec2 p, std::span<const Vec2> v) {
    if (v.empty()) return 1e9f;
    float d = Vec2::dot(p - v[0], p - v[0]);
    float s = 1.0f;
    for (std::size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
        Vec2 e = v[j] - v[i];
        Vec2 w = p - v[i];
        float ee = Vec2::dot(e, e);
        Vec2 b = w - e * (ee > 0.0f ? clampf(Vec2::dot(w, e) / ee, 0.0f, 1.0f) : 0.0f);
        d = std::min(d, Vec2::dot(b, b));
        bool c1 = p.y >= v[i].y, c2 = p.y<v[j].y, c3 = e.x * w.y> e.y * w.x;
        if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
    }
    return s * std::sqrt(d);
}

inline float intersect(float a, float b) {
    return std::max(a, b);
}
inline float subtract(float a, float b) {
    return std::max(a, -b);
}
/// A band of `width` straddling the edge of a shape; `inset` moves it inwards.
inline float band(float d, float width, float inset = 0.0f) {
    return std::fabs(d + inset + width * 0.5f) - width * 0.5f;
}

} // namespace flail::sdf
