// PlayerBot: plays the player's side for demos and balance runs. Every physics step it steers
// its ManPlayer through drag(), as a finger would: towards the nearest living opponent, weapon
// first — the drag leans sideways in a slow rhythm so the driven weapon's tip sweeps across the
// target instead of poking straight at it. Like a player it looks at the target only now and then,
// and after a spell of attacking it backs off for a moment before going in again. It sees only
// positions, as a player does.
#pragma once

#include "engine/base/math.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"

#include <vector>

namespace flail {

class Man;
class ManPlayer;

class PlayerBot : public Component {
  public:
    PlayerBot() { // a crowd's worth of room, so the first look-ups in a fight grow nothing
        scratch_.reserve(LOOK_UP_ROOM);
        found_.reserve(LOOK_UP_ROOM);
    }
    static constexpr size_t LOOK_UP_ROOM = 16;
    /// The fighter it plays (default: the ManPlayer on its own object).
    Ref<ManPlayer> player;
    /// Fighters it may go for; empty: every living fighter other than its own, looked up now and then.
    std::vector<Ref<Man>> opponents;
    /// Seconds for one sweep of the weapon from one side to the other and back.
    float swingPeriod = 1.1f;
    /// Share of the sideways lean at its widest, against the pull towards the target.
    float swingAmount = 1.4f;
    /// Closer than this (world units) it sweeps fully; farther off it mostly closes in.
    float reach = 3.5f;
    /// Seconds between two looks at where the target is (a player's reaction time); in between
    /// it steers at the point it saw last.
    float reactionTime = 0.3f;
    /// Seconds of attacking, then of backing off, in turn.
    float attackSpell = 3.0f;
    float retreatSpell = 1.2f;

    /// Plays `fighter` from now on, as a fresh bot would (a revived player).
    void play(ManPlayer* fighter);

    /// The opponent it steers at in the last step, or nullptr.
    Man* target() const { return target_.get(); }
    /// The direction it handed to drag() in the last step (zero: none).
    Vec2 lastDirection() const { return last_; }

  protected:
    void start() override;
    void fixedUpdate() override;

  private:
    Man* nearest(Vec2 from);

    Ref<Man> target_;
    Vec2 seen_{};      // the target's head when last looked at
    float lookIn_ = 0; // seconds to the next look
    float spell_ = 0;  // seconds into the current attack-and-retreat round
    Vec2 last_{};
    float clock_ = 0;
    float refreshIn_ = 0;
    std::vector<Ref<Man>> scratch_; // fighters found by the last look-up
    std::vector<Man*> found_;       // the look-up's own list, kept for its storage
};

} // namespace flail
