// BoxCollider2D: a rectangle, optionally with rounded corners (the edge radius grows it outwards).
#pragma once

#include "engine/physics/collider2d.h"

namespace flail {

class BoxCollider2D final : public Collider2D {
  public:
    /// Width and height in the object's local units (> 0). Default 1 x 1.
    Vec2 size() const { return size_; }
    void setSize(Vec2 size);

  private:
    void buildShapes(const Affine2& toBody, std::vector<ColliderShape>& out) const override;
    Vec2 size_{1, 1};
    float edgeRadius_ = 0;
};

} // namespace flail
