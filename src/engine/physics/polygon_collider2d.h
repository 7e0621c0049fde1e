// PolygonCollider2D: an outline given as points. A convex outline of up to 8 points is one piece;
// a larger convex one is cut into fans of up to 8 points, a concave one into triangles (both with
// an info line); an outline that crosses itself falls back to its convex hull (warning).
#pragma once

#include "engine/physics/collider2d.h"

#include <vector>

namespace flail {

class PolygonCollider2D final : public Collider2D {
  public:
    /// Starts as a unit square.
    PolygonCollider2D();

    /// The outline in the object's local units, either winding. Fewer than 3 distinct points, or
    /// no area, leaves the collider empty with a warning.
    const std::vector<Vec2>& points() const { return points_; }
    void setPoints(std::vector<Vec2> points);
    /// The convex pieces the outline was cut into (local units, counter-clockwise).
    const std::vector<std::vector<Vec2>>& pieces() const { return pieces_; }

  private:
    void buildShapes(const Affine2& toBody, std::vector<ColliderShape>& out) const override;
    std::vector<Vec2> points_;
    std::vector<std::vector<Vec2>> pieces_;
};

} // namespace flail
