// Text: a UI graphic that shows a string in DejaVu Sans (regular or bold), sized in canvas units
// and rasterised at the screen's real pixel size so it stays crisp at any scale. The rasterised
// image is kept until the text, size, style, wrapping width or screen scale changes; colour
// changes only re-tint it. The image goes into the shared texture atlas when it fits, so the
// labels of a screen draw in one call with its sprites; a larger one keeps a texture of its own.
// An optional drop shadow, an optional outline and an optional halo round the outline are drawn
// under the glyphs.
#pragma once

#include "engine/render/render_device.h"
#include "engine/render/texture.h"
#include "engine/render/texture_atlas.h"
#include "engine/ui/graphic.h"

#include <memory>
#include <string>
#include <string_view>

namespace flail {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};
enum class FontStyle { Normal, Bold };
enum class HorizontalWrapMode { Wrap, Overflow };

class Text : public MaskableGraphic {
  public:
    const std::string& text() const { return text_; }
    /// Copied into the text's own storage, which it keeps: a caption changed every frame
    /// allocates only when it grows past its longest so far.
    void setText(std::string_view text);
    /// Room for a text of `bytes`, so one that changes while it shows (a countdown's caption)
    /// never allocates.
    void reserve(size_t bytes) { text_.reserve(bytes); }
    /// Font size in canvas units (reference-screen pixels).
    int fontSize() const { return fontSize_; }
    void setFontSize(int size);
    void setFontStyle(FontStyle style);
    TextAnchor alignment() const { return alignment_; }
    void setAlignment(TextAnchor a);
    void setHorizontalOverflow(HorizontalWrapMode mode);
    /// A drop shadow under the glyphs; alpha 0 (the default) draws none.
    void setShadow(Color color, Vec2 offset = {2, -3});
    /// An outline round the glyphs, `width` canvas units thick (drawn as eight copies of the
    /// glyphs around them in `color`, under the text and over the shadow); width 0 draws none.
    void setOutline(Color color, float width);
    /// A second ring just outside the outline, `width` canvas units beyond it (drawn like the
    /// outline, under it): a dark outline in a light halo stands out from dark and light
    /// backgrounds alike. Width 0 draws none.
    void setHalo(Color color, float width);

    /// How many times this text was rasterised.
    int rasterizations() const { return rasterizations_; }
    /// Size of the rasterised block in canvas units (0 before the first rasterisation).
    Vec2 renderedSize() const { return renderedSize_; }

    const Texture* mainTexture() const override {
        return region_ ? region_->texture().get() : texture_.get();
    }
    void prepareForRender(const UiRenderContext& ctx) override;
    bool pixelSnap() const override { return true; }

  protected:
    void onPopulateMesh(VertexHelper& vh) override;

  private:
    std::string text_;
    int fontSize_ = 32;
    FontStyle style_ = FontStyle::Normal;
    TextAnchor alignment_ = TextAnchor::UpperLeft;
    HorizontalWrapMode wrap_ = HorizontalWrapMode::Wrap;
    Color shadowColor_ = Color::clear();
    Vec2 shadowOffset_{2, -3};
    Color outlineColor_ = Color::clear();
    float outlineWidth_ = 0;
    Color haloColor_ = Color::clear();
    float haloWidth_ = 0;

    std::shared_ptr<Texture> texture_ = std::make_shared<Texture>(0, 0, std::vector<uint8_t>{});
    std::shared_ptr<AtlasRegion> region_; // the image's place in the atlas, when it has one
    TextRequest rastered_;
    bool haveRaster_ = false;
    float rasterScale_ = 1;
    Vec2 renderedSize_{};
    int rasterizations_ = 0;
};

} // namespace flail
