// Shape rasterisers: every shape is a signed distance evaluated at pixel centres over its
// bounding box, turned into coverage with a 1 px ramp, then composited over the buffer.
#include "engine/render/raster/shapes.h"

#include "engine/render/raster/sdf.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace flail {
namespace {

// Draws shapes by describing each as a signed distance function and passing it, with a bounding
// box, to one shared loop. That loop samples pixel centres, splits the coverage between fill and
// outline, and blends the mix into the caller's buffer. Blades, padlocks and panels are built from
// several passes, where order matters because later passes paint over earlier ones. The bounding
// box must enclose the shape, since pixels beyond it and its small margin are not visited.
struct Bounds {
    float x0, y0, x1, y1;
    static Bounds around(Vec2 c, float r) { return {c.x - r, c.y - r, c.x + r, c.y + r}; }
    static Bounds of(const Rect& r) { return {r.x, r.y, r.x + r.width, r.y + r.height}; }
    // Returns a box grown to hold a disc of radius `r` at `p` and leaves this one unchanged, so
    // calls can be chained.
    Bounds with(Vec2 p, float r) const {
        return {std::min(x0, p.x - r), std::min(y0, p.y - r), std::max(x1, p.x + r), std::max(y1, p.y + r)};
    }
};

Color premultiply(Color c) {
    return {c.r * c.a, c.g * c.a, c.b * c.a, c.a};
}

// Mixing premultiplied colours keeps a transparent colour's r, g and b from bleeding into the
// result. The weights passed in are coverages that add up to at most 1.
Color mixPremultiplied(Color a, float wa, Color b, float wb) {
    return {a.r * wa + b.r * wb, a.g * wa + b.g * wb, a.b * wa + b.b * wb, a.a * wa + b.a * wb};
}

// The one loop every shape uses. `dist(p)` is the signed distance, `fillAt(p)` the fill colour
// at a point (straight alpha); the outline is the band of `outlineWidth` just inside the edge.
template <class Dist, class Fill>
void rasterise(PixelBuffer& buf, Bounds b, Dist dist, Fill fillAt, Color outline, float outlineWidth) {
    // The extra pixel on each side leaves room for the anti-aliasing ramp, which reaches half a
    // pixel outside the edge. Clamping to the buffer avoids looping over pixels that would be
    // dropped anyway; x1 and y1 are exclusive.
    int x0 = std::max(0, static_cast<int>(std::floor(b.x0 - 1.0f)));
    int y0 = std::max(0, static_cast<int>(std::floor(b.y0 - 1.0f)));
    int x1 = std::min(buf.width(), static_cast<int>(std::ceil(b.x1 + 1.0f)));
    int y1 = std::min(buf.height(), static_cast<int>(std::ceil(b.y1 + 1.0f)));
    bool hasOutline = outlineWidth > 0.0f && outline.a > 0.0f;
    Color outlinePm = premultiply(outline);
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            Vec2 p{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
            float d = dist(p);
            float total = sdf::coverage(d);
            if (total <= 0.0f) continue;
            // Coverage of the shape shrunk by the outline width; what is left of `total` belongs
            // to the outline. With a width of 2, a point at d = -1 gets inner 0 and is all
            // outline, while at d = -2 fill and outline get half each.
            float inner = hasOutline ? sdf::coverage(d + outlineWidth) : total;
            // Fill and outline go into one blend. Two separate blends would let the background
            // show through where they meet.
            Color src = mixPremultiplied(premultiply(fillAt(p)), inner, outlinePm, total - inner);
            buf.blendOverPremultiplied(x, y, src);
        }
    }
}

template <class Dist> void rasterise(PixelBuffer& buf, Bounds b, Dist dist, const ShapeStyle& s) {
    rasterise(
        buf, b, dist, [&](Vec2) { return s.fill; }, s.outline, s.outlineWidth);
}

Color lerpColor(Color a, Color b, float t) {
    return {lerpf(a.r, b.r, t), lerpf(a.g, b.g, t), lerpf(a.b, b.b, t), lerpf(a.a, b.a, t)};
}

} // namespace

void drawDisc(PixelBuffer& buf, Vec2 c, float radius, const ShapeStyle& style) {
    rasterise(
        buf, Bounds::around(c, radius), [&](Vec2 p) { return sdf::circle(p, c, radius); }, style);
}

