// RagdollGuard: keeps a fighter in one piece. The physics solver's few iterations cannot hold a
// chain of light parts together under the steering forces and the pushes of a clash (a fist can
// come off its forearm by its own size in one step), so after every physics step (checked before
// the next one and before the frame is drawn) the guard walks the joints from the torso outwards
// and pulls each part back to the point where it is jointed, taking out the speed that carried it
// away. Parts also never fly faster than `maxPartSpeed` relative to the torso, nor faster than
// `maxSpeed` at all. A dead fighter's joints are off, and the guard leaves its parts alone (but
// for the speed limit) so that it bursts apart.
#pragma once

#include "engine/scene/component.h"
#include "engine/base/math.h"
#include "engine/scene/object.h"

#include <cstdint>
#include <vector>

namespace flail {

class Joint2D;
class Rigidbody2D;

class RagdollGuard : public Component {
  public:
    struct Link {
        Ref<Joint2D> joint; // on the child part, connected to its parent's body
        Ref<Rigidbody2D> child;
        Ref<Rigidbody2D> parent;
        float span = 1; // the joint's reach, world units at scale 1
    };

    /// Parents before children (the builder's order).
    std::vector<Link> links;
    /// Gap a joint may keep, as a share of its span, before the part is pulled back.
    float slack = 0.03f;
    /// Fastest a part may move relative to the torso, and fastest any part (the torso too) may
    /// move at all, units per second: a pile-up of pushes never flings a fighter across the arena.
    float maxPartSpeed = 45;
    float maxSpeed = 60;

    /// Worst joint gap found before correcting, as a share of the span (what the solver left).
    float worstRawGap = 0;
    /// Parts pulled back, and parts slowed, since the start.
    long pulls = 0;
    long slowed = 0;

    /// The same figures summed over every guard since the last reset (for tuning runs).
    struct Totals {
        float worstRawGap = 0;
        long pulls = 0, slowed = 0, checks = 0;
        long rawOver[3] = {0, 0, 0}; // joints found open above 5 %, 10 % and 25 % of their span
        // (checks and rawOver count each joint once per physics step)
    };
    static Totals& totals();

    /// Checks every joint now and corrects what needs it.
    void keep();

  protected:
    void fixedUpdate() override { keep(); }
    /// Slows `body` to maxSpeed if it is faster; returns its velocity.
    Vec2 limit(Rigidbody2D* body);

  private:
    int64_t lastStep_ = -1; // the physics step the figures were last taken after
    void lateUpdate() override { keep(); }
};

} // namespace flail
