// Level values that once froze or stalled a battle (NaN in the physics, a fighter that cannot
// die or be reached, nobody to fight, an unknown character), and the edges of the ranges the
// checker accepts: each line is played headless by the bot, and every battle reaches its result
// within ten minutes of game time; a refused value is named in one error line.
#include "battle/level/level_runner.h"
#include "engine/base/log.h"

#include <gtest/gtest.h>

#include <string>

using namespace flail;
using namespace flail::test;

namespace {

/// An opponent with `values` over the usual ones (a later member of the same name wins).
std::string opponent(const std::string& values, const std::string& pos = R"({"x":0,"y":0,"z":0})") {
    return R"({"dr":1,"hp":60,"bs":1,"mi":1,"ac":85,"wa":10,"adc":10,)" + values + R"(,"pos":)" + pos + "}";
}

std::string level(const std::string& player, const std::string& opponents) {
    return R"({"aiConfig":[)" + opponents + R"(],"playerConfig":{"dr":1,"hp":100,"bs":1,"mi":0,)" + player +
           R"(},"mission_hp":30,"mission_time":60})";
}

} // namespace

TEST(LevelValues, EveryLevelValueEndsABattleOrIsRefused) {
    const std::string plain = R"("mi":0)";
    std::string four =
        opponent(R"("mi":1)") + "," + opponent(R"("mi":2)") + "," + opponent(R"("mi":3)") + ",";
    std::string many;
    for (int i = 0; i < 30; ++i)
        many += (i ? "," : "") + opponent(R"("mi":2)", R"({"x":8,"y":0,"z":0})");
    struct Case {
        std::string line;
        const char* refused; // the error line names this ("" when the values are accepted)
    } cases[] = {
        {level(plain, opponent(R"("bs":1e30)")), "aiConfig[0].bs 1e+30"},
        {level(R"("bs":1e30)", opponent(R"("mi":1)")), "playerConfig.bs 1e+30"},
        {level(plain, ""), "aiConfig is empty"},
        {level(plain, opponent(R"("hp":-100)")), "aiConfig[0].hp -100"},
        {level(R"("hp":-1)", opponent(R"("mi":1)")), "playerConfig.hp -1"},
        {level(plain, opponent(R"("bs":100)")), "aiConfig[0].bs 100"},
        {level(R"("bs":100)", opponent(R"("mi":1)")), "playerConfig.bs 100"},
        {level(plain, opponent(R"("bs":1e-30)")), "aiConfig[0].bs 1e-30"},
        {level(plain, opponent(R"("hp":1e30)")), "aiConfig[0].hp 1e+30"},
        {level(plain, opponent(R"("mi":999)")), "aiConfig[0].mi 999"},
        {level(plain, opponent(R"("mi":-1)")), "aiConfig[0].mi -1"},
        {level(R"("dr":0)", opponent(R"("mi":1)")), "playerConfig.dr 0"},
        {level(plain, four + opponent(R"("mi":4)", R"({"x":1e30,"y":0,"z":0})")), "aiConfig[3].pos"},
        {level(plain, four + opponent(R"("mi":4)", R"({"x":40,"y":0,"z":0})")), "aiConfig[3].pos"},
        {level(plain, many), "aiConfig has 30 opponents"},
        // The edges of what is accepted.
        {level(R"("bs":0.5)", opponent(R"("bs":0.5)")), ""},
        {level(R"("bs":3)", opponent(R"("bs":3)")), ""},
        {level(R"("hp":1)", opponent(R"("hp":1)")), ""},
        {level(R"("dr":0.1)", opponent(R"("ac":0,"adc":100)")), ""},
        {level(R"("dr":10)", opponent(R"("ac":100,"wa":100)")), ""},
    };
    for (const Case& c : cases) {
        LogCapture log;
        LevelRunOptions o;
        o.levelText = c.line;
        o.maxSeconds = 600;
        LevelRun run = runLevel(0, 3, o);
        EXPECT_TRUE(run.outcome.shown) << "no result within 600 s: " << c.line;
        if (*c.refused) {
            EXPECT_EQ(log.count(LogLevel::Error, c.refused), 1) << c.line;
        } else {
            EXPECT_EQ(log.count(LogLevel::Error, "levels"), 0) << c.line;
        }
        EXPECT_FALSE(log.has(LogLevel::Warning, "not a number")) << "NaN reached the physics: " << c.line;
    }
}
