// "OneLevel_gaint": the level battle. The arena (the same size in world units on every screen),
// the battle camera, the HUD, the guide, countdown, clock, pause and result panels, and the
// flow and spawner components wired together. With --demo the player-side bot plays, the guide
// is tapped away as a player would, the referee prints the battle's lines and the program ends
// after the result panel shows. Tests and balance runs change that through settings().
#pragma once

namespace flail {

struct LevelSceneSettings {
    int bot = -1;               // 1: the bot plays the player; 0: nobody (a passive player unless a
                                // finger steers); -1: the bot only in a demo
    int tapGuide = -1;          // 1: tap the guide away after a moment; -1: only in a demo
    bool print = true;          // referee lines on stdout
    float quitAfterResult = -2; // real seconds; -2: 1.5 in a demo, never otherwise; -1: never
    int theme = -1;             // an ArenaThemeId to force (the benchmark's plain arena); -1: by level
    bool feel = true;           // false: no hit shake, numbers, K.O. beat or player arrow
};

class OneLevelScene {
  public:
    static constexpr const char* NAME = "OneLevel_gaint";
    // The floor reaches past where the camera's view stops on every usual screen shape when the
    // fight is near the middle (centre within 12 x 7, half-height 7 to 11), so the floor fills the
    // screen; opponents the view loses show as markers at its edge.
    static constexpr float ARENA_HALF_WIDTH = 24;
    static constexpr float ARENA_HALF_HEIGHT = 13;
    static constexpr float CAMERA_SIZE = 9; // the view during the countdown

    static LevelSceneSettings& settings();
    static void build();
};

} // namespace flail
