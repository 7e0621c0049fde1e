// GuidePanel: the first battle's guide, laid over the fight without hiding it. A card along the
// bottom right says where to press ("Press and drag anywhere on the arena") with the START button;
// the demonstration (press point, drag arrow, fingertip: GuideHand) plays on the open floor under
// the player's fighter, clear of both fighters and of the card's words. A
// clear full-screen layer under them keeps touches from reaching the fight while time stands still.
#pragma once

#include "engine/base/math.h"

namespace flail {

class GameObject;
class GaintGameManager;

struct GuideLayout {
    GameObject* root = nullptr;   // "UserGuide", hidden
    GameObject* card = nullptr;   // the words and the button
    GameObject* stage = nullptr;  // where the demonstration's press point is
    GameObject* button = nullptr; // START
};

class GuidePanel {
  public:
    static constexpr const char* TITLE = "HOW TO FIGHT";
    static constexpr const char* LINE = "Press and drag anywhere on the arena.";
    static constexpr Vec2 CARD_SIZE{920, 300};
    /// The press point, from the bottom centre: under the player's fighter, below its feet (the
    /// overlay canvas keeps 1080 units of height, so this holds at every screen shape).
    static constexpr Vec2 STAGE{-490, 270};

    /// Builds the guide on the battle's overlay `canvas`, its button wired to `flow`.
    static GuideLayout build(GameObject* canvas, GaintGameManager* flow);
};

} // namespace flail
