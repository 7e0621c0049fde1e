// The level catalogue: line splitting, the positions it overwrites, clamping, what it does with
// a bad line (a placeholder in its place) and with values outside their ranges, the built-in
// fallback, the progress calls over stored values in range or not, and the shipped campaign.
#include "battle/level/one_level_mode.h"
#include "combat/character_manager.h"
#include "core/data.h"
#include "engine/base/log.h"
#include "engine/platform/prefs.h"
#include "engine/scene/resources.h"
#include "support/harness.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <set>
#include <string>

using namespace flail;

namespace {

// Writes one fighter record as JSON. %g keeps six significant digits, so even with the longest
// numbers the record is about 160 characters and fits the buffer.
std::string fighter(int mi, float hp, float bs = 1, float dr = 1, Vec3 pos = {}) {
    char buf[256];
    std::snprintf(
        buf, sizeof buf,
        R"({"dr":%g,"hp":%g,"bs":%g,"mi":%d,"ac":90,"wa":10,"adc":10,"pos":{"x":%g,"y":%g,"z":%g}})", dr, hp,
        bs, mi, pos.x, pos.y, pos.z);
    return buf;
}

// One level line. Opponents take characters 0 to 7 in turn and stand at x = 8 + i, y = -3, and the
// player at (3, 3, 3): places the catalogue does not use itself, so a test can tell a kept
// position from an overwritten one. The mission time serves as a label by which tests recognise a
// level.
std::string level(int opponents, int missionTime = 40) {
    std::string ai;
    for (int i = 0; i < opponents; ++i)
        ai += (i ? "," : "") + fighter(i % 8, 50, 1, 1, {8.0f + static_cast<float>(i), -3, 0});
    return R"({"aiConfig":[)" + ai + R"(],"playerConfig":)" + fighter(0, 100, 1, 1, {3, 3, 3}) +
           R"(,"mission_hp":50,"mission_time":)" + std::to_string(missionTime) + "}";
}

// The loaded catalogue is static, so it is dropped after each test; otherwise the levels made up
// here would still be there for the next one.
struct CatalogueTest : ::testing::Test {
    ~CatalogueTest() override { OneLevelMode::reset(); }
};

} // namespace

TEST_F(CatalogueTest, CrLfAndBlankLinesGiveOneLevelPerRecord) {
    // Four records parted by a CRLF pair, by three LFs and by a lone CR, with a line of two spaces
    // at the end. The times 11 to 14 show that none was lost, joined to its neighbour or moved.
    std::string text = level(1, 11) + "\r\n\r\n" + level(2, 12) + "\n\n\n" + level(3, 13) + "\r" +
                       level(5, 14) + "\r\n  \r\n";
    OneLevelMode::loadFrom(text);
    ASSERT_EQ(OneLevelMode::getLevelCount(), 4);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(OneLevelMode::getConfig(i).mission_time, 11 + i);
}

TEST_F(CatalogueTest, PositionsAreOverwrittenForThePlayerAndTheFirstThreeOpponents) {
    OneLevelMode::loadFrom(level(1) + "\n" + level(2) + "\n" + level(3) + "\n" + level(5));
    // A single opponent stands straight across from the player, at 4.2 against -4.2. From two on,
    // the first pair stands at x = 3, above and below the middle, and the third behind them at
    // 6.6. The fourth and fifth keep 8 + 3 = 11 and 8 + 4 = 12 from level().
    struct Case {
        int level;
        std::vector<Vec3> expected;
    } cases[] = {
        {0, {{4.2f, 0, 0}}},
        {1, {{3, 2.4f, 0}, {3, -2.4f, 0}}},
        {2, {{3, 2.4f, 0}, {3, -2.4f, 0}, {6.6f, 0, 0}}},
        {3, {{3, 2.4f, 0}, {3, -2.4f, 0}, {6.6f, 0, 0}, {11, -3, 0}, {12, -3, 0}}}, // the file's own from the
                                                                                    // fourth
    };
    for (const Case& c : cases) {
        const LevelConfig& l = OneLevelMode::getConfig(c.level);
        // The record asked for (3, 3, 3), so this holds only if the player's position is
        // overwritten whatever the number of opponents.
        EXPECT_EQ(l.playerConfig.pos, Vec3(-4.2f, 0, 0)) << "level " << c.level;
        ASSERT_EQ(l.aiConfig.size(), c.expected.size()) << "level " << c.level;
        for (size_t i = 0; i < c.expected.size(); ++i)
            EXPECT_EQ(l.aiConfig[i].pos, c.expected[i]) << "level " << c.level << " opponent " << i;
    }
}