void drawRing(PixelBuffer& buf, Vec2 c, float innerRadius, float outerRadius, const ShapeStyle& style) {
    // Keeps the inner radius within 0..outerRadius, so that the half thickness below cannot turn
    // negative through swapped radii.
    innerRadius = std::max(0.0f, std::min(innerRadius, outerRadius));
    // A ring is the set of points within `half` of the middle circle. Radii 6 and 10 give mid 8
    // and half 2, so a point 9 px from the centre has distance |9 - 8| - 2 = -1, which is inside.
    float mid = (innerRadius + outerRadius) * 0.5f, half = (outerRadius - innerRadius) * 0.5f;
    rasterise(
        buf, Bounds::around(c, outerRadius),
        [&](Vec2 p) { return std::fabs(sdf::length(p - c) - mid) - half; }, style);
}

void drawCapsule(PixelBuffer& buf, Vec2 a, Vec2 b, float radius, const ShapeStyle& style) {
    rasterise(
        buf, Bounds::around(a, radius).with(b, radius), [&](Vec2 p) { return sdf::capsule(p, a, b, radius); },
        style);
}

void drawTaperedCapsule(PixelBuffer& buf, Vec2 a, float ra, Vec2 b, float rb, const ShapeStyle& style) {
    rasterise(
        buf, Bounds::around(a, ra).with(b, rb), [&](Vec2 p) { return sdf::taperedCapsule(p, a, ra, b, rb); },
        style);
}

void drawRoundedRect(PixelBuffer& buf, const Rect& r, float cornerRadius, const ShapeStyle& style) {
    Vec2 half{r.width * 0.5f, r.height * 0.5f};
    Vec2 c{r.x + half.x, r.y + half.y};
    rasterise(
        buf, Bounds::of(r), [&](Vec2 p) { return sdf::roundBox(p, c, half, cornerRadius); }, style);
}

void drawBlade(PixelBuffer& buf, Vec2 base, Vec2 tip, float width, const ShapeStyle& style, Color fuller) {
    Vec2 axis = tip - base;
    float len = axis.magnitude();
    // A blade this short has no usable direction, and the division by `len` below needs a nonzero
    // length.
    if (len < 1e-3f) return;
    // `u` runs along the blade and `n` is perpendicular to it, so the outline below works at any
    // angle.
    Vec2 u = axis / len, n{-u.y, u.x};
    float hw = width * 0.5f;
    // Straight edges with a slight taper, then the point over the last quarter.
    std::array<Vec2, 5> v{base + n * hw, base + u * (len * 0.74f) + n * (hw * 0.9f), tip,
                          base + u * (len * 0.74f) - n * (hw * 0.9f), base - n * hw};
    Bounds b = Bounds::around(base, hw).with(tip, 1.0f);
    for (Vec2 q : v)
        b = b.with(q, 1.0f);
    rasterise(
        buf, b, [&](Vec2 p) { return sdf::polygon(p, v); }, style);
    if (fuller.a > 0.0f) {
        // The groove is a second pass on top of the blade. It ends at 66% of the length, before
        // the point begins at 74%, and is a fifth of the blade's width.
        Vec2 f0 = base + u * (len * 0.06f), f1 = base + u * (len * 0.66f);
        float fr = width * 0.1f;
        rasterise(
            buf, Bounds::around(f0, fr).with(f1, fr), [&](Vec2 p) { return sdf::capsule(p, f0, f1, fr); },
            ShapeStyle{fuller});
    }
}

void drawAxeHead(PixelBuffer& buf, Vec2 eye, Vec2 edge, float eyeHeight, float edgeHeight,
                 const ShapeStyle& style) {
    Vec2 axis = edge - eye;
    float len = axis.magnitude();
    if (len < 1e-3f) return;
    Vec2 u = axis / len, n{-u.y, u.x};
    float he = eyeHeight * 0.5f, hh = edgeHeight * 0.5f;
    float over = hh * 0.5f; // the wedge runs past the edge so that the arc alone shapes it
    std::array<Vec2, 4> wedge{eye + n * he, edge + u * over + n * hh, edge + u * over - n * hh, eye - n * he};
    // The cutting edge is an arc; the flanks are hollowed by two discs for the bearded look.
    float arcR = edgeHeight * 0.8f;
    // Placing the centre one radius behind `edge` makes the arc pass exactly through it. For an
    // edge height of 20 the radius is 16, and 10 px off the axis the arc lies about 3.5 px further
    // back.
    Vec2 arcC = edge - u * arcR;
    float flankR = len * 0.5f;
    // Each disc is pushed out by its own radius plus 0.8 of the half eye height, so its nearest
    // point leaves a waist 80% as high as the eye.
    Vec2 flankA = eye + u * (len * 0.45f) + n * (he * 0.8f + flankR);
    Vec2 flankB = eye + u * (len * 0.45f) - n * (he * 0.8f + flankR);
    auto dist = [&](Vec2 p) {
        float d = sdf::intersect(sdf::polygon(p, wedge), sdf::circle(p, arcC, arcR));
        d = sdf::subtract(d, sdf::circle(p, flankA, flankR));
        return sdf::subtract(d, sdf::circle(p, flankB, flankR));
    };
    Bounds b = Bounds::around(eye, he).with(edge, hh + 1.0f);
    rasterise(buf, b, dist, style);
}

