// NaivePlayer: a first-time player for balance runs. It knows only what the screen shows: its
// own fighter, which its finger moves, and the opponents inside the camera's view, seen a
// reaction time late. At most a few times a second it picks the nearest opponent it saw and drags
// from its fighter straight at that sighting; with nobody in view it lets go. No sweeps, no
// retreats, no aiming of the weapon.
#pragma once

#include "engine/base/math.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"

#include <deque>
#include <vector>

namespace flail {

class Man;
class ManPlayer;

class NaivePlayer : public Component {
  public:
    /// The fighter it plays (default: the ManPlayer on its own object).
    Ref<ManPlayer> player;
    /// Seconds between seeing something and acting on it.
    float reactionTime = 0.25f;
    /// Seconds between two decisions at the least.
    float decisionInterval = 0.2f;

    /// The direction of the current drag (zero: not dragging).
    Vec2 lastDirection() const { return last_; }

  protected:
    void start() override;
    void fixedUpdate() override;

  private:
    struct Sight {
        float time = 0;
        std::vector<Vec2> opponents; // where those inside the view were
    };
    void look();
    void decide(const Sight& s);

    std::deque<Sight> seen_; // the last reaction time of looks, oldest first
    std::vector<Man*> found_;
    float clock_ = 0;
    float decideIn_ = 0;
    Vec2 last_{};
};

} // namespace flail
