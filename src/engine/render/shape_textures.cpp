// Shape images from signed distances: a pixel's coverage is its distance to the edge, clamped
// over one pixel, which gives smooth edges at the size they were made for.
#include "engine/render/shape_textures.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace flail {
namespace {

// `dist(x, y)`: signed distance in pixels to the shape's edge (negative inside), at pixel centres.
PixelImage coverage(int w, int h, const std::function<float(float, float)>& dist, float soft = 1.0f) {
    PixelImage img;
    // Sizes below 1 become 1, so the image has at least one pixel.
    w = std::max(w, 1);
    h = std::max(h, 1);
    img.width = w;
    img.height = h;
    // Every byte starts at 255 and the loop writes alpha only, so transparent pixels stay white
    // too and filtering adds no dark fringe.
    img.rgba.assign(static_cast<size_t>(w) * static_cast<size_t>(h) * 4, 255);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            float d = dist(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
            // `soft` is the width of the ramp in pixels, centred on the edge. At 1, a distance of
            // -0.5 gives full alpha, 0 gives half (128) and +0.5 gives none; at 8 the ramp runs
            // from -4 to +4.
            float a = clampf(0.5f - d / soft, 0, 1);
            img.rgba[(static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4 + 3] =
                static_cast<uint8_t>(a * 255.0f + 0.5f);
        }
    return img;
}

// Signed distance from a point, relative to the box centre, to a box of half-size hw x hh with
// corner radius r. fabs folds the four quadrants into one, and q measures from the box shrunk by
// r. With hw 10, hh 6 and r 2, the point (13, 0) gives q = (5, -4) and 5 - 2 = 3; inside, the
// negative larger q takes over.
float roundedBoxDistance(float px, float py, float hw, float hh, float r) {
    float qx = std::fabs(px) - (hw - r), qy = std::fabs(py) - (hh - r);
    float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
    return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - r;
}

// Projects the point onto the segment and clamps t to its ends, so a stroke built on this distance
// gets round caps. The ends must differ, because the squared length is the divisor.
float segmentDistance(float px, float py, float ax, float ay, float bx, float by) {
    float vx = bx - ax, vy = by - ay, wx = px - ax, wy = py - ay;
    float t = clampf((wx * vx + wy * vy) / (vx * vx + vy * vy), 0, 1);
    float dx = wx - vx * t, dy = wy - vy * t;
    return std::sqrt(dx * dx + dy * dy);
}

} // namespace

PixelImage ShapeTextures::disc(int diameter) {
    float r = static_cast<float>(diameter) * 0.5f;
    // The edge sits half a pixel inside r so that the outer half of the coverage ramp ends at the
    // image border instead of being cut off.
    return coverage(diameter, diameter,
                    [r](float x, float y) { return std::hypot(x - r, y - r) - (r - 0.5f); });
}

PixelImage ShapeTextures::ring(int diameter, float thickness) {
    // `mid` is the radius of the band's centre line. Diameter 64 and thickness 4 give r = 32 and
    // mid = 29.5, so the band runs from 27.5 to 31.5.
    float r = static_cast<float>(diameter) * 0.5f, mid = r - 0.5f - thickness * 0.5f;
    return coverage(diameter, diameter, [=](float x, float y) {
        return std::fabs(std::hypot(x - r, y - r) - mid) - thickness * 0.5f;
    });
}

PixelImage ShapeTextures::roundedRect(int width, int height, float radius) {
    float hw = static_cast<float>(width) * 0.5f, hh = static_cast<float>(height) * 0.5f;
    // A radius above half the shorter side is cut to that: 40x20 with radius 16 uses 10.
    float r = std::min({radius, hw, hh});
    return coverage(width, height, [=](float x, float y) {
        return roundedBoxDistance(x - hw, y - hh, hw - 0.5f, hh - 0.5f, r);
    });
}

PixelImage ShapeTextures::softShadow(int width, int height, float radius, float blur) {
    float hw = static_cast<float>(width) * 0.5f, hh = static_cast<float>(height) * 0.5f;
    // The ramp is 2 * blur wide and centred on the box edge, so it reaches blur pixels outwards.
    // Pulling the box in by the same amount lets the shadow fade out at the image border: with
    // blur 8, alpha is half 8 pixels in and full 16 pixels in.
    float inset = blur;
    float r = std::min({radius, hw - inset, hh - inset});
    PixelImage img = coverage(
        width, height,
        [=](float x, float y) { return roundedBoxDistance(x - hw, y - hh, hw - inset, hh - inset, r); },
        std::max(blur, 1.0f) * 2.0f);
    // Ease the falloff so the shadow reads as soft rather than as a blurry edge.
    for (size_t i = 3; i < img.rgba.size(); i += 4) {
        // Smoothstep on the alpha bytes only: 0, a half and 1 stay put, a quarter drops to about
        // 0.16 and three quarters rise to about 0.84.
        float a = img.rgba[i] / 255.0f;
        img.rgba[i] = static_cast<uint8_t>(a * a * (3 - 2 * a) * 255.0f + 0.5f);
    }
    return img;
}

PixelImage ShapeTextures::chevron(int size, float stroke, bool pointRight) {
    float s = static_cast<float>(size), half = stroke * 0.5f;
    // The left-pointing values mirror the right-pointing ones about the middle: 0.68 becomes 0.32
    // and 0.36 becomes 0.64.
    float tipX = pointRight ? s * 0.68f : s * 0.32f, backX = pointRight ? s * 0.36f : s * 0.64f;
    return coverage(size, size, [=](float x, float y) {
        float d1 = segmentDistance(x, y, backX, s * 0.18f, tipX, s * 0.5f);
        float d2 = segmentDistance(x, y, tipX, s * 0.5f, backX, s * 0.82f);
        // The nearer arm wins, which joins the two at their shared tip; subtracting half the
        // stroke turns distance from the centre line into distance from the stroke's edge.
        return std::min(d1, d2) - half;
    });
}

PixelImage ShapeTextures::verticalGradient(int width, int height, Color top, Color bottom) {
    PixelImage img;
    img.width = std::max(width, 1);
    // At least two rows, because t divides by height - 1. Row 0 then gets exactly `top` and the
    // last row exactly `bottom`.
    img.height = std::max(height, 2);
    img.rgba.resize(static_cast<size_t>(img.width) * static_cast<size_t>(img.height) * 4);
    for (int y = 0; y < img.height; ++y) {
        float t = static_cast<float>(y) / static_cast<float>(img.height - 1);
        Color32 c = Color32::from({lerpf(top.r, bottom.r, t), lerpf(top.g, bottom.g, t),
                                   lerpf(top.b, bottom.b, t), lerpf(top.a, bottom.a, t)});
        for (int x = 0; x < img.width; ++x) {
            uint8_t* p =
                &img.rgba[(static_cast<size_t>(y) * static_cast<size_t>(img.width) + static_cast<size_t>(x)) *
                          4];
            p[0] = c.r;
            p[1] = c.g;
            p[2] = c.b;
            p[3] = c.a;
        }
    }
    return img;
}

std::shared_ptr<Sprite> ShapeTextures::sprite(const PixelImage& image, float pixelsPerUnit,
                                              SpriteBorder border) {
    // The bytes are copied into fromPixels, which takes them by value, so the caller's image can
    // be used again.
    return Sprite::fromPixels(image.width, image.height, image.rgba, pixelsPerUnit, {0.5f, 0.5f}, border);
}

} // namespace flail
