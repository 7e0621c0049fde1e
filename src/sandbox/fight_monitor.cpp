// Joint gaps, speeds, numbers and bounds, step by step.
#include "sandbox/fight_monitor.h"

#include "content/fighters/ragdoll_guard.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/capsule_collider2d.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/physics/joint2d.h"
#include "engine/physics/polygon_collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/scene/engine.h"

#include <algorithm>
#include <cmath>

namespace flail {
namespace {

/// The longest extent of the shape on `go`, world units (0 when it has none).
float partLength(const GameObject* go) {
    // The larger axis scale is applied to the longest side, so a 0.3 by 1.2 capsule at scale 2
    // counts as 2.4. The first collider type found below decides the answer.
    float scale = std::max(std::fabs(go->transform.lossyScale().x), std::fabs(go->transform.lossyScale().y));
    if (auto* c = go->getComponent<CapsuleCollider2D>()) return std::max(c->size().x, c->size().y) * scale;
    if (auto* c = go->getComponent<CircleCollider2D>()) return c->radius() * 2 * scale;
    if (auto* c = go->getComponent<BoxCollider2D>()) return std::max(c->size().x, c->size().y) * scale;
    if (auto* c = go->getComponent<PolygonCollider2D>()) {
        // The box starts inside out so that the first point replaces all four limits. With no
        // points x1 stays below x0 and the length is 0.
        float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
        for (Vec2 p : c->points()) {
            x0 = std::min(x0, p.x);
            y0 = std::min(y0, p.y);
            x1 = std::max(x1, p.x);
            y1 = std::max(y1, p.y);
        }
        return x1 > x0 ? std::max(x1 - x0, y1 - y0) * scale : 0;
    }
    return 0;
}

} // namespace

// Rebuilds both lists as Refs, so an object destroyed before the next refresh reads as null and
// sample() passes over it.
void FightMonitor::refresh() {
    joints_.clear();
    bodies_.clear();
    for (Joint2D* j : Engine::get().findObjectsOfType<Joint2D>())
        joints_.push_back(j);
    for (Rigidbody2D* b : Engine::get().findObjectsOfType<Rigidbody2D>())
        bodies_.push_back(b);

    refreshIn_ = 25; // fighters come and go: look again twice a second
}

void FightMonitor::awake() {
    // The totals are shared by all guards, so a second monitor waking during a run would clear the
    // first one's count.
    RagdollGuard::totals() = {};
}

void FightMonitor::sample() {
    // The counter starts at 0, so the very first sample fills the lists. Later a new fighter can
    // go unwatched for up to 24 steps.
    if (--refreshIn_ <= 0) refresh();
    ++samples;
    const RagdollGuard::Totals& guards = RagdollGuard::totals();
    // Copied, not added: the guards' total is already a running sum.
    guardSlowed = guards.slowed;
    for (const Ref<Joint2D>& ref : joints_) {
        Joint2D* j = ref.get();
        if (!j || !j->isAttached() || !j->isActiveAndEnabled()) continue;
        Rigidbody2D* other = j->connectedBody();
        if (!other) continue;
        const Transform& mine = j->transform();
        const Transform& theirs = other->transform();
        // Both anchors are taken to world space, where a joint that holds perfectly has them at
        // the same point.
        Vec2 a = mine.transformPoint(j->anchor());
        Vec2 b = theirs.transformPoint(j->connectedAnchor());
        // The joint's reach: anchor to anchor through both bodies' origins, and never less than
        // the part it holds (a weld sits close to both origins).
        float span = (a - mine.position().xy()).magnitude() + (b - theirs.position().xy()).magnitude();
        span = std::max(span, partLength(j->gameObject()));
        if (span < 1e-4f) continue;
        // Anchors 0.03 apart on a span of 0.5 give 6 %.
        float gap = (a - b).magnitude() / span * 100;
        if (!std::isfinite(gap)) continue; // counted as a NaN position below
        ++jointSamples;
        maxStretchPercent = std::max(maxStretchPercent, gap);
        if (gap > 10) ++stretchedOver10;
        // The counts are cumulative: a gap of 1.5 % adds to the 2, 5 and 10 % entries. The last
        // entry plus stretchedOver10 equals jointSamples.
        const float bounds[4] = {1, 2, 5, 10};
        for (int i = 0; i < 4; ++i)
            if (gap <= bounds[i]) ++gapAtMost[i];
    }
    for (const Ref<Rigidbody2D>& ref : bodies_) {
        Rigidbody2D* b = ref.get();
        if (!b || !b->isSimulated() || b->bodyType() != BodyType::Dynamic) continue;
        Vec2 p = b->position();
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) {
            ++nanPositions;
            continue;
        }
        maxSpeed = std::max(maxSpeed, b->velocity().magnitude());
        // Negative while the centre is over the floor, so deepest keeps its 0 there. With
        // halfWidth 12 and x at 12.7 it is 0.7, which is past a deepMargin of 0.5.
        float into = std::max(std::fabs(p.x) - arena.halfWidth, std::fabs(p.y) - arena.halfHeight);
        deepest = std::max(deepest, into);
        if (into > deepMargin) ++deepSamples;
        if (into > wallThickness) ++outsideSamples;
    }
}

} // namespace flail
