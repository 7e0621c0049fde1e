// LevelCheck: what a line of the level file must be before a battle is built from it. First the
// shape (one JSON object whose members have the right types: a level is read whole or not at all),
// then the values as a whole: every number a fighter or the result screen uses must be one a
// battle can be played with — no size, health or damage rate that freezes the physics, makes a
// fighter that cannot die or cannot be reached, no empty or crowded line-up, no character the
// catalogue does not have, chances in percent, mission targets the clock and the health bar can
// meet. A value outside is replaced by a safe default and named in one line.
#pragma once

#include "battle/level/level_config.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace flail {

class LevelCheck {
  public:
    // The ranges a value must lie in (both ends included).
    static constexpr float MIN_BS = 0.5f, MAX_BS = 3;        // body scale
    static constexpr float MIN_HP = 1, MAX_HP = 1000;        // hit points
    static constexpr float MIN_DR = 0.1f, MAX_DR = 10;       // damage rate
    static constexpr float MIN_CHANCE = 0, MAX_CHANCE = 100; // ac, wa, adc (percent)
    static constexpr int MAX_OPPONENTS = 8;
    static constexpr int MAX_MISSION_TIME = 36000; // what the battle clock can show
    /// A fourth or later opponent's own start point must lie this far inside the walls.
    static constexpr float SPAWN_HALF_WIDTH = 13, SPAWN_HALF_HEIGHT = 7;

    // The values a refused one is replaced by.
    static constexpr float DEFAULT_BS = 1, DEFAULT_HP = 100, DEFAULT_DR = 1;
    static constexpr float DEFAULT_AC = 95, DEFAULT_WA = 10, DEFAULT_ADC = 10;
    static constexpr int DEFAULT_MISSION_HP = 30, DEFAULT_MISSION_TIME = 60;

    struct Checked {
        std::optional<LevelConfig> level; // none when the line is not a level record
        std::string refusal;              // why not ("not valid JSON", "aiConfig is empty", ...)
        std::vector<std::string> mended;  // one line per value replaced ("aiConfig[0].bs -1 is ...")
    };
    /// Reads one line of the level file: refused when it is not one JSON object whose members have
    /// the right types and which names at least one opponent; otherwise every value put into its
    /// range (a missing size, health or damage rate too). `characters` is the catalogue's size.
    static Checked check(std::string_view line, int characters);
};

} // namespace flail
