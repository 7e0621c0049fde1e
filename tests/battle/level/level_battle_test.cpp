// Whole level battles, headless: a bot's victory with its stars and unlock, a passive player's
// defeat, a three-opponent battle that ends only with the third death, and the same seeded battle
// on four screen shapes.
#include "battle/level/level_runner.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace flail;
using namespace flail::test;

TEST(LevelBattle, TheBotWinsTheFirstLevelAndEarnsItsStars) {
    // The bot wins the first level about nine times in ten (the campaign table), so any one seed
    // may be a loss after a physics change: the first of three seeded fights it wins is the one
    // checked, and losing all three would mean the level is far harder than it is tuned to be.
    LevelRun r;
    for (uint32_t seed : {7u, 8u, 9u}) {
        r = runLevel(0, seed);
        if (r.outcome.victory) break;
    }
    ASSERT_TRUE(r.outcome.shown);
    ASSERT_TRUE(r.outcome.victory);
    EXPECT_GE(r.outcome.stars, 1);
    EXPECT_EQ(r.storedStars, r.outcome.stars);
    EXPECT_EQ(r.unlocked, 1);
    ASSERT_GE(r.lines.size(), 4u);
    EXPECT_EQ(r.lines[0], "level: 1");
    EXPECT_EQ(r.lines[1].rfind("line-up: Knight (Player1, ", 0), 0u) << r.lines[1];
    EXPECT_NE(r.lines[2].find("death: "), std::string::npos);
    EXPECT_EQ(r.lines.back().rfind("result: victory after ", 0), 0u) << r.lines.back();
}

TEST(LevelBattle, APassivePlayerLosesTheFirstLevelWithinAMinute) {
    LevelRunOptions o;
    o.bot = false;
    o.maxSeconds = 90;
    LevelRun r = runLevel(0, 11, o);
    ASSERT_TRUE(r.outcome.shown);
    EXPECT_FALSE(r.outcome.victory);
    EXPECT_LE(r.outcome.seconds, 60);
    EXPECT_EQ(r.storedStars, 0);
    EXPECT_EQ(r.unlocked, 0);
}

TEST(LevelBattle, AThreeOpponentLevelEndsWithTheThirdDeath) {
    int level = -1;
    for (int i = 0; i < OneLevelMode::getLevelCount() && level < 0; ++i)
        if (OneLevelMode::getConfig(i).aiConfig.size() == 3) level = i;
    ASSERT_GE(level, 0);
    LevelRun r = runLevel(level, 5);
    ASSERT_TRUE(r.outcome.shown);
    int aiDeaths = static_cast<int>(std::count_if(
        r.lines.begin(), r.lines.end(), [](const std::string& l) { return l.find("(AI) at") != l.npos; }));
    if (r.outcome.victory)
        EXPECT_EQ(aiDeaths, 3);
    else
        EXPECT_LT(aiDeaths, 3);
}

TEST(LevelBattle, TheSameSeededBattlePlaysTheSameOnEveryScreenShape) {
    struct Shape {
        int w, h;
    } shapes[] = {{1920, 1080}, {2400, 1080}, {1440, 1080}, {2520, 1080}};
    std::vector<std::string> first;
    for (const Shape& s : shapes) {
        LevelRunOptions o;
        o.width = s.w;
        o.height = s.h;
        LevelRun r = runLevel(8, 21, o);
        ASSERT_TRUE(r.outcome.shown) << s.w << "x" << s.h;
        if (first.empty())
            first = r.lines;
        else
            EXPECT_EQ(r.lines, first) << s.w << "x" << s.h;
    }
}
