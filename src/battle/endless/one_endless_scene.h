// The "OneEndless" scene: the endless battle. Arena, battle camera, start countdown, the HUD (the
// player's panel, kill counter, coins, pause, drag controller, the transient opponent bar), the
// pause screen and the result panel with the relive offer. With --demo the player-side bot plays,
// accepts the relive offer, and the run ends with its lines on stdout. Tests, tables and soaks
// choose the run through OneEndlessScene::settings() before loading it.
#pragma once

namespace flail {

struct OneEndlessSettings {
    int playerCharacter = -1;   // catalogue id; -1: the stored selection (a random one in a demo)
    int bot = -1;               // 1: the bot plays; 0: a finger steers; -1: the bot only in a demo
    int acceptRelive = -1;      // 1: the referee takes the relive offer; 0: it lets it run out; -1: in a demo
    bool print = true;          // referee lines on stdout
    float quitAfterResult = -2; // seconds; -2: 1.5 in a demo, never otherwise; -1: never
};

class OneEndlessScene {
  public:
    static constexpr const char* NAME = "OneEndless";
    /// The open floor inside the walls, world units: as the level's, so the floor fills the
    /// screen while the fight is near the middle.
    static constexpr float FLOOR_HALF_WIDTH = 24;
    static constexpr float FLOOR_HALF_HEIGHT = 13;

    /// The next load's run; reset with `settings() = {}`.
    static OneEndlessSettings& settings();
    /// Builds the scene (the scene registry calls it).
    static void build();
};

} // namespace flail
