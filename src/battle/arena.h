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
    /// The ground around the walls, as far as a camera may look: a darker field with a tile
    /// pattern and a shadow along the walls, so a view that reaches past the walls shows land,
    /// not an empty screen. Looks only, no colliders.
    static void surroundings(float halfWidth, float halfHeight, float reach,
                             const ArenaTheme& theme = ArenaThemes::classic());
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
