// The level catalogue: line splitting, the positions it overwrites, clamping, what it does with
// a bad line or a fighter of zero size, health or damage rate, the built-in fallback, the
// progress calls, and the shipped campaign itself.
#include "battle/level/one_level_mode.h"
#include "combat/character_manager.h"
#include "engine/base/log.h"
#include "engine/scene/resources.h"
#include "support/harness.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

using namespace flail;

namespace {

std::string fighter(int mi, float hp, float bs = 1, float dr = 1, Vec3 pos = {}) {
    char buf[256];
    std::snprintf(
        buf, sizeof buf,
        R"({"dr":%g,"hp":%g,"bs":%g,"mi":%d,"ac":90,"wa":10,"adc":10,"pos":{"x":%g,"y":%g,"z":%g}})", dr, hp,
        bs, mi, pos.x, pos.y, pos.z);
    return buf;
}

std::string level(int opponents, int missionTime = 40) {
    std::string ai;
    for (int i = 0; i < opponents; ++i)
        ai += (i ? "," : "") + fighter(i % 8, 50, 1, 1, {20.0f + static_cast<float>(i), -3, 0});
    return R"({"aiConfig":[)" + ai + R"(],"playerConfig":)" + fighter(0, 100, 1, 1, {3, 3, 3}) +
           R"(,"mission_hp":50,"mission_time":)" + std::to_string(missionTime) + "}";
}

struct CatalogueTest : ::testing::Test {
    ~CatalogueTest() override { OneLevelMode::reset(); }
};

} // namespace

TEST_F(CatalogueTest, CrLfAndBlankLinesGiveOneLevelPerRecord) {
    std::string text = level(1, 11) + "\r\n\r\n" + level(2, 12) + "\n\n\n" + level(3, 13) + "\r" +
                       level(5, 14) + "\r\n  \r\n";
    OneLevelMode::loadFrom(text);
    ASSERT_EQ(OneLevelMode::getLevelCount(), 4);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(OneLevelMode::getConfig(i).mission_time, 11 + i);
}

TEST_F(CatalogueTest, PositionsAreOverwrittenForThePlayerAndTheFirstThreeOpponents) {
    OneLevelMode::loadFrom(level(1) + "\n" + level(2) + "\n" + level(3) + "\n" + level(5) + "\n" + level(0));
    struct Case {
        int level;
        std::vector<Vec3> expected;
    } cases[] = {
        {0, {{7, 0, 0}}},
        {1, {{5, 4, 0}, {5, -4, 0}}},
        {2, {{5, 4, 0}, {5, -4, 0}, {11, 0, 0}}},
        {3, {{5, 4, 0}, {5, -4, 0}, {11, 0, 0}, {23, -3, 0}, {24, -3, 0}}}, // the file's own from the fourth
        {4, {}},
    };
    for (const Case& c : cases) {
        const LevelConfig& l = OneLevelMode::getConfig(c.level);
        EXPECT_EQ(l.playerConfig.pos, Vec3(-7, 0, 0)) << "level " << c.level;
        ASSERT_EQ(l.aiConfig.size(), c.expected.size()) << "level " << c.level;
        for (size_t i = 0; i < c.expected.size(); ++i)
            EXPECT_EQ(l.aiConfig[i].pos, c.expected[i]) << "level " << c.level << " opponent " << i;
    }
}

TEST_F(CatalogueTest, LevelNumbersAreClampedIntoRange) {
    OneLevelMode::loadFrom(level(1, 10) + "\n" + level(1, 20) + "\n" + level(1, 30));
    int count = OneLevelMode::getLevelCount();
    for (auto [asked, time] : {std::pair{-3, 10}, {0, 10}, {1, 20}, {count, 30}, {count + 10, 30}})
        EXPECT_EQ(OneLevelMode::getConfig(asked).mission_time, time) << "level " << asked;
}

TEST_F(CatalogueTest, ABadLineIsSkippedWithOneErrorNamingItsLine) {
    const char* bad[] = {
        R"({"aiConfig":[{"hp":50,"bs":1,"dr":1}],"mission_time":)",       // cut short
        R"([1,2,3])",                                                     // not an object
        R"({"aiConfig":{"hp":50},"mission_time":5})",                     // not a list
        R"({"aiConfig":[{"hp":"lots","bs":1,"dr":1}],"mission_time":5})", // a member of the wrong type
        R"({"aiConfig":[],"mission_time":5.5})",                          // not a whole number
    };
    for (const char* line : bad) {
        LogCapture log;
        OneLevelMode::loadFrom(level(1, 10) + "\n\n" + line + "\n" + level(1, 30), "test.txt");
        EXPECT_EQ(OneLevelMode::getLevelCount(), 2) << line;
        EXPECT_EQ(OneLevelMode::getConfig(1).mission_time, 30) << line;
        EXPECT_EQ(log.count(LogLevel::Error), 1) << line;
        EXPECT_EQ(log.count(LogLevel::Error, "test.txt line 3"), 1) << line;
        EXPECT_EQ(log.count(LogLevel::Warning), 0) << line;
    }
}

