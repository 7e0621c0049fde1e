// Touch drag to steering direction.
#include "sandbox/drag_steer.h"

#include "combat/man_player.h"
#include "engine/input/input.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace flail {

// Turns a finger or the stick into one dragBegin, a drag per frame and one dragEnd on the player.
// dragging_ is set for both sources and stick_ marks the stick as the one in charge, so update()
// handles a finger first and returns before the stick is read. Both sources finish through end(),
// which clears the shared state and hides the markers.
void DragSteer::start() {
    show(false);
}

void DragSteer::onDisable() {
    end();
}

void DragSteer::end() {
    // Disabling can arrive here with no drag open, so dragEnd goes out only while dragging_ is
    // set.
    if (dragging_)
        if (ManPlayer* p = player.get()) p->dragEnd();
    dragging_ = stick_ = false;
    offset_ = {};
    show(false);
}

void DragSteer::show(bool visible) {
    for (RectTransform* rt : {ring.get(), knob.get()})
        if (rt) rt->gameObject()->setActive(visible);
}

void DragSteer::place(Vec2 centre, Vec2 knobOffset) {
    // Keeps the direction and cuts the length: an offset of (300, 400) is 500 long and becomes
    // (66, 88) at a range of 110.
    if (knobOffset.magnitude() > knobRange) knobOffset = knobOffset.normalized() * knobRange;
    if (RectTransform* r = ring.get()) r->setAnchoredPosition(centre);
    if (RectTransform* k = knob.get()) k->setAnchoredPosition(centre + knobOffset);
}

void DragSteer::update() {
    ManPlayer* p = player.get();
    const Touch& t = Input::touch();
    // Clearing both flags here lets the next test open the finger's drag in the same frame, with
    // dragEnd sent before the new dragBegin.
    if (t.down && stick_) end(); // a finger takes over from the keys
    if (t.down && !dragging_) {
        dragging_ = true;
        pressedAt_ = t.pressPosition;
        if (p) p->dragBegin();
        show(true);
    }
    if (dragging_ && !stick_) {
        if (t.held) {
            offset_ = t.position - pressedAt_;
            if (p) p->drag(offset_.magnitude() > deadZone ? Vec3(offset_) : Vec3{});
            if (RectTransform* r = ring.get())
                if (Canvas* c = r->canvas()) {
                    // Touch points are pixels while the markers sit in canvas units, so both
                    // points are converted before they are subtracted.
                    Vec2 centre = c->screenToCanvas(pressedAt_);
                    place(centre, c->screenToCanvas(t.position) - centre);
                }
        }
        if (t.up || !t.held) end();
        return;
    }

    const Stick& s = Input::stick();
    if (!s.active) {
        if (stick_) end();
        return;
    }
    if (!stick_) {
        dragging_ = stick_ = true;
        if (p) p->dragBegin();
        show(true);
    }
    // A full drag along the stick: the same offset a finger at the knob's reach would give.
    offset_ = s.direction * knobRange;
    if (p) p->drag(Vec3(s.direction));
    if (RectTransform* r = ring.get())
        if (Canvas* c = r->canvas()) {
            Rect area = c->rectTransform()->rect(); // the safe area, canvas units
            place({area.x + stickRingInset.x, area.y + stickRingInset.y}, s.direction * knobRange);
        }
}

} // namespace flail
