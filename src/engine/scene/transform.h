// Transform: where a game object sits in the 2D world. Local position, rotation (degrees
// about z, counter-clockwise) and scale relative to the parent; world values are derived on demand.
// Moving an object by hand marks it (and its subtree) as moved so its physics body follows.
#pragma once

#include "engine/base/math.h"

#include <cstdint>
#include <vector>

namespace flail {

class GameObject;

/// 2D affine map: p' = (a*x + c*y + tx, b*x + d*y + ty).
struct Affine2 {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Vec2 applyVector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
    Affine2 operator*(const Affine2& o) const;
    Affine2 inverse() const;
    static Affine2 trs(Vec2 t, float degrees, Vec2 s);
};

class Transform {
  public:
    explicit Transform(GameObject* owner) : owner_(owner) {}

    GameObject* gameObject() const { return owner_; }

    Vec3 localPosition() const { return localPosition_; }
    void setLocalPosition(Vec3 p);
    float localRotation() const { return localRotation_; }
    void setLocalRotation(float degrees);
    Vec3 localScale() const { return localScale_; }
    void setLocalScale(Vec3 s);

    /// World position (z is the sum of local z values).
    Vec3 position() const;
    void setPosition(Vec3 p);
    /// World rotation in degrees.
    float rotation() const;
    void setRotation(float degrees);
    /// Product of scales up the hierarchy.
    Vec3 lossyScale() const;

    Affine2 localToWorld() const;
    Vec2 transformPoint(Vec2 local) const { return localToWorld().apply(local); }
    Vec2 inverseTransformPoint(Vec2 world) const { return localToWorld().inverse().apply(world); }
    /// Unit vectors of the local x and y axes in world space.
    Vec2 right() const;
    Vec2 up() const;

    GameObject* parent() const { return parent_; }
    /// Re-parents; keeps the world pose when `worldPositionStays`. nullptr makes it a root.
    void setParent(GameObject* parent, bool worldPositionStays = true);
    /// Rises whenever any object changes parent, so layouts know when a subtree may have moved.
    static uint64_t hierarchyVersion() { return hierarchyVersion_; }
    int childCount() const { return static_cast<int>(children_.size()); }
    GameObject* child(int i) const { return children_.at(static_cast<size_t>(i)); }
    const std::vector<GameObject*>& children() const { return children_; }
    /// First descendant (depth first) with this name, or nullptr. '/' separates levels.
    GameObject* find(const char* name) const;

    /// Bumped whenever game code moves, turns or scales this object or an ancestor.
    uint32_t moveVersion() const { return moveVersion_; }
    /// Physics only: writes a body's pose back without marking the object as moved.
    void setPhysicsPose(Vec2 worldPosition, float worldDegrees);

  private:
    static inline uint64_t hierarchyVersion_ = 0;
    friend class GameObject;
    friend class Engine;
    void markMoved();
    void detachFromParent();

    GameObject* owner_;
    GameObject* parent_ = nullptr;
    std::vector<GameObject*> children_;
    Vec3 localPosition_{};
    float localRotation_ = 0;
    Vec3 localScale_{1, 1, 1};
    uint32_t moveVersion_ = 1;
};

} // namespace flail