void drawStar(PixelBuffer& buf, Vec2 c, int points, float innerRadius, float outerRadius,
              float rotationDegrees, const ShapeStyle& style, float cornerRounding) {
    points = std::max(points, 3);
    // Limiting the rounding to half the inner radius keeps the inner corners from being pulled
    // into the centre.
    float round = std::max(0.0f, std::min(cornerRounding, innerRadius * 0.5f));
    std::vector<Vec2> v;
    v.reserve(static_cast<std::size_t>(points) * 2);
    for (int k = 0; k < points * 2; ++k) {
        // Corners are pulled in by `round`, and the distance below is reduced by the same amount
        // to grow the shape back. With outer radius 20 and rounding 2, a tip sits at 18 and its
        // rounded end reaches 20.
        float r = (k % 2 == 0 ? outerRadius : innerRadius) - round;
        // Tips and notches alternate every 180 / points degrees, which is 36 for five points.
        // Using -cos for y makes angle 0 point up, as y grows downward.
        float a = (rotationDegrees + 180.0f * static_cast<float>(k) / static_cast<float>(points)) * DEG2RAD;
        v.push_back(c + Vec2{std::sin(a), -std::cos(a)} * r);
    }
    rasterise(
        buf, Bounds::around(c, outerRadius), [&](Vec2 p) { return sdf::polygon(p, v) - round; }, style);
}

void drawLock(PixelBuffer& buf, const Rect& r, const LockStyle& s) {
    float w = r.width, h = r.height, cx = r.x + w * 0.5f;
    float bodyH = h * 0.56f, bodyTop = r.y + h - bodyH;
    float thick = w * 0.14f, mid = w * 0.25f;
    // Chosen so that the outer top of the arch, arcY - mid - thick / 2, lies 1 px below the top of
    // the rectangle.
    float arcY = r.y + 1.0f + thick * 0.5f + mid;
    Vec2 legL{cx - mid, arcY}, legR{cx + mid, arcY};
    // The legs run on below the top of the body, so their round ends lie where the body is painted
    // afterwards.
    Vec2 footL{cx - mid, bodyTop + thick}, footR{cx + mid, bodyTop + thick};
    auto shackle = [&](Vec2 p) {
        // Only the upper half of the ring counts; below arcY the huge distance makes the minimum
        // pick the legs.
        float arc = p.y <= arcY ? std::fabs(sdf::length(p - Vec2{cx, arcY}) - mid) - thick * 0.5f : 1e9f;
        float legs = std::min(sdf::segment(p, legL, footL), sdf::segment(p, legR, footR)) - thick * 0.5f;
        return std::min(arc, legs);
    };
    rasterise(
        buf, Bounds::of(r), shackle, [&](Vec2) { return s.shackle; }, s.outline, s.outlineWidth);
    Rect body{r.x + w * 0.06f, bodyTop, w * 0.88f, bodyH - 1.0f};
    drawRoundedRect(buf, body, w * 0.12f, ShapeStyle{s.body, s.outline, s.outlineWidth});
    Vec2 hole{cx, bodyTop + bodyH * 0.42f};
    float holeR = w * 0.075f;
    Vec2 slotEnd = hole + Vec2{0, bodyH * 0.26f};
    auto keyhole = [&](Vec2 p) {
        // The round hole and a slot that widens downward are joined by taking the smaller
        // distance.
        return std::min(sdf::circle(p, hole, holeR),
                        sdf::taperedCapsule(p, hole, holeR * 0.45f, slotEnd, holeR * 0.6f));
    };
    rasterise(buf, Bounds::around(hole, holeR).with(slotEnd, holeR), keyhole, ShapeStyle{s.keyhole});
}

