// The physics core: component registration, the sync that turns transforms and settings into
// native bodies and joints before each step, the step itself and the write-back of poses.
#include "engine/physics/physics_core.h"

#include "engine/base/log.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/engine.h"
#include "engine/scene/game_object.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace flail {
namespace {

template <class T> void eraseValue(std::vector<T*>& v, T* value) {
    v.erase(std::remove(v.begin(), v.end(), value), v.end());
}

b2BodyType nativeType(BodyType t) {
    switch (t) {
    case BodyType::Kinematic:
        return b2_kinematicBody;
    case BodyType::Static:
        return b2_staticBody;
    default:
        return b2_dynamicBody;
    }
}

} // namespace

PhysicsCore::PhysicsCore() : world_(b2Vec2(0, 0)) {
    world_.SetContactListener(this);
    world_.SetDestructionListener(this);
    // Forces stay on the bodies across the sub-steps of one step and are cleared after the last.
    world_.SetAutoClearForces(false);
    contacts_.reserve(256);
    unbindScratch_.reserve(64); // a rag-doll body's colliders, with room
}

PhysicsCore::~PhysicsCore() {
    // Components normally leave before the world; any still here must not reach a freed world.
    for (Rigidbody2D* rb : bodies_) {
        rb->native_->body = nullptr;
        rb->native_->registered = false;
        rb->native_->colliders.clear();
    }
    for (Collider2D* c : colliders_) {
        c->native_->fixtures.clear();
        c->native_->staticBody = nullptr;
        c->native_->body = nullptr;
        c->native_->registered = false;
    }
    for (Joint2D* j : joints_) {
        j->native_->joint = nullptr;
        j->native_->registered = false;
    }
    world_.SetDestructionListener(nullptr);
    world_.SetContactListener(nullptr);
}

PhysicsCore* PhysicsCore::current() {
    Engine* e = Engine::current();
    return e ? &e->physics().core() : nullptr;
}

// ---- registration ----------------------------------------------------------------------------

void PhysicsCore::registerBody(Rigidbody2D& rb) {
    BodyNative& n = *rb.native_;
    if (n.registered) return;
    for (const auto& c : rb.gameObject()->components())
        if (auto* other = dynamic_cast<Rigidbody2D*>(c.get());
            other && other != &rb && other->native_->registered)
            Log::warning("'" + rb.gameObject()->name + "' has two Rigidbody2D; its colliders use the first");
    n.core = this;
    n.registered = true;
    bodies_.push_back(&rb);
    structureDirty_ = orderDirty_ = dirty_ = true;
}

void PhysicsCore::unregisterBody(Rigidbody2D& rb) {
    BodyNative& n = *rb.native_;
    if (!n.registered) return;
    // Unbinding takes each out of the body's list, so they are walked from a copy (kept storage:
    // a body going away in a fight allocates nothing here).
    unbindScratch_.assign(n.colliders.begin(), n.colliders.end());
    for (Collider2D* c : unbindScratch_)
        unbindCollider(*c); // they find another body at the next sync
    unbindScratch_.clear();
    if (n.body) world_.DestroyBody(n.body); // joints say goodbye to their components
    n.body = nullptr;
    n.registered = false;
    eraseValue(bodies_, &rb);
    eraseValue(writeOrder_, &rb);
    eraseValue(movers_, &rb);
    eraseValue(limited_, &rb);
    eraseValue(gated_, &rb);
    structureDirty_ = orderDirty_ = dirty_ = true;
}

void PhysicsCore::setBodyEnabled(Rigidbody2D& rb, bool enabled) {
    BodyNative& n = *rb.native_;
    if (n.body) n.body->SetEnabled(enabled);
    dirty_ = true; // a re-enabled body moved while away teleports at the next sync
}

void PhysicsCore::registerCollider(Collider2D& c) {
    ColliderNative& n = *c.native_;
    if (n.registered) return;
    n.core = this;
    n.registered = true;
    n.needsBuild = true;
    colliders_.push_back(&c);
    dirty_ = true;
}

void PhysicsCore::unregisterCollider(Collider2D& c) {
    ColliderNative& n = *c.native_;
    if (!n.registered) return;
    unbindCollider(c);
    n.registered = false;
    eraseValue(colliders_, &c);
    dirty_ = true;
}

void PhysicsCore::colliderEnabled(Collider2D& c, bool enabled) {
    if (enabled)
        c.native_->needsBuild = true;
    else
        unbindCollider(c);
    dirty_ = true;
}

void PhysicsCore::registerJoint(Joint2D& j) {
    JointNative& n = *j.native_;
    if (n.registered) return;
    n.core = this;
    n.world = &world_;
    n.registered = true;
    joints_.push_back(&j);
    dirty_ = true;
}

