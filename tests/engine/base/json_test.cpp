// JSON records: members by name with defaults for missing ones; wrong types, huge numbers,
// truncated or non-UTF-8 texts give one clear log line and defaults, never an exception.
#include "engine/base/json.h"
#include "engine/base/log.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace flail;

namespace {

// The defaults are distinctive and mostly non-zero, so a member that kept its default can be told
// from one that was cleared.
struct Enemy {
    int hp = 100;
    float speed = 1.5f;
    std::string name = "grunt";
    Vec3 start{1, 2, 3};
    bool operator==(const Enemy&) const = default;
    // Ties each JSON name to its member. The same list serves reading and writing, so a member
    // left out here would be neither loaded nor saved.
    static void describe(JsonFields<Enemy>& f) {
        f.field("hp", &Enemy::hp)
            .field("speed", &Enemy::speed)
            .field("name", &Enemy::name)
            .field("start", &Enemy::start);
    }
};

// Covers each kind of member the reader handles: scalars, a vector, nested records, and lists of
// several types. stars starts non-empty so that an empty list in the text can be seen to replace
// it, and flags is a vector<bool>, whose elements cannot be bound to a plain bool reference.
struct Level {
    int id = 0;
    double time = 60.0;
    bool boss = false;
    Vec2 size{10, 5};
    std::vector<Enemy> enemies;
    std::vector<int> stars{1, 2, 3};
    std::vector<std::string> tags;
    std::vector<bool> flags;
    std::vector<std::vector<float>> grid;
    bool operator==(const Level&) const = default;
    static void describe(JsonFields<Level>& f) {
        f.field("id", &Level::id)
            .field("time", &Level::time)
            .field("boss", &Level::boss)
            .field("size", &Level::size)
            .field("enemies", &Level::enemies)
            .field("stars", &Level::stars)
            .field("tags", &Level::tags)
            .field("flags", &Level::flags)
            .field("grid", &Level::grid);
    }
};

bool allPrintable(const LogCapture& log) {
    for (const auto& line : log.lines())
        for (char c : line.text)
            if (c < 0x20 || c >= 0x7F) return false;
    return true;
}

TEST(Json, ReadsMembersByNameAndKeepsDefaultsForMissingOnes) {
    LogCapture log;
    auto level = Json::read<Level>(R"({
        "id": 7, "time": 90.5, "boss": true, "unknown": {"ignored": [1, 2]},
        "size": {"x": 20},
        "enemies": [{"hp": 250, "name": "brute", "start": {"x": -4.5, "z": 9}}, {}],
        "stars": [], "tags": ["a", "\u00e9t\u00e9"], "flags": [true, false, true],
        "grid": [[1, 2.5], []]
    })",
                                   "level.json");
    ASSERT_TRUE(level.has_value());
    // Unknown members and missing ones are both normal, so neither may log anything.
    EXPECT_TRUE(log.lines().empty());
    EXPECT_EQ(level->id, 7);
    EXPECT_EQ(level->time, 90.5);
    EXPECT_TRUE(level->boss);
    // Only x was given; y keeps its default of 5. Defaults apply per component, not per vector.
    EXPECT_EQ(level->size, Vec2(20, 5));
    ASSERT_EQ(level->enemies.size(), 2u);
    EXPECT_EQ(level->enemies[0], (Enemy{250, 1.5f, "brute", {-4.5f, 2, 9}}));
    // An empty object in a list still makes an element, with all its defaults.
    EXPECT_EQ(level->enemies[1], Enemy{});
    EXPECT_TRUE(level->stars.empty()) << "a present empty list replaces the default";
    EXPECT_EQ(level->tags, (std::vector<std::string>{"a", "\xc3\xa9t\xc3\xa9"}));
    EXPECT_EQ(level->flags, (std::vector<bool>{true, false, true}));
    EXPECT_EQ(level->grid, (std::vector<std::vector<float>>{{1, 2.5f}, {}}));

    auto empty = Json::read<Level>("{}", "level.json");
    ASSERT_TRUE(empty.has_value());
    EXPECT_EQ(*empty, Level{});
}

