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

    // Close enough that the battle camera's first framing holds everyone on every screen shape.
    static constexpr Vec3 playerPos{-4.2f, 0, 0};
    static constexpr Vec3 aiSinglePos{4.2f, 0, 0};
    static constexpr Vec3 ai1Pos{3, 2.4f, 0};
    static constexpr Vec3 ai2Pos{3, -2.4f, 0};
    static constexpr Vec3 ai3Pos{6.6f, 0, 0};

    /// The levels, index = level number (loaded on first use).
    static const std::vector<LevelConfig>& configs();
    /// Level `level`, clamped into range (negative: level 0; past the end: the last level).
    static const LevelConfig& getConfig(int level);
    static int getLevelCount();
    /// "OneLevel_gaint": load it to start or restart a level battle.
    static const char* getSceneName();

    /// The most stars a level gives.
    static constexpr int MAX_STARS = 3;

    // Progress, kept in the profile store. Whatever the store holds, a read is a number the game
    // can use (a value outside is read as the nearest valid one, with one warning), and a write
    // outside the range is clamped (logged) or, for stars, refused: no key past the last level.
    /// The level the next level battle plays, 0..count-1.
    static int getLevelCurrent();
    static void saveLevelCurrent(int level);
    /// The highest unlocked level, 0..count (count once the last level is won: all are open).
    static int getUnlockedLevel();
    /// Stores `level` as the highest unlocked level (overwrites; callers only raise it).
    static void unlockLevel(int level);
    /// Stars of `level`, 0..3 (0 for a number that is no level).
    static int getLevelStar(int level);
    /// Stores the stars of `level` (0..3), replacing what was stored; a `level` that is no level
    /// stores nothing (logged).
    static void saveLevelStart(int level, int star);
    /// A win of `level` opens the next one (the level count after the last): the unlocked level
    /// is raised to `level` + 1, never lowered.
    static void unlockAfterWin(int level);
    /// The level a battle started from the menus plays: the highest unlocked one, or the last
    /// level again once every level is won.
    static int nextBattleLevel();

    /// Reads a level file's text into levels: lines split at CR and LF, empty (and blank-looking)
    /// ones dropped, the player's and the first three opponents' positions overwritten. Each line
    /// is checked by LevelCheck: a line that is not a level record becomes a placeholder level
    /// (the built-in one) in its place, so no later level changes its number, with one error
    /// line naming it; a value outside its range is replaced by a safe one, one error line each.
    /// `where` names the source in those lines.
    static std::vector<LevelConfig> parse(std::string_view text, std::string_view where);
    /// Everything wrong with a level file's text for shipping, one line each ("line 7: ..."):
    /// what parse() would log. Empty when the file is sound.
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
