// Part recipes (torso, head, limbs), the per-character sprite cache and the portraits.
#include "content/fighters/fighter_art.h"

#include <algorithm>
#include <map>
#include <string>

namespace flail {
namespace {

// Draws a fighter's parts from simple shapes, as cached sprites for the game or as one picture for
// portraits. paintPart() picks the recipe for a part, and the recipes work in world units around
// the part's centre with y upwards, so the same code serves each scale; the Painter's placement
// turns that into pixels. sprites() paints a set once per character key and keeps it, while the
// portraits are painted anew on each call. A head style has a back and a front layer, and the head
// must be painted between them.
ShapeStyle outlined(const Painter& p, Color fill) {
    return p.style(fill, darker(fill, 0.42f), OUTLINE);
}

// Later shapes cover earlier ones, so the order runs from the body through trousers and belt to
// buckle and collar. Sizes are shares of the part's width and length, which lets the drawing
// follow a character's proportions.
void paintTorso(Painter& p, const PartLayout& part, const FighterColors& c) {
    float w = part.size.x, t = part.size.y;
    Vec2 top{0, t * 0.5f - w * 0.42f}, bottom{0, -t * 0.5f + w * 0.36f};
    p.tapered(top, w * 0.5f, bottom, w * 0.4f, outlined(p, c.primary));
    // Light from the upper left.
    p.capsule({-w * 0.2f, t * 0.26f}, {-w * 0.22f, -t * 0.1f}, w * 0.07f,
              p.style(withAlpha(lighter(c.primary, 0.35f), 0.55f)));
    // Trousers over the hips, a belt with a buckle, a collar.
    p.tapered({0, -t * 0.24f}, w * 0.43f, bottom, w * 0.4f, outlined(p, c.secondary));
    p.capsule({-w * 0.42f, -t * 0.22f}, {w * 0.42f, -t * 0.22f}, w * 0.075f,
              outlined(p, darker(c.secondary, 0.55f)));
    p.disc({0, -t * 0.22f}, w * 0.09f, outlined(p, c.trim));
    p.polygon({{-w * 0.24f, t * 0.5f - 0.02f}, {w * 0.24f, t * 0.5f - 0.02f}, {0, t * 0.5f - w * 0.42f}},
              outlined(p, c.trim));
}

// Features are placed in head radii, so they scale with the head. The skin disc comes first, as it
// would cover them.
void paintHead(Painter& p, const PartLayout& part, const FighterColors& c) {
    float r = part.size.x * 0.5f;
    p.disc({0, 0}, r, outlined(p, c.skin));
    p.disc({-r * 0.3f, r * 0.38f}, r * 0.3f, p.style(withAlpha(lighter(c.skin, 0.4f), 0.35f)));
    Color eye = Color::hex(0x17141C);
    for (float sx : {-1.0f, 1.0f}) {
        p.disc({sx * r * 0.36f, r * 0.04f}, r * 0.13f, p.style(eye));
        // The glint's sideways shift is not multiplied by `sx`, so it falls on the same side of
        // both eyes instead of being mirrored.
        p.disc({sx * r * 0.36f + r * 0.04f, r * 0.09f}, r * 0.045f, p.style(Color::white()));
    }
    p.capsule({-r * 0.17f, -r * 0.42f}, {r * 0.17f, -r * 0.42f}, r * 0.04f, p.style(darker(c.skin, 0.4f)));
}

/// A limb along -y from its joint at the top; `from`/`to` colour the upper and lower share.
void paintLimb(Painter& p, const PartLayout& part, Color upper, Color lower, float split, float taper) {
    float w = part.size.x * 1.15f,
          l = part.size.y; // drawn a little fuller than the shape, to read at a glance
    // The end centres lie 0.3 w inside the shape but the upper radius is 0.5 w, so the drawing
    // reaches 0.2 w past the joint and overlaps its neighbour. For a part 0.2 wide, w is 0.23 and
    // the overhang 0.046.
    Vec2 a{0, l * 0.5f - w * 0.3f}, b{0, -l * 0.5f + w * 0.3f};
    p.tapered(a, w * 0.5f, b, w * 0.5f * taper, outlined(p, upper));
    // `split` is the share of the way down at which the lower colour begins; 1 leaves the limb in
    // one colour.
    if (split < 1) {
        Vec2 m = a + (b - a) * split;
        // The radius the tapering limb has at `m`, so the lower piece continues its outline
        // without a step. With split 0.8 and taper 0.85 it is 0.5 w * (1 - 0.15 * 0.8) = 0.44 w.
        float rm = w * 0.5f * (1 - (1 - taper) * split);
        p.tapered(m, rm, b, w * 0.5f * taper, outlined(p, lower));
    }
}

void paintFist(Painter& p, const PartLayout& part, const CharacterDescription& d, const FighterColors& c) {
    float r = part.size.x * 0.5f;
    // Gauntlets have no handle or edge, so the weapon and handle colours appear on the fist
    // itself, and no bare hand is drawn.
    if (d.fistWeapons()) {
        // A studded gauntlet with a cuff.
        p.capsule({0, r * 0.9f}, {0, r * 0.3f}, r * 0.75f, outlined(p, darker(c.handle, 1.0f)));
        p.disc({0, 0}, r, outlined(p, c.weapon));
        for (float sx : {-0.5f, 0.0f, 0.5f})
            p.disc({sx * r, -r * 0.45f}, r * 0.17f, outlined(p, lighter(c.weapon, 0.5f)));
        return;
    }
    p.disc({0, 0}, r, outlined(p, c.skin));
    p.capsule({-r * 0.45f, -r * 0.35f}, {r * 0.45f, -r * 0.35f}, r * 0.08f, p.style(darker(c.skin, 0.55f)));
}

void paintFoot(Painter& p, const PartLayout& part, const FighterColors& c) {
    float w = part.size.x, l = part.size.y;
    p.tapered({0, l * 0.5f - w * 0.45f}, w * 0.5f, {0, -l * 0.5f + w * 0.5f}, w * 0.56f,
              outlined(p, c.boots));
}

/// A square work area around a part (pixels) with the part's origin at its centre.
int workSide(const PartLayout& part) {
    // Leaves room for outlines and for shapes that reach past the part: a longest side of 1.4
    // gives 1.4 * 1.5 + 0.9 = 3 units. The spare area costs nothing in the sprite, since
    // spriteOf() crops it.
    float extent = std::max(part.size.x, part.size.y) * 1.5f + 0.9f;
    return static_cast<int>(extent * FIGHTER_PPU) + 4;
}

/// Crops `buf` to what was painted and makes a sprite whose pivot is the part origin at `origin`;
/// nullptr when nothing was painted.
std::shared_ptr<Sprite> spriteOf(const PixelBuffer& buf, Vec2 origin) {
    PixelRect r = opaqueBounds(buf);
    // The bounds alone can't tell an empty buffer from a single painted pixel, so the pixel's
    // alpha decides.
    if (r.w <= 1 && r.h <= 1 && buf.get(r.x, r.y).a == 0) return nullptr; // nothing painted
    PixelBuffer cut = crop(buf, r);
    // The pivot is a share of the cropped size, with y counted from the bottom while pixel rows
    // count from the top. For an origin at (50, 50) and a crop at x 30, y 20, 40 wide and 50 high,
    // it is (20 / 40, (70 - 50) / 50) = (0.5, 0.4).
    Vec2 pivot{(origin.x - static_cast<float>(r.x)) / static_cast<float>(r.w),
               (static_cast<float>(r.y + r.h) - origin.y) / static_cast<float>(r.h)};
    return Sprite::fromPixels(r.w, r.h, bytesOf(cut), FIGHTER_PPU, pivot);
}

template <class Paint> std::shared_ptr<Sprite> paintSprite(int side, Paint paint) {
    PixelBuffer buf(side, side);
    // The same origin goes to the painter and to spriteOf(); if they differed, the sprite would
    // sit beside its part.
    Vec2 origin{static_cast<float>(side) * 0.5f, static_cast<float>(side) * 0.5f};
    Painter p(buf, Placement{origin, 0, FIGHTER_PPU, false});
    paint(p);
    return spriteOf(buf, origin);
}

} // namespace

// The fallback colours repeat the defaults in ColorSpec and WeaponSpec, so an unreadable colour
// looks the same as one left out. Change them together. `boots` is not read from the description.
FighterColors FighterColors::of(const CharacterDescription& d) {
    std::string where = "characters/" + d.key;
    FighterColors c;
    c.primary = parseColor(d.colors.primary, Color::hex(0x808890), where);
    c.secondary = parseColor(d.colors.secondary, Color::hex(0x40444C), where);
    c.skin = parseColor(d.colors.skin, Color::hex(0xE8B98A), where);
    c.trim = parseColor(d.colors.trim, Color::hex(0xFFCC33), where);
    c.hair = parseColor(d.colors.hair, Color::hex(0x3A2A1E), where);
    c.weapon = parseColor(d.weapon.color, Color::hex(0xDFE6EE), where);
    c.handle = parseColor(d.weapon.handleColor, Color::hex(0x6B4A2B), where);
    return c;
}

void FighterArt::paintPart(Painter& p, const PartLayout& part, const CharacterDescription& d,
                           const FighterColors& c) {
    switch (part.kind) {
    case PartKind::Torso:
        paintTorso(p, part, c);
        break;
    case PartKind::Head:
        paintHead(p, part, c);
        break;
    case PartKind::UpperArm:
        paintLimb(p, part, c.primary, c.primary, 1, 0.9f);
        break;
    // Skin for the upper 80 percent and trim for the rest, like a band at the wrist.
    case PartKind::ForeArm:
        paintLimb(p, part, c.skin, c.trim, 0.8f, 0.85f);
        break;
    case PartKind::Fist:
        paintFist(p, part, d, c);
        break;
    case PartKind::Thigh:
        paintLimb(p, part, c.secondary, c.secondary, 1, 0.88f);
        break;
    // The boot colour starts 45 percent of the way down the shin, and paintFoot() continues it.
    case PartKind::Shin:
        paintLimb(p, part, c.secondary, c.boots, 0.45f, 0.85f);
        break;
    case PartKind::Foot:
        paintFoot(p, part, c);
        break;
    case PartKind::Handle:
    case PartKind::Edge:
        paintWeaponPart(p, part, d, c);
        break;
    }
}

// The returned reference points into the static cache. Adding other characters doesn't move it,
// because std::map keeps its elements in place, but repainting the same key replaces its contents.
const FighterArt::SpriteSet& FighterArt::sprites(const CharacterDescription& d, const FighterLayout& layout) {
    static std::map<std::string, SpriteSet> cache;
    auto it = cache.find(d.key);
    // Only the key and the number of parts are compared, so a description with other colours under
    // the same key gets the sprites already painted.
    if (it != cache.end() && it->second.parts.size() == layout.parts.size()) return it->second;
    FighterColors c = FighterColors::of(d);
    SpriteSet set;
    // A part that paints nothing still adds a null entry. This keeps the indices equal to those of
    // layout.parts and the size test above true.
    for (const PartLayout& part : layout.parts)
        set.parts.push_back(paintSprite(workSide(part), [&](Painter& p) { paintPart(p, part, d, c); }));
    int head = layout.find(PartKind::Head, Side::Centre);
    // Without a head in the layout, the default head radius sizes the head style.
    float r = head >= 0 ? layout.parts[static_cast<size_t>(head)].size.x * 0.5f : 0.32f;
    // Gives the style 2.3 head radii in each direction from the head's centre.
    int side = static_cast<int>(r * 4.6f * FIGHTER_PPU) + 4;
    set.headBack = paintSprite(side, [&](Painter& p) { paintHeadStyle(p, d.headStyle, r, c, false); });
    set.headFront = paintSprite(side, [&](Painter& p) { paintHeadStyle(p, d.headStyle, r, c, true); });
    return cache[d.key] = std::move(set);
}

PixelBuffer FighterArt::portrait(const CharacterDescription& d, const FighterLayout& layout, int height) {
    FighterColors c = FighterColors::of(d);
    Rect b = layout.bounds();
    int head = layout.find(PartKind::Head, Side::Centre);
    const PartLayout* hp = head >= 0 ? &layout.parts[static_cast<size_t>(head)] : nullptr;
    // Makes room for a head style above the head: a head 0.64 high centred at 2.0 raises the top
    // to 2.0 + 0.64 * 1.3 = 2.832, unless the layout already reaches higher.
    float top = hp ? std::max(b.y + b.height, hp->position.y + hp->size.y * 1.3f) : b.y + b.height;
    float worldH = top - b.y + 0.3f;
    // The height fixes the scale and the width follows: 300 pixels for 3 units give 100 pixels per
    // unit, so bounds 1.4 wide need (1.4 + 0.6) * 100 + 2 = 202 pixels.
    float ppu = static_cast<float>(height) / worldH;
    int width = static_cast<int>((b.width + 0.6f) * ppu) + 2;
    PixelBuffer buf(width, height);
    Vec2 centre{b.x + b.width * 0.5f, (top + b.y) * 0.5f};
    auto placeOf = [&](Vec2 at, float degrees) {
        // The y difference is subtracted because world y grows upwards and pixel rows grow
        // downwards.
        return Placement{{static_cast<float>(width) * 0.5f + (at.x - centre.x) * ppu,
                          static_cast<float>(height) * 0.5f - (at.y - centre.y) * ppu},
                         degrees,
                         ppu,
                         false};
    };
    std::vector<size_t> order(layout.parts.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    // The sort is stable so that parts of equal order keep their sequence from the layout.
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t o) { return layout.parts[a].order < layout.parts[o].order; });
    for (size_t i : order) {
        const PartLayout& part = layout.parts[i];
        // The back layer goes in just before the head, so it covers parts of lower order but stays
        // behind the head.
        if (part.kind == PartKind::Head) {
            Painter back(buf, placeOf(part.position, part.rotation));
            paintHeadStyle(back, d.headStyle, part.size.x * 0.5f, c, false);
        }
        Painter p(buf, placeOf(part.position, part.rotation));
        paintPart(p, part, d, c);
        if (part.kind == PartKind::Head) paintHeadStyle(p, d.headStyle, part.size.x * 0.5f, c, true);
    }
    return buf;
}

PixelBuffer FighterArt::headPortrait(const CharacterDescription& d, const FighterLayout& layout, int size) {
    FighterColors c = FighterColors::of(d);
    int head = layout.find(PartKind::Head, Side::Centre);
    // Without a head the caller still gets a buffer of the requested size, with nothing painted on
    // it.
    if (head < 0) return PixelBuffer(size, size);
    const PartLayout& part = layout.parts[static_cast<size_t>(head)];
    float r = part.size.x * 0.5f;
    // The picture spans 3.9 head radii, so at 390 pixels the head's radius is 100.
    float ppu = static_cast<float>(size) / (r * 3.9f);
    PixelBuffer buf(size, size);
    // The centre sits below the middle to leave more space above the head: 56 of 100 pixels above
    // it, 44 below. The head is drawn upright, whatever its rotation in the layout.
    Placement at{{static_cast<float>(size) * 0.5f, static_cast<float>(size) * 0.56f}, 0, ppu, false};
    Painter p(buf, at);
    paintHeadStyle(p, d.headStyle, r, c, false);
    paintPart(p, part, d, c);
    paintHeadStyle(p, d.headStyle, r, c, true);
    return buf;
}

} // namespace flail