TEST_F(CatalogueTest, LevelNumbersAreClampedIntoRange) {
    OneLevelMode::loadFrom(level(1, 10) + "\n" + level(1, 20) + "\n" + level(1, 30));
    int count = OneLevelMode::getLevelCount();
    // With three levels the valid numbers are 0 to 2. `count` itself, 3, is the first one past the
    // end and must already give the last level, as 13 does; -3 gives the first.
    for (auto [asked, time] : {std::pair{-3, 10}, {0, 10}, {1, 20}, {count, 30}, {count + 10, 30}})
        EXPECT_EQ(OneLevelMode::getConfig(asked).mission_time, time) << "level " << asked;
}

TEST_F(CatalogueTest, ABadLineKeepsItsPlaceWithOneErrorNamingItsLine) {
    // Each line fails in a different way: some are not valid JSON, some are valid but of the wrong
    // shape or type, and some are well formed but leave nobody to fight. All must end in the same
    // placeholder.
    const char* bad[] = {
        R"({"aiConfig":[{"hp":50,"bs":1,"dr":1}],"mission_time":)",       // cut short
        R"([1,2,3])",                                                     // not an object
        R"({"aiConfig":{"hp":50},"mission_time":5})",                     // not a list
        R"({"aiConfig":[{"hp":"lots","bs":1,"dr":1}],"mission_time":5})", // a member of the wrong type
        R"({"aiConfig":[{"hp":50}],"mission_time":5.5})",                 // not a whole number
        R"({"aiConfig":[],"mission_time":5})",                            // nobody to fight
        R"({"playerConfig":{"hp":50},"mission_time":5})",                 // no line-up at all
    };
    for (const char* line : bad) {
        LogCapture log;
        OneLevelMode::loadFrom(level(1, 10) + "\n\n" + line + "\n" + level(1, 30), "test.txt");
        ASSERT_EQ(OneLevelMode::getLevelCount(), 3) << line;
        EXPECT_EQ(OneLevelMode::getConfig(1).mission_time, OneLevelMode::builtInLevel().mission_time) << line;
        EXPECT_EQ(OneLevelMode::getConfig(1).aiConfig.size(), 1u) << line;
        // The sound level after the bad one keeps its number. Were the bad line dropped instead,
        // this level would move down to 1 and saved progress would point at the wrong battles.
        EXPECT_EQ(OneLevelMode::getConfig(2).mission_time, 30) << line;
        EXPECT_EQ(log.count(LogLevel::Error), 1) << line;
        // The three counts together prove that the line number and the placeholder notice stand in
        // one and the same error, since there is only one error in the log.
        EXPECT_EQ(log.count(LogLevel::Error, "test.txt line 3: "), 1) << line;
        EXPECT_EQ(log.count(LogLevel::Error, "level 2 is a placeholder"), 1) << line;
        EXPECT_EQ(log.count(LogLevel::Warning), 0) << line;
    }
}

// A bad line 2 and a blank-looking line 5: level n is still the n-th level line of the file.
TEST_F(CatalogueTest, NumbersFollowTheFileWhateverItsBadAndBlankLines) {
    LogCapture log;
    // Six lines in the file: the fifth holds nothing but a space, a tab, a form feed, a vertical
    // tab and a space, and is skipped as blank. That leaves five levels, the broken second line
    // among them.
    OneLevelMode::loadFrom(level(1, 11) + "\n{\"aiConfig\":\n" + level(1, 13) + "\r\n" + level(1, 14) +
                               "\n \t\f\v \n" + level(1, 16) + "\n",
                           "test.txt");
    ASSERT_EQ(OneLevelMode::getLevelCount(), 5);
    // The labels skip 12 and 15, the places of the bad and the blank line. Only the bad one takes
    // up a level number, so the built-in time stands at index 1 and 16 follows 14 directly.
    int times[] = {11, OneLevelMode::builtInLevel().mission_time, 13, 14, 16};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(OneLevelMode::getConfig(i).mission_time, times[i]) << "level " << i;
    EXPECT_EQ(log.count(LogLevel::Error), 1);
    EXPECT_EQ(log.count(LogLevel::Error, "test.txt line 2: not valid JSON; level 2 is a placeholder"), 1);
}

