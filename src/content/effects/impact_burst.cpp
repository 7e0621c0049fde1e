// Ring and flash of an impact.
#include "content/effects/impact_burst.h"

#include "engine/render/sprite_renderer.h"
#include "engine/scene/time.h"

namespace flail {

void ImpactBurst::onEnable() {
    age_ = 0;
    update(); // shown at its first size from the frame it is placed
}

void ImpactBurst::update() {
    age_ += Time::deltaTime();
    if (ring) {
        float t = clampf(age_ / ringTime, 0, 1);
        float ease = 1 - (1 - t) * (1 - t);
        float s = lerpf(ringFrom, ringTo, ease);
        ring->transform().setLocalScale({s, s, 1});
        Color c = ringColor;
        c.a *= 1 - t;
        ring->color = c;
    }
    if (flash) {
        float t = clampf(age_ / flashTime, 0, 1);
        float s = lerpf(0.6f, 1.1f, t);
        flash->transform().setLocalScale({s, s, 1});
        Color c = flashColor;
        c.a *= 1 - t;
        flash->color = c;
    }
}

} // namespace flail
