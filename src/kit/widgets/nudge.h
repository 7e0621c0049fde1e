// Nudge: makes a UI element answer a refused tap: a quick sideways shake (a price that cannot be
// paid, a locked level) or a swell and back (the thing that would help). It runs on real time, so
// it moves while game time stands still, and puts the element back where it was when done.
#pragma once

#include "engine/base/math.h"
#include "engine/scene/component.h"

namespace flail {

class Nudge : public Component {
  public:
    static constexpr float SHAKE_SECONDS = 0.45f;
    static constexpr float SHAKE_REACH = 18; // canvas units either way
    static constexpr float PULSE_SECONDS = 0.7f;
    static constexpr float PULSE_SCALE = 1.15f;

    /// Shakes the element sideways (a new shake starts over).
    void shake();
    /// Swells the element twice and back.
    void pulse();
    bool moving() const { return shakeLeft_ > 0 || pulseLeft_ > 0; }

    /// The Nudge on `go`, added when it has none.
    static Nudge* on(GameObject* go);

  protected:
    void update() override;
    void onDisable() override;

  private:
    void settle();

    float shakeLeft_ = 0, pulseLeft_ = 0;
    Vec2 home_{};
    Vec3 scale_{1, 1, 1};
};

} // namespace flail
