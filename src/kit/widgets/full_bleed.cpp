// FullBleed: four plain strips round the shade, sized from the safe area's insets.
#include "kit/widgets/full_bleed.h"

#include "engine/scene/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_factory.h"

namespace flail {

// Hangs four strips on the shade, clear at first, then gives them the shade's colour and sizes
// taken from the safe area's insets. Each call of bleed compares insets, canvas scale and colour
// with the last ones used and goes on only when one of them changed. The strips are anchored to
// the shade's edges and reach outward from there.
FullBleed* FullBleed::add(Image* shade) {
    if (!shade) return nullptr;
    auto* f = shade->gameObject()->addComponent<FullBleed>();
    const char* names[] = {"BleedLeft", "BleedRight", "BleedBottom", "BleedTop"};
    for (int i = 0; i < 4; ++i)
        f->strips_[i] =
            UiFactory::image(names[i], shade->gameObject(), UiLayout::fill(), nullptr, Color::clear());
    f->bleed();
    return f;
}

void FullBleed::bleed() {
    auto* shade = getComponent<Image>();
    RectTransform* rt = shade ? shade->rectTransform() : nullptr;
    Canvas* canvas = rt ? rt->canvas() : nullptr;
    if (!canvas) return;
    // A canvas that ignores the safe area gets zero insets, so its strips have no thickness.
    const SafeInsets in = canvas->fitSafeArea ? Screen::safeInsets() : SafeInsets{};
    const float k = canvas->scaleFactor();
    if (in == bledFor_ && k == scaleFor_ && shade->color() == colourFor_) return;
    bledFor_ = in;
    scaleFor_ = k;
    colourFor_ = shade->color();
    // The scale is a divisor below. The values are already stored, so the next attempt waits until
    // one of them changes.
    if (!(k > 0)) return;
    // Dividing by the scale turns insets into canvas units: 90 at a scale of 1.5 becomes 60.
    const float l = static_cast<float>(in.left) / k, r = static_cast<float>(in.right) / k;
    const float b = static_cast<float>(in.bottom) / k, t = static_cast<float>(in.top) / k;
    // The side strips take the corners; the bottom and top ones run between them.
    const UiLayout layouts[] = {UiLayout::stretch({0, 0}, {0, 1}, {-l, -b}, {0, t}),
                                UiLayout::stretch({1, 0}, {1, 1}, {0, -b}, {r, t}),
                                UiLayout::stretch({0, 0}, {1, 0}, {0, -b}, {0, 0}),
                                UiLayout::stretch({0, 1}, {1, 1}, {0, 0}, {0, t})};
    for (int i = 0; i < 4; ++i) {
        Image* s = strips_[i].get();
        if (!s) continue;
        const UiLayout& lay = layouts[i];
        s->rectTransform()->set(lay.anchorMin, lay.anchorMax, lay.pivot, lay.position, lay.size);
        s->setColor(colourFor_);
        s->raycastTarget = shade->raycastTarget;
    }
}

} // namespace flail
