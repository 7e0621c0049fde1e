// Fuzzes the level file reader: any text gives levels whose fighters the battle can use (no
// body scale, damage rate or HP of 0 left), the player at the fixed spawn point, and the
// shipping check runs on the same text; log lines stay printable and short.
#include "battle/level/one_level_mode.h"
#include "fuzz_support.h"

#include <cstdint>
#include <string_view>

using namespace flail;

namespace {

void requireUsable(const ManConfig& c, const char* who) {
    fuzz::require(c.bs != 0 && c.dr != 0 && c.hp != 0, std::string(who) + " keeps a 0 that the reader must fix");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    LogCapture log;
    std::vector<LevelConfig> levels = OneLevelMode::parse(text, "levels/fuzz");
    for (const LevelConfig& level : levels) {
        requireUsable(level.playerConfig, "the player");
        for (const ManConfig& ai : level.aiConfig)
            requireUsable(ai, "an opponent");
        const Vec3& at = level.playerConfig.pos;
        fuzz::require(at.x == OneLevelMode::playerPos.x && at.y == OneLevelMode::playerPos.y,
                      "the player is not at the fixed spawn point");
    }
    OneLevelMode::validate(text);
    fuzz::requireSafeLogLines(log);
    return 0;
}
