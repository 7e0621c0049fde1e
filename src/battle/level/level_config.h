// LevelConfig: one level of the campaign as the level file writes it, one JSON object per line:
// the player's tuning, the opponents in spawn order, and the two mission targets behind the
// second and third star.
#pragma once

#include "combat/man_config.h"
#include "engine/base/json.h"

#include <vector>

namespace flail {

struct LevelConfig {
    std::vector<ManConfig> aiConfig; // the opponents, in spawn order
    ManConfig playerConfig;
    int mission_hp = 0;   // percent of the starting health that must be exceeded at victory
    int mission_time = 0; // whole seconds the clock may show at victory

    static void describe(JsonFields<LevelConfig>& f) {
        f.field("aiConfig", &LevelConfig::aiConfig)
            .field("playerConfig", &LevelConfig::playerConfig)
            .field("mission_hp", &LevelConfig::mission_hp)
            .field("mission_time", &LevelConfig::mission_time);
    }
};

} // namespace flail
