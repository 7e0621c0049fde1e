// The physics core, colliders: binding each collider to its body, turning its pieces into
// fixtures (checked, so a degenerate piece never reaches Box2D) and the pieces' mass at unit
// density, which the body's explicit mass is then spread over.
#include "engine/physics/physics_core.h"

#include "engine/base/log.h"
#include "engine/scene/game_object.h"
#include <box2d/b2_distance.h>

#include <algorithm>
#include <cmath>

namespace flail {
namespace {

bool nearlyEqual(const Affine2& x, const Affine2& y) {
    constexpr float eps = 1e-4f;
    return std::fabs(x.a - y.a) < eps && std::fabs(x.b - y.b) < eps && std::fabs(x.c - y.c) < eps &&
           std::fabs(x.d - y.d) < eps && std::fabs(x.tx - y.tx) < eps && std::fabs(x.ty - y.ty) < eps;
}

/// Convex hull (counter-clockwise, no collinear points) of points welded at Box2D's tolerance.
int convexHull(const Vec2* in, int count, b2Vec2* out) {
    constexpr float weld = 0.25f * b2_linearSlop * b2_linearSlop;
    b2Vec2 pts[ColliderShape::MAX_POINTS];
    int n = 0;
    for (int i = 0; i < count && i < ColliderShape::MAX_POINTS; ++i) {
        b2Vec2 p = toB2(in[i]);
        bool unique = std::isfinite(p.x) && std::isfinite(p.y);
        for (int j = 0; j < n && unique; ++j)
            if (b2DistanceSquared(p, pts[j]) < weld) unique = false;
        if (unique) pts[n++] = p;
    }
    if (n < 3) return 0;
    // Insertion sort: at most 8 points (and std::sort trips a false -Warray-bounds here).
    for (int i = 1; i < n; ++i)
        for (int j = i;
             j > 0 && (pts[j].x < pts[j - 1].x || (pts[j].x == pts[j - 1].x && pts[j].y < pts[j - 1].y)); --j)
            std::swap(pts[j], pts[j - 1]);
    b2Vec2 hull[2 * ColliderShape::MAX_POINTS];
    int k = 0;
    auto cross = [](b2Vec2 o, b2Vec2 a, b2Vec2 b) { return b2Cross(a - o, b - o); };
    for (int i = 0; i < n; ++i) {
        while (k >= 2 && cross(hull[k - 2], hull[k - 1], pts[i]) <= 1e-9f)
            --k;
        hull[k++] = pts[i];
    }
    for (int i = n - 2, lower = k + 1; i >= 0; --i) {
        while (k >= lower && cross(hull[k - 2], hull[k - 1], pts[i]) <= 1e-9f)
            --k;
        hull[k++] = pts[i];
    }
    k = std::max(0, k - 1);
    if (k < 3) return 0;
    float area = 0;
    for (int i = 0; i < k; ++i)
        area += b2Cross(hull[i], hull[(i + 1) % k]);
    if (area * 0.5f < 1e-6f) return 0;
    std::copy(hull, hull + k, out);
    return k;
}

/// Mass at unit density of a capsule (segment a-b, radius r): a rectangle and two half discs.
b2MassData capsuleMass(b2Vec2 a, b2Vec2 b, float r) {
    float len = (b - a).Length();
    float rect = 2 * r * len, disc = b2_pi * r * r;
    float d = 4 * r / (3 * b2_pi); // a half disc's centroid from its flat edge
    float half = 0.5f * disc;
    float iRect = rect * (len * len + 4 * r * r) / 12.0f;
    float iHalf = half * (0.5f * r * r - d * d) + half * (0.5f * len + d) * (0.5f * len + d);
    b2MassData md;
    md.mass = rect + disc;
    md.center = 0.5f * (a + b);
    md.I = iRect + 2 * iHalf + md.mass * md.center.LengthSquared();
    return md;
}

} // namespace

void PhysicsCore::syncCollider(Collider2D& c) {
    ColliderNative& n = *c.native_;
    if (!n.registered || !c.isActiveAndEnabled()) return;
    uint32_t version = c.transform().moveVersion();
    bool moved = version != n.lastMove;
    if (!n.bound || structureDirty_ || moved) {
        Rigidbody2D* rb = resolveBody(c.gameObject());
        if (!n.bound || rb != n.body) {
            unbindCollider(c);
            bindCollider(c, rb);
        }
    }
    if (!moved && !n.needsBuild) return;
    n.lastMove = version;
    const Transform& t = c.transform();
    Affine2 toBody;
    if (n.body) {
        const Transform& bt = n.body->transform();
        toBody = Affine2::trs(bt.position().xy(), bt.rotation(), {1, 1}).inverse() * t.localToWorld();
    } else {
        Vec2 p = t.position().xy();
        float deg = t.rotation();
        n.staticBody->SetTransform(toB2(p), deg * DEG2RAD);
        toBody = Affine2::trs(p, deg, {1, 1}).inverse() * t.localToWorld();
    }
    if (n.needsBuild || !nearlyEqual(toBody, n.toBody)) buildFixtures(c, toBody);
}

void PhysicsCore::bindCollider(Collider2D& c, Rigidbody2D* rb) {
    ColliderNative& n = *c.native_;
    n.bound = true;
    n.body = rb;
    n.needsBuild = true;
    if (rb) {
        rb->native_->colliders.push_back(&c);
        rb->native_->massDirty = true;
    } else {
        b2BodyDef def; // scenery: a static body of its own, placed at the collider's object
        const Transform& t = c.transform();
        def.position = toB2(t.position().xy());
        def.angle = t.rotation() * DEG2RAD;
        n.staticBody = world_.CreateBody(&def);
    }
}

void PhysicsCore::unbindCollider(Collider2D& c) {
    ColliderNative& n = *c.native_;
    if (!n.bound) return;
    destroyFixtures(c);
    if (n.body) {
        auto& list = n.body->native_->colliders;
        list.erase(std::remove(list.begin(), list.end(), &c), list.end());
        n.body->native_->massDirty = true;
    }
    if (n.staticBody) world_.DestroyBody(n.staticBody);
    n.staticBody = nullptr;
    n.body = nullptr;
    n.bound = false;
    n.needsBuild = true;
    dirty_ = true;
}

void PhysicsCore::destroyFixtures(Collider2D& c) {
    ColliderNative& n = *c.native_;
    b2Body* target = n.body ? n.body->native_->body : n.staticBody;
    // Destroying a fixture does not call back into the list (only a body's destruction does), so
    // it is walked in place and then emptied: it keeps its storage for the rebuild.
    if (target)
        for (b2Fixture* f : n.fixtures)
            target->DestroyFixture(f);
    n.fixtures.clear();
    n.unitMass = n.unitInertia = 0;
    n.unitMoment.SetZero();
    if (n.body) n.body->native_->massDirty = true;
}

void PhysicsCore::buildFixtures(Collider2D& c, const Affine2& toBody) {
    ColliderNative& n = *c.native_;
    destroyFixtures(c);
    n.toBody = toBody;
    n.needsBuild = false;
    b2Body* target = n.body ? n.body->native_->body : n.staticBody;
    if (!target) return;
    shapeScratch_.clear();
    c.buildShapes(toBody, shapeScratch_);
    int skipped = 0;
    for (const ColliderShape& s : shapeScratch_)
        if (!makeFixture(c, target, s)) ++skipped;
    if (skipped > 0)
        Log::warning("collider on '" + c.gameObject()->name + "': " + std::to_string(skipped) +
                     " piece(s) too small or flat to simulate were left out");
    if (n.body) n.body->native_->massDirty = true;
}

bool PhysicsCore::makeFixture(Collider2D& c, b2Body* body, const ColliderShape& s) {
    ColliderNative& n = *c.native_;
    b2FixtureDef def;
    def.density = 0; // the core sets every body's mass itself
    def.friction = c.friction_;
    def.restitution = c.bounciness_;
    def.isSensor = c.isTrigger_;
    def.filter.categoryBits = c.categoryBits_;
    def.filter.maskBits = c.maskBits_;
    def.filter.groupIndex = c.groupIndex_;
    def.userData.pointer = reinterpret_cast<uintptr_t>(&c);

    b2CircleShape circle;
    b2PolygonShape polygon;
    b2MassData md;
    Vec2 a = s.points[0], b = s.count > 1 ? s.points[1] : s.points[0];
    bool asCircle = s.kind == ColliderShape::Kind::Circle ||
                    (s.kind == ColliderShape::Kind::Capsule && Vec2::distance(a, b) < b2_linearSlop);
    if (asCircle) {
        if (!(s.radius >= b2_linearSlop) || !std::isfinite(a.x) || !std::isfinite(a.y)) return false;
        circle.m_p = toB2(s.kind == ColliderShape::Kind::Capsule ? (a + b) * 0.5f : a);
        circle.m_radius = s.radius;
        circle.ComputeMass(&md, 1);
        def.shape = &circle;
    } else if (s.kind == ColliderShape::Kind::Capsule) {
        // One rounded sliver along the segment: a single piece, so one touch begins one contact.
        if (!(s.radius >= b2_linearSlop) || !std::isfinite(a.x + b.x + a.y + b.y)) return false;
        float eps = b2_linearSlop;
        if (s.radius <= 2 * eps) return false;
        Vec2 u = (b - a).normalized(), v{-u.y, u.x};
        Vec2 m = (a + b) * 0.5f;
        float h = Vec2::distance(a, b) * 0.5f + eps;
        b2Vec2 quad[4] = {toB2(m - u * h - v * eps), toB2(m + u * h - v * eps), toB2(m + u * h + v * eps),
                          toB2(m - u * h + v * eps)};
        polygon.Set(quad, 4);
        polygon.m_radius = s.radius - eps;
        md = capsuleMass(toB2(a), toB2(b), s.radius);
        def.shape = &polygon;
    } else {
        b2Vec2 hull[ColliderShape::MAX_POINTS];
        int k = convexHull(s.points, s.count, hull);
        if (k < 3) return false;
        polygon.Set(hull, k);
        if (s.radius > 0) polygon.m_radius = s.radius;
        polygon.ComputeMass(&md, 1);
        def.shape = &polygon;
    }
    n.fixtures.push_back(body->CreateFixture(&def));
    n.unitMass += md.mass;
    n.unitMoment += md.mass * md.center;
    n.unitInertia += md.I;
    return true;
}

bool PhysicsCore::fixtureContains(const b2Fixture* f, b2Vec2 p) {
    if (f->TestPoint(p)) return true;
    const b2Shape* shape = f->GetShape();
    if (shape->GetType() != b2Shape::e_polygon || shape->m_radius <= b2_polygonRadius * 1.01f) return false;
    // A rounded piece (capsule, rounded box): inside when within the rounding of its core.
    b2DistanceInput in;
    in.proxyA.Set(&p, 1, 0);
    in.proxyB.Set(shape, 0);
    in.transformA.SetIdentity();
    in.transformB = f->GetBody()->GetTransform();
    in.useRadii = false;
    b2SimplexCache cache;
    cache.count = 0;
    b2DistanceOutput out;
    b2Distance(&out, &cache, &in);
    return out.distance <= shape->m_radius;
}

} // namespace flail
