// Weapon recipes: handles (grips, hafts, shafts) and edges (blades, heads, tips) of the eight kinds,
// in part space with +y towards the tip.
#include "content/fighters/fighter_art.h"

#include <cmath>
#include <vector>

namespace flail {
namespace {

// Paints one weapon part from simple shapes: paintWeaponPart sends handle parts to handle() and
// all others to edge(), and both then branch on the weapon kind. Shapes are placed from the part's
// centre in shares of its width w and length l, so they follow the layout; the sword and dagger
// guard and the axe's haft bring widths of their own. Nothing is kept between calls.
ShapeStyle outlined(const Painter& p, Color fill) {
    return p.style(fill, darker(fill, 0.42f), OUTLINE);
}

// The shaft's end points sit half a width inside the part, so the capsule's round ends stop at its
// edges: with w 0.1 and l 0.6 they lie at -0.25 and 0.25, and the caps reach -0.3 and 0.3.
void handle(Painter& p, const PartLayout& part, const CharacterDescription& d, const FighterColors& c) {
    float w = part.size.x, l = part.size.y;
    const WeaponKind kind = d.weapon.kind;
    Vec2 butt{0, -l * 0.5f + w * 0.5f}, top{0, l * 0.5f - w * 0.5f};
    p.capsule(butt, top, w * 0.5f, outlined(p, c.handle));
    if (kind == WeaponKind::Sword || kind == WeaponKind::Daggers) {
        // Half the crossguard's length, in part units and not a share of w, so a thicker grip does
        // not lengthen it.
        float guard = kind == WeaponKind::Sword ? 0.2f : 0.11f;
        for (int i = 1; i < 4; ++i) { // the grip's wrapping
            // Gives -0.28, -0.06 and 0.16 of l for the three turns; each slants down to the right
            // by 0.3 w.
            float y = -l * 0.5f + l * 0.22f * static_cast<float>(i);
            p.capsule({-w * 0.45f, y}, {w * 0.45f, y - w * 0.3f}, w * 0.09f, p.style(darker(c.handle, 0.6f)));
        }
        p.capsule({-guard, l * 0.5f - w * 0.3f}, {guard, l * 0.5f - w * 0.3f}, w * 0.5f, outlined(p, c.trim));
        p.disc({0, -l * 0.5f + w * 0.2f}, w * 0.75f, outlined(p, c.trim));
    } else if (kind == WeaponKind::Staff) {
        for (float y : {-0.16f, 0.0f, 0.16f})
            p.capsule({-w * 0.55f, l * y}, {w * 0.55f, l * y}, w * 0.16f, outlined(p, c.trim));
        p.disc(butt, w * 0.62f, outlined(p, c.weapon));
    } else if (kind == WeaponKind::Spear) {
        p.disc(butt, w * 0.6f, outlined(p, c.steel));
        p.capsule({0, -l * 0.3f}, {0, -l * 0.1f}, w * 0.58f, outlined(p, darker(c.trim, 0.85f)));
    } else {
        // Hafts of axe, hammer and mace: a leather wrap at the butt.
        p.capsule({0, -l * 0.5f + w * 0.5f}, {0, -l * 0.28f}, w * 0.58f,
                  outlined(p, darker(c.handle, 0.55f)));
    }
}

// Corners alternate between outer (even k) and inner (odd k), 180 / points degrees apart. With 8
// points and a turn of 90, k = 0 is a tip straight up, k = 1 a notch at 112.5 degrees and k = 2
// the next tip at 135, 16 corners in all.
std::vector<Vec2> star(Vec2 c, float inner, float outer, int points, float turnDeg) {
    std::vector<Vec2> v;
    for (int k = 0; k < points * 2; ++k) {
        float a = (turnDeg + 180.0f * static_cast<float>(k) / static_cast<float>(points)) * DEG2RAD;
        v.push_back(c + Vec2{std::cos(a), std::sin(a)} * (k % 2 == 0 ? outer : inner));
    }
    return v;
}

// Unlike handle(), this has no final else: a kind without a branch here draws nothing.
void edge(Painter& p, const PartLayout& part, const CharacterDescription& d, const FighterColors& c) {
    float w = part.size.x, l = part.size.y;
    const WeaponKind kind = d.weapon.kind;
    float haft = weaponTraits(kind).handleWidth;
    if (kind == WeaponKind::Sword || kind == WeaponKind::Daggers) {
        p.blade({0, -l * 0.5f}, {0, l * 0.5f}, w, outlined(p, c.weapon), darker(c.weapon, 0.72f));
    } else if (kind == WeaponKind::Spear) {
        p.polygon({{0, l * 0.5f},
                   {w * 0.5f, -l * 0.05f},
                   {w * 0.16f, -l * 0.5f},
                   {-w * 0.16f, -l * 0.5f},
                   {-w * 0.5f, -l * 0.05f}},
                  outlined(p, c.weapon));
        p.capsule({0, l * 0.38f}, {0, -l * 0.3f}, w * 0.05f, p.style(darker(c.weapon, 0.72f)));
        p.capsule({-w * 0.2f, -l * 0.48f}, {w * 0.2f, -l * 0.48f}, w * 0.12f, outlined(p, c.trim));
    } else if (kind == WeaponKind::Staff) {
        p.capsule({0, -l * 0.5f + w * 0.5f}, {0, l * 0.5f - w * 0.5f}, w * 0.5f, outlined(p, c.weapon));
        for (float y : {-0.3f, 0.3f})
            p.capsule({-w * 0.52f, l * y}, {w * 0.52f, l * y}, w * 0.12f, p.style(darker(c.weapon, 0.65f)));
    } else if (kind == WeaponKind::Axe) {
        // The haft runs along the inner side; the blade flares outwards (mirrored on the left).
        float sx = part.side == Side::Left ? -1.0f : 1.0f;
        // Puts the haft's inner side on the part's inner edge. On the right with w 0.5 and haft
        // 0.1, eyeX is -0.2: the haft covers -0.25 to -0.15 and the blade reaches out to 0.25.
        float eyeX = -sx * (w * 0.5f - haft * 0.5f);
        p.axeHead({eyeX, 0}, {sx * w * 0.5f, 0}, l * 0.5f, l, outlined(p, c.weapon));
        p.capsule({eyeX + sx * w * 0.32f, l * 0.3f}, {eyeX + sx * w * 0.32f, -l * 0.3f}, l * 0.03f,
                  p.style(lighter(c.weapon, 0.5f)));
        p.capsule({eyeX, -l * 0.5f}, {eyeX, l * 0.5f}, haft * 0.5f, outlined(p, c.handle));
    } else if (kind == WeaponKind::Hammer) {
        // k cuts the corners to make an octagon. It comes from the length, so w must stay above
        // 0.36 l or the cuts cross.
        float hw = w * 0.5f, hl = l * 0.5f, k = l * 0.18f;
        p.polygon({{-hw + k, -hl},
                   {hw - k, -hl},
                   {hw, -hl + k},
                   {hw, hl - k},
                   {hw - k, hl},
                   {-hw + k, hl},
                   {-hw, hl - k},
                   {-hw, -hl + k}},
                  outlined(p, c.weapon));
        for (float sx : {-1.0f, 1.0f})
            p.capsule({sx * hw * 0.62f, -hl * 0.8f}, {sx * hw * 0.62f, hl * 0.8f}, l * 0.06f,
                      p.style(darker(c.weapon, 0.6f)));
        p.capsule({-hw * 0.3f, hl * 0.55f}, {hw * 0.3f, hl * 0.55f}, l * 0.05f,
                  p.style(lighter(c.weapon, 0.45f)));
    } else if (kind == WeaponKind::Mace) {
        float r = w * 0.36f;
        // The notches at 0.95 r lie under the disc of radius r drawn next, so just the spikes
        // show. Their tips reach 0.36 * 1.38 = 0.497 of w, barely inside the part.
        p.polygon(star({0, 0}, r * 0.95f, r * 1.38f, 8, 90), outlined(p, darker(c.weapon, 0.8f)));
        p.disc({0, 0}, r, outlined(p, c.weapon));
        p.disc({-r * 0.3f, r * 0.3f}, r * 0.3f, p.style(withAlpha(Color::white(), 0.35f)));
        p.ring({0, 0}, r * 0.55f, r * 0.66f, p.style(darker(c.weapon, 0.6f)));
    }
}

} // namespace

void paintWeaponPart(Painter& p, const PartLayout& part, const CharacterDescription& d,
                     const FighterColors& c) {
    if (part.kind == PartKind::Handle)
        handle(p, part, d, c);
    else
        edge(p, part, d, c);
}

} // namespace flail