// Every value a battle cannot be played with is replaced by a safe one, one error line each,
// and validate() lists the same.
TEST_F(CatalogueTest, NegativeAndAbsurdValuesAreReplacedWithOneLineEach) {
    // A pointer to member names the field to look at, so one loop can check bs, hp, dr, ac, wa and
    // adc. The replacement is a fixed value for the field and not the nearest bound: hp 0.5
    // becomes 100, though the lowest accepted hp is 1. The row with 1e39 is beyond what a float
    // can hold, yet the message must still show the number as written.
    struct Case {
        const char* opponent; // the level's one opponent (or the player's record when `player`)
        bool player;
        const char* named; // what the error line names
        float ManConfig::*field;
        float fixed;
    } cases[] = {
        {R"("bs":-1,"hp":50,"dr":1)", false, "aiConfig[0].bs -1 is outside", &ManConfig::bs, 1},
        {R"("bs":1e30,"hp":50,"dr":1)", false, "aiConfig[0].bs 1e+30", &ManConfig::bs, 1},
        {R"("bs":1e-30,"hp":50,"dr":1)", false, "aiConfig[0].bs 1e-30", &ManConfig::bs, 1},
        {R"("bs":100,"hp":50,"dr":1)", false, "aiConfig[0].bs 100", &ManConfig::bs, 1},
        {R"("bs":1e39,"hp":50,"dr":1)", false, "aiConfig[0].bs 1e+39", &ManConfig::bs, 1},
        {R"("bs":1,"hp":-100,"dr":1)", false, "aiConfig[0].hp -100", &ManConfig::hp, 100},
        {R"("bs":1,"hp":-1,"dr":1)", false, "aiConfig[0].hp -1", &ManConfig::hp, 100},
        {R"("bs":1,"hp":1e30,"dr":1)", false, "aiConfig[0].hp 1e+30", &ManConfig::hp, 100},
        {R"("bs":1,"hp":0.5,"dr":1)", false, "aiConfig[0].hp 0.5", &ManConfig::hp, 100},
        {R"("bs":1,"hp":50,"dr":-1)", false, "aiConfig[0].dr -1", &ManConfig::dr, 1},
        {R"("bs":1,"hp":50,"dr":1,"ac":150)", false, "aiConfig[0].ac 150", &ManConfig::ac, 95},
        {R"("bs":1,"hp":50,"dr":1,"wa":-5)", false, "aiConfig[0].wa -5", &ManConfig::wa, 10},
        {R"("bs":1,"hp":50,"dr":1,"adc":101)", false, "aiConfig[0].adc 101", &ManConfig::adc, 10},
        {R"("bs":-2,"hp":80,"dr":1)", true, "playerConfig.bs -2", &ManConfig::bs, 1},
        {R"("bs":1,"hp":80,"dr":0)", true, "playerConfig.dr 0", &ManConfig::dr, 1},
        {R"("bs":1,"hp":80,"dr":1e-9)", true, "playerConfig.dr 1e-09", &ManConfig::dr, 1},
        {R"("bs":1,"hp":-1,"dr":1)", true, "playerConfig.hp -1", &ManConfig::hp, 100},
        {R"("hp":80,"dr":1)", true, "playerConfig.bs is missing", &ManConfig::bs, 1},
    };
    const std::string sound = R"("bs":1,"hp":100,"dr":1)";
    for (const Case& c : cases) {
        // The record under test goes to one side and the sound one to the other, so the single
        // error can only come from the value in the table. Neither record gives all of ac, wa and
        // adc, which also shows that leaving those out is no error.
        std::string ai = c.player ? sound : c.opponent, player = c.player ? c.opponent : sound;
        std::string line = R"({"aiConfig":[{)" + ai + R"(,"mi":1}],"playerConfig":{)" + player +
                           R"(},"mission_hp":30,"mission_time":40})";
        LogCapture log;
        OneLevelMode::loadFrom(line, "test.txt");
        const LevelConfig& l = OneLevelMode::getConfig(0);
        const ManConfig& fixed = c.player ? l.playerConfig : l.aiConfig[0];
        EXPECT_EQ(fixed.*c.field, c.fixed) << line;
        EXPECT_EQ(log.count(LogLevel::Error), 1) << line;
        EXPECT_EQ(log.count(LogLevel::Error, std::string("test.txt line 1: ") + c.named), 1) << line;
        EXPECT_EQ(log.count(LogLevel::Warning), 0) << line;
        // validate() takes the same text and must find exactly one problem too, so checking a file
        // and loading it cannot drift apart.
        EXPECT_EQ(OneLevelMode::validate(line).size(), 1u) << line;
    }
}