// A bad value costs only itself: the read still succeeds, and the one warning gives the full path
// to the member, through list indexes and nested records, such as enemies[0].start.y.
TEST(Json, WrongTypedMemberKeepsItsDefaultWithOneLineNamingIt) {
    struct Case {
        const char* text;
        const char* member; // as named in the log line
        void (*check)(const Level&);
    };
    const Case cases[] = {
        {R"({"id": "7", "time": 2})", "'id' is a string",
         [](const Level& l) {
             EXPECT_EQ(l.id, 0);
             EXPECT_EQ(l.time, 2.0) << "the other members are still read";
         }},
        {R"({"boss": 1})", "'boss' is a whole number", [](const Level& l) { EXPECT_FALSE(l.boss); }},
        {R"({"time": null})", "'time' is null", [](const Level& l) { EXPECT_EQ(l.time, 60.0); }},
        {R"({"size": [1, 2]})", "'size' is a list", [](const Level& l) { EXPECT_EQ(l.size, Vec2(10, 5)); }},
        {R"({"stars": {"a": 1}})", "'stars' is an object",
         [](const Level& l) {
             EXPECT_EQ(l.stars, (std::vector<int>{1, 2, 3}));
         }},
        {R"({"stars": [1, 2.5, 3]})", "'stars[1]' is a number",
         [](const Level& l) {
             // A list element has no earlier value to fall back on, so a bad one becomes the
             // default of its type, here 0, instead of being dropped.
             EXPECT_EQ(l.stars, (std::vector<int>{1, 0, 3})) << "later elements keep their places";
         }},
        {R"({"enemies": [{"hp": 5}, "oops", {"hp": 9}]})", "'enemies[1]' is a string",
         [](const Level& l) {
             ASSERT_EQ(l.enemies.size(), 3u);
             EXPECT_EQ(l.enemies[1], Enemy{});
             EXPECT_EQ(l.enemies[2].hp, 9);
         }},
        {R"({"enemies": [{"hp": true, "speed": 2}]})", "'enemies[0].hp' is true/false",
         [](const Level& l) {
             // Only the wrong member of the record falls back; its neighbour speed is still read
             // from the same object.
             EXPECT_EQ(l.enemies[0].hp, 100);
             EXPECT_EQ(l.enemies[0].speed, 2.0f);
         }},
        {R"({"enemies": [{"start": {"x": 4, "y": "up"}}]})", "'enemies[0].start.y' is a string",
         [](const Level& l) { EXPECT_EQ(l.enemies[0].start, Vec3(4, 2, 3)); }},
        {R"({"grid": [[1], [true]]})", "'grid[1][0]' is true/false",
         [](const Level& l) {
             // The bad element is replaced inside the inner list, which keeps its length of one.
             EXPECT_EQ(l.grid, (std::vector<std::vector<float>>{{1}, {0}}));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // A fresh capture for each case, so the count of lines covers this text alone.
        LogCapture log;
        auto level = Json::read<Level>(c.text, "assets/levels.json");
        ASSERT_TRUE(level.has_value());
        // Must stop on failure, since the next line reads lines()[0].
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_EQ(log.count(LogLevel::Warning, c.member), 1) << log.lines()[0].text;
        EXPECT_EQ(log.count(LogLevel::Warning, "assets/levels.json"), 1);
        c.check(*level);
    }
}

// The limits are tried from both sides: 2147483647 fits an int and 2147483648 does not. 3.0 counts
// as whole, and -1e39 fits a double but passes the float limit of about 3.4e38. A number too small
// for a float, 1e-50, becomes 0 without a warning, as it loses precision and not range.
TEST(Json, NumbersThatDoNotFitKeepTheDefault) {
    struct Case {
        const char* text;
        int id;          // expected
        float speed;     // of enemies[0], when given
        bool outOfRange; // one "out of range" warning
    };
    const Case cases[] = {
        {R"({"id": 2147483647})", INT_MAX, 1.5f, false},
        {R"({"id": -2147483648})", INT_MIN, 1.5f, false},
        {R"({"id": 3.0})", 3, 1.5f, false},
        {R"({"id": 2147483648})", 0, 1.5f, true},
        {R"({"id": -2147483649})", 0, 1.5f, true},
        {R"({"id": 18446744073709551615})", 0, 1.5f, true},
        {R"({"id": 123456789012345678901234567890})", 0, 1.5f, true},
        {R"({"id": 1e20})", 0, 1.5f, true},
        {R"({"enemies": [{"speed": 1e300}]})", 0, 1.5f, true},
        {R"({"enemies": [{"speed": -1e39}]})", 0, 1.5f, true},
        {R"({"enemies": [{"speed": 1e-50}]})", 0, 0.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        LogCapture log;
        auto level = Json::read<Level>(c.text, "n.json");
        ASSERT_TRUE(level.has_value());
        EXPECT_EQ(level->id, c.id);
        // Texts that set only the id leave the list empty, so there is no first element to
        // compare.
        if (!level->enemies.empty()) {
            EXPECT_EQ(level->enemies[0].speed, c.speed);
        }
        EXPECT_EQ(log.count(LogLevel::Warning, "out of range"), c.outOfRange ? 1 : 0);
        EXPECT_EQ(log.lines().size(), c.outOfRange ? 1u : 0u);
    }
    LogCapture log;
    // A number that even a double cannot hold fails the parse, so the whole text is refused,
    // unlike the cases above that lose one member.
    EXPECT_EQ(Json::read<Level>(R"({"time": 1e400})", "n.json"), std::nullopt) << "beyond double: malformed";
    EXPECT_EQ(log.count(LogLevel::Error, "n.json: malformed"), 1);
}

TEST(Json, MalformedTextGivesNoneAndOneErrorLine) {
    const std::string valid =
        R"({"id": 7, "enemies": [{"name": "brute", "start": {"x": 1}}], "tags": ["a"]})";
    // Every cut of a valid text is malformed (a truncated download or file).
    for (size_t cut = 0; cut < valid.size(); ++cut) {
        LogCapture log;
        EXPECT_EQ(Json::read<Level>(valid.substr(0, cut), "cache/level.json"), std::nullopt) << cut;
        EXPECT_EQ(log.count(LogLevel::Error, "cache/level.json: malformed text"), 1) << cut;
        EXPECT_EQ(log.lines().size(), 1u);
    }
    // The text with a NUL is built with an explicit length of 13; without it the string would end
    // at the NUL and test a plain truncation.
    const std::string others[] = {
        "{\"name\": \"bad \xff\xfe byte\"}", // not UTF-8 inside a string
        "{\"id\": 1}\xc3",                   // stray byte after the object
        std::string("{\"id\": 1, \0 }", 13), // a NUL
        "{\"id\": 1,}",                      // trailing comma
        "{\"id\": 1} {\"id\": 2}",           // two documents
        "{'id': 1}",
    };
    for (const std::string& text : others) {
        LogCapture log;
        EXPECT_EQ(Json::read<Level>(text, "remote"), std::nullopt);
        EXPECT_EQ(log.count(LogLevel::Error, "remote: malformed text"), 1);
        EXPECT_TRUE(allPrintable(log)) << "the quoted input is escaped in the log line";
    }
    LogCapture log;
    // Well-formed JSON whose top level is not an object is refused as well, but with a message of
    // its own.
    EXPECT_EQ(Json::read<Level>("[1, 2]", "remote"), std::nullopt);
    EXPECT_EQ(Json::read<Level>("\"text\"", "remote"), std::nullopt);
    EXPECT_EQ(log.count(LogLevel::Error, "expected an object"), 2);
}

TEST(Json, ReadIntoUsesCurrentValuesAsDefaultsAndKeepsThemOnFailure) {
    Level level;
    level.id = 42;
    level.tags = {"kept"};
    // Only time is in the text, so id and tags must keep the values set above and not return to
    // the defaults of Level.
    ASSERT_TRUE(Json::readInto(R"({"time": 5})", "x", level));
    EXPECT_EQ(level.id, 42);
    EXPECT_EQ(level.time, 5.0);
    LogCapture log;
    // The cut comes after a complete "time": 7, so the old 5 below shows that nothing is stored
    // until the whole text has parsed.
    EXPECT_FALSE(Json::readInto(R"({"time": 7, "id": )", "x", level));
    EXPECT_EQ(level.time, 5.0);
    EXPECT_EQ(level.tags, std::vector<std::string>{"kept"});
}

// The values are ones that tend to get lost in text: fractions with no exact binary form, very
// small and very large floats, both int limits, quotes and backslashes, an empty string and an
// empty inner list.
TEST(Json, WrittenRecordReadsBackEqual) {
    Level level;
    level.id = -3;
    level.time = 0.1;
    level.boss = true;
    level.size = {0.1f, 1e-7f};
    level.enemies = {Enemy{}, Enemy{7, 0.3f, "quote \" and \\ slash", {0.1f, -2, 1e30f}}};
    level.stars = {INT_MIN, 0, INT_MAX};
    level.tags = {"", "\xc3\xa9"};
    level.flags = {false, true};
    level.grid = {{}, {3.25f}};
    LogCapture log;
    const std::string text = Json::write(level);
    // The comma matters: 0.3f widened to double would print as 0.30000001..., which does not
    // contain "0.3," and so fails the search.
    EXPECT_NE(text.find("0.3,"), std::string::npos) << "floats print as their shortest text:\n" << text;
    auto back = Json::read<Level>(text, "written");
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(*back, level);
    EXPECT_TRUE(log.lines().empty());
    // An indent of -1 puts the whole record on one line.
    EXPECT_EQ(Json::write(Level{}, -1).find('\n'), std::string::npos);
}

// JSON has no way to write infinity or NaN, so both go out as null, and an invalid byte is
// replaced. The text therefore stays readable, at the cost of those values.
TEST(Json, WriterNeverThrowsOnBadStringsOrNonFiniteNumbers) {
    Enemy enemy;
    enemy.name = "bad \xff byte";
    enemy.speed = std::numeric_limits<float>::infinity();
    enemy.start.x = std::nanf("");
    const std::string text = Json::write(enemy);
    EXPECT_NE(text.find("\xef\xbf\xbd"), std::string::npos) << "invalid bytes become U+FFFD";
    LogCapture log;
    auto back = Json::read<Enemy>(text, "written");
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->name, "bad \xef\xbf\xbd byte");
    EXPECT_EQ(back->speed, 1.5f) << "written as null, read back as the default";
    EXPECT_EQ(back->start.x, 1.0f);
    // One warning for each null, speed and start.x; the repaired name is valid text and adds none.
    EXPECT_EQ(log.count(LogLevel::Warning, "is null"), 2);
}

} // namespace
