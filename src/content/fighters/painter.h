// Painter: draws shapes given in a part's own space (world units, y up) into a pixel buffer
// (pixels, y down) through a placement, so one recipe paints a part's sprite upright and the same
// part turned and scaled inside a portrait.
#pragma once

#include "engine/base/math.h"
#include "engine/render/raster/pixel_buffer.h"
#include "engine/render/raster/shapes.h"

#include <initializer_list>
#include <span>
#include <vector>

namespace flail {

/// Where part space lands in the buffer: the part's origin at `origin` (pixels), turned by
/// `degrees`, `pixelsPerUnit` pixels per world unit, mirrored left-right first when `mirror`.
struct Placement {
    Vec2 origin;
    float degrees = 0;
    float pixelsPerUnit = 100;
    bool mirror = false;
};

class Painter {
  public:
    Painter(PixelBuffer& buffer, Placement placement) : buf_(buffer), at_(placement) {}

    /// A part-space point in buffer pixels.
    Vec2 px(Vec2 p) const {
        if (at_.mirror) p.x = -p.x;
        Vec2 r = p.rotated(at_.degrees) * at_.pixelsPerUnit;
        return {at_.origin.x + r.x, at_.origin.y - r.y};
    }
    float len(float units) const { return units * at_.pixelsPerUnit; }
    const Placement& placement() const { return at_; }
    PixelBuffer& buffer() { return buf_; }

    /// Shape styles in part units: the outline width is given in world units.
    ShapeStyle style(Color fill, Color outline = Color::clear(), float outlineUnits = 0) const {
        return {fill, outline, len(outlineUnits)};
    }

    void disc(Vec2 c, float r, const ShapeStyle& s) { drawDisc(buf_, px(c), len(r), s); }
    void ring(Vec2 c, float inner, float outer, const ShapeStyle& s) {
        drawRing(buf_, px(c), len(inner), len(outer), s);
    }
    void capsule(Vec2 a, Vec2 b, float r, const ShapeStyle& s) { drawCapsule(buf_, px(a), px(b), len(r), s); }
    void tapered(Vec2 a, float ra, Vec2 b, float rb, const ShapeStyle& s) {
        drawTaperedCapsule(buf_, px(a), len(ra), px(b), len(rb), s);
    }
    void blade(Vec2 base, Vec2 tip, float width, const ShapeStyle& s, Color fuller = Color::clear()) {
        drawBlade(buf_, px(base), px(tip), len(width), s, fuller);
    }
    void axeHead(Vec2 eye, Vec2 edge, float eyeHeight, float edgeHeight, const ShapeStyle& s) {
        drawAxeHead(buf_, px(eye), px(edge), len(eyeHeight), len(edgeHeight), s);
    }
    void glow(Vec2 c, float r, Color color) { drawGlow(buf_, px(c), len(r), color); }
    /// A simple polygon (either winding), anti-aliased, with an optional inside outline.
    void polygon(std::span<const Vec2> points, const ShapeStyle& s);
    void polygon(std::initializer_list<Vec2> points, const ShapeStyle& s) {
        polygon(std::span<const Vec2>(points.begin(), points.size()), s);
    }
    /// The arc of a circle from `fromDeg` to `toDeg` (counter-clockwise, part space) as points.
    static std::vector<Vec2> arc(Vec2 c, float r, float fromDeg, float toDeg, int segments);

  private:
    PixelBuffer& buf_;
    Placement at_;
};

Color darker(Color c, float keep);
Color lighter(Color c, float towardsWhite);
Color withAlpha(Color c, float a);

/// The smallest rectangle of `buf` holding every pixel with some alpha, as x, y (top-left), w, h.
struct PixelRect {
    int x = 0, y = 0, w = 0, h = 0;
};
PixelRect opaqueBounds(const PixelBuffer& buf);
/// A copy of the `r` part of `buf`.
PixelBuffer crop(const PixelBuffer& buf, PixelRect r);
/// The buffer's bytes, as a sprite texture takes them.
std::vector<uint8_t> bytesOf(const PixelBuffer& buf);

} // namespace flail