TEST_F(CatalogueTest, CharactersLineUpsStartPointsAndMissionsOutsideTheirRanges) {
    const std::string ok = R"("bs":1,"hp":50,"dr":1)";
    // `extra` follows the last member directly, so it has to bring its own leading comma, or be
    // empty.
    auto opp = [&](const std::string& extra) { return "{" + ok + extra + "}"; };
    auto line = [&](const std::string& ai,
                    const std::string& missions = R"("mission_hp":30,"mission_time":40)") {
        return R"({"aiConfig":[)" + ai + R"(],"playerConfig":{)" + ok + "}," + missions + "}";
    };
    // Three sound opponents, ending in a comma so that one more can follow. The first three
    // positions are overwritten on loading, so a bad position in the text can only show from index
    // 3 on.
    std::string four = opp(R"(,"mi":1)") + "," + opp(R"(,"mi":2)") + "," + opp(R"(,"mi":3)") + ",";
    // One more than the eight allowed. They are given a position on the floor, so that the number
    // of opponents is the only thing wrong with the line.
    std::string nine;
    for (int i = 0; i < 9; ++i)
        nine += (i ? "," : "") + opp(R"(,"mi":1,"pos":{"x":8,"y":2,"z":0})");
    // Positions are pulled to the edge of the floor one coordinate at a time: (-40, 3, 0) becomes
    // (-13, 3, 0) and keeps its y. The other values get a fixed replacement, so a mission_hp of
    // 250 becomes 30 and not 100, and a surplus line-up is cut to its first eight.
    struct Case {
        std::string text;
        const char* named;
        std::function<bool(const LevelConfig&)> fixed;
    } cases[] = {
        {line(opp(R"(,"mi":999)")), "aiConfig[0].mi 999 is outside 0..7; used as 0",
         [](const LevelConfig& l) { return l.aiConfig[0].mi == 0; }},
        {line(opp(R"(,"mi":-1)")), "aiConfig[0].mi -1",
         [](const LevelConfig& l) { return l.aiConfig[0].mi == 0; }},
        {line(four + opp(R"(,"pos":{"x":1e30,"y":0,"z":0})")),
         "aiConfig[3].pos (1e+30, 0, 0) is not on the floor",
         [](const LevelConfig& l) { return l.aiConfig[3].pos == Vec3(13, 0, 0); }},
        {line(four + opp(R"(,"pos":{"x":-40,"y":3,"z":0})")), "aiConfig[3].pos (-40, 3, 0)",
         [](const LevelConfig& l) { return l.aiConfig[3].pos == Vec3(-13, 3, 0); }},
        {line(nine), "aiConfig has 9 opponents, more than 8",
         [](const LevelConfig& l) { return l.aiConfig.size() == 8u; }},
        {line(opp(""), R"("mission_hp":250,"mission_time":40)"), "mission_hp 250 is outside 0..100",
         [](const LevelConfig& l) { return l.mission_hp == 30; }},
        {line(opp(""), R"("mission_hp":30,"mission_time":-5)"), "mission_time -5 is outside 0..36000",
         [](const LevelConfig& l) { return l.mission_time == 60; }},
    };
    for (const Case& c : cases) {
        LogCapture log;
        OneLevelMode::loadFrom(c.text, "test.txt");
        EXPECT_TRUE(c.fixed(OneLevelMode::getConfig(0))) << c.text;
        EXPECT_EQ(log.count(LogLevel::Error), 1) << c.text;
        EXPECT_EQ(log.count(LogLevel::Error, std::string("test.txt line 1: ") + c.named), 1) << c.text;
    }
}

