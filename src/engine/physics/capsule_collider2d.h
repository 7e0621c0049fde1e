// CapsuleCollider2D: a stadium (a rectangle with round ends), one piece in the world so a touch
// along it begins one contact. The size is the full width and height; the direction says which
// axis carries the round ends. A capsule no longer than it is wide is a circle.
#pragma once

#include "engine/physics/collider2d.h"

namespace flail {

enum class CapsuleDirection { Vertical, Horizontal };

class CapsuleCollider2D final : public Collider2D {
  public:
    /// Full width and height in the object's local units (> 0). Default 0.5 x 1.
    Vec2 size() const { return size_; }
    void setSize(Vec2 size);
    CapsuleDirection direction() const { return direction_; }
    void setDirection(CapsuleDirection direction);

  private:
    void buildShapes(const Affine2& toBody, std::vector<ColliderShape>& out) const override;
    Vec2 size_{0.5f, 1};
    CapsuleDirection direction_ = CapsuleDirection::Vertical;
};

} // namespace flail
