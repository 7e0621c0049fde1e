// The rest pose: arms hanging out at an angle, legs slightly apart, feet turned out, the weapon
// held across the fist and pointing up and out.
#include "content/fighters/fighter_layout.h"

#include <algorithm>
#include <cmath>

namespace flail {
namespace {

constexpr float ARM_ANGLE = -62; // right arm direction from +x, degrees; the left one mirrors it
// Six degrees outwards from straight down.
constexpr float LEG_ANGLE = -84;
constexpr float FOOT_ANGLE = -20;

Vec2 direction(float degrees) {
    return {std::cos(degrees * DEG2RAD), std::sin(degrees * DEG2RAD)};
}
// Reflects a direction in the vertical axis: -62 becomes 242, which has the same height and the
// opposite x.
float mirrorAngle(float degrees) {
    return 180 - degrees;
}

// Collects the parts while walking each limb from the torso outwards. Parts refer to each other by
// index in `out.parts`, so a parent must be added before its children and nothing may be reordered
// afterwards.
struct Builder {
    const CharacterDescription& d;
    FighterLayout out;

    // The returned index stays valid as the list grows. A reference into the list would not, since
    // a later add can move the parts.
    int add(PartLayout p) {
        out.parts.push_back(std::move(p));
        return static_cast<int>(out.parts.size()) - 1;
    }

    /// A limb from `from` along `degrees`, hinged to `parent` at `from`.
    int limb(const char* name, PartKind kind, Side side, int parent, Vec2 from, float degrees, float length,
             float width, const std::vector<float>& limits, float mass, int order, const PartSpec* spec) {
        PartLayout p;
        p.name = std::string(name) + (side == Side::Right ? "R" : "L");
        p.kind = kind;
        p.side = side;
        p.position = from + direction(degrees) * (length * 0.5f);
        // Turns the part so that its local +y end is at the joint and its -y end is the far one; a
        // limb along -62 degrees gets a rotation of 28. Weapons are laid the other way, with +y
        // towards the tip.
        p.rotation = degrees + 90;
        p.size = {width, length};
        p.parent = parent;
        p.pin = from;
        setLimits(p, limits, side);
        p.mass = mass;
        p.order = order;
        p.spec = spec;
        return add(std::move(p));
    }

    static void setLimits(PartLayout& p, const std::vector<float>& l, Side side) {
        // Missing entries count as 0, so an empty list gives a hinge with no play.
        float lo = l.size() > 0 ? l[0] : 0, hi = l.size() > 1 ? l[1] : 0;
        // Positive turns a right-side part outwards (counter-clockwise); the left side mirrors.
        if (side == Side::Left) {
            // Negating also swaps the two ends, which keeps lower below upper: {-20, 90} becomes
            // -90 to 20 on the left.
            p.lower = -hi;
            p.upper = -lo;
        } else {
            p.lower = lo;
            p.upper = hi;
        }
    }

    // Chains upper arm, forearm and fist along one straight line, each starting where the last one
    // ends. The fist always counts as a striker, but a weapon is recorded only if the description
    // puts one in this hand.
    void arm(Side side) {
        const BodySpec& b = d.body;
        float sx = side == Side::Right ? 1.0f : -1.0f;
        float angle = side == Side::Right ? ARM_ANGLE : mirrorAngle(ARM_ANGLE);
        // The shoulder lies slightly inside the torso's corner, so that arm and torso overlap.
        // With a torso 0.8 wide and limbs 0.2 wide, x is 0.4 - 0.07 = 0.33.
        Vec2 shoulder{sx * (b.torsoWidth * 0.5f - b.limbWidth * 0.35f),
                      b.torsoLength * 0.5f - b.limbWidth * 0.6f};
        Vec2 dir = direction(angle);
        int upper = limb("UpperArm", PartKind::UpperArm, side, 0, shoulder, angle, b.upperArm, b.limbWidth,
                         d.joints.shoulder, d.mass.upperArm, 8, &d.parts.limb);
        Vec2 elbow = shoulder + dir * b.upperArm;
        int fore = limb("ForeArm", PartKind::ForeArm, side, upper, elbow, angle, b.foreArm,
                        b.limbWidth * 0.9f, d.joints.elbow, d.mass.foreArm, 9, &d.parts.limb);
        Vec2 wrist = elbow + dir * b.foreArm;
        bool gauntlet = d.fistWeapons();
        int fist = limb("Fist", PartKind::Fist, side, fore, wrist, angle, b.fistRadius * 2, b.fistRadius * 2,
                        d.joints.wrist, d.mass.fist, 12, &d.parts.fist);
        out.strikers.push_back(fist);
        out.damped.push_back(upper);
        out.damped.push_back(fore);
        const char* hand = side == Side::Right ? "right" : "left";
        if (gauntlet) {
            // The fist is the weapon here, so no handle or edge is added. The tip lies 2.2 radii
            // from the wrist, just past the knuckles at 2 radii.
            if (d.holds(hand)) out.weapons.push_back({fist, wrist + dir * (b.fistRadius * 2.2f)});
            return;
        }
        // The weapon stands at a right angle to the arm: -62 + 90 = 28 degrees on the right and
        // 242 - 90 = 152 on the left, its mirror image.
        if (d.holds(hand)) weapon(side, fist, angle + (side == Side::Right ? 90.0f : -90.0f));
    }