TEST_F(CatalogueTest, ZeroSizeHealthOrDamageRateIsMendedWithOneErrorEach) {
    LogCapture log;
    // Three zeros on the opponent, and bs and dr missing on the player, make the five errors
    // counted below. The player's hp of 80 and the opponent's mi of 2 are sound and must come
    // through unchanged.
    std::string line =
        R"({"aiConfig":[{"hp":0,"bs":0,"dr":0,"mi":2}],"playerConfig":{"hp":80},"mission_time":5})";
    OneLevelMode::loadFrom(line, "test.txt");
    const LevelConfig& l = OneLevelMode::getConfig(0);
    EXPECT_EQ(l.aiConfig[0].hp, 100);
    EXPECT_EQ(l.aiConfig[0].bs, 1);
    EXPECT_EQ(l.aiConfig[0].dr, 1);
    EXPECT_EQ(l.aiConfig[0].mi, 2);
    EXPECT_EQ(l.playerConfig.hp, 80);
    EXPECT_EQ(l.playerConfig.bs, 1); // missing keys are mended the same way
    EXPECT_EQ(l.playerConfig.dr, 1);
    // One error for each value, not one for each record or line, so whoever edits the file sees
    // everything to mend at once.
    EXPECT_EQ(log.count(LogLevel::Error), 5);
    EXPECT_EQ(log.count(LogLevel::Error, "line 1: aiConfig[0].hp 0 is outside 1..1000; used as 100"), 1);
    EXPECT_EQ(log.count(LogLevel::Error, "line 1: playerConfig.dr is missing; used as 1"), 1);
    auto problems = OneLevelMode::validate(line);
    EXPECT_EQ(problems.size(), 5u);
}

TEST_F(CatalogueTest, AFileWithoutLevelsFallsBackToTheBuiltInLevel) {
    // Two ways to end up with one playable level: a text with no level lines gets the built-in
    // level, while a text whose only line is bad gets a placeholder for that line.
    for (auto [text, said] :
         {std::pair{"", "built-in level"}, {"\r\n\n", "built-in level"}, {"not json\n", "placeholder"}}) {
        LogCapture log;
        OneLevelMode::loadFrom(text);
        ASSERT_EQ(OneLevelMode::getLevelCount(), 1) << text;
        // Number 5 is past the end and is clamped to the only level there is, so a profile far
        // into a longer campaign still finds a battle.
        const LevelConfig& l = OneLevelMode::getConfig(5);
        EXPECT_EQ(l.aiConfig.size(), 1u);
        EXPECT_GT(l.playerConfig.hp, 0);
        EXPECT_TRUE(log.has(LogLevel::Error, said));
        EXPECT_TRUE(OneLevelMode::validate(text).size() >= 1);
    }
    EXPECT_TRUE(OneLevelMode::validate(std::string("{\"a\":1}")).size() >= 1); // no opponents
}

