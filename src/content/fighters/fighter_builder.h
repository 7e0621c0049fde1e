// FighterBuilder: turns a character description into a rag-doll fighter. The root object is the
// torso's body and carries both `ManPlayer` and `ManAI`; the torso's collider, sprite and `Body`
// hit detection sit on its child "Torso" (the root's tag is the fighter's). Every other part with
// a body is a direct child of the root, hinged (or, for a weapon, welded) to the part it hangs
// from; a weapon's edge is a second collider on its handle's body, so a weapon is one rigid body.
// All parts of one fighter share one negative collision group, so they never touch. Only striking
// bodies whose edge is thin enough to skip a part in one physics sub-step at a fight's closing
// speeds get continuous collision, and only while they move fast enough for that.
#pragma once

#include "content/fighters/character_description.h"
#include "content/fighters/fighter_layout.h"

#include <cstdint>
#include <memory>
#include <string_view>

namespace flail {

class GameObject;
class FightCollider;

class FighterBuilder {
  public:
    /// Builds a fresh fighter at the origin in the current scene. The description and layout must
    /// outlive nothing: the fighter copies what it needs. Main thread.
    static GameObject* build(const CharacterDescription& d, const FighterLayout& layout);

    /// Adds the part's hit detection (of the class the description chose, PartSpec::hitClass) and
    /// its tag and numbers to `go`.
    static FightCollider* addHitDetection(GameObject* go, const PartSpec& spec);

    /// The collision group the next fighter gets (negative, counting down, wrapping before 0).
    static int16_t nextGroup();

    /// Closing speed of a striking part against the part it hits that fights reach: each part is
    /// braked at 100 u/s, and a spinning weapon adds to that (weapon contacts in crowd fights close
    /// at up to about 245 u/s).
    static constexpr float TOP_CLOSING_SPEED = 250;
    /// The narrowest part a weapon can hurt, across its thinnest side (the feet, about 0.2 u).
    static constexpr float THINNEST_TARGET = 0.19f;
    /// How wide the striking part of body `i` is across its thinnest side: a weapon's edge, or a
    /// fist worn as a weapon; 0 for a body that strikes with no weapon.
    static float strikeWidth(const CharacterDescription& d, const FighterLayout& layout, size_t i);
    /// Sub-step speed allowed to be in a push or a whip of the arm beyond the last sub-step's.
    static constexpr float SPEED_MARGIN = 30;
    /// The speed above which body `i` is solved as a bullet (Rigidbody2D::setBulletAbove), or 0 when
    /// it never needs to be. Its striking part and the thinnest target together span the closing
    /// distance of one sub-step at `skip` u/s; no bullet when `skip` is beyond TOP_CLOSING_SPEED,
    /// else one once its own speed and a target braked at RagdollGuard::MAX_SPEED could reach
    /// `skip` (less SPEED_MARGIN).
    static float bulletSpeed(const CharacterDescription& d, const FighterLayout& layout, size_t i);
};

} // namespace flail
