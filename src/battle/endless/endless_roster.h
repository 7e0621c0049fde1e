// EndlessRoster: what the endless battle may bring on, made while its scene loads: waiting
// rag-dolls of every character the spawner may send in (one more of the player's own, for the
// fighter a relive brings back) with their portraits for the off-screen marker, the effect pools
// for the most fighters it holds at once, and room for the profile keys a run may first store.
// Without it the frame that brings the first fighter of a character not yet seen in the run
// builds that rag-doll (hundreds of allocations, several milliseconds).
#pragma once

namespace flail {

class Engine;

struct EndlessRoster {
    /// Fighters on the floor at once: the player, the first opponent and the two the spawner
    /// adds at its two kill steps.
    static constexpr int MOST_FIGHTERS = 4;
    /// Waiting copies of each character: up to three opponents of one character may be on the
    /// floor together, or fewer while fallen copies have not gone back yet (2 s after a death, a
    /// replacement comes after 1 s). The player's own character has one more, for the relive.
    static constexpr int COPIES = 3;
    /// Fills the pools when `engine`'s scene holds the endless spawner (else nothing).
    static void prepare(Engine& engine);
};

} // namespace flail
