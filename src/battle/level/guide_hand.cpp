// The guide's press-and-drag loop.
#include "battle/level/guide_hand.h"

#include "engine/base/math.h"
#include "engine/scene/time.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

#include <cmath>

namespace flail {
namespace {

void alpha(RectTransform* rt, float a) {
    if (!rt) return;
    if (auto* img = rt->gameObject()->getComponent<Image>()) {
        Color c = img->color();
        c.a = a;
        img->setColor(c);
    }
}

} // namespace

void GuideHand::update() {
    phase = std::fmod(phase + Time::unscaledDeltaTime(), PERIOD);
    float t = phase / PERIOD;
    // 0-0.15 press, 0.15-0.75 drag out and around, 0.75-1 lift and fade.
    float pressed = t < 0.15f ? t / 0.15f : (t < 0.75f ? 1.0f : std::max(0.0f, 1 - (t - 0.75f) / 0.15f));
    float drag = t < 0.15f ? 0 : std::min(1.0f, (t - 0.15f) / 0.45f);
    float ease = drag * drag * (3 - 2 * drag);
    float sweep = t < 0.6f ? 0 : std::min(1.0f, (t - 0.6f) / 0.15f);
    float angle = 0.35f - sweep * 0.9f; // radians: out to the upper right, then a swing down
    Vec2 at{std::cos(angle) * REACH * ease, std::sin(angle) * REACH * ease};
    if (RectTransform* f = finger.get()) {
        f->setAnchoredPosition(at + Vec2{18, -40}); // the fingertip sits at the top-left of the hand
        float s = 1.15f - 0.15f * pressed;
        f->transform().setLocalScale({s, s, 1});
    }
    alpha(finger.get(), 0.25f + 0.75f * std::max(pressed, 0.2f));
    alpha(ring.get(), 0.55f * pressed);
    if (RectTransform* a = arrow.get()) {
        a->setAnchoredPosition(at * 0.5f);
        a->transform().setLocalRotation(angle * 57.29578f);
        a->transform().setLocalScale({std::max(0.05f, ease), 1, 1});
    }
    alpha(arrow.get(), 0.8f * pressed * ease);
}

} // namespace flail
