// PixelBuffer storage and the straight-alpha "over" compositing every shape goes through.
#include "engine/render/raster/pixel_buffer.h"

#include "engine/base/log.h"

#include <algorithm>
#include <string>

namespace flail {
namespace {
// Converts colours between floats and stored bytes, and composites single colours or whole images
// onto a buffer. Pixels keep straight alpha, so a blend works on premultiplied values and divides
// by the resulting alpha before rounding back to bytes. The straight-colour blend and the image
// blend both end in blendOverPremultiplied, which holds the bounds test and the arithmetic.
std::uint8_t toByte(float v) {
    v = clampf(v, 0.0f, 1.0f);
    // Adding 0.5 makes the truncating cast round to nearest: 0.5 becomes 127.5 + 0.5 = 128, while
    // 1.0 becomes 255.5 and still fits as 255.
    return static_cast<std::uint8_t>(v * 255.0f + 0.5f);
}
} // namespace

Rgba8 Rgba8::from(Color c) {
    return {toByte(c.r), toByte(c.g), toByte(c.b), toByte(c.a)};
}

Color Rgba8::toColor() const {
    return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
}

PixelBuffer::PixelBuffer(int width, int height, Color fill) {
    if (width < 0 || height < 0) {
        Log::warning("PixelBuffer: negative size " + std::to_string(width) + "x" + std::to_string(height) +
                     " treated as empty");
        width = std::max(width, 0);
        height = std::max(height, 0);
    }
    width_ = width;
    height_ = height;
    pixels_.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), Rgba8::from(fill));
}

void PixelBuffer::fill(Color c) {
    std::fill(pixels_.begin(), pixels_.end(), Rgba8::from(c));
}

void PixelBuffer::blendOver(int x, int y, Color c, float coverage) {
    float a = clampf(c.a * coverage, 0.0f, 1.0f);
    blendOverPremultiplied(x, y, {c.r * a, c.g * a, c.b * a, a});
}

void PixelBuffer::blendOverPremultiplied(int x, int y, Color src) {
    if (!contains(x, y) || src.a <= 0.0f) return;
    Rgba8& d = at(x, y);
    float da = d.a / 255.0f;
    // The share of the old pixel that stays visible. Over a transparent pixel it is 0, so that
    // pixel's stored colour cannot tint the result.
    float keep = da * (1.0f - src.a);
    float outA = src.a + keep;
    if (outA <= 0.0f) {
        d = {};
        return;
    }
    // The source is already multiplied by its alpha but the stored pixel is not, hence the factor
    // `keep` on the latter only.
    float r = (src.r + (d.r / 255.0f) * keep) / outA;
    float g = (src.g + (d.g / 255.0f) * keep) / outA;
    float b = (src.b + (d.b / 255.0f) * keep) / outA;
    d = {toByte(r), toByte(g), toByte(b), toByte(outA)};
}

void PixelBuffer::blendOver(const PixelBuffer& src, int x, int y) {
    int x0 = std::max(0, x), y0 = std::max(0, y);
    // Clipping here keeps the unchecked src.at() in range: with x = -3 the loop starts at px = 0
    // and reads source column 3.
    int x1 = std::min(width_, x + src.width()), y1 = std::min(height_, y + src.height());
    for (int py = y0; py < y1; ++py) {
        for (int px = x0; px < x1; ++px) {
            const Rgba8& s = src.at(px - x, py - y);
            if (s.a == 0) continue;
            blendOver(px, py, s.toColor());
        }
    }
}

} // namespace flail
