// Transform maths and the parent/child links.
#include "engine/scene/transform.h"

#include "engine/scene/game_object.h"

#include <algorithm>
#include <cstring>

namespace flail {

Affine2 Affine2::operator*(const Affine2& o) const {
    Affine2 r;
    r.a = a * o.a + c * o.b;
    r.b = b * o.a + d * o.b;
    r.c = a * o.c + c * o.d;
    r.d = b * o.c + d * o.d;
    r.tx = a * o.tx + c * o.ty + tx;
    r.ty = b * o.tx + d * o.ty + ty;
    return r;
}

Affine2 Affine2::inverse() const {
    float det = a * d - b * c;
    if (std::fabs(det) < 1e-12f) return Affine2{1, 0, 0, 1, -tx, -ty};
    float inv = 1.0f / det;
    Affine2 r;
    r.a = d * inv;
    r.b = -b * inv;
    r.c = -c * inv;
    r.d = a * inv;
    r.tx = -(r.a * tx + r.c * ty);
    r.ty = -(r.b * tx + r.d * ty);
    return r;
}

Affine2 Affine2::trs(Vec2 t, float degrees, Vec2 s) {
    float rad = degrees * DEG2RAD, cs = std::cos(rad), sn = std::sin(rad);
    return {cs * s.x, sn * s.x, -sn * s.y, cs * s.y, t.x, t.y};
}

Affine2 Transform::localToWorld() const {
    Affine2 local = Affine2::trs(localPosition_.xy(), localRotation_, localScale_.xy());
    return parent_ ? parent_->transform.localToWorld() * local : local;
}

Vec3 Transform::position() const {
    if (!parent_) return localPosition_;
    Vec2 p = parent_->transform.localToWorld().apply(localPosition_.xy());
    return {p.x, p.y, parent_->transform.position().z + localPosition_.z};
}

void Transform::setPosition(Vec3 p) {
    if (!parent_) {
        setLocalPosition(p);
        return;
    }
    Vec2 local = parent_->transform.localToWorld().inverse().apply(p.xy());
    setLocalPosition({local.x, local.y, p.z - parent_->transform.position().z});
}

float Transform::rotation() const {
    return parent_ ? parent_->transform.rotation() + localRotation_ : localRotation_;
}

void Transform::setRotation(float degrees) {
    setLocalRotation(parent_ ? degrees - parent_->transform.rotation() : degrees);
}

Vec3 Transform::lossyScale() const {
    if (!parent_) return localScale_;
    Vec3 p = parent_->transform.lossyScale();
    return {p.x * localScale_.x, p.y * localScale_.y, p.z * localScale_.z};
}

Vec2 Transform::right() const {
    return Vec2{1, 0}.rotated(rotation());
}
Vec2 Transform::up() const {
    return Vec2{0, 1}.rotated(rotation());
}

void Transform::setLocalPosition(Vec3 p) {
    localPosition_ = p;
    markMoved();
}
void Transform::setLocalRotation(float degrees) {
    localRotation_ = degrees;
    markMoved();
}
void Transform::setLocalScale(Vec3 s) {
    localScale_ = s;
    markMoved();
}

void Transform::setPhysicsPose(Vec2 worldPosition, float worldDegrees) {
    if (parent_) {
        Vec2 local = parent_->transform.localToWorld().inverse().apply(worldPosition);
        localPosition_.x = local.x;
        localPosition_.y = local.y;
        localRotation_ = worldDegrees - parent_->transform.rotation();
    } else {
        localPosition_.x = worldPosition.x;
        localPosition_.y = worldPosition.y;
        localRotation_ = worldDegrees;
    }
}

void Transform::markMoved() {
    ++moveVersion_;
    for (GameObject* c : children_)
        c->transform.markMoved();
}

void Transform::detachFromParent() {
    if (!parent_) return;
    auto& siblings = parent_->transform.children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), owner_), siblings.end());
    parent_ = nullptr;
}

void Transform::setParent(GameObject* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    for (GameObject* p = parent; p; p = p->transform.parent_)
        if (p == owner_) return; // would make a cycle
    Vec3 worldPos = position();
    float worldRot = rotation();
    Vec3 worldScale = lossyScale();
    detachFromParent();
    ++hierarchyVersion_;
    parent_ = parent;
    if (parent_) parent_->transform.children_.push_back(owner_);
    if (worldPositionStays) {
        Vec3 ps = parent_ ? parent_->transform.lossyScale() : Vec3{1, 1, 1};
        auto safeDiv = [](float a, float b) { return std::fabs(b) > 1e-6f ? a / b : a; };
        localScale_ = {safeDiv(worldScale.x, ps.x), safeDiv(worldScale.y, ps.y), safeDiv(worldScale.z, ps.z)};
        setRotation(worldRot);
        setPosition(worldPos);
    }
    markMoved();
    owner_->refreshHierarchyActive();
}

GameObject* Transform::find(const char* name) const {
    const char* slash = std::strchr(name, '/');
    size_t len = slash ? static_cast<size_t>(slash - name) : std::strlen(name);
    for (GameObject* c : children_) {
        if (c->name.size() == len && c->name.compare(0, len, name, len) == 0)
            return slash ? c->transform.find(slash + 1) : c;
    }
    if (slash) return nullptr;
    for (GameObject* c : children_)
        if (GameObject* g = c->transform.find(name)) return g;
    return nullptr;
}

} // namespace flail
