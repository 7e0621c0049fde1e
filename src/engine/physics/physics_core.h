// PhysicsCore: the inside of the physics layer, one b2World and the bookkeeping that ties its
// bodies, fixtures and joints to components. Only the physics sources include this header; game
// code sees PhysicsWorld and the components. Nothing here runs game code while the world is
// stepping: the contact listener only records, and delivery happens after the step.
#pragma once

#include "engine/physics/collider2d.h"
#include "engine/physics/collision.h"
#include "engine/physics/joint2d.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/scene/object.h"
#include "engine/scene/transform.h"

#include <box2d/box2d.h>

#include <cstdint>
#include <vector>

namespace flail {

inline b2Vec2 toB2(Vec2 v) {
    return {v.x, v.y};
}
inline Vec2 fromB2(b2Vec2 v) {
    return {v.x, v.y};
}

struct BodyNative {
    PhysicsCore* core = nullptr;
    b2Body* body = nullptr;
    bool registered = false;
    bool massDirty = true;
    bool hasBodyAncestor = false; // moved by a parent body, so written back even while asleep
    int depth = 0;
    float reach = 0; // farthest point of the shapes from the centre of mass
    uint32_t lastMove = 0;
    std::vector<Collider2D*> colliders; // bound to this body, in binding order
    // movePosition / moveRotation for the next step.
    bool moving = false, movePos = false, moveRot = false;
    Vec2 moveTarget;
    float moveAngle = 0; // radians
    b2Vec2 savedVelocity{0, 0};
    float savedAngularVelocity = 0;
};

struct ColliderNative {
    PhysicsCore* core = nullptr;
    bool registered = false;
    bool bound = false;           // placed on a body (a Rigidbody2D's, or its own static one)
    Rigidbody2D* body = nullptr;  // the owning Rigidbody2D; nullptr for scenery
    b2Body* staticBody = nullptr; // scenery's own static body
    std::vector<b2Fixture*> fixtures;
    Affine2 toBody; // collider object's local space -> body frame, as built
    uint32_t lastMove = 0;
    bool needsBuild = true;
    // Mass of the pieces at density 1, in the body frame; I about the body origin.
    float unitMass = 0;
    b2Vec2 unitMoment{0, 0};
    float unitInertia = 0;
};

struct JointNative {
    PhysicsCore* core = nullptr;
    b2World* world = nullptr;
    bool registered = false;
    b2Joint* joint = nullptr;
    bool anchorsReady = false;
    bool needsRebuild = false;
    bool warned = false;
    // The frame a subclass builds from. A: the connected body (or the ground), B: own body.
    b2Body* bodyA = nullptr;
    b2Body* bodyB = nullptr;
    b2Vec2 localAnchorA{0, 0};
    b2Vec2 localAnchorB{0, 0};
    float referenceAngle = 0;
    bool collideConnected = false;
};

/// One contact begin, as recorded during the step (fixed size, no allocation per contact).
struct ContactRecord {
    Collider2D* a = nullptr;
    Collider2D* b = nullptr;
    ObjectId idA, idB;
    int count = 0;
    b2Vec2 points[2];
    float separations[2] = {0, 0};
    b2Vec2 normal{0, 0};      // from A to B
    b2Vec2 relVelocity{0, 0}; // B's velocity minus A's at the first point
};

class PhysicsCore final : public b2ContactListener, public b2DestructionListener {
  public:
    PhysicsCore();
    ~PhysicsCore() override;
    PhysicsCore(const PhysicsCore&) = delete;
    PhysicsCore& operator=(const PhysicsCore&) = delete;

    /// The live engine's core, or nullptr when no engine exists.
    static PhysicsCore* current();

    void step(float dt);
    void deliver();
    /// Makes pending bodies, fixtures, masses and joints and teleports moved bodies. Outside a step.
    void sync();
    bool locked() const { return world_.IsLocked(); }
    b2World& world() { return world_; }

