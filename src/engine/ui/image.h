// Image: a graphic that shows a sprite (or plain colour without one): stretched over its rect,
// 9-sliced by the sprite's border, or filled part way (horizontally or radially) for bars, timers
// and health displays.
#pragma once

#include "engine/render/sprite.h"
#include "engine/ui/graphic.h"

#include <memory>

namespace flail {

class Image : public MaskableGraphic {
  public:
    enum class Type { Simple, Sliced, Filled };
    enum class FillMethod { Horizontal, Radial360 };
    /// Horizontal: 0 left, 1 right. Radial360: 0 bottom, 1 right, 2 top, 3 left.
    enum FillOrigin { ORIGIN_LEFT = 0, ORIGIN_RIGHT = 1, ORIGIN_BOTTOM = 0, ORIGIN_TOP = 2 };

    const std::shared_ptr<Sprite>& sprite() const { return sprite_; }
    void setSprite(std::shared_ptr<Sprite> s);
    /// The sprite shown: the override when set, otherwise the sprite.
    const std::shared_ptr<Sprite>& overrideSprite() const {
        return overrideSprite_ ? overrideSprite_ : sprite_;
    }
    void setOverrideSprite(std::shared_ptr<Sprite> s);

    Type type() const { return type_; }
    void setType(Type t);
    void setFillMethod(FillMethod m);
    /// Share shown by a filled image, 0..1 (clamped).
    float fillAmount() const { return fillAmount_; }
    void setFillAmount(float amount);
    void setFillOrigin(int origin);

    const Texture* mainTexture() const override;

  protected:
    void onPopulateMesh(VertexHelper& vh) override;

  private:
    void simple(VertexHelper& vh, Rect r, UvRect uv, Color32 c);
    void sliced(VertexHelper& vh, Rect r, Color32 c);
    void horizontal(VertexHelper& vh, Rect r, UvRect uv, Color32 c);
    void radial(VertexHelper& vh, Rect r, UvRect uv, Color32 c);

    std::shared_ptr<Sprite> sprite_, overrideSprite_;
    Type type_ = Type::Simple;
    FillMethod fillMethod_ = FillMethod::Radial360;
    float fillAmount_ = 1;
    int fillOrigin_ = 0;
    bool fillClockwise_ = true;
};

} // namespace flail
