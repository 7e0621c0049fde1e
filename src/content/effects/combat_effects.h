// CombatEffects: the pooled effect templates of a fight (blood, sparks, the head and body impact
// bursts). A battle scene fills their pools when it builds its arena, so the first hits of a
// fight place waiting copies instead of building them mid-step.
#pragma once

namespace flail {

struct CombatEffects {
    static constexpr int BLOOD = 6, SPARKS = 24, BURSTS = 6; // copies made ahead per pair of fighters
    /// Builds the copies ahead into the current scene (they go with it). Main thread.
    /// Fills the effect pools for a fight of `fighters` (a pair by default): more fighters strike
    /// more often, so each pool is filled in proportion, and a busy fight builds nothing.
    static void prewarm(int fighters = 2);
};

} // namespace flail
