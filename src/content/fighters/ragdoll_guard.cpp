// Joint projection for a fighter's rag-doll.
#include "content/fighters/ragdoll_guard.h"

#include "engine/scene/engine.h"
#include "engine/scene/game_object.h"
#include "engine/physics/joint2d.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody2d.h"

#include <algorithm>
#include <cmath>

namespace flail {

RagdollGuard::Totals& RagdollGuard::totals() {
    static Totals t;
    return t;
}

Vec2 RagdollGuard::limit(Rigidbody2D* body) {
    Vec2 v = body->velocity();
    float speed = v.magnitude();
    if (speed > maxSpeed) {
        v = v * (maxSpeed / speed);
        body->setVelocity(v);
        ++slowed;
        ++totals().slowed;
    }
    return v;
}

void RagdollGuard::keep() {
    Totals& all = totals();
    Rigidbody2D* torso = getComponent<Rigidbody2D>();
    if (!torso || !torso->isSimulated()) return;
    // The figures count what each physics step left, once per step.
    int64_t step = Engine::get().physics().stepCount();
    bool fresh = step != lastStep_;
    lastStep_ = step;
    Vec3 s = transform().lossyScale();
    float scale = std::max(std::fabs(s.x), std::fabs(s.y));
    Vec2 torsoVelocity = limit(torso);
    for (const Link& link : links) {
        Joint2D* j = link.joint.get();
        Rigidbody2D* child = link.child.get();
        Rigidbody2D* parent = link.parent.get();
        if (!child) continue;
        if (!j || !parent || !j->isActiveAndEnabled() || !j->isAttached()) {
            limit(child);
            continue;
        }
        Vec2 a = child->transform().transformPoint(j->anchor());
        Vec2 b = parent->transform().transformPoint(j->connectedAnchor());
        Vec2 gap = a - b;
        float g = gap.magnitude();
        float span = link.span * scale;
        if (!std::isfinite(g) || span <= 0) continue;
        if (fresh) {
            worstRawGap = std::max(worstRawGap, g / span);
            all.worstRawGap = std::max(all.worstRawGap, g / span);
            ++all.checks;
            all.rawOver[0] += g > span * 0.05f;
            all.rawOver[1] += g > span * 0.10f;
            all.rawOver[2] += g > span * 0.25f;
        }
        float allowed = slack * span;
        if (g > allowed) {
            Vec2 n = gap / g;
            child->setPosition(child->position() - n * (g - allowed));
            // Take out the part of the relative speed that keeps opening the joint.
            float opening = Vec2::dot(child->getPointVelocity(a) - parent->getPointVelocity(b), n);
            if (opening > 0) child->setVelocity(child->velocity() - n * opening);
            ++pulls;
            ++all.pulls;
        }
        Vec2 relative = child->velocity() - torsoVelocity;
        float speed = relative.magnitude();
        if (speed > maxPartSpeed) {
            child->setVelocity(torsoVelocity + relative * (maxPartSpeed / speed));
            ++slowed;
            ++all.slowed;
        }
        limit(child);
    }
}

} // namespace flail
