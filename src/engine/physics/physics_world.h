// PhysicsWorld: the engine's one 2D rigid-body world (zero gravity unless a scene sets it).
// The frame calls step() once per fixed step and then deliverContacts(). Each fixed step is solved
// as a few equal sub-steps: forces added by game code act over the whole fixed step, contact
// begins are gathered over the sub-steps and delivered once. World units are metres; a body moves
// at most 2 units per sub-step (1600 u/s at sixteen sub-steps of a 0.02 s step); faster ones are
// slowed.
#pragma once

#include "engine/base/math.h"

#include <cstdint>
#include <memory>

namespace flail {

class Collider2D;
class PhysicsCore;
class Rigidbody2D;

/// The closest collider a ray met; `collider` is nullptr when it met none.
struct RaycastHit2D {
    Collider2D* collider = nullptr;
    Rigidbody2D* rigidbody = nullptr;
    Vec2 point;
    Vec2 normal;
    float distance = 0;
    float fraction = 0;
    explicit operator bool() const { return collider != nullptr; }
};

class PhysicsWorld {
  public:
    /// Solver iterations of each sub-step, and sub-steps per fixed step. Sixteen sub-steps are
    /// short enough that discrete contacts catch the thinnest weapon edge against the thinnest
    /// part at a fight's closing speeds, so no fighter part needs to be a bullet: Box2D's
    /// time-of-impact pass moves a bullet and the part it strikes without their joints, which
    /// tore limbs open for a step in crowd pile-ups.
    static constexpr int VELOCITY_ITERATIONS = 4;
    static constexpr int POSITION_ITERATIONS = 3;
    static constexpr int SUB_STEPS = 16;
    static constexpr int MAX_SUB_STEPS = 16;

    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    /// Syncs moved transforms into bodies, advances the world by `dt` seconds, writes the
    /// bodies' poses back to their transforms and records contact begins. Engine frame only.
    void step(float dt);
    /// Delivers the contact begins recorded by the last step as onCollisionEnter calls.
    void deliverContacts();
    /// Makes pending bodies, fixtures and joints now, without stepping. Main thread, outside a step.
    void flush();

    /// Sub-steps per step (1..MAX_SUB_STEPS; others are clamped) and solver iterations per
    /// sub-step (>= 1). For tuning runs; the defaults are what the game is tuned for.
    void setSubSteps(int n);
    int subSteps() const;
    void setIterations(int velocity, int position);
    int velocityIterations() const;
    int positionIterations() const;

    /// Units per second squared. Setting it wakes every body.
    Vec2 gravity() const;
    void setGravity(Vec2 g);

    /// The closest non-trigger collider along the ray whose category is in `mask`. `direction`
    /// need not be unit length; `distance` in world units.
    RaycastHit2D raycast(Vec2 origin, Vec2 direction, float distance, uint16_t mask = 0xFFFF);
    /// The first collider (triggers included) whose category is in `mask` containing the point.
    Collider2D* overlapPoint(Vec2 point, uint16_t mask = 0xFFFF);

    /// Diagnostics.
    int64_t stepCount() const;
    int rigidbodyCount() const;
    /// Native bodies, scenery holders included.
    int bodyCount() const;
    int jointCount() const;
    int contactCount() const;
    /// True only inside the native step (never while game code runs).
    bool isStepping() const;

  private:
    // The layer's insides (Box2D-facing), reached only through PhysicsCore's own lookup.
    friend class PhysicsCore;
    PhysicsCore& core() { return *core_; }

    std::unique_ptr<PhysicsCore> core_;
};

} // namespace flail