void drawArrow(PixelBuffer& buf, Vec2 c, float size, ArrowDirection direction, ArrowKind kind,
               float thickness, const ShapeStyle& style) {
    // Every horizontal offset below is multiplied by this sign, so left is the mirror image of
    // right.
    float dx = direction == ArrowDirection::Right ? 1.0f : -1.0f;
    float r = thickness * 0.5f;
    float half = size * 0.5f - r; // keep the round stroke ends inside the box
    Vec2 tip, armA, armB, tail;
    if (kind == ArrowKind::Chevron) {
        tip = c + Vec2{dx * half * 0.45f, 0};
        armA = c + Vec2{-dx * half * 0.45f, -half * 0.9f};
        armB = c + Vec2{-dx * half * 0.45f, half * 0.9f};
        // A zero-length shaft adds nothing beyond the tip the arms already share, so one distance
        // function serves both kinds.
        tail = tip;
    } else {
        tip = c + Vec2{dx * half * 0.9f, 0};
        // Equal horizontal and vertical offsets put the arms at 45 degrees to the shaft.
        armA = tip + Vec2{-dx * half * 0.75f, -half * 0.75f};
        armB = tip + Vec2{-dx * half * 0.75f, half * 0.75f};
        tail = c + Vec2{-dx * half * 0.9f, 0};
    }
    auto dist = [&](Vec2 p) {
        float d = std::min(sdf::segment(p, tip, armA), sdf::segment(p, tip, armB));
        return std::min(d, sdf::segment(p, tip, tail)) - r;
    };
    rasterise(buf, Bounds::around(c, size * 0.5f), dist, style);
}

void drawPanel(PixelBuffer& buf, const Rect& r, float cornerRadius, const PanelStyle& s) {
    // The lip may take at most half the height, so the face keeps at least the other half.
    float depth = clampf(s.depth, 0.0f, r.height * 0.5f);
    // The lip is the full rectangle drawn first; the shorter face then covers its upper part. With
    // height 40 and depth 6 the face is 34 px tall and the lip shows below it.
    if (depth > 0.0f) drawRoundedRect(buf, r, cornerRadius, ShapeStyle{s.depthColor});
    Rect face{r.x, r.y, r.width, r.height - depth};
    Vec2 half{face.width * 0.5f, face.height * 0.5f};
    Vec2 c{face.x + half.x, face.y + half.y};
    auto dist = [&](Vec2 p) { return sdf::roundBox(p, c, half, cornerRadius); };
    auto gradient = [&](Vec2 p) {
        return lerpColor(s.top, s.bottom, clampf((p.y - face.y) / face.height, 0, 1));
    };
    rasterise(buf, Bounds::of(face), dist, gradient, s.border, s.borderWidth);
    if (s.highlight.a > 0.0f && s.highlightWidth > 0.0f) {
        // Insetting the band by the border width places it directly inside the border: with both
        // widths at 2 it covers distances from -4 to -2.
        auto glint = [&](Vec2 p) { return sdf::band(dist(p), s.highlightWidth, s.borderWidth); };
        auto fade = [&](Vec2 p) {
            float t = clampf((p.y - face.y) / face.height, 0, 1);
            Color h = s.highlight;
            // Only alpha fades. A quarter of the way down the factor is 1 - 0.55 = 0.45, and it
            // reaches 0 at about 45% of the face height.
            h.a *= clampf(1.0f - 2.2f * t, 0.0f, 1.0f);
            return h;
        };
        rasterise(buf, Bounds::of(face), glint, fade, Color::clear(), 0.0f);
    }
}

void drawGlow(PixelBuffer& buf, Vec2 c, float radius, Color color) {
    // The falloff below divides by the radius, so zero must not get past this point.
    if (radius <= 0.0f) return;
    auto dist = [&](Vec2 p) { return sdf::circle(p, c, radius); };
    auto falloff = [&](Vec2 p) {
        float t = clampf(1.0f - sdf::length(p - c) / radius, 0.0f, 1.0f);
        Color k = color;
        // Squaring gives a bright core with a soft rim: halfway out, a quarter of the alpha is
        // left.
        k.a *= t * t;
        return k;
    };
    rasterise(buf, Bounds::around(c, radius), dist, falloff, Color::clear(), 0.0f);
}

} // namespace flail
