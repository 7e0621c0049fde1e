// FighterLayout: the rest pose of a fighter worked out from its description — where every part
// sits, how big it is, what it hangs from and how its joint may turn. The builder turns it into
// bodies and joints, the art into sprites and portraits, so both always agree.
//
// Fighter space: world units, the torso's centre at the origin, y up, the fighter facing the
// viewer (its right hand on the +x side). Limbs point their local -y axis from the joint they hang
// from towards their free end; weapon parts point their local +y axis towards the tip.
#pragma once

#include "content/fighters/character_description.h"
#include "engine/base/math.h"

#include <string>
#include <vector>

namespace flail {

enum class PartKind { Torso, Head, UpperArm, ForeArm, Fist, Thigh, Shin, Foot, Handle, Edge };
enum class Side { Centre, Right, Left };

struct PartLayout {
    std::string name;
    PartKind kind = PartKind::Torso;
    Side side = Side::Centre;
    Vec2 position;                  // centre in fighter space
    float rotation = 0;             // degrees, counter-clockwise
    Vec2 size;                      // local width (x) and length (y)
    int parent = -1;                // index of the part it is jointed to; -1 for the torso
    Vec2 pin;                       // joint point in fighter space
    bool weld = false;              // a fixed joint instead of a hinge
    bool ownBody = true;            // false: a second collider on its parent's body (a weapon's edge)
    float lower = 0, upper = 0;     // hinge limits, degrees
    float mass = 0;                 // kilograms; a part without a body of its own adds to its parent's
    int order = 0;                  // sorting order of its sprite
    const PartSpec* spec = nullptr; // hit detection numbers, inside the description

    /// A fighter-space point in this part's own (unscaled) space.
    Vec2 toLocal(Vec2 fighterPoint) const { return (fighterPoint - position).rotated(-rotation); }
    Vec2 toFighter(Vec2 localPoint) const { return position + localPoint.rotated(rotation); }
};

struct WeaponLayout {
    int body = -1; // the part the steering pushes (the handle, or the fist for gauntlets)
    Vec2 tip;      // the anchor point near the tip, fighter space
};

struct FighterLayout {
    std::vector<PartLayout> parts; // parents before children; the torso first
    Vec2 forceAnchor;
    std::vector<WeaponLayout> weapons; // right hand first
    std::vector<int> strikers;         // fists and feet
    std::vector<int> damped;           // limbs whose sideways swing the player's steering damps

    /// The layout of `d`, which stays referenced (PartLayout::spec) and must outlive it.
    static FighterLayout of(const CharacterDescription& d);

    int find(PartKind kind, Side side) const;
    /// Height of the whole figure and its lowest point, for framing pictures.
    Rect bounds() const;
};

/// The usual grip (share of the handle from its butt) and edge share of the weapon's mass.
struct WeaponKindTraits {
    float grip;
    float edgeMassShare;
    float handleWidth;
};
WeaponKindTraits weaponTraits(WeaponKind kind);

} // namespace flail
