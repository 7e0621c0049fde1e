// Fuzzes the level file reader: any text gives one level per line that is not blank (a line that
// is no level record keeps its place as a placeholder, so numbers never shift), every value a
// battle uses is inside the range the checker promises (no size, health or damage rate that
// freezes or stalls a battle, chances in percent, a character the catalogue has, one to eight
// opponents, start points on the floor, missions the clock and the health bar can meet), the
// player at the fixed spawn point, and the shipping check runs on the same text; log lines stay
// printable and short.
#include "battle/level/level_check.h"
#include "battle/level/one_level_mode.h"
#include "combat/character_manager.h"
#include "fuzz_support.h"

#include <cmath>
#include <cstdint>
#include <string_view>

using namespace flail;

namespace {

bool within(float v, float lo, float hi) {
    return std::isfinite(v) && v >= lo && v <= hi;
}

void requirePlayable(const ManConfig& c, const char* who) {
    fuzz::require(within(c.bs, LevelCheck::MIN_BS, LevelCheck::MAX_BS), std::string(who) + ": bs out of range");
    fuzz::require(within(c.hp, LevelCheck::MIN_HP, LevelCheck::MAX_HP), std::string(who) + ": hp out of range");
    fuzz::require(within(c.dr, LevelCheck::MIN_DR, LevelCheck::MAX_DR), std::string(who) + ": dr out of range");
}

/// The lines of `text` that are not blank-looking, counted as the catalogue counts them.
int levelLines(std::string_view text) {
    int lines = 0;
    bool content = false;
    for (char c : text) {
        if (c == '\r' || c == '\n') {
            lines += content ? 1 : 0;
            content = false;
        } else if (c != ' ' && c != '\t' && c != '\v' && c != '\f') {
            content = true;
        }
    }
    return lines + (content ? 1 : 0);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    LogCapture log;
    const int characters = static_cast<int>(CharacterManager::characters().size());
    std::vector<LevelConfig> levels = OneLevelMode::parse(text, "levels/fuzz");
    fuzz::require(static_cast<int>(levels.size()) == levelLines(text), "a level number moved");
    for (const LevelConfig& level : levels) {
        requirePlayable(level.playerConfig, "the player");
        fuzz::require(!level.aiConfig.empty() && level.aiConfig.size() <= LevelCheck::MAX_OPPONENTS,
                      "a line-up of " + std::to_string(level.aiConfig.size()));
        for (size_t i = 0; i < level.aiConfig.size(); ++i) {
            const ManConfig& ai = level.aiConfig[i];
            requirePlayable(ai, "an opponent");
            for (float chance : {ai.ac, ai.wa, ai.adc})
                fuzz::require(within(chance, LevelCheck::MIN_CHANCE, LevelCheck::MAX_CHANCE), "a chance out of range");
            fuzz::require(ai.mi >= 0 && ai.mi < characters, "an unknown character");
            fuzz::require(std::abs(ai.pos.x) <= LevelCheck::SPAWN_HALF_WIDTH &&
                              std::abs(ai.pos.y) <= LevelCheck::SPAWN_HALF_HEIGHT && ai.pos.z == 0,
                          "an opponent starts off the floor");
        }
        fuzz::require(level.mission_hp >= 0 && level.mission_hp <= 100, "mission_hp out of range");
        fuzz::require(level.mission_time >= 0 && level.mission_time <= LevelCheck::MAX_MISSION_TIME,
                      "mission_time out of range");
        const Vec3& at = level.playerConfig.pos;
        fuzz::require(at.x == OneLevelMode::playerPos.x && at.y == OneLevelMode::playerPos.y,
                      "the player is not at the fixed spawn point");
    }
    OneLevelMode::validate(text);
    fuzz::requireSafeLogLines(log);
    return 0;
}
