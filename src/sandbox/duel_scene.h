// The "Duel" sandbox scene: the player against one computer fighter in a walled arena. With
// --demo the player-side bot plays; otherwise the player presses anywhere and drags to steer.
// Tests and balance runs choose the line-up through DuelScene::settings() before loading it.
#pragma once

#include <optional>

namespace flail {

class DuelReferee;
class ManAI;
class ManPlayer;
class PlayerBot;

/// Who plays the player's fighter: the bot only in a demo (a finger otherwise), always the bot,
/// or never the bot (a passive player unless a finger steers).
enum class DuelBot { InDemo, Always, Never };
/// When the program quits after a decided duel: 1.5 s after it in a demo and never otherwise,
/// never, or `quitSeconds` after it.
enum class DuelQuit { DemoDefault, Never, After };

struct DuelSettings {
    std::optional<int> playerCharacter;   // catalogue id; none: the stored selection (a random one in a demo)
    std::optional<int> opponentCharacter; // none: a random one (seeded)
    DuelBot bot = DuelBot::InDemo;
    float playerHP = 100;
    float opponentHP = 100;
    bool print = true; // referee lines on stdout
    DuelQuit quit = DuelQuit::DemoDefault;
    float quitSeconds = 1.5f; // with DuelQuit::After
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
