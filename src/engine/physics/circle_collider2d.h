// CircleCollider2D: a disc. Under a non-uniform scale the radius takes the larger axis.
#pragma once

#include "engine/physics/collider2d.h"

namespace flail {

class CircleCollider2D final : public Collider2D {
  public:
    /// Radius in the object's local units (> 0). Default 0.5.
    float radius() const { return radius_; }
    void setRadius(float radius);

  private:
    void buildShapes(const Affine2& toBody, std::vector<ColliderShape>& out) const override;
    float radius_ = 0.5f;
};

} // namespace flail
