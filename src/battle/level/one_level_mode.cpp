// The level catalogue: reading the level file, placing the fighters, and the progress calls.
#include "battle/level/one_level_mode.h"

#include "combat/character_manager.h"
#include "core/data.h"
#include "core/scene_names.h"
#include "engine/base/log.h"
#include "engine/scene/resources.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <memory>
#include <optional>

namespace flail {
namespace {

using Node = nlohmann::json;

struct Line {
    int number; // 1-based line of the file, as an editor counts them
    std::string_view text;
};

bool blank(std::string_view s) {
    return std::all_of(s.begin(), s.end(), [](char c) { return c == ' ' || c == '\t'; });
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
        if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        ++number;
        begin = i + 1;
    }
    return lines;
}

/// Why `node` is not a ManConfig record ("" when it is one).
std::string fighterProblem(const Node& node, const std::string& name) {
    if (!node.is_object()) return name + " is not an object";
    for (const char* key : {"dr", "hp", "bs", "ac", "wa", "adc"})
        if (auto it = node.find(key); it != node.end() && !it->is_number())
            return name + "." + key + " is not a number";
    if (auto it = node.find("mi"); it != node.end() && !it->is_number_integer())
        return name + ".mi is not a whole number";
    if (auto it = node.find("pos"); it != node.end()) {
        if (!it->is_object()) return name + ".pos is not an object";
        for (const char* key : {"x", "y", "z"})
            if (auto p = it->find(key); p != it->end() && !p->is_number())
                return name + ".pos." + key + " is not a number";
    }
    return {};
}

/// Why `text` is not one complete level record ("" when it is one). Stricter than the reader,
/// which keeps a default for a wrong member: a level is read whole or not at all.
std::string lineProblem(std::string_view text) {
    Node node = Node::parse(text.begin(), text.end(), nullptr, false);
    if (node.is_discarded()) return "not valid JSON";
    if (!node.is_object()) return "not a JSON object";
    if (auto it = node.find("aiConfig"); it != node.end()) {
        if (!it->is_array()) return "aiConfig is not a list";
        for (size_t i = 0; i < it->size(); ++i)
            if (std::string p = fighterProblem((*it)[i], "aiConfig[" + std::to_string(i) + "]"); !p.empty())
                return p;
    }
    if (auto it = node.find("playerConfig"); it != node.end())
        if (std::string p = fighterProblem(*it, "playerConfig"); !p.empty()) return p;
    for (const char* key : {"mission_hp", "mission_time"})
        if (auto it = node.find(key); it != node.end() && !it->is_number_integer())
            return std::string(key) + " is not a whole number";
    return {};
}

/// The zero values of a fighter that make no sense in a battle, as "bs", "hp", "dr".
std::vector<const char*> zeroValues(const ManConfig& c) {
    std::vector<const char*> out;
    if (c.bs == 0) out.push_back("bs");
    if (c.hp == 0) out.push_back("hp");
    if (c.dr == 0) out.push_back("dr");
    return out;
}

/// Replaces the zero values of `c` (each logged once) so the fighter has a size, can live and can be hurt.
void mend(ManConfig& c, const std::string& where) {
    for (const char* key : zeroValues(c)) {
        float fix = std::string_view(key) == "hp" ? 100.0f : 1.0f;
        Log::error("levels " + where + ": " + key + " is 0 (or missing), used as " +
                   std::to_string(static_cast<int>(fix)));
        if (std::string_view(key) == "bs")
            c.bs = fix;
        else if (std::string_view(key) == "hp")
            c.hp = fix;
        else
            c.dr = fix;
    }
}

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

std::unique_ptr<std::vector<LevelConfig>>& store() {
    static std::unique_ptr<std::vector<LevelConfig>> levels;
    return levels;
}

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
    for (const Line& line : splitLines(text)) {
        std::string at = std::string(where) + " line " + std::to_string(line.number);
        if (std::string problem = lineProblem(line.text); !problem.empty()) {
            Log::error("levels " + at + ": " + problem + "; the line is skipped");
            continue;
        }
        std::optional<LevelConfig> level = Json::read<LevelConfig>(line.text, at);
        if (!level) continue; // the reader said why (cannot happen after the check above)
        mend(level->playerConfig, at + " playerConfig");
        for (size_t i = 0; i < level->aiConfig.size(); ++i)
            mend(level->aiConfig[i], at + " aiConfig[" + std::to_string(i) + "]");
        place(*level);
        levels.push_back(std::move(*level));
    }
    return levels;
}

std::vector<std::string> OneLevelMode::validate(std::string_view text) {
    std::vector<std::string> problems;
    const int characters = static_cast<int>(CharacterManager::characters().size());
    auto lines = splitLines(text);
    if (lines.empty()) problems.push_back("the file holds no level");
    for (const Line& line : lines) {
        std::string at = "line " + std::to_string(line.number) + ": ";
        if (std::string problem = lineProblem(line.text); !problem.empty()) {
            problems.push_back(at + problem);
            continue;
        }
        LevelConfig level{};
        Json::readInto(line.text, "validate", level);
        auto fighter = [&](const ManConfig& c, const std::string& name) {
            for (const char* key : zeroValues(c))
                problems.push_back(at + name + "." + key + " is 0 or missing");
        };
        fighter(level.playerConfig, "playerConfig");
        if (level.aiConfig.empty()) problems.push_back(at + "no opponents");
        for (size_t i = 0; i < level.aiConfig.size(); ++i) {
            std::string name = "aiConfig[" + std::to_string(i) + "]";
            fighter(level.aiConfig[i], name);
            if (level.aiConfig[i].mi < 0 || level.aiConfig[i].mi >= characters)
                problems.push_back(at + name + ".mi " + std::to_string(level.aiConfig[i].mi) +
                                   " is not a character");
        }
    }
    return problems;
}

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

const std::vector<LevelConfig>& OneLevelMode::configs() {
    auto& levels = store();
    if (!levels) {
        std::optional<std::string> text = Resources::loadText(LEVEL_FILE);
        if (!text) Log::error(std::string("levels: the level file '") + LEVEL_FILE + "' is missing");
        levels = std::make_unique<std::vector<LevelConfig>>(
            orBuiltIn(text ? parse(*text, LEVEL_FILE) : std::vector<LevelConfig>{}, LEVEL_FILE));
    }
    return *levels;
}

void OneLevelMode::loadFrom(std::string_view text, std::string_view where) {
    store() = std::make_unique<std::vector<LevelConfig>>(orBuiltIn(parse(text, where), where));
}

void OneLevelMode::reset() {
    store().reset();
}

const LevelConfig& OneLevelMode::getConfig(int level) {
    const auto& levels = configs();
    int count = static_cast<int>(levels.size());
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
    return Data::getLevelCurrent();
}
void OneLevelMode::saveLevelCurrent(int level) {
    Data::saveLevelCurrent(level);
}
int OneLevelMode::getUnlockedLevel() {
    return Data::getUnlockedLevel();
}
void OneLevelMode::unlockLevel(int level) {
    Data::unlockLevel(level);
}
int OneLevelMode::getLevelStar(int level) {
    return Data::getStarNormal(level);
}
void OneLevelMode::saveLevelStart(int level, int star) {
    Data::saveStarNormal(level, star);
}

} // namespace flail
