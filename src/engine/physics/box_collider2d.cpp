// BoxCollider2D: four corners mapped into the body frame (so rotation, scale and even a skew
// from a parent carry over), with the edge radius as the polygon's rounding.
#include "engine/physics/box_collider2d.h"

#include "engine/base/log.h"
#include "engine/scene/game_object.h"

#include <algorithm>
#include <cmath>

namespace flail {

void BoxCollider2D::setSize(Vec2 size) {
    if (!std::isfinite(size.x) || !std::isfinite(size.y) || size.x <= 0 || size.y <= 0) {
        Log::warning("BoxCollider2D on '" + (gameObject() ? gameObject()->name : std::string("?")) +
                     "': size " + std::to_string(size.x) + " x " + std::to_string(size.y) + " refused");
        return;
    }
    size_ = size;
    markShapeChanged();
}

void BoxCollider2D::buildShapes(const Affine2& toBody, std::vector<ColliderShape>& out) const {
    Vec2 h = size_ * 0.5f, o = offset();
    ColliderShape s;
    s.kind = ColliderShape::Kind::Polygon;
    s.points[0] = toBody.apply(o + Vec2{-h.x, -h.y});
    s.points[1] = toBody.apply(o + Vec2{h.x, -h.y});
    s.points[2] = toBody.apply(o + Vec2{h.x, h.y});
    s.points[3] = toBody.apply(o + Vec2{-h.x, h.y});
    s.count = 4;
    s.radius = edgeRadius_ * std::max(std::hypot(toBody.a, toBody.b), std::hypot(toBody.c, toBody.d));
    out.push_back(s);
}

} // namespace flail
