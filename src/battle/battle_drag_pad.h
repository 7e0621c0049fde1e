// BattleDragPad: the touch area of the drag controller. A press anywhere on it starts a drag (the
// controller appears under the finger); the finger's movement goes to the joystick widget on the
// controller's base, which keeps the handle inside the base, and every movement is reported with
// the handle; the release ends the drag. The finger that pressed owns the drag: other fingers
// (a second one going for the pause button) pass it by. With no finger down, the keyboard/gamepad stick
// (Input::stick) drives the same callbacks: the controller shows at a thumb's place in the lower
// left and the handle stands out along the stick's direction. Listeners are plain callbacks, so
// any battle wires its own spawner to it.
#pragma once

#include "engine/base/math.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/ui/pointer_events.h"

#include <functional>

namespace flail {

class RectTransform;
class ScrollCircle;

class BattleDragPad : public Component,
                      public IPointerDownHandler,
                      public IPointerUpHandler,
                      public IInitializePotentialDragHandler,
                      public IBeginDragHandler,
                      public IDragHandler,
                      public IEndDragHandler {
  public:
    Ref<ScrollCircle> stick;   // the joystick on the controller's base
    Ref<RectTransform> handle; // the knob the stick moves
    Ref<RectTransform> base;   // the controller, placed at `stickRest` while keys steer
    /// Where the controller's centre sits while keys or a gamepad steer, from the lower-left corner
    /// of the canvas's (safe) rectangle, canvas units.
    Vec2 stickRest{260, 260};
    std::function<void()> onBegin;
    std::function<void(RectTransform* handle)> onMove;
    std::function<void()> onEnd;

    bool dragging() const { return dragging_; }
    /// True while the keyboard/gamepad stick (not a finger) drives the controller.
    bool stickSteering() const { return keysSteering_; }

    void onPointerDown(PointerEventData& e) override;
    void onPointerUp(PointerEventData& e) override;
    void onInitializePotentialDrag(PointerEventData& e) override;
    void onBeginDrag(PointerEventData& e) override;
    void onDrag(PointerEventData& e) override;
    void onEndDrag(PointerEventData& e) override;

  protected:
    void update() override;
    void onDisable() override;

  private:
    void end();
    bool dragging_ = false;
    bool stickDragging_ = false;
    bool keysSteering_ = false;
    static constexpr int NO_FINGER = -1000;
    int finger_ = NO_FINGER; // the pointer that drags
};

} // namespace flail