void PhysicsCore::unregisterJoint(Joint2D& j) {
    JointNative& n = *j.native_;
    if (!n.registered) return;
    destroyJoint(j);
    n.registered = false;
    eraseValue(joints_, &j);
}

void PhysicsCore::jointEnabled(Joint2D& j, bool enabled) {
    if (enabled)
        dirty_ = true;
    else
        destroyJoint(j);
}

void PhysicsCore::SayGoodbye(b2Joint* joint) {
    if (auto* j = reinterpret_cast<Joint2D*>(joint->GetUserData().pointer)) j->native_->joint = nullptr;
}

void PhysicsCore::SayGoodbye(b2Fixture* fixture) {
    if (auto* c = reinterpret_cast<Collider2D*>(fixture->GetUserData().pointer)) {
        auto& list = c->native_->fixtures;
        list.erase(std::remove(list.begin(), list.end(), fixture), list.end());
    }
}

// ---- sync --------------------------------------------------------------------------------------

Rigidbody2D* PhysicsCore::resolveBody(const GameObject* go) {
    for (const GameObject* g = go; g; g = g->transform.parent())
        for (const auto& comp : g->components())
            if (auto* rb = dynamic_cast<Rigidbody2D*>(comp.get()); rb && rb->native_->registered) return rb;
    return nullptr;
}

void PhysicsCore::sync() {
    if (world_.IsLocked()) return;
    for (Rigidbody2D* rb : bodies_) {
        BodyNative& n = *rb->native_;
        if (!n.body)
            createBody(*rb);
        else if (rb->transform().moveVersion() != n.lastMove)
            teleport(*rb);
    }
    if (orderDirty_) sortWriteOrder();
    for (Collider2D* c : colliders_)
        syncCollider(*c);
    for (Rigidbody2D* rb : bodies_)
        if (rb->native_->massDirty) applyMass(*rb);
    for (Joint2D* j : joints_)
        syncJoint(*j);
    structureDirty_ = false;
    dirty_ = false;
}

void PhysicsCore::createBody(Rigidbody2D& rb) {
    BodyNative& n = *rb.native_;
    const Transform& t = rb.transform();
    b2BodyDef def;
    def.type = nativeType(rb.bodyType_);
    def.position = toB2(t.position().xy());
    def.angle = t.rotation() * DEG2RAD;
    def.linearDamping = rb.linearDrag_;
    def.angularDamping = rb.angularDrag_;
    def.gravityScale = rb.gravityScale_;
    def.fixedRotation = rb.freezeRotation_;
    def.bullet = rb.isBullet_;
    def.enabled = rb.isActiveAndEnabled();
    def.userData.pointer = reinterpret_cast<uintptr_t>(&rb);
    n.body = world_.CreateBody(&def);
    n.lastMove = t.moveVersion();
    n.massDirty = true;
    orderDirty_ = true;
}

void PhysicsCore::teleport(Rigidbody2D& rb) {
    BodyNative& n = *rb.native_;
    const Transform& t = rb.transform();
    n.body->SetTransform(toB2(t.position().xy()), t.rotation() * DEG2RAD);
    n.body->SetAwake(true);
    n.lastMove = t.moveVersion();
    orderDirty_ = true; // a move may have been a re-parenting
}

void PhysicsCore::sortWriteOrder() {
    int deepest = 0;
    for (Rigidbody2D* rb : bodies_) {
        BodyNative& n = *rb->native_;
        n.depth = 0;
        n.hasBodyAncestor = false;
        for (const GameObject* g = rb->gameObject()->transform.parent(); g; g = g->transform.parent()) {
            ++n.depth;
            if (!n.hasBodyAncestor && resolveBody(g)) n.hasBodyAncestor = true;
        }
        deepest = std::max(deepest, n.depth);
    }
    // Shallow first, registration order within a depth. Trees are a few levels deep: one pass per
    // level, in the list's own storage (a stable sort would take a buffer each time).
    writeOrder_.clear();
    for (int d = 0; d <= deepest; ++d)
        for (Rigidbody2D* rb : bodies_)
            if (rb->native_->depth == d) writeOrder_.push_back(rb);
    orderDirty_ = false;
}

