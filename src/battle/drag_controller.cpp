// The drag controller's answers to a finger, shared by both battles' spawners.
#include "battle/drag_controller.h"

#include "combat/man_player.h"
#include "engine/input/input.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace flail::DragController {

// Shows and hides the controller by alpha and scale alone, and passes the handle's offset to the
// fighter as its direction.
void setAlpha(Image* image, float alpha) {
    if (!image) return;
    Color c = image->color();
    c.a = alpha;
    image->setColor(c);
}

void rest(Image* base, Image* dot) {
    if (base) base->transform().setLocalScale({REST_SCALE, REST_SCALE, REST_SCALE});
    setAlpha(base, 0);
    setAlpha(dot, 0);
}

void show(Image* base, Image* dot) {
    // Without a base the handle stays hidden too, whereas rest still fades whichever image it
    // gets.
    if (!base) return;
    base->transform().setLocalScale({DRAG_SCALE, DRAG_SCALE, DRAG_SCALE});
    setAlpha(base, DRAG_ALPHA);
    setAlpha(dot, DRAG_ALPHA);
    RectTransform* rt = base->rectTransform();
    // The press point is converted by the base's own canvas; with no canvas the base stays where
    // it was.
    if (Canvas* canvas = rt ? rt->canvas() : nullptr)
        rt->setAnchoredPosition(canvas->screenToCanvas(Input::touch().pressPosition));
    // Read after the move, so x and y keep the new place.
    Vec3 local = base->transform().localPosition();
    base->transform().setLocalPosition({local.x, local.y, 0});
}

void steer(ManPlayer* player, RectTransform* dot) {
    if (player && dot) player->drag(dot->transform().localPosition());
}

} // namespace flail::DragController
