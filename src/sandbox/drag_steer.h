// DragSteer: "press anywhere and drag" steering for the Duel's fighter. The finger's offset from
// where it touched down (the press event's own point), in screen pixels, is handed to
// ManPlayer::drag every frame while it is held; lifting it ends the drag. A ring shows where the
// finger went down and a knob where it is now. With no finger down, the keyboard/gamepad stick
// (Input::stick) steers the same way, as a full drag along its direction, with the ring shown at
// a thumb's place in the lower left.
#pragma once

#include "engine/base/math.h"
#include "engine/scene/component.h"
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

    /// Where the ring sits while the stick steers, from the canvas's lower-left corner.
    Vec2 stickRingInset{260, 260};

    bool dragging() const { return dragging_; }
    /// True while the keyboard/gamepad stick (not a finger) steers.
    bool stickSteering() const { return stick_; }
    /// The offset handed to drag() this frame, pixels.
    Vec2 offset() const { return offset_; }

  protected:
    void start() override;
    void update() override;
    void onDisable() override;

  private:
    void show(bool visible);
    void place(Vec2 centre, Vec2 knobOffset);
    void end();

    bool dragging_ = false;
    bool stick_ = false;
    Vec2 pressedAt_{};
    Vec2 offset_{};
};

} // namespace flail
