// RagdollGuard: watches one fighter's rag-doll and its emergency brake. The solver alone keeps the
// parts together (sub-stepped physics, neighbour masses within about 5:1); nothing moves a part back.
// Once per physics step the guard measures how far each joint has come apart (for tuning and
// stability runs) and counts and logs the times the brake acted: every part carries a speed limit
// of MAX_SPEED (Rigidbody2D::setMaxSpeed, kept by the physics step between its sub-steps), so a
// pile-up of pushes never flings a part across the arena. A dead fighter's joints are off, so it
// still bursts apart.
#pragma once

#include "engine/base/math.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"

#include <cstdint>
#include <vector>

namespace flail {

class Joint2D;
class Rigidbody2D;

class RagdollGuard : public Component {
  public:
    /// Room for every part of the largest rag-doll, so a copy first placed mid-fight grows nothing.
    RagdollGuard() { seen_.reserve(32); }
    struct Link {
        Ref<Joint2D> joint; // on the child part, connected to its parent's body
        Ref<Rigidbody2D> child;
        Ref<Rigidbody2D> parent;
        float span = 1; // the joint's reach, world units at scale 1
    };

    /// Parents before children (the builder's order).
    std::vector<Link> links;
    /// The speed limit the builder gives every part (the torso too), units per second. Far above
    /// any swing the steering makes; reaching it means something pushed far too hard.
    static constexpr float MAX_SPEED = 100;

    /// Worst joint gap seen, as a share of the joint's span, and sub-steps in which the brake
    /// slowed one of this fighter's parts.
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

    /// Measures every joint once per physics step and counts the brake's new work.
    void keep();
    /// Figures back to none for a parked rag-doll placed again; brakes its bodies took before
    /// are not counted as new.
    void recycle();

  protected:
    void fixedUpdate() override { keep(); }

  private:
    /// Counts (and logs) the sub-steps `body` was slowed in since it was last looked at.
    void noteBrake(Rigidbody2D* body, long& seen);
    int64_t lastStep_ = -1; // the physics step the figures were last taken after
    long torsoSeen_ = 0;
    std::vector<long> seen_; // per link: the child's braked sub-steps already counted
};

} // namespace flail
