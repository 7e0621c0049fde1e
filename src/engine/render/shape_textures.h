// ShapeTextures: small anti-aliased shapes drawn into RGBA8 images at start (discs, rings,
// rounded panels, soft shadows, arrows, gradients), white unless a colour is given so that
// images and renderers can tint them. A stop-gap until the art library's images arrive; any
// RGBA8 buffer becomes a sprite the same way, through Sprite::fromPixels.
#pragma once

#include "engine/render/color32.h"
#include "engine/render/render_device.h"
#include "engine/render/sprite.h"

#include <memory>

namespace flail {

class ShapeTextures {
  public:
    /// A filled disc `diameter` pixels across.
    static PixelImage disc(int diameter);
    /// A ring `diameter` across with a band `thickness` pixels wide.
    static PixelImage ring(int diameter, float thickness);
    /// A rectangle with corners of `radius` pixels (use with a border of `radius` for 9-slicing).
    static PixelImage roundedRect(int width, int height, float radius);
    /// A rounded rectangle whose edge fades out over `blur` pixels: a drop shadow.
    static PixelImage softShadow(int width, int height, float radius, float blur);
    /// A chevron pointing right (`pointRight`) or left, drawn with a stroke `stroke` pixels wide.
    static PixelImage chevron(int size, float stroke, bool pointRight);
    /// A vertical gradient from `top` to `bottom`.
    static PixelImage verticalGradient(int width, int height, Color top, Color bottom);

    /// A sprite of `image`, pivot at the centre.
    static std::shared_ptr<Sprite> sprite(const PixelImage& image, float pixelsPerUnit = 100,
                                          SpriteBorder border = {});
};

} // namespace flail