TEST_F(CatalogueTest, ProgressGoesThroughTheProfile) {
    // The harness comes first because the two reads after it expect a profile without any
    // progress.
    test::Harness h;
    EXPECT_EQ(OneLevelMode::getLevelCurrent(), 0);
    EXPECT_EQ(OneLevelMode::getUnlockedLevel(), 0);
    for (int i = 0; i < OneLevelMode::getLevelCount(); ++i)
        EXPECT_EQ(OneLevelMode::getLevelStar(i), 0);
    // The second call stores fewer stars, and 1 is read back: the call keeps the latest value and
    // does not compare it with the one before. A caller that wants the best result kept has to
    // compare for itself.
    OneLevelMode::saveLevelStart(4, 3);
    OneLevelMode::saveLevelStart(4, 1);
    EXPECT_EQ(OneLevelMode::getLevelStar(4), 1);
    // No text is loaded in this test, so the catalogue in use must have at least seven levels, or
    // 6 and 7 would be clamped on the way in and not read back as they were saved.
    OneLevelMode::saveLevelCurrent(6);
    OneLevelMode::unlockLevel(7);
    EXPECT_EQ(OneLevelMode::getLevelCurrent(), 6);
    EXPECT_EQ(OneLevelMode::getUnlockedLevel(), 7);
    EXPECT_STREQ(OneLevelMode::getSceneName(), "OneLevel_gaint");
}

// Whatever the store holds, the level mode reads a level it has, and writes none it has not.
TEST_F(CatalogueTest, StoredLevelsAndStarsOutsideTheirRangesReadAsTheNearestValidOne) {
    // Needed for the store that Prefs and the progress calls below work on.
    test::Harness h;
    OneLevelMode::loadFrom(level(1) + "\n" + level(1) + "\n" + level(1)); // levels 0..2
    // With three levels the current one ranges over 0 to 2, but the unlocked one over 0 to 3,
    // because 3 means that the last level has been won as well. Stars range over 0 to 3. `get` is
    // a function so that each row can call its own reader.
    struct Case {
        std::string key;
        int stored, read;
        std::function<int()> get;
    } cases[] = {
        {Data::LEVEL_CURRENT, 2, 2, OneLevelMode::getLevelCurrent},
        {Data::LEVEL_CURRENT, 3, 2, OneLevelMode::getLevelCurrent},
        {Data::LEVEL_CURRENT, INT_MAX, 2, OneLevelMode::getLevelCurrent},
        {Data::LEVEL_CURRENT, -1, 0, OneLevelMode::getLevelCurrent},
        {Data::LEVEL_CURRENT, INT_MIN, 0, OneLevelMode::getLevelCurrent},
        {Data::LEVEL_UNLOCKED, 3, 3, OneLevelMode::getUnlockedLevel}, // every level won
        {Data::LEVEL_UNLOCKED, 4, 3, OneLevelMode::getUnlockedLevel},
        {Data::LEVEL_UNLOCKED, INT_MAX, 3, OneLevelMode::getUnlockedLevel},
        {Data::LEVEL_UNLOCKED, INT_MIN, 0, OneLevelMode::getUnlockedLevel},
        {Data::starNormalKey(1), 2, 2, [] { return OneLevelMode::getLevelStar(1); }},
        {Data::starNormalKey(1), 7, 3, [] { return OneLevelMode::getLevelStar(1); }},
        {Data::starNormalKey(1), INT_MIN, 0, [] { return OneLevelMode::getLevelStar(1); }},
        {Data::starNormalKey(3), 3, 0, [] { return OneLevelMode::getLevelStar(3); }}, // no level 3
        {Data::starNormalKey(-1), 3, 0, [] { return OneLevelMode::getLevelStar(-1); }},
    };
    for (const Case& c : cases) {
        std::string what = c.key + " " + std::to_string(c.stored);
        Prefs::setInt(c.key, c.stored);
        // The capture starts after the bad value has been stored, so it counts only what reading
        // reports.
        LogCapture log;
        EXPECT_EQ(c.get(), c.read) << what;
        EXPECT_EQ(c.get(), c.read) << what; // read twice, reported once
        // A star asked for a level that does not exist reads as 0 without a warning, since the
        // question is out of range and not the stored value. Those two keys are therefore left out
        // of the rule that a corrected value warns once.
        bool outside =
            c.read != c.stored && c.key != Data::starNormalKey(3) && c.key != Data::starNormalKey(-1);
        EXPECT_EQ(log.count(LogLevel::Warning), outside ? 1 : 0) << what;
        // Reading corrects the answer and never the store, so a value that is too high for this
        // catalogue is still there if a longer one is loaded later.
        EXPECT_EQ(Prefs::getInt(c.key), c.stored) << what << ": the store keeps what it had";
        // The next row may use the same key, and the writes below check that the star keys of
        // levels 3 and -1 do not exist, so nothing may be left behind.
        Prefs::deleteKey(c.key);
    }

    // Writing clamps as reading does: level 41 is stored as 2, unlocking 99 as 3 and nine stars as
    // 3. Stars for a level that does not exist have no nearest valid place and are not stored at
    // all.
    struct Write {
        std::function<void()> write;
        std::string key;
        int stored; // INT_MIN: no key
    } writes[] = {
        {[] { OneLevelMode::saveLevelCurrent(41); }, Data::LEVEL_CURRENT, 2},
        {[] { OneLevelMode::saveLevelCurrent(-3); }, Data::LEVEL_CURRENT, 0},
        {[] { OneLevelMode::unlockLevel(99); }, Data::LEVEL_UNLOCKED, 3},
        {[] { OneLevelMode::saveLevelStart(3, 2); }, Data::starNormalKey(3), INT_MIN},
        {[] { OneLevelMode::saveLevelStart(-1, 2); }, Data::starNormalKey(-1), INT_MIN},
        {[] { OneLevelMode::saveLevelStart(0, 9); }, Data::starNormalKey(0), 3},
    };
    for (const Write& w : writes) {
        LogCapture log;
        w.write();
        if (w.stored == INT_MIN) {
            EXPECT_FALSE(Prefs::hasKey(w.key)) << w.key;
        } else {
            EXPECT_EQ(Prefs::getInt(w.key), w.stored) << w.key;
        }
        // How loudly an out-of-range write is reported is left open, but one call may not log more
        // than one error.
        EXPECT_LE(log.count(LogLevel::Error), 1) << w.key;
    }
}

