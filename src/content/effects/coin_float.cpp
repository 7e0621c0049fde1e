// The coin text's rise and fade.
#include "content/effects/coin_float.h"

#include "engine/render/camera.h"
#include "engine/scene/time.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace flail {

void CoinFloat::start() {
    // Where the template was placed is a world point; the label starts at its screen point.
    Vec3 world = transform().position();
    Canvas* canvas = getComponent<Canvas>();
    Camera* cam = Camera::main();
    if (canvas && cam) from_ = canvas->screenToCanvas(cam->worldToScreenPoint(world).xy());
    update();
}

void CoinFloat::update() {
    age_ += Time::deltaTime();
    float t = lifetime > 0 ? clampf(age_ / lifetime, 0, 1) : 1;
    if (RectTransform* rt = label.get())
        rt->setAnchoredPosition(from_ + Vec2{0, rise * (1 - (1 - t) * (1 - t))});
    if (Text* tx = text.get()) {
        Color c = tx->color();
        c.a = t < 0.6f ? 1 : 1 - (t - 0.6f) / 0.4f;
        tx->setColor(c);
    }
}

} // namespace flail
