// CrowdGround: where the crowd's fighters may stand. Each team owns one half of the floor; its
// fighters start spread over that half in a grid whose cells share the half's area equally (so a
// bigger crowd stands closer together, a smaller one further apart), and a newcomer only takes a
// place whose ground is clear of every part of every fighter still on the floor.
#pragma once

#include "battle/arena.h"
#include "engine/base/math.h"

#include <limits>
#include <vector>

namespace flail {

class CrowdGround {
  public:
    /// A part already on the floor: its centre and the radius it covers.
    struct Part {
        Vec2 centre;
        float radius = 0;
    };

    /// How far the floor's middle line stays empty on each side, world units.
    static constexpr float MIDDLE_GAP = 1.0f;
    /// Extra room kept between a newcomer's outline and the parts around it.
    static constexpr float ROOM = 0.3f;

    /// `footprint`: the fighter's outline around its root at rest (fighter space; the largest of
    /// the crowd's characters), so that a fighter on any spot stays inside the walls.
    CrowdGround(ArenaBounds arena, Rect footprint);

    Rect footprint() const { return footprint_; }
    /// The region team `team` (0: left, 1: right) may put a fighter's root in.
    Rect half(int team) const;
    /// `count` spots spread over team `team`'s half, one per grid cell, row by row from the top.
    std::vector<Vec2> spots(int team, int count) const;
    /// Whether a fighter standing at `at` would touch none of `parts`.
    bool isFree(Vec2 at, const std::vector<Part>& parts) const;
    /// How much room is left around a fighter at `at`: the least distance from its outline to the
    /// edge of any of `parts` (negative when one overlaps it; very large on an empty floor).
    /// Stops early, with a value under `enough`, once the room is known to be under it (a search
    /// for the roomiest point needs no more than that).
    float room(Vec2 at, const std::vector<Part>& parts,
               float enough = -std::numeric_limits<float>::max()) const;
    /// A free place for a newcomer of team `team`: `preferred` spots first, in the order given, then
    /// the roomiest point of a fine lattice over the half. False when the whole half is taken.
    bool findFree(int team, const std::vector<Vec2>& preferred, const std::vector<Part>& parts,
                  Vec2& out) const;

  private:
    ArenaBounds arena_;
    Rect footprint_;
};

} // namespace flail
