// The level file's checks: the shape of a line, then every value against its range. Values are
// mended on the parsed JSON before the record reader sees it, so a number too large for its
// field is named once, here, and the reader never has to keep a default of its own.
#include "battle/level/level_check.h"

#include "battle/level/one_level_mode.h"
#include "engine/base/json.h"

#include <nlohmann/json.hpp>

#include <cfloat>
#include <cmath>
#include <cstdio>

namespace flail {
namespace {

using Node = nlohmann::json;

/// Short text of a number for a log line ("-1", "1e+30", "0.5").
std::string num(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", v);
    return buf;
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

std::string shapeProblem(const Node& node) {
    if (node.is_discarded()) return "not valid JSON";
    if (!node.is_object()) return "not a JSON object";
    auto ai = node.find("aiConfig");
    if (ai == node.end()) return "no aiConfig (a level needs an opponent)";
    if (!ai->is_array()) return "aiConfig is not a list";
    if (ai->empty()) return "aiConfig is empty (a level needs an opponent)";
    for (size_t i = 0; i < ai->size(); ++i)
        if (std::string p = fighterProblem((*ai)[i], "aiConfig[" + std::to_string(i) + "]"); !p.empty())
            return p;
    if (auto it = node.find("playerConfig"); it != node.end())
        if (std::string p = fighterProblem(*it, "playerConfig"); !p.empty()) return p;
    for (const char* key : {"mission_hp", "mission_time"})
        if (auto it = node.find(key); it != node.end() && !it->is_number_integer())
            return std::string(key) + " is not a whole number";
    return {};
}

/// Puts the members of one record into their ranges, noting each value it replaces.
struct Mender {
    std::vector<std::string> lines;

    /// `record[key]` (a number, or missing) into [lo, hi]; `fix` when outside or missing and
    /// `required`. Numbers are compared as they were written, before any narrowing.
    void range(Node& record, const char* key, double lo, double hi, double fix, const std::string& name,
               bool required = false) {
        auto it = record.find(key);
        if (it == record.end()) {
            if (!required) return;
            lines.push_back(name + " is missing; used as " + num(fix));
            record[key] = fix;
            return;
        }
        double v = it->get<double>();
        // Compared as the float the field holds (0.1 in the file is the 0.1f of a range's end).
        if (std::isfinite(v) && std::fabs(v) <= FLT_MAX && static_cast<float>(v) >= static_cast<float>(lo) &&
            static_cast<float>(v) <= static_cast<float>(hi))
            return;
        lines.push_back(name + " " + num(v) + " is outside " + num(lo) + ".." + num(hi) + "; used as " +
                        num(fix));
        if (it->is_number_float())
            *it = fix;
        else
            *it = static_cast<long long>(fix);
    }
    void fighter(Node& c, const std::string& name) {
        range(c, "bs", LevelCheck::MIN_BS, LevelCheck::MAX_BS, LevelCheck::DEFAULT_BS, name + ".bs", true);
        range(c, "hp", LevelCheck::MIN_HP, LevelCheck::MAX_HP, LevelCheck::DEFAULT_HP, name + ".hp", true);
        range(c, "dr", LevelCheck::MIN_DR, LevelCheck::MAX_DR, LevelCheck::DEFAULT_DR, name + ".dr", true);
    }
    void opponent(Node& c, const std::string& name, int characters) {
        fighter(c, name);
        range(c, "ac", LevelCheck::MIN_CHANCE, LevelCheck::MAX_CHANCE, LevelCheck::DEFAULT_AC, name + ".ac");
        range(c, "wa", LevelCheck::MIN_CHANCE, LevelCheck::MAX_CHANCE, LevelCheck::DEFAULT_WA, name + ".wa");
        range(c, "adc", LevelCheck::MIN_CHANCE, LevelCheck::MAX_CHANCE, LevelCheck::DEFAULT_ADC,
              name + ".adc");
        range(c, "mi", 0, characters - 1, 0, name + ".mi");
    }
    /// A start point the file gives (fourth opponent on): on the floor, else the nearest point
    /// that is (the single opponent's start point when a coordinate is no number at all).
    void spawn(Node& c, const std::string& name) {
        auto it = c.find("pos");
        if (it == c.end()) return; // (0, 0, 0), the centre
        auto at = [&](const char* key) { return it->contains(key) ? (*it)[key].get<double>() : 0.0; };
        double x = at("x"), y = at("y"), z = at("z");
        const double hw = LevelCheck::SPAWN_HALF_WIDTH, hh = LevelCheck::SPAWN_HALF_HEIGHT;
        if (std::isfinite(x) && std::isfinite(y) && std::abs(x) <= hw && std::abs(y) <= hh && z == 0) return;
        double nx = OneLevelMode::aiSinglePos.x, ny = OneLevelMode::aiSinglePos.y;
        if (std::isfinite(x) && std::isfinite(y)) {
            nx = std::fmax(-hw, std::fmin(hw, x));
            ny = std::fmax(-hh, std::fmin(hh, y));
        }
        lines.push_back(name + ".pos (" + num(x) + ", " + num(y) + ", " + num(z) +
                        ") is not on the floor; used (" + num(nx) + ", " + num(ny) + ", 0)");
        *it = Node{{"x", nx}, {"y", ny}, {"z", 0.0}};
    }
};

} // namespace

LevelCheck::Checked LevelCheck::check(std::string_view line, int characters) {
    Checked out;
    Node node = Node::parse(line.begin(), line.end(), nullptr, false);
    out.refusal = shapeProblem(node);
    if (!out.refusal.empty()) return out;

    Mender m;
    if (!node.contains("playerConfig")) node["playerConfig"] = Node::object();
    Node& player = node["playerConfig"];
    player.erase("pos"); // the player's start point is fixed
    m.fighter(player, "playerConfig");
    Node& ai = node["aiConfig"];
    if (ai.size() > static_cast<size_t>(MAX_OPPONENTS)) {
        m.lines.push_back("aiConfig has " + std::to_string(ai.size()) + " opponents, more than " +
                          std::to_string(MAX_OPPONENTS) + "; the first " + std::to_string(MAX_OPPONENTS) +
                          " are used");
        ai.erase(ai.begin() + MAX_OPPONENTS, ai.end());
    }
    for (size_t i = 0; i < ai.size(); ++i) {
        std::string name = "aiConfig[" + std::to_string(i) + "]";
        m.opponent(ai[i], name, characters);
        if (i < 3)
            ai[i].erase("pos"); // overwritten by the catalogue
        else
            m.spawn(ai[i], name);
    }
    m.range(node, "mission_hp", 0, 100, DEFAULT_MISSION_HP, "mission_hp");
    m.range(node, "mission_time", 0, MAX_MISSION_TIME, DEFAULT_MISSION_TIME, "mission_time");

    out.level = Json::read<LevelConfig>(node.dump(), "levels");
    if (!out.level) out.refusal = "not a level record"; // the reader said why (the checks above forbid it)
    out.mended = std::move(m.lines);
    return out;
}

} // namespace flail