    // Component life cycle (main thread, outside a step).
    void registerBody(Rigidbody2D& rb);
    void unregisterBody(Rigidbody2D& rb);
    void setBodyEnabled(Rigidbody2D& rb, bool enabled);
    void registerCollider(Collider2D& c);
    void unregisterCollider(Collider2D& c);
    void colliderEnabled(Collider2D& c, bool enabled);
    void registerJoint(Joint2D& j);
    void unregisterJoint(Joint2D& j);
    void jointEnabled(Joint2D& j, bool enabled);

    void markDirty() { dirty_ = true; }
    bool dirty() const { return dirty_; }
    void applyMass(Rigidbody2D& rb);
    void teleport(Rigidbody2D& rb);
    void addMover(Rigidbody2D& rb);
    /// Keeps the lists of bodies with a speed limit or a bullet speed current.
    void speedLimitChanged(Rigidbody2D& rb);
    /// The Rigidbody2D a collider on `go` belongs to: the nearest registered one up the tree.
    static Rigidbody2D* resolveBody(const GameObject* go);
    static bool fixtureContains(const b2Fixture* f, b2Vec2 p);

    void setSubSteps(int n);
    int subSteps() const { return subSteps_; }
    void setIterations(int velocity, int position);
    int velocityIterations() const { return velocityIterations_; }
    int positionIterations() const { return positionIterations_; }

    int64_t stepCount() const { return steps_; }
    int rigidbodyCount() const { return static_cast<int>(bodies_.size()); }
    RaycastHit2D raycast(Vec2 origin, Vec2 direction, float distance, uint16_t mask);
    Collider2D* overlapPoint(Vec2 point, uint16_t mask);

  private:
    // b2ContactListener: records only.
    void BeginContact(b2Contact* contact) override;
    // b2DestructionListener: Box2D is taking these down with their body.
    void SayGoodbye(b2Joint* joint) override;
    void SayGoodbye(b2Fixture* fixture) override;

    void createBody(Rigidbody2D& rb);
    void sortWriteOrder();
    void syncCollider(Collider2D& c);
    void bindCollider(Collider2D& c, Rigidbody2D* rb);
    void unbindCollider(Collider2D& c);
    void destroyFixtures(Collider2D& c);
    void buildFixtures(Collider2D& c, const Affine2& toBody);
    bool makeFixture(Collider2D& c, b2Body* body, const ColliderShape& shape);
    void syncJoint(Joint2D& j);
    void createJoint(Joint2D& j);
    void destroyJoint(Joint2D& j);
    b2Body* ground();
    void writeBack();
    void limitSpeeds();
    void gateBullets();
    void deliverSide(const ContactRecord& r, bool sideA);
    void callComponents(GameObject* go, const Collision& col);

    b2World world_;
    b2Body* ground_ = nullptr;
    std::vector<Rigidbody2D*> bodies_;     // registration order (creation order of native bodies)
    std::vector<Rigidbody2D*> writeOrder_; // parents before children
    std::vector<Collider2D*> colliders_;
    std::vector<Joint2D*> joints_;
    std::vector<Rigidbody2D*> movers_;
    std::vector<Rigidbody2D*> limited_; // bodies with a speed limit
    std::vector<Rigidbody2D*> gated_;   // bodies that are bullets only when fast
    std::vector<ContactRecord> contacts_;
    size_t stepContacts_ = 0; // where the current step's records begin
    std::vector<ColliderShape> shapeScratch_;
    std::vector<Component*> callScratch_;
    std::vector<Collider2D*> unbindScratch_;
    bool dirty_ = true;
    bool structureDirty_ = true;
    bool orderDirty_ = true;
    bool delivering_ = false;
    int64_t steps_ = 0;
    int subSteps_ = PhysicsWorld::SUB_STEPS;
    int velocityIterations_ = PhysicsWorld::VELOCITY_ITERATIONS;
    int positionIterations_ = PhysicsWorld::POSITION_ITERATIONS;
};

} // namespace flail
