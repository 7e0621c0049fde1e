// OneLevelMode: the level catalogue, read once per process from the level file (one LevelConfig
// per line), and the level mode's single front for the progress kept in the profile (current
// level, highest unlocked level, stars per level). It also names the scene every level battle
// is played in; menus and the boot flow start a level battle by loading getSceneName().
#pragma once

#include "battle/level/level_config.h"
#include "engine/base/math.h"

#include <string>
#include <string_view>
#include <vector>

namespace flail {

class OneLevelMode {
  public:
    /// The level file, a text resource (assets/levels/levels.txt).
    static constexpr const char* LEVEL_FILE = "levels/levels";

    static constexpr Vec3 playerPos{-7, 0, 0};
    static constexpr Vec3 aiSinglePos{7, 0, 0};
    static constexpr Vec3 ai1Pos{5, 4, 0};
    static constexpr Vec3 ai2Pos{5, -4, 0};
    static constexpr Vec3 ai3Pos{11, 0, 0};

    /// The levels, index = level number (loaded on first use).
    static const std::vector<LevelConfig>& configs();
    /// Level `level`, clamped into range (negative: level 0; past the end: the last level).
    static const LevelConfig& getConfig(int level);
    static int getLevelCount();
    /// "OneLevel_gaint": load it to start or restart a level battle.
    static const char* getSceneName();

    // Progress, straight through to the profile store.
    static int getLevelCurrent();
    static void saveLevelCurrent(int level);
    static int getUnlockedLevel();
    /// Stores `level` as the highest unlocked level (overwrites; callers only raise it).
    static void unlockLevel(int level);
    static int getLevelStar(int level);
    /// Stores the stars of `level`, replacing what was stored.
    static void saveLevelStart(int level, int star);

    /// Reads a level file's text into levels: lines split at CR and LF, empty ones dropped, the
    /// player's and the first three opponents' positions overwritten. A line that is not a level
    /// record is skipped with one error line naming its line number; `bs`, `dr` of 0 become 1 and
    /// `hp` of 0 becomes 100, each with one error line. `where` names the source in those lines.
    static std::vector<LevelConfig> parse(std::string_view text, std::string_view where);
    /// Everything wrong with a level file's text for shipping, one line each ("line 7: ..."):
    /// lines that are not level records, fighters with `bs`, `hp` or `dr` of 0 (or missing), a
    /// level without opponents, unknown character ids. Empty when the file is sound.
    static std::vector<std::string> validate(std::string_view text);
    /// The level used when the file gives none, so the game still starts.
    static LevelConfig builtInLevel();

    /// Replaces the catalogue with the levels of `text` (an empty result falls back to the
    /// built-in level). For tests and tools.
    static void loadFrom(std::string_view text, std::string_view where = "test levels");
    /// Forgets the catalogue; the next use reads the level file again.
    static void reset();
};

} // namespace flail
