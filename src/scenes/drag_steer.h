// DragSteer: "press anywhere and drag" steering for the player's fighter until the battle's own
// controller exists. The finger's offset from where it touched down, in screen pixels, is handed
// to ManPlayer::drag every frame while it is held; lifting it ends the drag. A ring shows where
// the finger went down and a knob where it is now.
#pragma once

#include "engine/scene/component.h"
#include "engine/base/math.h"
#include "engine/scene/object.h"

namespace flail {

class ManPlayer;
class RectTransform;

class DragSteer : public Component {
  public:
    Ref<ManPlayer> player;
    /// Optional UI elements (on a canvas) showing the press point and the finger.
    Ref<RectTransform> ring;
    Ref<RectTransform> knob;
    /// Offsets shorter than this (pixels) steer nowhere.
    float deadZone = 6;
    /// How far the knob may stray from the ring, in canvas units.
    float knobRange = 110;

    bool dragging() const { return dragging_; }
    /// The offset handed to drag() this frame, pixels.
    Vec2 offset() const { return offset_; }

  protected:
    void start() override;
    void update() override;
    void onDisable() override;

  private:
    void show(bool visible);

    bool dragging_ = false;
    Vec2 pressedAt_{};
    Vec2 offset_{};
};

} // namespace flail
