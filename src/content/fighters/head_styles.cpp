// Head styles: helmet, crest, beard, hood, topknot, horned, bandana and bald, each painted in two
// layers around the head (behind it and over it), in head space with the head's radius `r`.
#include "content/fighters/fighter_art.h"

#include <cmath>
#include <vector>

namespace flail {
namespace {

// Paints a fighter's headgear and hair from discs, capsules and polygons placed around the head's
// centre at the origin. paintHeadStyle() picks the functions by style name and is called once per
// layer, the back one belonging under the head and the front one over it. Positions and sizes are
// multiples of the head's radius, while the outline width is a fixed world size. Within a function
// later shapes cover earlier ones, so the order of the calls is part of the drawing.
ShapeStyle outlined(const Painter& p, Color fill) {
    return p.style(fill, darker(fill, 0.42f), OUTLINE);
}

/// The upper part of the head above `y`, as a cap of radius `scale * r`.
std::vector<Vec2> cap(float r, float scale, float y) {
    float rr = r * scale;
    // The angle at which the height y cuts the circle. For y = 0.12r and a scale of 1.08 it is
    // asin(0.111), about 6.4 degrees, so the arc runs from 6.4 to 173.6 and the polygon's closing
    // edge makes the flat rim. The clamp keeps asin defined when y lies beyond the circle.
    float a = std::asin(clampf(y / rr, -1, 1)) * RAD2DEG;
    return Painter::arc({0, 0}, rr, a, 180 - a, 24);
}

/// The band between two circles from `fromDeg` to `toDeg` (through the top), for hoods and hair.
std::vector<Vec2> band(float inner, float outer, float fromDeg, float toDeg) {
    std::vector<Vec2> pts = Painter::arc({0, 0}, outer, fromDeg, toDeg, 28);
    // The inner arc runs backwards so that the two arcs join into one closed strip; in the same
    // direction the joining edges would cross.
    std::vector<Vec2> in = Painter::arc({0, 0}, inner, toDeg, fromDeg, 28);
    pts.insert(pts.end(), in.begin(), in.end());
    return pts;
}

void helmet(Painter& p, float r, const FighterColors& c) {
    // At 1.06r the shell reaches past the head all round, so this style hides the face and the
    // slits below stand in for it.
    p.disc({0, r * 0.02f}, r * 1.06f, outlined(p, c.steel));
    p.disc({-r * 0.35f, r * 0.45f}, r * 0.28f, p.style(withAlpha(Color::white(), 0.35f)));
    Color slit = Color::hex(0x14161C);
    p.capsule({-r * 0.58f, r * 0.08f}, {r * 0.58f, r * 0.08f}, r * 0.09f, p.style(slit));
    p.capsule({0, r * 0.02f}, {0, -r * 0.55f}, r * 0.06f, p.style(slit));
    for (float sx : {-1.0f, 1.0f})
        for (float y : {-0.3f, -0.5f})
            p.disc({sx * r * 0.32f, r * y}, r * 0.05f, p.style(slit));
    p.capsule({0, r * 1.0f}, {0, r * 0.3f}, r * 0.08f, outlined(p, c.trim));
}

void crestBack(Painter& p, float r, const FighterColors& c) {
    // The plume starts at 0.85r, inside the head's circle, so the dome painted by crestFront()
    // hides its root.
    p.tapered({0, r * 0.85f}, r * 0.22f, {0, r * 1.55f}, r * 0.34f, outlined(p, c.primary));
    for (float sx : {-0.14f, 0.0f, 0.14f})
        p.capsule({sx * r, r * 1.0f}, {sx * r * 1.6f, r * 1.7f}, r * 0.03f, p.style(darker(c.primary, 0.7f)));
}

void crestFront(Painter& p, float r, const FighterColors& c) {
    std::vector<Vec2> dome = cap(r, 1.08f, r * 0.12f);
    p.polygon(dome, outlined(p, c.steel));
    // The trim spans 0.05r to 0.23r in height and so covers the dome's cut edge at 0.12r.
    p.capsule({-r * 1.06f, r * 0.14f}, {r * 1.06f, r * 0.14f}, r * 0.09f, outlined(p, c.trim));
    // Multiplying x by -1 mirrors the cheek plate and also reverses its winding, which polygon()
    // accepts.
    for (float sx : {-1.0f, 1.0f})
        p.polygon({{sx * r * 0.98f, r * 0.16f},
                   {sx * r * 1.04f, -r * 0.5f},
                   {sx * r * 0.72f, -r * 0.35f},
                   {sx * r * 0.7f, r * 0.16f}},
                  outlined(p, c.steel));
}

void beard(Painter& p, float r, const FighterColors& c) {
    // Hair on top, then a full beard from ear to ear with a moustache.
    p.polygon(band(r * 0.72f, r * 1.06f, 12, 168), outlined(p, c.hair));
    std::vector<Vec2> b;
    for (int i = 0; i <= 20; ++i) {
        float a = (188 + static_cast<float>(164 * i) / 20.0f) * DEG2RAD;
        // The beard grows longest at the chin: at 270 degrees the factor is 1.42, which puts the
        // tip about 1.46r below the centre. Cubing the sine keeps the sides close to the face,
        // with a factor of about 1.001 at 188 degrees.
        float grow = 1.0f + 0.42f * std::pow(std::max(0.0f, -std::sin(a)), 3.0f);
        b.push_back(Vec2{std::cos(a), std::sin(a)} * (r * 1.03f * grow));
    }
    // The arc above ends on the right at 352 degrees, so the upper edge must run from right to
    // left to close without crossing itself.
    for (Vec2 q : {Vec2{r * 0.6f, -r * 0.12f}, Vec2{r * 0.28f, -r * 0.3f}, Vec2{0, -r * 0.24f},
                   Vec2{-r * 0.28f, -r * 0.3f}, Vec2{-r * 0.6f, -r * 0.12f}})
        b.push_back(q);
    p.polygon(b, outlined(p, c.hair));
    p.capsule({-r * 0.15f, -r * 0.5f}, {r * 0.15f, -r * 0.5f}, r * 0.05f, p.style(darker(c.hair, 0.35f)));
}

void hoodBack(Painter& p, float r, const FighterColors& c) {
    std::vector<Vec2> h = Painter::arc({0, 0}, r * 1.24f, -70, 250, 30);
    // The arc has 31 points about 10.7 degrees apart, so index 15 is the top at 90 degrees and the
    // point goes in right after it. Other angles or another segment count need another index here.
    h.insert(h.begin() + 16, Vec2{0, r * 1.7f}); // the point of the hood
    p.polygon(h, outlined(p, c.primary));
}

void hoodFront(Painter& p, float r, const FighterColors& c) {
    // The inner radius of 0.84r leaves the face open; the mask is painted afterwards and overlaps
    // the hood's lower ends.
    p.polygon(band(r * 0.84f, r * 1.2f, -30, 210), outlined(p, c.primary));
    // A mask over the lower face.
    std::vector<Vec2> mask = Painter::arc({0, 0}, r * 1.0f, 186, 354, 20);
    mask.push_back({r * 0.6f, -r * 0.12f});
    mask.push_back({-r * 0.6f, -r * 0.12f});
    p.polygon(mask, outlined(p, c.trim));
}

void topknot(Painter& p, float r, const FighterColors& c) {
    p.disc({0, r * 1.16f}, r * 0.3f, outlined(p, c.hair));
    // The tie lies over the lower edge of the knot, which reaches down to 0.86r.
    p.capsule({-r * 0.2f, r * 0.9f}, {r * 0.2f, r * 0.9f}, r * 0.08f, outlined(p, c.trim));
    p.disc({-r * 0.32f, r * 0.48f}, r * 0.22f, p.style(withAlpha(Color::white(), 0.22f)));
    for (float sx : {-1.0f, 1.0f})
        p.capsule({sx * r * 0.2f, r * 0.3f}, {sx * r * 0.52f, r * 0.34f}, r * 0.05f, p.style(c.hair));
}

void horned(Painter& p, float r, const FighterColors& c) {
    Color horn = Color::hex(0xEDE3C8);
    for (float sx : {-1.0f, 1.0f}) {
        // Each horn is two tapered pieces that share a point and a radius of 0.12r there, so the
        // bend has no step. They are painted before the dome, which hides their roots.
        p.tapered({sx * r * 0.8f, r * 0.45f}, r * 0.2f, {sx * r * 1.32f, r * 0.75f}, r * 0.12f,
                  outlined(p, horn));
        p.tapered({sx * r * 1.32f, r * 0.75f}, r * 0.12f, {sx * r * 1.48f, r * 1.3f}, r * 0.03f,
                  outlined(p, horn));
    }
    p.polygon(cap(r, 1.08f, r * 0.1f), outlined(p, c.steel));
    p.capsule({-r * 1.05f, r * 0.12f}, {r * 1.05f, r * 0.12f}, r * 0.1f, outlined(p, c.trim));
    p.capsule({0, r * 0.12f}, {0, -r * 0.45f}, r * 0.08f, outlined(p, c.steel)); // nose guard
}

void bandanaBack(Painter& p, float r, const FighterColors& c) {
    // Both tails start behind the spot where bandanaFront() paints the knot, so they seem to come
    // out of it.
    p.tapered({r * 0.85f, r * 0.45f}, r * 0.12f, {r * 1.6f, r * 0.05f}, r * 0.06f, outlined(p, c.primary));
    p.tapered({r * 0.85f, r * 0.5f}, r * 0.12f, {r * 1.55f, r * 0.6f}, r * 0.06f, outlined(p, c.primary));
}

void bandanaFront(Painter& p, float r, const FighterColors& c) {
    p.polygon(band(r * 0.75f, r * 1.05f, 28, 152), outlined(p, c.hair));
    // The cloth spans 0.34r to 0.62r in height, enough to cover the cut ends of the hair, which
    // lie between about 0.35r and 0.49r.
    p.capsule({-r * 0.98f, r * 0.48f}, {r * 0.98f, r * 0.48f}, r * 0.14f, outlined(p, c.primary));
    p.disc({r * 0.92f, r * 0.48f}, r * 0.16f, outlined(p, c.primary));
    for (float sx : {-1.0f, 1.0f}) // scowling brows
        p.capsule({sx * r * 0.16f, r * 0.22f}, {sx * r * 0.52f, r * 0.3f}, r * 0.06f, p.style(c.hair));
}

void bald(Painter& p, float r, const FighterColors& c) {
    p.disc({-r * 0.3f, r * 0.5f}, r * 0.24f, p.style(withAlpha(Color::white(), 0.3f)));
    for (float sx : {-1.0f, 1.0f}) {
        p.capsule({sx * r * 0.18f, r * 0.28f}, {sx * r * 0.55f, r * 0.3f}, r * 0.07f, p.style(c.hair));
        // The two halves start 0.05r either side of the middle with a radius of 0.1r, so they
        // overlap and read as one moustache.
        p.tapered({sx * r * 0.05f, -r * 0.26f}, r * 0.1f, {sx * r * 0.5f, -r * 0.44f}, r * 0.05f,
                  outlined(p, c.hair));
    }
}

} // namespace

// Styles without a back layer paint nothing when front is false, so a caller can ask for both
// layers whatever the style.
void paintHeadStyle(Painter& p, const std::string& style, float r, const FighterColors& c, bool front) {
    if (style == "helmet") {
        if (front) helmet(p, r, c);
    } else if (style == "crest") {
        front ? crestFront(p, r, c) : crestBack(p, r, c);
    } else if (style == "beard") {
        if (front) beard(p, r, c);
    } else if (style == "hood") {
        front ? hoodFront(p, r, c) : hoodBack(p, r, c);
    } else if (style == "topknot") {
        if (front) topknot(p, r, c);
    } else if (style == "horned") {
        if (front) horned(p, r, c);
    } else if (style == "bandana") {
        front ? bandanaFront(p, r, c) : bandanaBack(p, r, c);
    } else if (style == "bald") {
        if (front) bald(p, r, c);
    }
    // Any other style is a bare head (the description check has logged it).
}

} // namespace flail