void PhysicsCore::applyMass(Rigidbody2D& rb) {
    BodyNative& n = *rb.native_;
    n.massDirty = false;
    if (!n.body || n.body->GetType() != b2_dynamicBody) return;
    // The mass is the body's; the colliders' areas and densities only place the centre and
    // spread the inertia. Zero densities everywhere count every collider alike.
    float m = 0, inertia = 0;
    b2Vec2 moment(0, 0);
    for (int pass = 0; pass < 2 && m <= 1e-12f; ++pass) {
        m = inertia = 0;
        moment.SetZero();
        for (Collider2D* c : n.colliders) {
            const ColliderNative& cn = *c->native_;
            float w = pass == 0 ? std::max(0.0f, c->density_) : 1.0f;
            m += w * cn.unitMass;
            moment += (w * 1.0f) * cn.unitMoment;
            inertia += w * cn.unitInertia;
        }
    }
    b2MassData md;
    md.mass = rb.mass_;
    if (m > 1e-12f) {
        md.center = (1.0f / m) * moment;
        float centred = std::max(0.0f, inertia - m * md.center.LengthSquared());
        md.I = centred * (rb.mass_ / m) + rb.mass_ * md.center.LengthSquared();
    } else {
        md.center.SetZero();
        md.I = 0.125f * rb.mass_; // no shape: a disc half a unit across
    }
    if (md.I <= md.mass * md.center.LengthSquared())
        md.I = md.mass * md.center.LengthSquared() + 1e-6f * md.mass;
    n.body->SetMassData(&md);
    // How far the shapes reach from the centre of mass: spin times this is their fastest point.
    n.reach = 0;
    for (const b2Fixture* f = n.body->GetFixtureList(); f; f = f->GetNext()) {
        const b2Shape* shape = f->GetShape();
        if (shape->GetType() == b2Shape::e_circle) {
            const auto* c = static_cast<const b2CircleShape*>(shape);
            n.reach = std::max(n.reach, b2Distance(c->m_p, md.center) + c->m_radius);
        } else if (shape->GetType() == b2Shape::e_polygon) {
            const auto* p = static_cast<const b2PolygonShape*>(shape);
            for (int i = 0; i < p->m_count; ++i)
                n.reach = std::max(n.reach, b2Distance(p->m_vertices[i], md.center) + p->m_radius);
        }
    }
}

void PhysicsCore::addMover(Rigidbody2D& rb) {
    if (!rb.native_->moving) {
        rb.native_->moving = true;
        movers_.push_back(&rb);
    }
}

// ---- joints ------------------------------------------------------------------------------------

b2Body* PhysicsCore::ground() {
    if (!ground_) {
        b2BodyDef def;
        ground_ = world_.CreateBody(&def);
    }
    return ground_;
}

void PhysicsCore::syncJoint(Joint2D& j) {
    JointNative& n = *j.native_;
    if (!j.isActiveAndEnabled()) return;
    if (n.joint && !n.needsRebuild) return;
    if (n.joint) destroyJoint(j);
    createJoint(j);
}

void PhysicsCore::createJoint(Joint2D& j) {
    JointNative& n = *j.native_;
    n.needsRebuild = false;
    Rigidbody2D* own = j.attachedRigidbody();
    Rigidbody2D* other = j.connectedBody_.get();
    auto warnOnce = [&](const std::string& why) {
        if (!n.warned) Log::warning("joint on '" + j.gameObject()->name + "' not made: " + why);
        n.warned = true;
    };
    if (!own || !own->native_->body) return warnOnce("its object has no Rigidbody2D");
    if (j.connectedSet_ && !other) return; // the connected body was destroyed: stays detached
    if (other == own) return warnOnce("it is connected to its own body");
    if (other && !other->native_->body) return; // waits for that body to join the world
    b2Body* bodyA = other ? other->native_->body : ground();
    b2Body* bodyB = own->native_->body;
    if (!n.anchorsReady) {
        // Fixed once, from the poses now; re-enabling later uses these, not the drifted poses.
        b2Vec2 worldAnchor = toB2(own->transform().transformPoint(j.anchor_));
        n.localAnchorB = bodyB->GetLocalPoint(worldAnchor);
        if (j.autoConfigure_) {
            n.localAnchorA = bodyA->GetLocalPoint(worldAnchor);
            j.connectedAnchor_ =
                other ? other->transform().inverseTransformPoint(fromB2(worldAnchor)) : fromB2(worldAnchor);
        } else {
            Vec2 w = other ? other->transform().transformPoint(j.connectedAnchor_) : j.connectedAnchor_;
            n.localAnchorA = bodyA->GetLocalPoint(toB2(w));
        }
        n.referenceAngle = bodyB->GetAngle() - bodyA->GetAngle();
        n.anchorsReady = true;
    }
    n.bodyA = bodyA;
    n.bodyB = bodyB;
    n.collideConnected = j.enableCollision_;
    j.createJoint(n);
    if (n.joint) n.joint->GetUserData().pointer = reinterpret_cast<uintptr_t>(&j);
}

void PhysicsCore::destroyJoint(Joint2D& j) {
    JointNative& n = *j.native_;
    if (n.joint) world_.DestroyJoint(n.joint);
    n.joint = nullptr;
}

// ---- the step ----------------------------------------------------------------------------------

