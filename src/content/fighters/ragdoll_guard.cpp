// Joint measurement and the emergency speed brake of a fighter's rag-doll.
#include "content/fighters/ragdoll_guard.h"

#include "engine/base/log.h"
#include "engine/physics/joint2d.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/scene/engine.h"
#include "engine/scene/game_object.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace flail {

RagdollGuard::Totals& RagdollGuard::totals() {
    static Totals t;
    return t;
}

void RagdollGuard::limit(Rigidbody2D* body) {
    Vec2 v = body->velocity();
    float speed = v.magnitude();
    if (!(speed > maxSpeed)) return;
    body->setVelocity(v * (maxSpeed / speed));
    ++slowed;
    ++totals().slowed;
    // The first time, and then every 50th, so a run that leans on the brake says so without flooding.
    if (slowed == 1 || slowed % 50 == 0) {
        char line[160];
        std::snprintf(line, sizeof line, "rag-doll '%s': part '%s' braked from %.0f to %.0f u/s (%ld so far)",
                      gameObject()->name.c_str(), body->gameObject()->name.c_str(), speed, maxSpeed, slowed);
        Log::warning(line);
    }
}

void RagdollGuard::keep() {
    Rigidbody2D* torso = getComponent<Rigidbody2D>();
    if (!torso || !torso->isSimulated()) return;
    int64_t step = Engine::get().physics().stepCount();
    if (step == lastStep_) return;
    lastStep_ = step;
    Totals& all = totals();
    Vec3 s = transform().lossyScale();
    float scale = std::max(std::fabs(s.x), std::fabs(s.y));
    limit(torso);
    for (const Link& link : links) {
        Rigidbody2D* child = link.child.get();
        if (!child) continue;
        limit(child);
        Joint2D* j = link.joint.get();
        Rigidbody2D* parent = link.parent.get();
        if (!j || !parent || !j->isActiveAndEnabled() || !j->isAttached()) continue;
        Vec2 a = child->transform().transformPoint(j->anchor());
        Vec2 b = parent->transform().transformPoint(j->connectedAnchor());
        float g = (a - b).magnitude();
        float span = link.span * scale;
        if (!std::isfinite(g) || span <= 0) continue;
        float share = g / span;
        worstGap = std::max(worstGap, share);
        all.worstGap = std::max(all.worstGap, share);
        ++all.checks;
        all.over[0] += share > 0.05f;
        all.over[1] += share > 0.10f;
        all.over[2] += share > 0.25f;
    }
}

} // namespace flail
