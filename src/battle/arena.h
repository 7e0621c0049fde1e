// Arena: what the sandbox scenes share — a walled zero-gravity floor sized for the camera (walls
// tagged "Bounder" with static box colliders and a visible look), the camera, and a spawner that
// makes a fighter from the catalogue and sets it up as the player or as a computer fighter.
#pragma once

#include "content/arenas/arena_theme.h"
#include "engine/base/math.h"

namespace flail {

class Camera;
class GameObject;
class Man;

struct ArenaBounds {
    float halfWidth = 0, halfHeight = 0; // the open floor inside the walls, world units
    /// Whether `p` lies on the floor, `margin` units inside the walls (negative: into them).
    bool contains(Vec2 p, float margin = 0) const {
        return p.x >= -halfWidth + margin && p.x <= halfWidth - margin && p.y >= -halfHeight + margin &&
               p.y <= halfHeight - margin;
    }
};

class Arena {
  public:
    static constexpr float WALL = 1.0f;    // visible wall thickness, world units
    static constexpr float BACKING = 3.0f; // how much thicker the wall's shape is, outwards

    /// Walls around the floor [-halfWidth, halfWidth] x [-halfHeight, halfHeight], centred on the
    /// origin, and the floor's look. Main thread, while a scene is being built.
    /// `theme` paints the floor and the walls; the walls' places, sizes and shapes are the same
    /// in every theme.
    static ArenaBounds build(float halfWidth, float halfHeight,
                             const ArenaTheme& theme = ArenaThemes::classic());
    /// The land around the walls: a ring of the theme's ground tiles (the endless pit's crowd)
    /// with a shadow along the walls, darkening into the theme's sky away from them, so any view
    /// past the walls shows the arena's setting fading into the dark and never an edge. Looks
    /// only, no colliders; a few dozen sprites whatever the screen's shape.
    static void surroundings(float halfWidth, float halfHeight,
                             const ArenaTheme& theme = ArenaThemes::classic());
    /// Where the surroundings' darkening starts and where it is solid sky, as distances from the
    /// centre along x and y.
    struct Surround {
        Vec2 fadeStart, fadeEnd;
    };
    static Surround surroundFor(float halfWidth, float halfHeight);
    /// The colour behind everything: the theme's sky (the menus' navy for the classic look).
    static Color skyOf(const ArenaTheme& theme);
    /// The theme's slow drifting motes over the floor (none for the classic look). Looks only.
    static void ambience(float halfWidth, float halfHeight, const ArenaTheme& theme);
    /// The main camera at (0, `centreY`), showing `orthographicSize` units above and below.
    static Camera* camera(float orthographicSize, float centreY = 0);
    /// Sets the camera's clear colour to the theme's sky.
    static void paintSky(Camera* camera, const ArenaTheme& theme);
    /// The floor half-width that fills the screen's width at `orthographicSize` (walls just inside).
    static float halfWidthFor(float orthographicSize);

    /// A fighter of catalogue character `characterId` at `at`: the player (ManPlayer on, ManAI off,
    /// tag "Player1") or a computer fighter (ManAI on, ManPlayer off, tagged `tag`), with `hp` hit
    /// points. Returns the enabled fighter component, or nullptr (logged) when the template is missing.
    static Man* spawn(int characterId, Vec2 at, bool asPlayer, const char* tag, float hp);
};

} // namespace flail