TEST_F(CatalogueTest, ZeroSizeHealthOrDamageRateIsMendedWithOneErrorEach) {
    LogCapture log;
    std::string line =
        R"({"aiConfig":[{"hp":0,"bs":0,"dr":0,"mi":2}],"playerConfig":{"hp":80},"mission_time":5})";
    OneLevelMode::loadFrom(line, "test.txt");
    const LevelConfig& l = OneLevelMode::getConfig(0);
    EXPECT_EQ(l.aiConfig[0].hp, 100);
    EXPECT_EQ(l.aiConfig[0].bs, 1);
    EXPECT_EQ(l.aiConfig[0].dr, 1);
    EXPECT_EQ(l.aiConfig[0].mi, 2);
    EXPECT_EQ(l.playerConfig.hp, 80);
    EXPECT_EQ(l.playerConfig.bs, 1); // missing keys read as 0 and are mended the same way
    EXPECT_EQ(l.playerConfig.dr, 1);
    EXPECT_EQ(log.count(LogLevel::Error), 5);
    EXPECT_EQ(log.count(LogLevel::Error, "line 1 aiConfig[0]: hp is 0"), 1);
    auto problems = OneLevelMode::validate(line);
    EXPECT_EQ(problems.size(), 5u);
}

TEST_F(CatalogueTest, AFileWithoutLevelsFallsBackToTheBuiltInLevel) {
    for (const char* text : {"", "\r\n\n", "not json\n"}) {
        LogCapture log;
        OneLevelMode::loadFrom(text);
        ASSERT_EQ(OneLevelMode::getLevelCount(), 1) << text;
        const LevelConfig& l = OneLevelMode::getConfig(5);
        EXPECT_EQ(l.aiConfig.size(), 1u);
        EXPECT_GT(l.playerConfig.hp, 0);
        EXPECT_TRUE(log.has(LogLevel::Error, "built-in level"));
        EXPECT_TRUE(OneLevelMode::validate(text).size() >= 1);
    }
    EXPECT_TRUE(OneLevelMode::validate(std::string("{\"a\":1}")).size() >= 1); // no opponents, zero player
}

TEST_F(CatalogueTest, ProgressGoesThroughTheProfile) {
    test::Harness h;
    EXPECT_EQ(OneLevelMode::getLevelCurrent(), 0);
    EXPECT_EQ(OneLevelMode::getUnlockedLevel(), 0);
    for (int i = 0; i < OneLevelMode::getLevelCount(); ++i)
        EXPECT_EQ(OneLevelMode::getLevelStar(i), 0);
    OneLevelMode::saveLevelStart(4, 3);
    OneLevelMode::saveLevelStart(4, 1);
    EXPECT_EQ(OneLevelMode::getLevelStar(4), 1);
    OneLevelMode::saveLevelCurrent(6);
    OneLevelMode::unlockLevel(7);
    EXPECT_EQ(OneLevelMode::getLevelCurrent(), 6);
    EXPECT_EQ(OneLevelMode::getUnlockedLevel(), 7);
    EXPECT_STREQ(OneLevelMode::getSceneName(), "OneLevel_gaint");
}

// The campaign as shipped: every line a whole level, no fighter without size, health or damage
// rate, five pages of eight, every character met, one to three opponents.
TEST_F(CatalogueTest, TheShippedCampaignIsSound) {
    std::optional<std::string> text = Resources::loadText(OneLevelMode::LEVEL_FILE);
    ASSERT_TRUE(text);
    std::vector<std::string> problems = OneLevelMode::validate(*text);
    for (const std::string& p : problems)
        ADD_FAILURE() << OneLevelMode::LEVEL_FILE << " " << p;
    LogCapture log;
    OneLevelMode::reset();
    int count = OneLevelMode::getLevelCount();
    EXPECT_FALSE(log.has(LogLevel::Error));
    EXPECT_GE(count, 40);
    EXPECT_EQ(count % 8, 0);
    std::set<int> met;
    for (int i = 0; i < count; ++i) {
        const LevelConfig& l = OneLevelMode::getConfig(i);
        EXPECT_GE(l.aiConfig.size(), 1u) << "level " << i;
        EXPECT_LE(l.aiConfig.size(), 3u) << "level " << i;
        EXPECT_GT(l.mission_time, 0) << "level " << i;
        EXPECT_GE(l.mission_hp, 0) << "level " << i;
        EXPECT_LT(l.mission_hp, 100) << "level " << i;
        for (const ManConfig& c : l.aiConfig)
            met.insert(c.mi);
    }
    EXPECT_EQ(met.size(), CharacterManager::characters().size());
    EXPECT_EQ(OneLevelMode::getConfig(0).aiConfig.size(), 1u); // the first level: one opponent
}