    // Adds the handle, welded to the fist, and then the edge riding on it. `degrees` is the
    // direction from butt to tip.
    void weapon(Side side, int fist, float degrees) {
        const WeaponSpec& w = d.weapon;
        WeaponKindTraits t = weaponTraits(w.kind);
        // A negative grip in the description means the default of the weapon kind. The grip is the
        // fraction of the handle behind the hand.
        float grip = w.grip >= 0 ? w.grip : t.grip;
        Vec2 dir = direction(degrees);
        // Copied rather than referenced, because the adds below can move the parts.
        Vec2 hold = out.parts[static_cast<size_t>(fist)].position;
        // With a grip of 0.25 on a handle 1 u long, the butt lies 0.25 u behind the fist's centre
        // and the top 0.75 u ahead of it.
        Vec2 butt = hold - dir * (grip * w.handleLength);
        Vec2 top = butt + dir * w.handleLength;
        const char* suffix = side == Side::Right ? "R" : "L";

        PartLayout h;
        h.name = std::string("Weapon") + suffix;
        h.kind = PartKind::Handle;
        h.side = side;
        h.position = (butt + top) * 0.5f;
        h.rotation = degrees - 90;
        h.size = {t.handleWidth, w.handleLength};
        h.parent = fist;
        h.pin = hold;
        h.weld = true;
        // The handle gets what the edge leaves over, so the two add up to the weapon's mass, which
        // FighterBuilder puts on one body.
        h.mass = w.mass * (1 - t.edgeMassShare);
        // Drawn above the forearm (9) and below the edge (11) and fist (12), so the hand appears
        // to close around the handle.
        h.order = 10;
        h.spec = &d.parts.handle;
        int handle = add(std::move(h));

        PartLayout e;
        e.name = std::string("Edge") + suffix;
        e.kind = PartKind::Edge;
        e.side = side;
        // Size across and along the weapon's axis, and where the head sits on the handle's end.
        e.size = {w.edgeWidth, w.edgeLength};
        e.position = top + dir * (w.edgeLength * 0.5f);
        if (w.kind == WeaponKind::Axe) {
            // The blade sits on the outer side of the top of the haft.
            Vec2 across = side == Side::Right ? Vec2{dir.y, -dir.x} : Vec2{-dir.y, dir.x};
            // The blade's top is level with the haft's top and its inner side is flush with the
            // far side of the haft. For a 0.4 u blade on a 0.1 u haft the centre is 0.15 u out, so
            // the inner side lies at -0.05 u.
            e.position =
                top - dir * (w.edgeLength * 0.5f) + across * (w.edgeWidth * 0.5f - t.handleWidth * 0.5f);
        } else if (w.kind == WeaponKind::Hammer) {
            // A block across the haft, which runs a third of the way into it.
            e.size = {w.edgeLength, w.edgeWidth};
            // The sizes are swapped above, so the extent along the haft is edgeWidth. At 0.4 u the
            // centre lies 0.06 u past the top, and the block reaches from 0.14 u below it to 0.26
            // u above.
            e.position = top + dir * (w.edgeWidth * (0.5f - 0.35f));
        } else if (w.kind == WeaponKind::Mace) {
            // The head is round, so the larger of the two sizes serves as its diameter. Its centre
            // sits 0.3 of that beyond the top, which leaves the haft's end inside the ball.
            float dia = std::max(w.edgeLength, w.edgeWidth);
            e.size = {dia, dia};
            e.position = top + dir * (dia * 0.3f);
        }
        e.rotation = degrees - 90;
        e.parent = handle;
        e.pin = top;
        e.ownBody = false; // handle and edge are one rigid body: nothing to tear apart
        e.mass = w.mass * t.edgeMassShare;
        e.order = 11;
        e.spec = &d.parts.edge;
        int edge = add(std::move(e));
        const PartLayout& ep = out.parts[static_cast<size_t>(edge)];
        // The weapon's body is the handle, since the edge has none. The tip is 0.35 of the edge's
        // final size past its centre, or 85% of the way along it, so it lies on the edge and not
        // at its very end.
        out.weapons.push_back({handle, ep.toFighter({0, ep.size.y * 0.35f})});
    }

