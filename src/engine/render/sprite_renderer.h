// SpriteRenderer: draws a sprite in the 2D world at its object's world pose (position,
// rotation and scale, parents included). Drawn colour = material tint x colour. Higher sorting
// orders draw over lower ones; equal orders draw in creation order.
#pragma once

#include "engine/base/math.h"
#include "engine/render/material.h"
#include "engine/render/sprite.h"
#include "engine/scene/component.h"

#include <memory>

namespace flail {

class SpriteRenderer : public Component {
  public:
    /// The engine lists live SpriteRenderers here (see liveComponents).
    static const RegistryTag REGISTRY;
    const RegistryTag* registryTag() const override { return &REGISTRY; }

    std::shared_ptr<Sprite> sprite;
    Color color = Color::white();
    int sortingOrder = 0;
    bool flipX = false;
    bool flipY = false;

    /// The material as assigned (shared with whoever else uses it); never null.
    const std::shared_ptr<Material>& sharedMaterial() const { return material_; }
    /// Assigns a material (nullptr: the default white one). Shared, not copied.
    void setSharedMaterial(std::shared_ptr<Material> m);
    /// Same as setSharedMaterial: replacing a renderer's material recolours it.
    void setMaterial(std::shared_ptr<Material> m) { setSharedMaterial(std::move(m)); }
    /// This renderer's own material: the first call replaces the shared one with a copy, so edits
    /// recolour only this renderer.
    const std::shared_ptr<Material>& material();

    /// The colour the sprite is drawn with.
    Color drawnColor() const { return material_->color() * color; }

    /// The shared default material (white tint).
    static const std::shared_ptr<Material>& defaultMaterial();

  private:
    std::shared_ptr<Material> material_ = defaultMaterial();
    bool ownMaterial_ = false;
};

} // namespace flail
