// PhysicsWorld: the facade the engine and game code use; the work is done by PhysicsCore.
#include "engine/physics/physics_world.h"

#include "engine/base/log.h"
#include "engine/physics/physics_core.h"

#include <cmath>

namespace flail {

// Owns one core for its whole lifetime and passes calls on to it, while gravity and the native
// counts go straight to the b2World inside. step must come before deliverContacts, which hands out
// the contacts recorded meanwhile.
PhysicsWorld::PhysicsWorld() : core_(std::make_unique<PhysicsCore>()) {}
PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::step(float dt) {
    core_->step(dt);
}
// Called from within a collision handler, this returns at once, because the outer delivery is
// still walking the list.
void PhysicsWorld::deliverContacts() {
    core_->deliver();
}
void PhysicsWorld::flush() {
    core_->sync();
}

void PhysicsWorld::setSubSteps(int n) {
    core_->setSubSteps(n);
}
int PhysicsWorld::subSteps() const {
    return core_->subSteps();
}
void PhysicsWorld::setIterations(int velocity, int position) {
    core_->setIterations(velocity, position);
}
int PhysicsWorld::velocityIterations() const {
    return core_->velocityIterations();
}
int PhysicsWorld::positionIterations() const {
    return core_->positionIterations();
}

Vec2 PhysicsWorld::gravity() const {
    return fromB2(core_->world().GetGravity());
}
void PhysicsWorld::setGravity(Vec2 g) {
    // Rejects infinities as well as NaN, keeping the old value.
    if (!std::isfinite(g.x) || !std::isfinite(g.y)) {
        Log::warning("setGravity: not a number; gravity unchanged");
        return;
    }
    b2World& w = core_->world();
    w.SetGravity(toB2(g));
    // Box2D leaves sleeping bodies asleep; a new gravity should move them.
    for (b2Body* b = w.GetBodyList(); b; b = b->GetNext())
        if (b->GetType() == b2_dynamicBody) b->SetAwake(true);
}

// The direction is normalized first, so (3, 0) with distance 10 and a hit at fraction 0.25 reports
// 2.5. A zero direction, a non-positive distance or a stepping world yields an empty hit.
RaycastHit2D PhysicsWorld::raycast(Vec2 origin, Vec2 direction, float distance, uint16_t mask) {
    return core_->raycast(origin, direction, distance, mask);
}
Collider2D* PhysicsWorld::overlapPoint(Vec2 point, uint16_t mask) {
    return core_->overlapPoint(point, mask);
}

int64_t PhysicsWorld::stepCount() const {
    return core_->stepCount();
}
int PhysicsWorld::rigidbodyCount() const {
    return core_->rigidbodyCount();
}
// Exceeds rigidbodyCount when scenery exists, since each bound collider without a Rigidbody2D has
// its own static body.
int PhysicsWorld::bodyCount() const {
    return core_->world().GetBodyCount();
}
int PhysicsWorld::jointCount() const {
    return core_->world().GetJointCount();
}
// Includes pairs whose bounding boxes overlap without the shapes touching.
int PhysicsWorld::contactCount() const {
    return core_->world().GetContactCount();
}
bool PhysicsWorld::isStepping() const {
    return core_->locked();
}

} // namespace flail
