// ArenaArt: the drawn pictures of an arena theme — the floor (one picture the size of the floor),
// a tile of the land around the walls (the endless pit's is its crowd), the ramp that darkens
// that land into the sky, and the small mote that drifts over the fight. Each is drawn once per
// theme and size and kept.
#pragma once

#include "content/arenas/arena_theme.h"

#include <memory>
#include <vector>

namespace flail {

class Sprite;

class ArenaArt {
  public:
    static constexpr float PIXELS_PER_UNIT = 32;
    static constexpr float GROUND_TILE = 8; // world units across one ground tile

    static constexpr int FLOOR_PIECE = 256; // pixels across one piece of the floor picture

    /// One piece of the floor picture and where its centre lies, world units from the floor's.
    struct FloorPiece {
        std::shared_ptr<Sprite> sprite;
        Vec2 centre;
    };
    /// The floor of `theme`, `halfWidth` x `halfHeight` world units from its centre, with the
    /// theme's pattern and centre mark, cut into pieces of at most FLOOR_PIECE pixels (one
    /// large stretched texture smears in the software renderer). Main thread.
    static const std::vector<FloorPiece>& floor(const ArenaTheme& theme, float halfWidth, float halfHeight);
    /// One seamless tile of the land around the walls, GROUND_TILE units square.
    static std::shared_ptr<Sprite> groundTile(const ArenaTheme& theme);
    /// A soft white mote one unit across, tinted by its renderer.
    static std::shared_ptr<Sprite> mote();
    /// Which way a fade turns solid.
    enum class Towards { Right, Left, Up, Down };
    /// A white square one unit across, clear at one edge and opaque from FADE_SOLID of the way
    /// across `towards` the other, eased in between; tinted with the sky and stretched, it
    /// darkens the land into the sky. (Four pictures rather than one turned: a turned sprite
    /// would hang on how the renderer maps a rotated quad.)
    static std::shared_ptr<Sprite> fade(Towards towards);
    /// The corner piece between two fades that meet at right angles: opaque at the corner that
    /// `h` and `v` point to, eased out by the distance along the farther axis, so its edges
    /// carry on each side's fade exactly.
    static std::shared_ptr<Sprite> cornerFade(Towards h, Towards v);
    static constexpr float FADE_SOLID = 0.85f;
};

} // namespace flail