    // Built like an arm, from hip to knee to ankle, but the foot leaves the line of the leg at its
    // own angle. Thigh and shin are damped, and the foot is a striker.
    void leg(Side side) {
        const BodySpec& b = d.body;
        float sx = side == Side::Right ? 1.0f : -1.0f;
        float angle = side == Side::Right ? LEG_ANGLE : mirrorAngle(LEG_ANGLE);
        float width = b.limbWidth * 1.08f;
        // The hip lies a quarter of the torso's width from the middle and a little above its lower
        // end, so that the thigh overlaps the torso.
        Vec2 hip{sx * b.torsoWidth * 0.25f, -b.torsoLength * 0.5f + width * 0.4f};
        Vec2 dir = direction(angle);
        int thigh = limb("Thigh", PartKind::Thigh, side, 0, hip, angle, b.thigh, width, d.joints.hip,
                         d.mass.thigh, 2, &d.parts.limb);
        Vec2 knee = hip + dir * b.thigh;
        int shin = limb("Shin", PartKind::Shin, side, thigh, knee, angle, b.shin, width * 0.92f,
                        d.joints.knee, d.mass.shin, 2, &d.parts.limb);
        Vec2 ankle = knee + dir * b.shin;
        float footAngle = side == Side::Right ? FOOT_ANGLE : mirrorAngle(FOOT_ANGLE);
        // The foot is pinned slightly up the shin from the ankle, so that the two overlap and
        // leave no gap when it turns.
        int foot = limb("Foot", PartKind::Foot, side, shin, ankle - dir * (width * 0.3f), footAngle,
                        b.footLength, width, d.joints.ankle, d.mass.foot, 3, &d.parts.foot);
        out.strikers.push_back(foot);
        out.damped.push_back(thigh);
        out.damped.push_back(shin);
    }

    FighterLayout run() {
        const BodySpec& b = d.body;
        PartLayout torso;
        torso.name = "Torso";
        torso.size = {b.torsoWidth, b.torsoLength};
        torso.mass = d.mass.torso;
        torso.order = 4;
        torso.spec = &d.parts.torso;
        // Must be the first add: arms, legs and head name parent 0, and FighterBuilder turns part
        // 0 into the root.
        add(std::move(torso));

        PartLayout head;
        head.name = "Head";
        head.kind = PartKind::Head;
        Vec2 neck{0, b.torsoLength * 0.5f};
        // A centre 0.92 radii above the neck sinks the head 0.08 radii into the torso.
        head.position = neck + Vec2{0, b.headRadius * 0.92f};
        head.size = {b.headRadius * 2, b.headRadius * 2};
        head.parent = 0;
        head.pin = neck;
        setLimits(head, d.joints.neck, Side::Centre);
        head.mass = d.mass.head;
        head.order = 6;
        head.spec = &d.parts.head;
        add(std::move(head));

        leg(Side::Right);
        leg(Side::Left);
        arm(Side::Right);
        arm(Side::Left);
        out.forceAnchor = {0, b.torsoLength * 0.2f};
        // `out` is a member, so a plain return would copy it. The move leaves the Builder empty,
        // so run is good for one call.
        return std::move(out);
    }
};

} // namespace

// Supplies proportions that a description need not give. The values are positional, so a change to
// the order of the struct's fields must be repeated in every row.
WeaponKindTraits weaponTraits(WeaponKind kind) {
    switch (kind) {
    case WeaponKind::Axe:
        return {0.15f, 0.55f, 0.09f};
    case WeaponKind::Spear:
        return {0.35f, 0.3f, 0.08f};
    case WeaponKind::Hammer:
        return {0.15f, 0.65f, 0.1f};
    case WeaponKind::Mace:
        return {0.2f, 0.6f, 0.1f};
    case WeaponKind::Staff:
        return {0.5f, 0.2f, 0.1f};
    case WeaponKind::Daggers:
        return {0.45f, 0.6f, 0.07f};
    default:
        return {0.45f, 0.6f, 0.09f}; // sword (gauntlets have no handle)
    }
}

// The layout's parts keep pointers to the specs inside `d`, so the description must stay alive and
// in place for as long as the layout is used.
FighterLayout FighterLayout::of(const CharacterDescription& d) {
    return Builder{d, {}}.run();
}

// Returns the first match in build order, or -1 if the fighter has no such part, as with a handle
// in an empty hand. Check for that before using it as an index.
int FighterLayout::find(PartKind kind, Side side) const {
    for (size_t i = 0; i < parts.size(); ++i)
        if (parts[i].kind == kind && parts[i].side == side) return static_cast<int>(i);
    return -1;
}

// Grows a box around the four turned corners of each part, since a rotated part reaches further
// than its plain size suggests. It relies on there being at least one part: the starting values
// are inverted and would give a negative size.
Rect FighterLayout::bounds() const {
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (const PartLayout& p : parts) {
        Vec2 h = p.size * 0.5f;
        for (Vec2 c : {Vec2{-h.x, -h.y}, Vec2{h.x, -h.y}, Vec2{h.x, h.y}, Vec2{-h.x, h.y}}) {
            Vec2 w = p.toFighter(c);
            x0 = std::min(x0, w.x);
            y0 = std::min(y0, w.y);
            x1 = std::max(x1, w.x);
            y1 = std::max(y1, w.y);
        }
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

} // namespace flail
