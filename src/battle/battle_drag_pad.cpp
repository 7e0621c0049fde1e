// Press, drag and release on the battle's touch area.
#include "battle/battle_drag_pad.h"

#include "engine/ui/rect_transform.h"
#include "ui/widgets/scroll_circle.h"

namespace flail {

void BattleDragPad::onPointerDown(PointerEventData& e) {
    (void)e;
    if (dragging_) return;
    dragging_ = true;
    if (RectTransform* h = handle.get()) h->setAnchoredPosition({});
    if (onBegin) onBegin(); // moves the controller under the finger
}

void BattleDragPad::onInitializePotentialDrag(PointerEventData& e) {
    e.useDragThreshold = false; // steer from the first pixel
}

void BattleDragPad::onBeginDrag(PointerEventData& e) {
    if (!dragging_) onPointerDown(e);
    if (ScrollCircle* s = stick.get()) {
        s->onBeginDrag(e);
        stickDragging_ = true;
    }
}

void BattleDragPad::onDrag(PointerEventData& e) {
    if (!dragging_) return;
    if (ScrollCircle* s = stick.get()) s->onDrag(e);
    if (onMove) onMove(handle.get());
}

void BattleDragPad::onEndDrag(PointerEventData& e) {
    if (ScrollCircle* s = stick.get(); s && stickDragging_) s->onEndDrag(e);
    stickDragging_ = false;
    end();
}

void BattleDragPad::onPointerUp(PointerEventData& e) {
    (void)e;
    if (!stickDragging_) end(); // a tap without movement
}

void BattleDragPad::onDisable() {
    end();
}

void BattleDragPad::end() {
    if (!dragging_) return;
    dragging_ = false;
    if (ScrollCircle* s = stick.get()) s->stopMovement();
    if (RectTransform* h = handle.get()) h->setAnchoredPosition({});
    if (onEnd) onEnd();
}

} // namespace flail
