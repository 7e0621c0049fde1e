// Nudge: the shake and the swell.
#include "kit/widgets/nudge.h"

#include "engine/scene/game_object.h"
#include "engine/scene/time.h"
#include "engine/ui/rect_transform.h"

#include <cmath>

namespace flail {

// Shake and pulse each run their own countdown, so both can play together: one moves the position,
// the other the scale. Each notes the resting value as it starts, and update computes every frame
// from that value rather than from the last frame. Disabling the object midway puts the resting
// values back.
Nudge* Nudge::on(GameObject* go) {
    if (!go) return nullptr;
    if (auto* n = go->getComponent<Nudge>()) return n;
    return go->addComponent<Nudge>();
}

void Nudge::shake() {
    auto* rt = getComponent<RectTransform>();
    if (!rt) return;
    // Taken only at rest; during a shake the position is already off, and the element would drift.
    if (shakeLeft_ <= 0) home_ = rt->anchoredPosition();
    shakeLeft_ = SHAKE_SECONDS;
}

void Nudge::pulse() {
    if (pulseLeft_ <= 0) scale_ = transform().localScale();
    pulseLeft_ = PULSE_SECONDS;
}

void Nudge::update() {
    const float dt = Time::unscaledDeltaTime();
    auto* rt = getComponent<RectTransform>();
    if (shakeLeft_ > 0 && rt) {
        shakeLeft_ = std::max(0.0f, shakeLeft_ - dt);
        float t = 1 - shakeLeft_ / SHAKE_SECONDS; // 0 to 1
        // Three full swings that shrink to nothing: at t = 1/12 the offset is 18 * 11/12 = 16.5.
        float x = std::sin(t * 6 * 3.14159265f) * SHAKE_REACH * (1 - t);
        rt->setAnchoredPosition(home_ + Vec2{x, 0});
    }
    if (pulseLeft_ > 0) {
        pulseLeft_ = std::max(0.0f, pulseLeft_ - dt);
        float t = 1 - pulseLeft_ / PULSE_SECONDS;
        // The absolute sine peaks at t = 0.25 and 0.75, giving two swells to 1.15.
        float k = 1 + (PULSE_SCALE - 1) * std::abs(std::sin(t * 2 * 3.14159265f));
        transform().setLocalScale({scale_.x * k, scale_.y * k, scale_.z});
    }
}

void Nudge::onDisable() {
    settle();
}

void Nudge::settle() {
    if (shakeLeft_ > 0)
        if (auto* rt = getComponent<RectTransform>()) rt->setAnchoredPosition(home_);
    if (pulseLeft_ > 0) transform().setLocalScale(scale_);
    shakeLeft_ = pulseLeft_ = 0;
}

} // namespace flail
