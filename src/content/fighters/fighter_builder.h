// FighterBuilder: turns a character description into a rag-doll fighter. The root object is the
// torso's body and carries both `ManPlayer` and `ManAI`; the torso's collider, sprite and `Body`
// hit detection sit on its child "Torso" (the root's tag is the fighter's). Every other part with
// a body is a direct child of the root, hinged (or, for a weapon, welded) to the part it hangs
// from; a weapon's edge is a second collider on its handle's body, so a weapon is one rigid body.
// All parts of one fighter share one negative collision group, so they never touch.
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
};

} // namespace flail
