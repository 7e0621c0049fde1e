// CombatEffects: the pooled effect templates of a fight (blood, sparks, the head and body impact
// bursts). A battle scene fills their pools when it builds its arena, so the first hits of a
// fight place waiting copies instead of building them mid-step.
#pragma once

namespace flail {

struct CombatEffects {
    static constexpr int BLOOD = 6, SPARKS = 6, BURSTS = 3; // copies made ahead, of each
    /// Builds the copies ahead into the current scene (they go with it). Main thread.
    static void prewarm();
};

} // namespace flail
