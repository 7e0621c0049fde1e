// CapsuleCollider2D: the size is scaled along the object's own axes first (a capsule stays a
// capsule under a non-uniform scale), then the segment between the end centres goes to the
// body frame.
#include "engine/physics/capsule_collider2d.h"

#include "engine/base/log.h"
#include "engine/scene/game_object.h"

#include <algorithm>
#include <cmath>

namespace flail {

void CapsuleCollider2D::setSize(Vec2 size) {
    if (!std::isfinite(size.x) || !std::isfinite(size.y) || size.x <= 0 || size.y <= 0) {
        Log::warning("CapsuleCollider2D on '" + (gameObject() ? gameObject()->name : std::string("?")) +
                     "': size " + std::to_string(size.x) + " x " + std::to_string(size.y) + " refused");
        return;
    }
    size_ = size;
    markShapeChanged();
}

void CapsuleCollider2D::setDirection(CapsuleDirection direction) {
    direction_ = direction;
    markShapeChanged();
}

void CapsuleCollider2D::buildShapes(const Affine2& toBody, std::vector<ColliderShape>& out) const {
    bool vertical = direction_ == CapsuleDirection::Vertical;
    Vec2 along = vertical ? Vec2{0, 1} : Vec2{1, 0};
    Vec2 across = vertical ? Vec2{1, 0} : Vec2{0, 1};
    Vec2 alongWorld = toBody.applyVector(along), acrossWorld = toBody.applyVector(across);
    float length = (vertical ? size_.y : size_.x) * alongWorld.magnitude();
    float width = (vertical ? size_.x : size_.y) * acrossWorld.magnitude();
    float r = width * 0.5f;
    float half = std::max(0.0f, length * 0.5f - r); // from the centre to each end's circle
    Vec2 c = toBody.apply(offset()), u = alongWorld.normalized();
    ColliderShape s;
    s.kind = ColliderShape::Kind::Capsule;
    s.points[0] = c - u * half;
    s.points[1] = c + u * half;
    s.count = 2;
    s.radius = r;
    out.push_back(s);
}

} // namespace flail
