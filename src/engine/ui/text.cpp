// Text: rasterise when the request changes, place the block by alignment inside the rect.
#include "engine/ui/text.h"

#include "engine/render/sprite.h"
#include "engine/ui/rect_transform.h"

#include <cmath>

namespace flail {

void Text::setText(std::string_view text) {
    if (text == text_) return;
    text_.assign(text);
    setVerticesDirty();
}
void Text::setFontSize(int size) {
    size = size < 1 ? 1 : size;
    if (size == fontSize_) return;
    fontSize_ = size;
    setVerticesDirty();
}
void Text::setFontStyle(FontStyle style) {
    if (style == style_) return;
    style_ = style;
    setVerticesDirty();
}
void Text::setAlignment(TextAnchor a) {
    if (a == alignment_) return;
    alignment_ = a;
    setVerticesDirty();
}
void Text::setHorizontalOverflow(HorizontalWrapMode mode) {
    if (mode == wrap_) return;
    wrap_ = mode;
    setVerticesDirty();
}
void Text::setShadow(Color color, Vec2 offset) {
    shadowColor_ = color;
    shadowOffset_ = offset;
    setVerticesDirty();
}

void Text::setOutline(Color color, float width) {
    outlineColor_ = color;
    outlineWidth_ = width;
    setVerticesDirty();
}

void Text::setHalo(Color color, float width) {
    haloColor_ = color;
    haloWidth_ = width;
    setVerticesDirty();
}

void Text::prepareForRender(const UiRenderContext& ctx) {
    if (!ctx.text) return;
    RectTransform* rt = rectTransform();
    TextRequest req;
    req.text = text_;
    req.pixelSize = std::max(1, static_cast<int>(std::lround(static_cast<float>(fontSize_) * ctx.scale)));
    req.bold = style_ == FontStyle::Bold;
    req.wrapWidth = wrap_ == HorizontalWrapMode::Wrap && rt
                        ? std::max(1, static_cast<int>(std::floor(rt->rect().width * ctx.scale)))
                        : 0;
    int col = static_cast<int>(alignment_) % 3;
    req.align = col == 0 ? TextAlignX::Left : col == 1 ? TextAlignX::Center : TextAlignX::Right;
    if (haveRaster_ && req.text == rastered_.text && req.pixelSize == rastered_.pixelSize &&
        req.bold == rastered_.bold && req.wrapWidth == rastered_.wrapWidth && req.align == rastered_.align)
        return;
    PixelImage img;
    ctx.text->rasterize(req, img);
    ++rasterizations_;
    // The image's new place in the atlas (the old one is let go once the new one is taken).
    region_ = TextureAtlas::shared().add(img.width, img.height, img.rgba.data(), img.rgba.size());
    if (region_)
        texture_->setPixels(0, 0, {});
    else
        texture_->setPixels(img.width, img.height, std::move(img.rgba));
    rastered_ = std::move(req);
    haveRaster_ = true;
    rasterScale_ = ctx.scale > 0 ? ctx.scale : 1;
    renderedSize_ = {static_cast<float>(img.width) / rasterScale_,
                     static_cast<float>(img.height) / rasterScale_};
    setVerticesDirty();
}

void Text::onPopulateMesh(VertexHelper& vh) {
    vh.clear();
    RectTransform* rt = rectTransform();
    if (!rt || (!region_ && texture_->empty()) || text_.empty()) return;
    // The image's corners on its texture: the whole of its own, or its place on an atlas page.
    UvRect uv{0, 0, 1, 1};
    if (region_ && !region_->texture()->empty()) {
        const Rect at = region_->rect();
        const float w = static_cast<float>(region_->texture()->width()),
                    h = static_cast<float>(region_->texture()->height());
        uv = {at.x / w, at.y / h, (at.x + at.width) / w, (at.y + at.height) / h};
    }
    Rect r = rt->rect();
    Vec2 size = renderedSize_;
    int col = static_cast<int>(alignment_) % 3, row = static_cast<int>(alignment_) / 3;
    float x = col == 0 ? r.x : col == 1 ? r.x + (r.width - size.x) * 0.5f : r.x + r.width - size.x;
    float yTop = row == 0 ? r.y + r.height : row == 1 ? r.y + (r.height + size.y) * 0.5f : r.y + size.y;
    auto quad = [&](Vec2 off, Color32 c) {
        int b = vh.currentVertCount();
        float x0 = x + off.x, y1 = yTop + off.y, x1 = x0 + size.x, y0 = y1 - size.y;
        vh.addVert({x0, y0, 0}, c, {uv.uMin, uv.vMin});
        vh.addVert({x0, y1, 0}, c, {uv.uMin, uv.vMax});
        vh.addVert({x1, y1, 0}, c, {uv.uMax, uv.vMax});
        vh.addVert({x1, y0, 0}, c, {uv.uMax, uv.vMin});
        vh.addTriangle(b, b + 1, b + 2);
        vh.addTriangle(b + 2, b + 3, b);
    };
    if (shadowColor_.a > 0) {
        Color sc = shadowColor_;
        sc.a *= color().a;
        // Whole pixels, so snapping the block to the pixel grid keeps the glyphs on it too.
        Vec2 off{std::round(shadowOffset_.x * rasterScale_) / rasterScale_,
                 std::round(shadowOffset_.y * rasterScale_) / rasterScale_};
        quad(off, Color32::from(sc));
    }
    // A ring of eight copies of the glyphs `w` out, whole pixels each, so the ring shows at every
    // screen scale.
    auto ring = [&](float w, Color c) {
        c.a *= color().a;
        w = std::max(w, 1 / rasterScale_);
        const float d = w * 0.7071f;
        const Vec2 around[] = {{w, 0}, {-w, 0}, {0, w}, {0, -w}, {d, d}, {-d, d}, {d, -d}, {-d, -d}};
        for (Vec2 off : around)
            quad({std::round(off.x * rasterScale_) / rasterScale_,
                  std::round(off.y * rasterScale_) / rasterScale_},
                 Color32::from(c));
    };
    const bool outline = outlineColor_.a > 0 && outlineWidth_ > 0;
    if (haloColor_.a > 0 && haloWidth_ > 0) {
        // Two rings, so the halo closes up against the outline however thin the glyphs' strokes.
        const float inner = outline ? outlineWidth_ : 0;
        ring(inner + haloWidth_ * 0.5f, haloColor_);
        ring(inner + haloWidth_, haloColor_);
    }
    if (outline) ring(outlineWidth_, outlineColor_);
    quad({0, 0}, Color32::from(color()));
}

} // namespace flail
