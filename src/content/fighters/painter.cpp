// The painter's polygon and the buffer helpers.
#include "content/fighters/painter.h"

#include "engine/render/raster/sdf.h"

#include <algorithm>
#include <cmath>

namespace flail {

// Fills polygons given in part space and supplies the point, colour and buffer helpers used around
// them. Points go through px() into pixels, then every pixel near the shape is blended by its
// signed distance to the edge. arc() makes point lists that can be passed to polygon(), and
// opaqueBounds() yields a rectangle that crop() can cut out.
void Painter::polygon(std::span<const Vec2> points, const ShapeStyle& s) {
    if (points.size() < 3) return;
    std::vector<Vec2> p;
    p.reserve(points.size());
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (Vec2 q : points) {
        Vec2 v = px(q);
        p.push_back(v);
        x0 = std::min(x0, v.x);
        y0 = std::min(y0, v.y);
        x1 = std::max(x1, v.x);
        y1 = std::max(y1, v.y);
    }
    // One extra pixel on each side leaves room for the soft edge. Clamping to the buffer keeps the
    // writes inside it, and a shape wholly outside gives empty loops.
    int ix0 = std::max(0, static_cast<int>(std::floor(x0 - 1))),
        iy0 = std::max(0, static_cast<int>(std::floor(y0 - 1)));
    int ix1 = std::min(buf_.width(), static_cast<int>(std::ceil(x1 + 1)));
    int iy1 = std::min(buf_.height(), static_cast<int>(std::ceil(y1 + 1)));
    bool outline = s.outlineWidth > 0 && s.outline.a > 0;
    for (int y = iy0; y < iy1; ++y) {
        for (int x = ix0; x < ix1; ++x) {
            float d = sdf::polygon({static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f}, p);
            float total = sdf::coverage(d);
            if (total <= 0) continue;
            // Distances are negative inside, so adding the width shrinks the shape. With a width
            // of 2, a pixel at -5 becomes -3 and is filled, while one at -1 becomes 1 and goes to
            // the outline.
            float inner = outline ? sdf::coverage(d + s.outlineWidth) : total;
            if (inner > 0) buf_.blendOver(x, y, s.fill, inner);
            if (total - inner > 0) buf_.blendOver(x, y, s.outline, total - inner);
        }
    }
}

std::vector<Vec2> Painter::arc(Vec2 c, float r, float fromDeg, float toDeg, int segments) {
    std::vector<Vec2> out;
    // At least one segment, as the count is divided by below. Both ends are included, and a toDeg
    // below fromDeg runs the arc clockwise.
    segments = std::max(segments, 1);
    out.reserve(static_cast<size_t>(segments) + 1);
    for (int i = 0; i <= segments; ++i) {
        float a =
            (fromDeg + (toDeg - fromDeg) * static_cast<float>(i) / static_cast<float>(segments)) * DEG2RAD;
        out.push_back(c + Vec2{std::cos(a), std::sin(a)} * r);
    }
    return out;
}

Color darker(Color c, float keep) {
    return {c.r * keep, c.g * keep, c.b * keep, c.a};
}
Color lighter(Color c, float t) {
    return {c.r + (1 - c.r) * t, c.g + (1 - c.g) * t, c.b + (1 - c.b) * t, c.a};
}
Color withAlpha(Color c, float a) {
    return {c.r, c.g, c.b, a};
}

PixelRect opaqueBounds(const PixelBuffer& buf) {
    int x0 = buf.width(), y0 = buf.height(), x1 = -1, y1 = -1;
    for (int y = 0; y < buf.height(); ++y)
        for (int x = 0; x < buf.width(); ++x)
            if (buf.at(x, y).a > 0) {
                x0 = std::min(x0, x);
                y0 = std::min(y0, y);
                x1 = std::max(x1, x);
                y1 = std::max(y1, y);
            }
    // A fully transparent buffer still gives a one-pixel rectangle, so a crop never has zero size.
    if (x1 < 0) return {0, 0, 1, 1};
    // The bounds are inclusive, hence the + 1: columns 3 to 7 are 5 wide.
    return {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

PixelBuffer crop(const PixelBuffer& buf, PixelRect r) {
    PixelBuffer out(r.w, r.h);
    for (int y = 0; y < r.h; ++y)
        for (int x = 0; x < r.w; ++x)
            out.at(x, y) = buf.get(r.x + x, r.y + y);
    return out;
}

std::vector<uint8_t> bytesOf(const PixelBuffer& buf) {
    const uint8_t* b = buf.bytes();
    return std::vector<uint8_t>(b, b + static_cast<size_t>(buf.pitch()) * static_cast<size_t>(buf.height()));
}

} // namespace flail