// The campaign as shipped: every line a whole level, no fighter without size, health or damage
// rate, five pages of eight, every character met, one to three opponents.
TEST_F(CatalogueTest, TheShippedCampaignIsSound) {
    // The text is read directly and given to validate(), so that each problem in the file becomes
    // a failure of its own with its message, before the loaded levels are looked at.
    std::optional<std::string> text = Resources::loadText(OneLevelMode::LEVEL_FILE);
    ASSERT_TRUE(text);
    std::vector<std::string> problems = OneLevelMode::validate(*text);
    for (const std::string& p : problems)
        ADD_FAILURE() << OneLevelMode::LEVEL_FILE << " " << p;
    // The capture has to be open before the reset. The reset drops the loaded levels, so the count
    // below loads the campaign again and its errors land in this log.
    LogCapture log;
    OneLevelMode::reset();
    int count = OneLevelMode::getLevelCount();
    EXPECT_FALSE(log.has(LogLevel::Error));
    // Forty levels are the five pages of eight. More are allowed, but only in whole pages.
    EXPECT_GE(count, 40);
    EXPECT_EQ(count % 8, 0);
    std::set<int> met;
    for (int i = 0; i < count; ++i) {
        const LevelConfig& l = OneLevelMode::getConfig(i);
        EXPECT_GE(l.aiConfig.size(), 1u) << "level " << i;
        // Stricter than the loader, which takes up to eight. Three is also the number of opponents
        // whose places are set by the catalogue, so no shipped level depends on the positions in
        // its file.
        EXPECT_LE(l.aiConfig.size(), 3u) << "level " << i;
        EXPECT_GT(l.mission_time, 0) << "level " << i;
        EXPECT_GE(l.mission_hp, 0) << "level " << i;
        // The checker lets 100 pass, but the campaign may not use it; likewise a mission time of 0
        // is accepted there and refused here.
        EXPECT_LT(l.mission_hp, 100) << "level " << i;
        for (const ManConfig& c : l.aiConfig)
            met.insert(c.mi);
    }
    // validate() has already ruled out character numbers outside their range, so as many different
    // numbers as there are characters means that each one appears as an opponent somewhere.
    EXPECT_EQ(met.size(), CharacterManager::characters().size());
    EXPECT_EQ(OneLevelMode::getConfig(0).aiConfig.size(), 1u); // the first level: one opponent
}
