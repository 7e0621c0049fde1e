// CircleCollider2D: one disc, its centre mapped into the body frame, its radius scaled by the
// larger of the object's two axis scales.
#include "engine/physics/circle_collider2d.h"

#include "engine/base/log.h"
#include "engine/scene/game_object.h"

#include <algorithm>
#include <cmath>

namespace flail {

void CircleCollider2D::setRadius(float radius) {
    if (!std::isfinite(radius) || radius <= 0) {
        Log::warning("CircleCollider2D on '" + (gameObject() ? gameObject()->name : std::string("?")) +
                     "': radius " + std::to_string(radius) + " refused");
        return;
    }
    radius_ = radius;
    markShapeChanged();
}

void CircleCollider2D::buildShapes(const Affine2& toBody, std::vector<ColliderShape>& out) const {
    float sx = std::hypot(toBody.a, toBody.b), sy = std::hypot(toBody.c, toBody.d);
    ColliderShape s;
    s.kind = ColliderShape::Kind::Circle;
    s.points[0] = toBody.apply(offset());
    s.count = 1;
    s.radius = radius_ * std::max(sx, sy);
    out.push_back(s);
}

} // namespace flail
