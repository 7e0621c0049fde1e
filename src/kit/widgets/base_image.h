// BaseImage: the game's own lean image graphic: a sprite with an optional override, drawn over the
// element's rectangle, offering its sprite's size to layouts and accepting every hit. Round and
// partial shapes derive from it (CircleImage).
#pragma once

#include "engine/render/sprite.h"
#include "engine/ui/graphic.h"
#include "engine/ui/pointer_events.h"

#include <memory>

namespace flail {

class BaseImage : public MaskableGraphic, public ILayoutElement, public ICanvasRaycastFilter {
  public:
    const std::shared_ptr<Sprite>& sprite() const { return m_Sprite; }
    /// Assigns the sprite; a real change marks the whole graphic for rebuild.
    void setSprite(std::shared_ptr<Sprite> value);
    /// The override sprite when set, otherwise the sprite.
    const std::shared_ptr<Sprite>& overrideSprite() const {
        return m_OverrideSprite ? m_OverrideSprite : m_Sprite;
    }
    void setOverrideSprite(std::shared_ptr<Sprite> value);

    /// The override sprite's texture, or the UI's white texture without a sprite.
    const Texture* mainTexture() const override;
    /// The sprite's pixels per unit (100 without one) over the canvas' reference pixels per unit
    /// (100 without a canvas).
    float pixelsPerUnit() const;

    void calculateLayoutInputHorizontal() override {}
    void calculateLayoutInputVertical() override {}
    float minWidth() const override { return 0; }
    float preferredWidth() const override;
    float flexibleWidth() const override { return -1; }
    float minHeight() const override { return 0; }
    float preferredHeight() const override;
    float flexibleHeight() const override { return -1; }
    int layoutPriority() const override { return 0; }

    bool isRaycastLocationValid(Vec2, const Camera*) override { return true; }

  protected:
    std::shared_ptr<Sprite> m_Sprite;
    std::shared_ptr<Sprite> m_OverrideSprite;
};

} // namespace flail
