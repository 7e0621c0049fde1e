// RagdollGuard: watches one fighter's rag-doll and holds its emergency brake. The solver alone
// keeps the parts together (sub-stepped physics, neighbour masses within about 5:1); the guard
// never moves a part. Once per physics step it measures how far each joint has come apart (for
// tuning and stability runs), and should a pile-up of pushes ever fling a part faster than
// `maxSpeed`, it slows that part to it, counts it and logs it. A dead fighter's joints are off; its
// parts are only speed-checked, so it still bursts apart.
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
    /// Emergency speed limit of every part (the torso too), units per second. Far above any
    /// swing the steering makes; reaching it means something pushed far too hard.
    float maxSpeed = 100;

    /// Worst joint gap seen, as a share of the joint's span, and parts slowed since the start.
    float worstGap = 0;
    long slowed = 0;

    /// The same figures summed over every guard since the last reset (for tuning runs).
    struct Totals {
        float worstGap = 0;
        long slowed = 0, checks = 0;
        long over[3] = {0, 0, 0}; // joints found open above 5 %, 10 % and 25 % of their span
        // (checks and over count each joint once per physics step)
    };
    static Totals& totals();

    /// Measures every joint once per physics step and brakes parts above maxSpeed.
    void keep();

  protected:
    void fixedUpdate() override { keep(); }

  private:
    /// Slows `body` to maxSpeed if it is faster (counted and logged).
    void limit(Rigidbody2D* body);
    int64_t lastStep_ = -1; // the physics step the figures were last taken after
};

} // namespace flail
