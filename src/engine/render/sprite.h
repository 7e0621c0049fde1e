// Sprite: a region of a texture with a pivot, a pixels-per-unit scale and an optional 9-slice
// border. Sprites are shared (shared_ptr) between renderers and images. Rectangles and texture
// coordinates count from the texture's bottom-left corner, y up, like every other position in the
// game; the device flips them when it draws. A sprite made from pixels lives on a page of the
// shared texture atlas, so neighbours in draw order usually share a texture.
#pragma once

#include "engine/base/math.h"
#include "engine/render/texture.h"
#include "engine/render/texture_atlas.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace flail {

/// Texture coordinates of a rectangle, 0..1, v up.
struct UvRect {
    float uMin = 0, vMin = 0, uMax = 0, vMax = 0;
    constexpr bool operator==(const UvRect&) const = default;
};

/// 9-slice border in texture pixels.
struct SpriteBorder {
    float left = 0, bottom = 0, right = 0, top = 0;
    constexpr bool any() const { return left > 0 || bottom > 0 || right > 0 || top > 0; }
};

class Sprite {
  public:
    /// `rect` in texture pixels from the bottom-left; `pivot` as a fraction of the rect.
    Sprite(std::shared_ptr<Texture> texture, Rect rect, Vec2 pivot = {0.5f, 0.5f}, float pixelsPerUnit = 100,
           SpriteBorder border = {});

    /// A sprite of RGBA8 pixels (top row first), e.g. a procedurally drawn image: packed into the
    /// shared atlas when it fits its size class, else over a texture of its own.
    static std::shared_ptr<Sprite> fromPixels(int width, int height, std::vector<uint8_t> rgba,
                                              float pixelsPerUnit = 100, Vec2 pivot = {0.5f, 0.5f},
                                              SpriteBorder border = {});
    /// A sprite over `region` of an atlas, which it keeps while it lives.
    static std::shared_ptr<Sprite> fromRegion(std::shared_ptr<AtlasRegion> region, float pixelsPerUnit = 100,
                                              Vec2 pivot = {0.5f, 0.5f}, SpriteBorder border = {});
    /// A sprite covering all of `texture`.
    static std::shared_ptr<Sprite> fromTexture(std::shared_ptr<Texture> texture, float pixelsPerUnit = 100,
                                               Vec2 pivot = {0.5f, 0.5f}, SpriteBorder border = {});

    const std::shared_ptr<Texture>& texture() const { return texture_; }
    Rect rect() const { return rect_; }
    /// Whether it sits on an atlas page (its texture is shared with other sprites).
    bool packed() const { return region_ != nullptr; }
    Vec2 pivot() const { return pivot_; }
    float pixelsPerUnit() const { return pixelsPerUnit_; }
    SpriteBorder border() const { return border_; }
    /// Size in world units (rect / pixels per unit).
    Vec2 size() const { return {rect_.width / pixelsPerUnit_, rect_.height / pixelsPerUnit_}; }
    /// The rect's texels as RGBA8, top row first (rect().width x rect().height; whole texels).
    std::vector<uint8_t> pixels() const;
    /// Texture coordinates of the whole rect.
    UvRect outerUV() const;
    /// Texture coordinates of the rect inside the 9-slice border.
    UvRect innerUV() const;

    std::string name;

    /// Registers how the sprite at resource `path` is made; Resources::load<Sprite>(path) then
    /// builds it once and caches it. Any time, usually at start.
    static void define(std::string path, std::function<std::shared_ptr<Sprite>()> make);

  private:
    std::shared_ptr<AtlasRegion> region_;
    std::shared_ptr<Texture> texture_;
    Rect rect_;
    Vec2 pivot_;
    float pixelsPerUnit_;
    SpriteBorder border_;
};

} // namespace flail
