// BattleDragPad: the touch area of the drag controller. A press anywhere on it starts a drag (the
// controller appears under the finger); the finger's movement goes to the joystick widget on the
// controller's base, which keeps the handle inside the base, and every movement is reported with
// the handle; the release ends the drag. Listeners are plain callbacks, so any battle wires its
// own spawner to it.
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
    std::function<void()> onBegin;
    std::function<void(RectTransform* handle)> onMove;
    std::function<void()> onEnd;

    bool dragging() const { return dragging_; }

    void onPointerDown(PointerEventData& e) override;
    void onPointerUp(PointerEventData& e) override;
    void onInitializePotentialDrag(PointerEventData& e) override;
    void onBeginDrag(PointerEventData& e) override;
    void onDrag(PointerEventData& e) override;
    void onEndDrag(PointerEventData& e) override;

  protected:
    void onDisable() override;

  private:
    void end();
    bool dragging_ = false;
    bool stickDragging_ = false;
};

} // namespace flail
