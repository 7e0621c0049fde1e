// PixelBuffer: an RGBA8 image in memory with straight (non-premultiplied) alpha, row 0 at the
// top. The art library draws into these once at start; the renderer backend uploads them.
#pragma once

#include "engine/base/math.h"

#include <cstdint>
#include <vector>

namespace flail {

struct Rgba8 {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;
    constexpr bool operator==(const Rgba8&) const = default;
    /// Rounds and clamps each float channel (0..1) to a byte.
    static Rgba8 from(Color c);
    Color toColor() const;
};

class PixelBuffer {
  public:
    PixelBuffer() = default;
    /// A transparent image; negative sizes are logged and treated as 0.
    PixelBuffer(int width, int height, Color fill = Color::clear());

    int width() const { return width_; }
    int height() const { return height_; }
    bool empty() const { return pixels_.empty(); }
    bool contains(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }

    /// The pixel at column x, row y (0,0 = top-left). The caller keeps x, y inside the image.
    Rgba8& at(int x, int y) { return pixels_[index(x, y)]; }
    const Rgba8& at(int x, int y) const { return pixels_[index(x, y)]; }
    /// Same as at(), but outside the image gives a transparent pixel.
    Rgba8 get(int x, int y) const { return contains(x, y) ? at(x, y) : Rgba8{}; }

    /// Composites `c`, its alpha scaled by `coverage` (0..1), over the pixel (Porter-Duff
    /// "over" in straight alpha). Outside the image it does nothing.
    void blendOver(int x, int y, Color c, float coverage = 1.0f);
    /// Same with a premultiplied source colour (r, g, b already multiplied by a).
    void blendOverPremultiplied(int x, int y, Color premultiplied);
    /// Composites the whole of `src` with its top-left corner at (x, y); clipped to this image.
    void blendOver(const PixelBuffer& src, int x, int y);
    void fill(Color c);

    /// Raw pixels, row-major from the top row, 4 bytes per pixel (R, G, B, A).
    const std::uint8_t* bytes() const { return reinterpret_cast<const std::uint8_t*>(pixels_.data()); }
    const std::vector<Rgba8>& pixels() const { return pixels_; }
    int pitch() const { return width_ * 4; }

  private:
    std::size_t index(int x, int y) const {
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x);
    }

    int width_ = 0;
    int height_ = 0;
    std::vector<Rgba8> pixels_;
};

static_assert(sizeof(Rgba8) == 4, "pixels are uploaded as packed RGBA bytes");

} // namespace flail
