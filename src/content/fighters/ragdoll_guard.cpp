// Joint measurement and the count of a fighter's emergency speed brake.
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

// Measures how far a rag-doll's joints are pulled apart and counts how often its bodies were
// braked for speed. keep() takes one measurement per physics step, feeding both this fighter's
// figures and totals shared by all guards. recycle() clears only the fighter's own figures, so the
// shared totals run on across reuse.
RagdollGuard::Totals& RagdollGuard::totals() {
    static Totals t;
    return t;
}

void RagdollGuard::noteBrake(Rigidbody2D* body, long& seen) {
    long now = body->speedLimited();
    if (now == seen) return;
    // The old count decides whether to log: going from 48 to 53 crosses a multiple of 50 and gives
    // one line, 53 to 60 gives none.
    long before = slowed;
    slowed += now - seen;
    totals().slowed += now - seen;
    seen = now;
    // The first time, and then every 50th, so a run that leans on the brake says so without flooding.
    if (before == 0 || before / 50 != slowed / 50) {
        char line[160];
        std::snprintf(line, sizeof line, "rag-doll '%s': part '%s' braked to %.0f u/s (%ld sub-steps so far)",
                      gameObject()->name.c_str(), body->gameObject()->name.c_str(), body->maxSpeed(), slowed);
        Log::warning(line);
    }
}

void RagdollGuard::recycle() {
    worstGap = 0;
    slowed = 0;
    lastStep_ = -1;
    Rigidbody2D* torso = getComponent<Rigidbody2D>();
    // The bodies' counters are not reset here, so counting resumes from their present values;
    // starting at 0 would charge the previous life's braking to the new one.
    torsoSeen_ = torso ? torso->speedLimited() : 0;
    seen_.resize(links.size(), 0);
    for (size_t i = 0; i < links.size(); ++i)
        if (Rigidbody2D* child = links[i].child.get()) seen_[i] = child->speedLimited();
}

void RagdollGuard::keep() {
    Rigidbody2D* torso = getComponent<Rigidbody2D>();
    if (!torso || !torso->isSimulated()) return;
    int64_t step = Engine::get().physics().stepCount();
    // A repeated call within the same step would count the same gaps twice.
    if (step == lastStep_) return;
    lastStep_ = step;
    Totals& all = totals();
    Vec3 s = transform().lossyScale();
    float scale = std::max(std::fabs(s.x), std::fabs(s.y));
    noteBrake(torso, torsoSeen_);
    seen_.resize(links.size(), 0);
    for (size_t i = 0; i < links.size(); ++i) {
        const Link& link = links[i];
        Rigidbody2D* child = link.child.get();
        if (!child) continue;
        // Braking is noted before the joint is checked, so a part whose joint has let go still
        // counts.
        noteBrake(child, seen_[i]);
        Joint2D* j = link.joint.get();
        Rigidbody2D* parent = link.parent.get();
        if (!j || !parent || !j->isActiveAndEnabled() || !j->isAttached()) continue;
        Vec2 a = child->transform().transformPoint(j->anchor());
        Vec2 b = parent->transform().transformPoint(j->connectedAnchor());
        // Both anchors are in world space and coincide in a tight joint, so their distance is the
        // gap.
        float g = (a - b).magnitude();
        float span = link.span * scale;
        if (!std::isfinite(g) || span <= 0) continue;
        float share = g / span;
        worstGap = std::max(worstGap, share);
        all.worstGap = std::max(all.worstGap, share);
        ++all.checks;
        // The thresholds are cumulative: a gap of 0.06 on a span of 0.5 is a share of 0.12 and
        // adds to the first two counters.
        all.over[0] += share > 0.05f;
        all.over[1] += share > 0.10f;
        all.over[2] += share > 0.25f;
    }
}

} // namespace flail
