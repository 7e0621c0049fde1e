// Rigidbody2D: puts its object into the physics world as one rigid body. Colliders on the object
// and on descendants without a body of their own give it its shape; the mass is set explicitly
// and the shapes only decide the centre of mass and how the inertia is spread. The body is made
// at the first physics step (or the first call that needs it), so a fresh copy can be moved,
// scaled and toggled first. Units: world units (metres), seconds, kilograms, degrees.
#pragma once

#include "engine/base/math.h"
#include "engine/scene/component.h"

#include <cstdint>
#include <memory>

namespace flail {

struct BodyNative;
class PhysicsCore;

enum class BodyType { Dynamic, Kinematic, Static };
/// Force: applied over the next step (N). Impulse: changes the velocity at once (N*s).
enum class ForceMode { Force, Impulse };

class Rigidbody2D final : public Component {
  public:
    Rigidbody2D();
    ~Rigidbody2D() override;

    /// Configuration. Any time on the main thread; takes effect at once when the body exists.
    BodyType bodyType() const { return bodyType_; }
    void setBodyType(BodyType type);
    /// Kilograms, > 0 (other values are refused with a log line). Default 1.
    float mass() const { return mass_; }
    void setMass(float kg);
    /// Damping of the linear / angular velocity, 1/s (>= 0).
    float linearDrag() const { return linearDrag_; }
    void setLinearDrag(float drag);
    void setAngularDrag(float drag);
    float gravityScale() const { return gravityScale_; }
    void setGravityScale(float scale);
    void setFreezeRotation(bool freeze);
    /// Speed limit applied inside the physics step, after every sub-step, units per second; 0 (the
    /// default) is none. For emergencies (a pile-up of pushes), not for steering. `speedLimited`
    /// counts the sub-steps in which it slowed the body.
    float maxSpeed() const { return maxSpeed_; }
    void setMaxSpeed(float unitsPerSecond);
    long speedLimited() const { return speedLimited_; }
    /// Continuous collision against other moving bodies too (thin, fast parts).
    bool isBullet() const { return isBullet_; }
    void setBullet(bool bullet);
    /// Continuous collision only in the sub-steps that begin with the body's fastest point (the
    /// centre's speed plus the spin times the body's reach) faster than this, u/s; 0 (the default)
    /// leaves it to setBullet alone. For thin parts that skip through others only when fast: the
    /// time-of-impact search costs every sub-step it is on. `bulletSubSteps` counts those sub-steps.
    float bulletAbove() const { return bulletAbove_; }
    void setBulletAbove(float unitsPerSecond);
    long bulletSubSteps() const { return bulletSubSteps_; }

    /// Centre of mass in the body's frame (the object's axes, unscaled), and in the world.
    Vec2 centerOfMass() const;
    Vec2 worldCenterOfMass() const;
    /// Rotational inertia about the centre of mass, kg*u^2 (0 while rotation is frozen).
    float inertia() const;

    /// State of a body in the world. Before its object first wakes up (inactive template), these
    /// read zero and writes are dropped.
    Vec2 velocity() const;
    void setVelocity(Vec2 unitsPerSecond);
    /// Degrees per second, counter-clockwise.
    float angularVelocity() const;
    void setAngularVelocity(float degreesPerSecond);
    /// Velocity of the body's material at a world point (spin included), u/s.
    Vec2 getPointVelocity(Vec2 worldPoint) const;

    void addForce(Vec2 force, ForceMode mode = ForceMode::Force);
    /// Force at a world point: off the centre of mass it also turns the body.
    void addForceAtPosition(Vec2 force, Vec2 worldPoint, ForceMode mode = ForceMode::Force);
    /// Counter-clockwise torque, N*u (impulse: N*u*s).
    void addTorque(float torque, ForceMode mode = ForceMode::Force);

    /// The body's pose (its object's world position and rotation after the last step).
    Vec2 position() const;
    float rotation() const;
    /// Teleports the body (and its object) now; velocity is kept.
    void setPosition(Vec2 position);
    void setRotation(float degrees);
    /// Moves the body to `position` / `degrees` during the next step by giving it the velocity that
    /// gets it there (pushing what is in the way); the previous velocity is restored afterwards.
    void movePosition(Vec2 position);
    void moveRotation(float degrees);

    void sleep();
    /// True while the body takes part in the simulation (exists, enabled, object active).
    bool isSimulated() const;

  protected:
    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

  private:
    friend class PhysicsCore;
    friend class Collider2D;
    friend class Joint2D;
    /// The native body, made now if needed; nullptr while this body is not in the world.
    BodyNative* live() const;

    BodyType bodyType_ = BodyType::Dynamic;
    float mass_ = 1;
    float linearDrag_ = 0;
    float angularDrag_ = 0.05f;
    float gravityScale_ = 1;
    bool freezeRotation_ = false;
    bool isBullet_ = false;
    float maxSpeed_ = 0;
    long speedLimited_ = 0;
    float bulletAbove_ = 0;
    long bulletSubSteps_ = 0;
    std::unique_ptr<BodyNative> native_;
};

} // namespace flail
