// Press, drag and release on the battle's touch area.
#include "battle/battle_drag_pad.h"

#include "engine/input/input.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "kit/widgets/scroll_circle.h"

namespace flail {

void BattleDragPad::onPointerDown(PointerEventData& e) {
    if (keysSteering_) end(); // a finger takes over from the keys
    if (dragging_) return;    // another finger steers already
    dragging_ = true;
    finger_ = e.pointerId;
    if (RectTransform* h = handle.get()) h->setAnchoredPosition({});
    if (onBegin) onBegin();
    // Under this finger, where it went down (the first finger on the screen may be another one).
    if (RectTransform* b = base.get())
        if (Canvas* c = b->canvas()) b->setAnchoredPosition(c->screenToCanvas(e.pressPosition));
}

void BattleDragPad::onInitializePotentialDrag(PointerEventData& e) {
    e.useDragThreshold = false; // steer from the first pixel
}

void BattleDragPad::onBeginDrag(PointerEventData& e) {
    if (!dragging_) onPointerDown(e);
    if (e.pointerId != finger_) return;
    if (ScrollCircle* s = stick.get()) {
        s->onBeginDrag(e);
        stickDragging_ = true;
    }
}

void BattleDragPad::onDrag(PointerEventData& e) {
    if (!dragging_ || e.pointerId != finger_) return;
    if (ScrollCircle* s = stick.get()) s->onDrag(e);
    if (onMove) onMove(handle.get());
}

void BattleDragPad::onEndDrag(PointerEventData& e) {
    if (e.pointerId != finger_) return;
    if (ScrollCircle* s = stick.get(); s && stickDragging_) s->onEndDrag(e);
    stickDragging_ = false;
    end();
}

void BattleDragPad::onPointerUp(PointerEventData& e) {
    if (e.pointerId != finger_) return;
    if (!stickDragging_) end(); // a tap without movement
}

void BattleDragPad::onDisable() {
    end();
}

void BattleDragPad::update() {
    if (dragging_ && !keysSteering_) return; // a finger has it
    const Stick& s = Input::stick();
    if (!s.active) {
        if (keysSteering_) end();
        return;
    }
    if (!keysSteering_) {
        keysSteering_ = dragging_ = true;
        finger_ = NO_FINGER;
        if (RectTransform* h = handle.get()) h->setAnchoredPosition({});
        if (onBegin) onBegin();
        if (RectTransform* b = base.get())
            if (Canvas* c = b->canvas()) {
                Rect area = c->rectTransform()->rect();
                b->setAnchoredPosition({area.x + stickRest.x, area.y + stickRest.y});
            }
    }
    // The handle out along the stick, as far as the joystick lets a finger take it.
    float reach = 0;
    if (ScrollCircle* sc = stick.get())
        if (auto* view = sc->getComponent<RectTransform>()) reach = view->rect().width * 0.5f;
    if (RectTransform* h = handle.get()) h->setAnchoredPosition(s.direction * reach);
    if (onMove) onMove(handle.get());
}

void BattleDragPad::end() {
    if (!dragging_) return;
    dragging_ = false;
    finger_ = NO_FINGER;
    keysSteering_ = false;
    if (ScrollCircle* s = stick.get()) s->stopMovement();
    if (RectTransform* h = handle.get()) h->setAnchoredPosition({});
    if (onEnd) onEnd();
}

} // namespace flail
