// Collider2D: the base of every shape that touches things. A collider belongs to the Rigidbody2D
// on its own object, else to the nearest ancestor's (placed by its transform relative to that
// body and scaled by the lossy scale), else it is scenery with a static body of its own. The
// physics world builds the fixtures at its next step and rebuilds them when the collider's size,
// offset or scale relative to its body changes.
#pragma once

#include "engine/base/math.h"
#include "engine/scene/component.h"
#include "engine/scene/transform.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace flail {

struct ColliderNative;
class PhysicsCore;
class Rigidbody2D;

/// One convex piece of a collider, in its body's frame: a circle (points[0], radius), a convex
/// polygon (points[0..count), skin `radius`, 0 for the default), or a capsule (segment points[0]
/// to points[1], radius). Colliders describe themselves this way; the physics layer makes shapes.
struct ColliderShape {
    static constexpr int MAX_POINTS = 8;
    enum class Kind { Circle, Polygon, Capsule };
    Kind kind = Kind::Circle;
    Vec2 points[MAX_POINTS];
    int count = 0;
    float radius = 0;
};

class Collider2D : public Component {
  public:
    Collider2D();
    ~Collider2D() override;

    /// Material and filter. Any time on the main thread; live fixtures follow at once.
    /// Density weighs this collider against the body's other colliders (the mass is the body's).
    float density() const { return density_; }
    void setDensity(float density);
    float friction() const { return friction_; }
    void setFriction(float friction);
    /// Restitution, 0 (no bounce) to 1.
    float bounciness() const { return bounciness_; }
    void setBounciness(float bounciness);
    void setIsTrigger(bool trigger);
    /// Box2D filtering: two colliders touch when each one's mask has the other's category, unless
    /// they share a group index (positive: always touch, negative: never, e.g. the parts of one
    /// jointed figure).
    uint16_t categoryBits() const { return categoryBits_; }
    uint16_t maskBits() const { return maskBits_; }
    int16_t groupIndex() const { return groupIndex_; }
    void setCategoryBits(uint16_t bits);
    void setMaskBits(uint16_t bits);
    void setGroupIndex(int16_t group);

    /// Centre of the shape in the object's local space (scaled with it).
    Vec2 offset() const { return offset_; }
    void setOffset(Vec2 offset);

    /// The body this collider belongs to now (nullptr: scenery). Resolved at the next step if
    /// the hierarchy changed since.
    Rigidbody2D* attachedRigidbody() const;
    /// Number of convex pieces currently in the world (0 while disabled or degenerate).
    int shapeCount() const;
    /// Whether the world point lies inside this collider (as last built).
    bool overlapPoint(Vec2 worldPoint) const;

  protected:
    /// Subclasses call this when their geometry changes; fixtures are rebuilt at the next step.
    void markShapeChanged();

    void awake() final;
    void onEnable() final;
    void onDisable() final;
    void onDestroy() final;

  private:
    friend class PhysicsCore;
    void refilter();
    /// Appends this collider's pieces, mapped into the body frame by `toBody` (which carries the
    /// collider object's scale and its pose relative to the body).
    virtual void buildShapes(const Affine2& toBody, std::vector<ColliderShape>& out) const = 0;

    float density_ = 1;
    float friction_ = 0.4f;
    float bounciness_ = 0;
    bool isTrigger_ = false;
    uint16_t categoryBits_ = 0x0001;
    uint16_t maskBits_ = 0xFFFF;
    int16_t groupIndex_ = 0;
    Vec2 offset_{};
    std::unique_ptr<ColliderNative> native_;
};

} // namespace flail
