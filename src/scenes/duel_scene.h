// The "Duel" sandbox scene: the player against one computer fighter in a walled arena. With
// --demo the player-side bot plays; otherwise the player presses anywhere and drags to steer.
// Tests and balance runs choose the line-up through DuelScene::settings() before loading it.
#pragma once

namespace flail {

class DuelReferee;
class ManAI;
class ManPlayer;
class PlayerBot;

struct DuelSettings {
    int playerCharacter = -1;   // catalogue id; -1: the stored selection (a random one in a demo)
    int opponentCharacter = -1; // -1: a random one (seeded)
    int bot = -1;               // 1: the bot plays the player; 0: nobody does (a passive player
                                // unless a finger steers); -1: the bot only in a demo
    float playerHP = 100;
    float opponentHP = 100;
    bool print = true;          // referee lines on stdout
    float quitAfterResult = -2; // seconds; -2: 1.5 in a demo, never otherwise; -1: never
};

class DuelScene {
  public:
    static constexpr const char* NAME = "Duel";
    static constexpr float CAMERA_SIZE = 7.0f;
    /// The camera looks a little above the floor's centre, leaving the HUD a strip over the top wall.
    static constexpr float CAMERA_Y = 1.0f;
    static constexpr float FLOOR_HALF_HEIGHT = 5.2f;
    static constexpr float SPAWN_X = 4.0f;

    /// The next load's line-up; reset to the defaults with `settings() = {}`.
    static DuelSettings& settings();
    /// Builds the scene (the scene registry calls it).
    static void build();
};

} // namespace flail
