// Recolor: one tint of the renderer's own material.
#include "kit/widgets/recolor.h"

#include "engine/render/material.h"
#include "engine/render/sprite_renderer.h"

namespace flail {

void Recolor::start() {
    auto* renderer = getComponent<SpriteRenderer>();
    if (!renderer) return;
    if (const auto& m = renderer->material()) m->setColor(Material::MAIN_COLOR, color);
}

} // namespace flail
