// SpriteRenderer materials.
#include "engine/render/sprite_renderer.h"

namespace flail {

const RegistryTag SpriteRenderer::REGISTRY{"SpriteRenderer"};

const std::shared_ptr<Material>& SpriteRenderer::defaultMaterial() {
    // Never deleted, so renderers destroyed during program exit can still use it.
    static auto* m = new std::shared_ptr<Material>(std::make_shared<Material>("Sprites-Default"));
    return *m;
}

void SpriteRenderer::setSharedMaterial(std::shared_ptr<Material> m) {
    // Null falls back to the default because drawnColor() and material() dereference material_
    // unchecked.
    material_ = m ? std::move(m) : defaultMaterial();
    // The assigned material is shared, so the next material() call must clone again.
    ownMaterial_ = false;
}

const std::shared_ptr<Material>& SpriteRenderer::material() {
    if (!ownMaterial_) {
        material_ = material_->clone();
        ownMaterial_ = true;
    }
    return material_;
}

} // namespace flail
