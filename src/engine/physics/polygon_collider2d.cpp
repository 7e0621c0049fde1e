// PolygonCollider2D: cuts the outline into convex pieces once, when the points are set; each
// build then maps those pieces into the body frame.
#include "engine/physics/polygon_collider2d.h"

#include "engine/base/log.h"
#include "engine/scene/game_object.h"

#include <algorithm>
#include <cmath>

namespace flail {
namespace {

using Outline = std::vector<Vec2>;

// Turns an outline into convex pieces that a rigid body can take as shapes. New points are
// cleaned, put into counter-clockwise order, then fanned when convex, ear-clipped when concave, or
// replaced by their hull when neither works. The winding is settled first because the convexity
// and ear tests read a left turn as positive. The pieces stay in local units, so a later build
// only adds the offset and applies the transform it is given.
float signedArea(const Outline& p) {
    float a = 0;
    for (size_t i = 0; i < p.size(); ++i)
        a += Vec2::cross(p[i], p[(i + 1) % p.size()]);
    return 0.5f * a;
}

// Positive for a left turn at b, negative for a right turn, zero when the points are in line:
// (0,0), (1,0), (1,1) gives 1.
float turn(Vec2 a, Vec2 b, Vec2 c) {
    return Vec2::cross(b - a, c - b);
}

/// Drops repeated and collinear points (they add nothing and upset the convexity tests).
Outline simplify(const Outline& in) {
    Outline p;
    for (Vec2 v : in)
        if (std::isfinite(v.x) && std::isfinite(v.y) && (p.empty() || Vec2::distance(v, p.back()) > 1e-5f))
            p.push_back(v);
    while (p.size() > 1 && Vec2::distance(p.front(), p.back()) <= 1e-5f)
        p.pop_back();
    // Removing a point changes its neighbours' own neighbours, and the index then skips one point,
    // so passes repeat until one removes nothing.
    for (bool changed = true; changed && p.size() >= 3;) {
        changed = false;
        for (size_t i = 0; i < p.size() && p.size() >= 3; ++i) {
            Vec2 a = p[(i + p.size() - 1) % p.size()], b = p[i], c = p[(i + 1) % p.size()];
            if (std::fabs(turn(a, b, c)) <= 1e-7f * std::max(1.0f, (c - a).sqrMagnitude())) {
                p.erase(p.begin() + static_cast<long>(i));
                changed = true;
            }
        }
    }
    return p;
}

bool isConvex(const Outline& p) {
    for (size_t i = 0; i < p.size(); ++i)
        if (turn(p[i], p[(i + 1) % p.size()], p[(i + 2) % p.size()]) < 0) return false;
    return true;
}

// Expects a, b, c counter-clockwise; a point on an edge counts as inside and so blocks an ear.
bool insideTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
    return turn(a, b, p) >= 0 && turn(b, c, p) >= 0 && turn(c, a, p) >= 0;
}

/// Ear clipping of a simple counter-clockwise outline; false when it crosses itself.
bool triangulate(const Outline& p, std::vector<Outline>& out) {
    std::vector<size_t> idx(p.size());
    for (size_t i = 0; i < idx.size(); ++i)
        idx[i] = i;
    while (idx.size() > 3) {
        bool clipped = false;
        for (size_t i = 0; i < idx.size() && !clipped; ++i) {
            size_t ia = idx[(i + idx.size() - 1) % idx.size()], ib = idx[i], ic = idx[(i + 1) % idx.size()];
            if (turn(p[ia], p[ib], p[ic]) <= 0) continue;
            bool ear = true;
            for (size_t j : idx)
                if (j != ia && j != ib && j != ic && insideTriangle(p[j], p[ia], p[ib], p[ic])) ear = false;
            if (!ear) continue;
            out.push_back({p[ia], p[ib], p[ic]});
            idx.erase(idx.begin() + static_cast<long>(i));
            clipped = true;
        }
        // A full round without an ear ends the attempt. Triangles already added stay in out, so
        // the caller has to clear it.
        if (!clipped) return false;
    }
    if (turn(p[idx[0]], p[idx[1]], p[idx[2]]) <= 0) return false;
    out.push_back({p[idx[0]], p[idx[1]], p[idx[2]]});
    return true;
}

/// Fans of up to 8 points from the first point of a convex outline.
void fan(const Outline& p, std::vector<Outline>& out) {
    constexpr size_t MAX = ColliderShape::MAX_POINTS;
    if (p.size() <= MAX) {
        out.push_back(p);
        return;
    }
    // Neighbouring pieces share the edge from p[0] to the last point of the earlier one, so the
    // start advances by MAX - 2. With MAX 8, ten points give 0 to 7, then 0, 7, 8, 9.
    for (size_t start = 1; start + 1 < p.size(); start += MAX - 2) {
        Outline piece{p[0]};
        for (size_t i = start; i < p.size() && piece.size() < MAX; ++i)
            piece.push_back(p[i]);
        out.push_back(piece);
    }
}

// Builds the lower chain left to right and the upper one back, dropping points that do not turn
// left, so the result is counter-clockwise whatever the input order. Needs a non-empty outline, as
// size() - 1 would wrap.
Outline hull(Outline p) {
    std::sort(p.begin(), p.end(), [](Vec2 a, Vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    Outline h(2 * p.size());
    size_t k = 0;
    for (size_t i = 0; i < p.size(); ++i) {
        while (k >= 2 && turn(h[k - 2], h[k - 1], p[i]) <= 0)
            --k;
        h[k++] = p[i];
    }
    for (size_t i = p.size() - 1, lower = k + 1; i-- > 0;) {
        while (k >= lower && turn(h[k - 2], h[k - 1], p[i]) <= 0)
            --k;
        h[k++] = p[i];
    }
    h.resize(k > 0 ? k - 1 : 0);
    return h;
}

} // namespace

// The default square is already convex and counter-clockwise, so it is its own single piece.
// points_ has to be declared before pieces_, which copies it.
PolygonCollider2D::PolygonCollider2D()
    : points_{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}}, pieces_{points_} {}

void PolygonCollider2D::setPoints(std::vector<Vec2> points) {
    points_ = std::move(points);
    pieces_.clear();
    const std::string who =
        "PolygonCollider2D on '" + (gameObject() ? gameObject()->name : std::string("?")) + "'";
    Outline p = simplify(points_);
    // The hull's area is tested because a crossing outline can have signed area 0: (0,0), (1,1),
    // (1,0), (0,1) cancels out, yet its hull is a unit square. The size test runs first and keeps
    // empty input from hull().
    if (p.size() < 3 || std::fabs(signedArea(hull(p))) < 1e-6f) {
        Log::warning(who + ": outline of " + std::to_string(points_.size()) +
                     " points has no area; no shape");
        markShapeChanged();
        return;
    }
    if (signedArea(p) < 0) std::reverse(p.begin(), p.end());
    if (std::fabs(signedArea(p)) >= 1e-6f && isConvex(p)) {
        fan(p, pieces_);
        if (pieces_.size() > 1)
            Log::info(who + ": " + std::to_string(p.size()) + " points cut into " +
                      std::to_string(pieces_.size()) + " convex pieces");
    } else if (std::fabs(signedArea(p)) >= 1e-6f && triangulate(p, pieces_)) {
        Log::info(who + ": concave outline cut into " + std::to_string(pieces_.size()) + " triangles");
    } else {
        // A failed triangulate() may have left some triangles behind.
        pieces_.clear();
        fan(hull(p), pieces_);
        Log::warning(who + ": outline crosses itself; using its convex hull");
    }
    markShapeChanged();
}

void PolygonCollider2D::buildShapes(const Affine2& toBody, std::vector<ColliderShape>& out) const {
    for (const Outline& piece : pieces_) {
        ColliderShape s;
        s.kind = ColliderShape::Kind::Polygon;
        s.count = static_cast<int>(std::min<size_t>(piece.size(), ColliderShape::MAX_POINTS));
        for (int i = 0; i < s.count; ++i)
            s.points[i] = toBody.apply(piece[static_cast<size_t>(i)] + offset());
        out.push_back(s);
    }
}

} // namespace flail
