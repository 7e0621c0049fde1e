// CircleImage: an image drawn as a filled disc or a ring, optionally over only part of the
// circle, built from `segements` segments. It takes pointer hits only inside the drawn shape
// (counting crossings of a ray with the shape's outlines). Positions are local to the element's
// pivot, y up; angles in radians, counter-clockwise from +x. The radii come from the width and the
// pivot's x; the height only scales texture coordinates.
#pragma once

#include "engine/base/math.h"
#include "kit/widgets/base_image.h"

#include <vector>

namespace flail {

class CircleImage : public BaseImage {
  public:
    /// Share of the circle to draw; only exactly 1 closes the shape.
    float fillPercent = 1;
    /// True: a filled disc; false: a ring.
    bool fill = true;
    /// Ring width in local units; kept between 0 and half the element's width (every frame).
    float thickness = 5;
    /// Segments of a full circle.
    int segements = 20;
    /// Inner outline of the last built ring.
    std::vector<Vec3> innerVertices;
    /// Outer outline of the last built mesh.
    std::vector<Vec3> outterVertices;

    /// Accepts every point without a sprite; otherwise only points inside the drawn shape.
    bool isRaycastLocationValid(Vec2 screenPoint, const Camera* eventCamera) override;
    /// True when a ray from `p` crosses the outlines an odd number of times.
    bool Contains(Vec2 p, const std::vector<Vec3>& outterVertices,
                  const std::vector<Vec3>& innerVertices) const;
    /// Adds to `crossNumber` the edges of the closed outline `vertices` that a ray from `p` toward
    /// +x crosses.
    void RayCrossing(Vec2 p, const std::vector<Vec3>& vertices, int& crossNumber) const;

  protected:
    void onPopulateMesh(VertexHelper& vh) override;
    void update() override;
};

} // namespace flail