void PhysicsCore::step(float dt) {
    if (world_.IsLocked() || delivering_) {
        Log::error("physics step asked for from inside the physics step or contact delivery; ignored");
        return;
    }
    sync();
    float inv = dt > 0 ? 1.0f / dt : 0.0f;
    for (Rigidbody2D* rb : movers_) {
        BodyNative& n = *rb->native_;
        if (!n.body) continue;
        n.savedVelocity = n.body->GetLinearVelocity();
        n.savedAngularVelocity = n.body->GetAngularVelocity();
        if (n.movePos) n.body->SetLinearVelocity(inv * (toB2(n.moveTarget) - n.body->GetPosition()));
        if (n.moveRot) n.body->SetAngularVelocity(inv * (n.moveAngle - n.body->GetAngle()));
        n.body->SetAwake(true);
    }
    // Equal sub-steps: the joints and contacts are solved many times per game push, so a light
    // part cannot be thrown further than the solver can follow.
    stepContacts_ = contacts_.size();
    const float sub = dt / static_cast<float>(subSteps_);
    for (int i = 0; i < subSteps_; ++i) {
        gateBullets();
        world_.Step(sub, velocityIterations_, positionIterations_);
        limitSpeeds();
    }
    world_.ClearForces();
    for (Rigidbody2D* rb : movers_) {
        BodyNative& n = *rb->native_;
        if (n.body) {
            if (n.movePos) n.body->SetLinearVelocity(n.savedVelocity);
            if (n.moveRot) n.body->SetAngularVelocity(n.savedAngularVelocity);
        }
        n.moving = n.movePos = n.moveRot = false;
    }
    movers_.clear();
    writeBack();
    ++steps_;
}

void PhysicsCore::speedLimitChanged(Rigidbody2D& rb) {
    if (!rb.native_->registered) return;
    auto keep = [&rb](std::vector<Rigidbody2D*>& list, bool wanted) {
        bool listed = std::find(list.begin(), list.end(), &rb) != list.end();
        if (wanted && !listed) list.push_back(&rb);
        if (!wanted && listed) eraseValue(list, &rb);
    };
    keep(limited_, rb.maxSpeed_ > 0);
    keep(gated_, rb.bulletAbove_ > 0);
    if (rb.bulletAbove_ <= 0 && rb.native_->body) rb.native_->body->SetBullet(rb.isBullet_);
}

void PhysicsCore::gateBullets() {
    // Box2D's time-of-impact pass rescans every contact after each impact it finds, so a bullet
    // costs the whole world; a gated body is one only while it moves fast enough to skip a part.
    for (Rigidbody2D* rb : gated_) {
        b2Body* b = rb->native_->body;
        if (!b) continue;
        float fastest =
            b->GetLinearVelocity().Length() + std::fabs(b->GetAngularVelocity()) * rb->native_->reach;
        bool on = rb->isBullet_ || fastest > rb->bulletAbove_;
        if (on != b->IsBullet()) b->SetBullet(on);
        if (on) ++rb->bulletSubSteps_;
    }
}

void PhysicsCore::limitSpeeds() {
    for (Rigidbody2D* rb : limited_) {
        b2Body* b = rb->native_->body;
        if (!b) continue;
        b2Vec2 v = b->GetLinearVelocity();
        float speed = v.Length();
        if (speed > rb->maxSpeed_) {
            b2Vec2 capped = (rb->maxSpeed_ / speed) * v;
            // Rounding can leave the product a hair over the cap; the brake promises at most it.
            while (capped.Length() > rb->maxSpeed_)
                capped *= 0.99999f;
            b->SetLinearVelocity(capped);
            ++rb->speedLimited_;
        }
    }
}

void PhysicsCore::setSubSteps(int n) {
    int clamped = std::clamp(n, 1, PhysicsWorld::MAX_SUB_STEPS);
    if (clamped != n)
        Log::warning("physics sub-steps " + std::to_string(n) + " out of range; using " +
                     std::to_string(clamped));
    subSteps_ = clamped;
}

void PhysicsCore::setIterations(int velocity, int position) {
    velocityIterations_ = std::max(1, velocity);
    positionIterations_ = std::max(1, position);
}

void PhysicsCore::writeBack() {
    // Parents first, so a child's local pose is taken against its parent's new pose.
    for (Rigidbody2D* rb : writeOrder_) {
        BodyNative& n = *rb->native_;
        b2Body* b = n.body;
        if (!b || b->GetType() == b2_staticBody || !b->IsEnabled()) continue;
        if (!b->IsAwake() && !n.hasBodyAncestor) continue;
        rb->transform().setPhysicsPose(fromB2(b->GetPosition()), b->GetAngle() * RAD2DEG);
    }
}

} // namespace flail
