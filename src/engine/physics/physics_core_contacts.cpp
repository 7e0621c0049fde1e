// The physics core, contacts and queries: the step records contact begins into a reused list,
// one per pair of colliders however many sub-steps it began in; delivery after the step turns
// each into onCollisionEnter calls on both sides' components.
#include "engine/physics/physics_core.h"

#include "engine/scene/game_object.h"

namespace flail {
namespace {

bool objectLive(const GameObject* go) {
    return go && go->activeInHierarchy() && !go->destroyPending();
}

} // namespace

void PhysicsCore::BeginContact(b2Contact* contact) {
    b2Fixture* fa = contact->GetFixtureA();
    b2Fixture* fb = contact->GetFixtureB();
    if (fa->IsSensor() || fb->IsSensor()) return;
    auto* a = reinterpret_cast<Collider2D*>(fa->GetUserData().pointer);
    auto* b = reinterpret_cast<Collider2D*>(fb->GetUserData().pointer);
    if (!a || !b) return;
    // A pair that parts and touches again within one step (across its sub-steps) begins once.
    for (size_t i = stepContacts_; i < contacts_.size(); ++i) {
        const ContactRecord& seen = contacts_[i];
        if ((seen.a == a && seen.b == b) || (seen.a == b && seen.b == a)) return;
    }
    ContactRecord r;
    r.a = a;
    r.b = b;
    r.idA = a->id();
    r.idB = b->id();
    b2WorldManifold wm;
    contact->GetWorldManifold(&wm);
    r.count = std::min(contact->GetManifold()->pointCount, 2);
    for (int i = 0; i < r.count; ++i) {
        r.points[i] = wm.points[i];
        r.separations[i] = wm.separations[i];
    }
    r.normal = wm.normal;
    b2Vec2 at = r.count > 0 ? wm.points[0] : fa->GetBody()->GetWorldCenter();
    r.relVelocity = fb->GetBody()->GetLinearVelocityFromWorldPoint(at) -
                    fa->GetBody()->GetLinearVelocityFromWorldPoint(at);
    contacts_.push_back(r);
}

void PhysicsCore::deliver() {
    if (contacts_.empty() || delivering_) return;
    delivering_ = true;
    // Handlers may destroy, disable or add things; none of that touches this list, and native
    // changes they make are safe because the world is not stepping.
    for (size_t i = 0; i < contacts_.size(); ++i) {
        ContactRecord r = contacts_[i];
        deliverSide(r, true);
        deliverSide(r, false);
    }
    contacts_.clear();
    delivering_ = false;
}

void PhysicsCore::deliverSide(const ContactRecord& r, bool sideA) {
    Collider2D* mine = sideA ? r.a : r.b;
    Collider2D* other = sideA ? r.b : r.a;
    if (!ObjectRegistry::alive(sideA ? r.idA : r.idB) || !ObjectRegistry::alive(sideA ? r.idB : r.idA))
        return;
    GameObject* go = mine->gameObject();
    if (!objectLive(go) || !mine->enabled() || mine->destroyPending()) return;
    Collision col;
    col.gameObject = other->gameObject();
    col.collider = other;
    col.otherCollider = mine;
    col.rigidbody = other->native_->body;
    col.otherRigidbody = mine->native_->body;
    float sign = sideA ? 1.0f : -1.0f;
    col.relativeVelocity = fromB2(sign * r.relVelocity);
    col.contactCount = r.count;
    for (int i = 0; i < r.count; ++i) {
        col.contacts[i].point = fromB2(r.points[i]);
        col.contacts[i].normal = fromB2(-sign * r.normal); // from the other collider into mine
        col.contacts[i].separation = r.separations[i];
    }
    callComponents(go, col);
    Rigidbody2D* rb = mine->native_->body;
    if (rb && rb->gameObject() != go && objectLive(rb->gameObject())) callComponents(rb->gameObject(), col);
}

void PhysicsCore::callComponents(GameObject* go, const Collision& col) {
    // A handler may add components to this object: call the ones that were there.
    callScratch_.clear();
    for (const auto& c : go->components())
        callScratch_.push_back(c.get());
    for (size_t i = 0; i < callScratch_.size(); ++i) {
        Component* c = callScratch_[i];
        if (!objectLive(go)) return; // an earlier handler deactivated or destroyed the object
        if (c->isActiveAndEnabled() && !c->destroyPending()) c->onCollisionEnter(col);
    }
}

// ---- queries -----------------------------------------------------------------------------------

RaycastHit2D PhysicsCore::raycast(Vec2 origin, Vec2 direction, float distance, uint16_t mask) {
    RaycastHit2D hit;
    Vec2 dir = direction.normalized();
    if (!(distance > 0) || dir.sqrMagnitude() == 0 || world_.IsLocked()) return hit;
    if (dirty_) sync();
    struct Closest : b2RayCastCallback {
        uint16_t mask;
        b2Fixture* best = nullptr;
        b2Vec2 point{0, 0}, normal{0, 0};
        float fraction = 1;
        float ReportFixture(b2Fixture* f, const b2Vec2& p, const b2Vec2& nrm, float frac) override {
            if (f->IsSensor() || !(f->GetFilterData().categoryBits & mask)) return -1;
            best = f;
            point = p;
            normal = nrm;
            fraction = frac;
            return frac;
        }
    } cb;
    cb.mask = mask;
    b2Vec2 p1 = toB2(origin), p2 = toB2(origin + dir * distance);
    world_.RayCast(&cb, p1, p2);
    if (!cb.best) return hit;
    hit.collider = reinterpret_cast<Collider2D*>(cb.best->GetUserData().pointer);
    hit.rigidbody = hit.collider ? hit.collider->native_->body : nullptr;
    hit.point = fromB2(cb.point);
    hit.normal = fromB2(cb.normal);
    hit.fraction = cb.fraction;
    hit.distance = cb.fraction * distance;
    return hit;
}

Collider2D* PhysicsCore::overlapPoint(Vec2 point, uint16_t mask) {
    if (world_.IsLocked()) return nullptr;
    if (dirty_) sync();
    struct First : b2QueryCallback {
        uint16_t mask;
        b2Vec2 p{0, 0};
        b2Fixture* found = nullptr;
        bool ReportFixture(b2Fixture* f) override {
            if (!(f->GetFilterData().categoryBits & mask) || !PhysicsCore::fixtureContains(f, p)) return true;
            found = f;
            return false;
        }
    } cb;
    cb.mask = mask;
    cb.p = toB2(point);
    b2AABB box;
    box.lowerBound = cb.p - b2Vec2(1e-4f, 1e-4f);
    box.upperBound = cb.p + b2Vec2(1e-4f, 1e-4f);
    world_.QueryAABB(&cb, box);
    return cb.found ? reinterpret_cast<Collider2D*>(cb.found->GetUserData().pointer) : nullptr;
}

} // namespace flail
