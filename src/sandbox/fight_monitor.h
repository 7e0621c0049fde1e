// FightMonitor: a watcher for tuning and stability runs. Every physics step it looks at every
// rag-doll joint and body in the scene and keeps the worst it has seen: how far a joint's two
// anchor points have come apart (as a share of the joint's span: the sum of the anchors'
// distances from their bodies' origins, or the length of the part it holds when that is longer,
// as for a weld near both origins), the fastest part, positions that are not numbers and
// parts that left the arena's floor. Nothing corrects the joints, so what it sees is what the
// solver left; it also collects how often the fighters' emergency speed brakes acted.
#pragma once

#include "battle/arena.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"

#include <vector>

namespace flail {

class Joint2D;
class Rigidbody2D;

class FightMonitor : public Component {
  public:
    ArenaBounds arena;
    /// How far (world units) a part's centre may sit beyond the floor's edge, pressed into a wall,
    /// before it counts as deep in the wall; beyond the wall's far side it is outside the arena.
    float deepMargin = 0.5f;
    float wallThickness = Arena::WALL + Arena::BACKING; // the wall's shape, visible part and backing

    float maxStretchPercent = 0; // worst joint gap, % of the joint's span
    float maxSpeed = 0;          // fastest part, units per second
    int nanPositions = 0;        // samples of a part whose position was not a number
    int deepSamples = 0;         // samples of a part pressed more than deepMargin into a wall
    float deepest = 0;           // farthest a part's centre went into a wall, world units
    int outsideSamples = 0;      // samples of a part beyond a wall's far side (it went through)
    long samples = 0;            // physics steps watched
    long jointSamples = 0;
    /// Joint gaps above 10 % of their span, counted per joint and step.
    long stretchedOver10 = 0;
    /// Joint samples at or below each bound: 1 %, 2 %, 5 %, 10 %.
    long gapAtMost[4] = {0, 0, 0, 0};
    /// Parts the fighters' emergency brakes slowed (RagdollGuard::maxSpeed).
    long guardSlowed = 0;

    /// Looks at the scene now (also called every physics step).
    void sample();

  protected:
    /// Resets the guards' totals: one monitor watches one run.
    void awake() override;
    void fixedUpdate() override { sample(); }

  private:
    void refresh();
    std::vector<Ref<Joint2D>> joints_;
    std::vector<Ref<Rigidbody2D>> bodies_;
    int refreshIn_ = 0;
};

} // namespace flail
