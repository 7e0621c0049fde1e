// ArenaTheme: the look of a battle arena — the colours of its floor, walls and the land around
// them, and the kind of slow ambient motion over it — and which theme a level or the endless
// battle gets. Looks only: the walls and the floor keep their places and sizes in every theme.
#pragma once

#include "engine/base/math.h"

#include <span>

namespace flail {

enum class ArenaThemeId { Classic, DuskMeadow, StoneCourtyard, EmberForge, NightRooftop, SandPit };

/// What drifts over the arena.
enum class Ambience { None, Fireflies, Leaves, Embers, CityLights, Dust };

struct ArenaTheme {
    ArenaThemeId id = ArenaThemeId::Classic;
    const char* name = "";
    Color sky;    // the camera's clear colour, behind everything
    Color ground; // the land around the walls
    Color groundDetail;
    Color floor;       // the open floor inside the walls
    Color floorDetail; // its pattern (stripes, mortar, seams)
    Color floorMark;   // the centre mark and the chalk line
    Color wall;
    Color wallRim; // the bright edge on the floor side
    Color mote;    // the ambient particles
    Ambience ambience = Ambience::None;
};

class ArenaThemes {
  public:
    /// The navy practice arena of the sandbox scenes and the duel.
    static const ArenaTheme& classic();
    /// The four level themes in the order the levels reach them, then the endless one.
    static std::span<const ArenaTheme> all();
    static const ArenaTheme& get(ArenaThemeId id);
    /// Levels in each run of one theme.
    static constexpr int LEVELS_PER_THEME = 10;
    /// The theme of level `index` (0-based): runs of LEVELS_PER_THEME levels through the four
    /// level themes, the last one taking every level after the third run; a negative index is
    /// the first level's.
    static const ArenaTheme& forLevel(int index);
    /// The endless battle's sand pit among the crowd.
    static const ArenaTheme& endless();
};

} // namespace flail
