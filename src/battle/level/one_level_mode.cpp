// The level catalogue: reading the level file, placing the fighters, and the progress calls.
#include "battle/level/one_level_mode.h"

#include "battle/level/level_check.h"

#include "combat/character_manager.h"
#include "core/data.h"
#include "core/scene_names.h"
#include "core/stored_counter.h"
#include "engine/base/log.h"
#include "engine/scene/resources.h"

#include <algorithm>
#include <memory>
#include <optional>

namespace flail {
namespace {

// `text` is a view into the caller's string, which must outlive the lines. `number` counts dropped
// lines too, so it can differ from the level number.
struct Line {
    int number; // 1-based line of the file, as an editor counts them
    std::string_view text;
};

/// A line that looks empty: only spaces, tabs, vertical tabs or form feeds. It is dropped as an
/// empty one is, so it is no level and moves no number.
bool blank(std::string_view s) {
    return std::all_of(s.begin(), s.end(),
                       [](char c) { return c == ' ' || c == '\t' || c == '\v' || c == '\f'; });
}

/// The non-empty lines of `text`, split at every CR and LF (a CR LF pair ends one line).
std::vector<Line> splitLines(std::string_view text) {
    std::vector<Line> lines;
    int number = 1;
    size_t begin = 0;
    for (size_t i = 0; i <= text.size(); ++i) {
        bool end = i == text.size();
        char c = end ? '\n' : text[i];
        if (c != '\r' && c != '\n') continue;
        std::string_view piece = text.substr(begin, i - begin);
        if (!piece.empty() && !blank(piece)) lines.push_back({number, piece});
        // Steps over the LF of a CR LF pair; otherwise the pair would count as two lines and the
        // logged numbers would run ahead of an editor's.
        if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        ++number;
        begin = i + 1;
    }
    return lines;
}

// Gives the fixed start points. One opponent stands at aiSinglePos; with two or more, the first
// three take ai1Pos to ai3Pos, and from the fourth on each keeps the position LevelCheck let
// through.
void place(LevelConfig& level) {
    level.playerConfig.pos = OneLevelMode::playerPos;
    if (level.aiConfig.size() == 1) {
        level.aiConfig[0].pos = OneLevelMode::aiSinglePos;
        return;
    }
    const Vec3 multi[] = {OneLevelMode::ai1Pos, OneLevelMode::ai2Pos, OneLevelMode::ai3Pos};
    for (size_t j = 0; j < 3 && j < level.aiConfig.size(); ++j)
        level.aiConfig[j].pos = multi[j];
}

/// `level` clamped into 0..hi, with an error line when it was outside (a caller's fault).
int checkedLevel(int level, int hi, const char* what) {
    if (level >= 0 && level <= hi) return level;
    // std::clamp needs 0 <= hi. The callers pass the level count or one less, and the catalogue
    // holds at least one level, so this holds.
    int used = std::clamp(level, 0, hi);
    Log::error(std::string("levels: ") + what + " " + std::to_string(level) + " is outside 0.." +
               std::to_string(hi) + "; stored as " + std::to_string(used));
    return used;
}

// The one catalogue of the process; null means not loaded yet. As a static inside a function it is
// made on first use, whatever the order in which other globals are set up.
std::unique_ptr<std::vector<LevelConfig>>& store() {
    static std::unique_ptr<std::vector<LevelConfig>> levels;
    return levels;
}

// Guarantees at least one level. getConfig and the progress calls work with count - 1 and rely on
// it.
std::vector<LevelConfig> orBuiltIn(std::vector<LevelConfig> levels, std::string_view where) {
    if (levels.empty()) {
        Log::error("levels " + std::string(where) + ": no level could be read; playing the built-in level");
        levels.push_back(OneLevelMode::builtInLevel());
    }
    return levels;
}

} // namespace

std::vector<LevelConfig> OneLevelMode::parse(std::string_view text, std::string_view where) {
    std::vector<LevelConfig> levels;
    // The catalogue's size bounds each opponent's `mi`: with 6 characters, 0 to 5 are accepted.
    const int characters = static_cast<int>(CharacterManager::characters().size());
    for (const Line& line : splitLines(text)) {
        std::string at = "levels " + std::string(where) + " line " + std::to_string(line.number) + ": ";
        LevelCheck::Checked checked = LevelCheck::check(line.text, characters);
        if (!checked.level) {
            // The line keeps its place, so the levels after it keep their numbers (and stars).
            Log::error(at + checked.refusal + "; level " + std::to_string(levels.size() + 1) +
                       " is a placeholder");
            // Needs no place(), since the built-in level sets its own positions. The message above
            // is made before this push, so size() + 1 is this level's number counted from 1.
            levels.push_back(builtInLevel());
            continue;
        }
        for (const std::string& m : checked.mended)
            Log::error(at + m);
        // After the check, which erases the positions of the player and the first three opponents;
        // they would otherwise stay at the record's default.
        place(*checked.level);
        levels.push_back(std::move(*checked.level));
    }
    return levels;
}

// Splits and checks as parse does but collects the messages instead of logging them and builds no
// catalogue. A change to how parse treats a line belongs here too, or the two would disagree.
std::vector<std::string> OneLevelMode::validate(std::string_view text) {
    std::vector<std::string> problems;
    const int characters = static_cast<int>(CharacterManager::characters().size());
    auto lines = splitLines(text);
    if (lines.empty()) problems.push_back("the file holds no level");
    for (const Line& line : lines) {
        std::string at = "line " + std::to_string(line.number) + ": ";
        LevelCheck::Checked checked = LevelCheck::check(line.text, characters);
        if (!checked.level) problems.push_back(at + checked.refusal);
        for (const std::string& m : checked.mended)
            problems.push_back(at + m);
    }
    return problems;
}

// Skips LevelCheck and place(), so its values must already lie in range and its positions be set
// here.
LevelConfig OneLevelMode::builtInLevel() {
    LevelConfig level;
    level.playerConfig = ManConfig(1, 100, 1, playerPos);
    ManConfig ai(1, 60, 1, aiSinglePos);
    ai.mi = 1;
    ai.setAttackProperty(80, 10, 10);
    level.aiConfig.push_back(ai);
    level.mission_hp = 30;
    level.mission_time = 60;
    return level;
}

// Loads on the first call and returns the same vector afterwards. The reference, and those from
// getConfig, end with the next loadFrom or reset, so don't hold one across them.
const std::vector<LevelConfig>& OneLevelMode::configs() {
    auto& levels = store();
    if (!levels) {
        std::optional<std::string> text = Resources::loadText(LEVEL_FILE);
        if (!text) Log::error(std::string("levels: the level file '") + LEVEL_FILE + "' is missing");
        // A missing file passes as an empty list, so both a missing and an empty file end in the
        // built-in level.
        levels = std::make_unique<std::vector<LevelConfig>>(
            orBuiltIn(text ? parse(*text, LEVEL_FILE) : std::vector<LevelConfig>{}, LEVEL_FILE));
    }
    return *levels;
}

void OneLevelMode::loadFrom(std::string_view text, std::string_view where) {
    // The new list is complete before it replaces the old one, which is then freed.
    store() = std::make_unique<std::vector<LevelConfig>>(orBuiltIn(parse(text, where), where));
}

void OneLevelMode::reset() {
    store().reset();
}

const LevelConfig& OneLevelMode::getConfig(int level) {
    const auto& levels = configs();
    int count = static_cast<int>(levels.size());
    // The upper bound comes first, then the lower. With 5 levels, 9 gives index 4 and -2 gives
    // index 0.
    if (level >= count) level = count - 1;
    if (level < 0) level = 0;
    return levels[static_cast<size_t>(level)];
}

int OneLevelMode::getLevelCount() {
    return static_cast<int>(configs().size());
}

const char* OneLevelMode::getSceneName() {
    return Scene::SCENE_BATTLE_ONE_LEVEL_GAINT;
}

int OneLevelMode::getLevelCurrent() {
    // Ends at count - 1, because this number must name a level that can be played; the unlocked
    // level may go one further.
    return StoredCounter::inRange(Data::LEVEL_CURRENT, Data::getLevelCurrent(), 0, getLevelCount() - 1);
}
void OneLevelMode::saveLevelCurrent(int level) {
    Data::saveLevelCurrent(checkedLevel(level, getLevelCount() - 1, "current level"));
}
int OneLevelMode::getUnlockedLevel() {
    // With 5 levels the range is 0..5, where 5 says that the last level is won. It is no index, so
    // nextBattleLevel caps it before play.
    return StoredCounter::inRange(Data::LEVEL_UNLOCKED, Data::getUnlockedLevel(), 0, getLevelCount());
}
void OneLevelMode::unlockLevel(int level) {
    Data::unlockLevel(checkedLevel(level, getLevelCount(), "unlocked level"));
}
int OneLevelMode::getLevelStar(int level) {
    // Tested before the key is built, so no key is read for a level that does not exist.
    if (level < 0 || level >= getLevelCount()) return 0; // no such level, so no stars
    return StoredCounter::inRange(Data::starNormalKey(level), Data::getStarNormal(level), 0, MAX_STARS);
}
void OneLevelMode::saveLevelStart(int level, int star) {
    if (level < 0 || level >= getLevelCount()) {
        Log::error("levels: stars for level index " + std::to_string(level) + ", which does not exist (0.." +
                   std::to_string(getLevelCount() - 1) + "); not stored");
        return;
    }
    // A star count outside 0..3 is clamped without a log line; only a wrong level is refused.
    Data::saveStarNormal(level, std::clamp(star, 0, MAX_STARS));
}
void OneLevelMode::unlockAfterWin(int level) {
    level = std::clamp(level, 0, getLevelCount() - 1);
    // With 5 levels, winning index 4 stores 5. Winning index 1 again when 3 is unlocked stores
    // nothing, as 3 is not below 2. The clamp above keeps level + 1 within the count, so
    // unlockLevel has nothing to mend.
    if (getUnlockedLevel() < level + 1) unlockLevel(level + 1);
}
int OneLevelMode::nextBattleLevel() {
    // With 5 levels, an unlocked level of 5 plays index 4 again.
    return std::min(getUnlockedLevel(), getLevelCount() - 1);
}

} // namespace flail
