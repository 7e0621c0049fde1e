// Touch drag to steering direction.
#include "scenes/drag_steer.h"

#include "combat/man_player.h"
#include "engine/input/input.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace flail {

void DragSteer::start() {
    show(false);
}

// A drag still open when the component is switched off is ended here, so the fighter is not left
// in the middle of one.
void DragSteer::onDisable() {
    if (dragging_)
        if (ManPlayer* p = player.get()) p->dragEnd();
    dragging_ = false;
    show(false);
}

void DragSteer::show(bool visible) {
    for (RectTransform* rt : {ring.get(), knob.get()})
        if (rt) rt->gameObject()->setActive(visible);
}

void DragSteer::update() {
    ManPlayer* p = player.get();
    const Touch& t = Input::touch();
    if (t.down && !dragging_) {
        dragging_ = true;
        pressedAt_ = t.position;
        if (p) p->dragBegin();
        show(true);
    }
    if (!dragging_) return;
    if (t.held) {
        offset_ = t.position - pressedAt_;
        // The dead zone filters only what the fighter gets: (3, 4) has length 5, under 6, so a
        // zero vector goes out while offset_ keeps the raw value.
        if (p) p->drag(offset_.magnitude() > deadZone ? Vec3(offset_) : Vec3{});
        if (RectTransform* r = ring.get())
            if (Canvas* c = r->canvas()) {
                Vec2 centre = c->screenToCanvas(pressedAt_);
                Vec2 finger = c->screenToCanvas(t.position) - centre;
                // Only the drawn knob is held within range; the fighter has already been given the
                // full offset.
                if (finger.magnitude() > knobRange) finger = finger.normalized() * knobRange;
                r->setAnchoredPosition(centre);
                if (RectTransform* k = knob.get()) k->setAnchoredPosition(centre + finger);
            }
    }
    // A touch that is no longer held ends the drag too, even if its up flag was not seen.
    if (t.up || !t.held) {
        dragging_ = false;
        offset_ = {};
        if (p) p->dragEnd();
        show(false);
    }
}

} // namespace flail
