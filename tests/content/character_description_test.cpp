// Character descriptions: read from the assets, bad values fixed with a warning, a missing or
// broken file replaced by the defaults with an error line, a fighter broken as a whole refused,
// outside text quoted safely in log lines, and the class chosen per part.
#include "combat/fight_collider.h"
#include "content/fighters/character_description.h"
#include "content/fighters/fighter_builder.h"
#include "engine/base/log.h"
#include "engine/scene/game_object.h"
#include "engine/scene/resources.h"
#include "support/harness.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <typeinfo>
#include <unistd.h>

using namespace flail;
using namespace flail::test;

// Feeds JSON text and files to CharacterDescription and checks the result together with what was
// logged. Single values go through parse(), which keeps the default for a wrong type, and then
// sanitize(), which repairs the description in place; load() takes a key and must give a
// description whose fault() is empty. A LogCapture has to exist before the call whose lines it
// counts. The assets folder and the resource cache are shared state, so CharacterFiles swaps and
// restores the folder around each of its tests.
TEST(CharacterDescription, ReadsTheShippedFile) {
    CharacterDescription d = CharacterDescription::load("lancer");
    EXPECT_EQ(d.key, "lancer");
    EXPECT_EQ(d.name, "Lancer");
    EXPECT_EQ(d.weapon.kind, WeaponKind::Spear);
    EXPECT_EQ(d.headStyle, "crest");
    EXPECT_EQ(d.parts.edge.tag, "weaponAttack");
    EXPECT_EQ(d.joints.knee.size(), 2u);
}

TEST(CharacterDescription, AMissingOrBrokenFileGivesTheDefaultsAndAnErrorLine) {
    LogCapture log;
    CharacterDescription missing = CharacterDescription::load("nobody");
    EXPECT_TRUE(log.has(LogLevel::Error, "characters/nobody"));
    EXPECT_EQ(missing.key, "nobody");
    EXPECT_EQ(missing.weapon.kind, WeaponKind::Sword);
    EXPECT_GT(missing.mass.torso, 0);
    EXPECT_FALSE(CharacterDescription::parse("{ not json", "test").has_value());
}

TEST(CharacterDescription, OutOfRangeValuesAreFixedOneWarningEach) {
    // Eight values here need a repair by sanitize(): head style, torso length, fist mass, elbow,
    // knee, weapon kind, hands and attack damage. The word given for damping.linear is a ninth
    // fault, but parse() already reports it.
    const char* text =
        R"({"key": "odd", "headStyle": "mohawk", "body": {"torsoLength": -3, "headRadius": 0.3},
        "mass": {"fist": 0}, "damping": {"linear": "fast"},
        "joints": {"elbow": [150, -5], "knee": [1, 2, 3]},
        "weapon": {"kind": "trident", "hands": []},
        "parts": {"edge": {"tag": "weaponAttack", "damageRate": 1, "attackDamage": -4}}})";
    LogCapture log;
    std::optional<CharacterDescription> d = CharacterDescription::parse(text, "characters/odd");
    ASSERT_TRUE(d.has_value());
    EXPECT_TRUE(log.has(LogLevel::Warning, "damping.linear")) << "wrong type keeps the default";
    // Drops the warning from parse(), or the count at the end would be 9 rather than 8.
    log.clear();
    EXPECT_EQ(d->sanitize(), 8);
    EXPECT_FLOAT_EQ(d->body.torsoLength, 0.4f) << "clamped into range";
    EXPECT_FLOAT_EQ(d->body.headRadius, 0.3f) << "good values stay";
    EXPECT_GT(d->mass.fist, 0);
    // Joint limits are a lower and an upper angle in that order, so [150, -5] becomes -5 to 150.
    EXPECT_EQ(d->joints.elbow, (std::vector<float>{-5, 150})) << "swapped into order";
    EXPECT_EQ(d->joints.knee, JointSpec{}.knee) << "not a pair: the default";
    EXPECT_EQ(d->weapon.kind, WeaponKind::Sword);
    EXPECT_EQ(d->weapon.kindName, "sword");
    EXPECT_EQ(d->weapon.hands, std::vector<std::string>{"right"});
    EXPECT_FLOAT_EQ(d->parts.edge.attackDamage, 0);
    EXPECT_EQ(d->headStyle, "bald");
    EXPECT_EQ(log.count(LogLevel::Warning), 8);
}

TEST(CharacterDescription, ColoursAreHexOrPaletteNames) {
    LogCapture log;
    // With black as the fallback, a parse that failed would give red 0 and be noticed. The middle
    // pair 80 is 128, so green is 128 / 255, about 0.502.
    Color c = parseColor("#ff8000", Color::black(), "t");
    EXPECT_FLOAT_EQ(c.r, 1);
    EXPECT_NEAR(c.g, 128 / 255.0f, 1e-6f);
    EXPECT_FLOAT_EQ(c.b, 0);
    EXPECT_EQ(parseColor("gold", Color::black(), "t"), Color::hex(0xFFCC33));
    EXPECT_EQ(parseColor("#12", Color::white(), "t"), Color::white());
    EXPECT_EQ(parseColor("#gg0000", Color::white(), "t"), Color::white());
    // One warning each for #12, which has too few digits, and #gg0000, which has digits outside
    // hex; the two good colours add none.
    EXPECT_EQ(log.count(LogLevel::Warning), 2);
}

TEST(CharacterDescription, TheHitDetectionClassIsReadOnceFollowingTheTagUnlessNamed) {
    Harness h;
    struct Case {
        PartSpec spec;
        const std::type_info& type;
    };
    const Case cases[] = {
        {{"head", 1, 2, ""}, typeid(Head)},
        {{"body", 1, 2, ""}, typeid(Body)},
        {{"body", 0.8f, 0, ""}, typeid(FightCollider)}, // a passive limb never counts hits
        {{"bodyAttack", 1, 3, ""}, typeid(BodyAttack)},
        {{"weaponBody", 1, 2, ""}, typeid(WeaponBody)},
        {{"weaponAttack", 1, 8, ""}, typeid(WeaponAttack)},
        {{"bodyWeaponAttack", 1, 11, ""}, typeid(WeaponAttack)},
        {{"body", 1, 0, "Body"}, typeid(Body)},
        {{"elbow", 1, 0, ""}, typeid(FightCollider)},
        {{"head", 1, 2, "Helmet"}, typeid(FightCollider)}, // an unknown class: a part that never hurts
    };
    LogCapture log;
    for (const Case& c : cases) {
        CharacterDescription d;
        d.parts.torso = c.spec;
        d.sanitize();
        GameObject* go = GameObject::create("part");
        FightCollider* f = FighterBuilder::addHitDetection(go, d.parts.torso);
        // typeid on the dereferenced pointer gives the run-time class, and equality means exactly
        // that class: a Body does not pass where a plain FightCollider is expected.
        EXPECT_EQ(typeid(*f), c.type) << c.spec.tag << " " << c.spec.kindName;
        EXPECT_EQ(go->tag, c.spec.tag);
        EXPECT_FLOAT_EQ(f->attackDamage, c.spec.attackDamage);
    }
    // sanitize() and addHitDetection() both see the bad part, yet together they must warn exactly
    // once.
    EXPECT_EQ(log.count(LogLevel::Warning, "elbow"), 1);
    EXPECT_EQ(log.count(LogLevel::Warning, "Helmet"), 1);
}

// Descriptions read from a scratch assets folder; the shipped folder is back afterwards.
class CharacterFiles : public ::testing::Test {
  protected:
    // The old folder is saved before anything can fail, because gtest runs TearDown even after a
    // failed assertion here. mkdtemp replaces the X characters in the string itself, so pattern
    // holds the real name after the call.
    void SetUp() override {
        saved = Resources::assetsDir();
        std::string pattern = (std::filesystem::temp_directory_path() / "flail-chars-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        std::filesystem::create_directories(dir / "characters");
        Resources::setAssetsDir(dir.string());
        Resources::clearCache();
    }
    void TearDown() override {
        Resources::setAssetsDir(saved);
        Resources::clearCache();
        std::filesystem::remove_all(dir);
    }
    // The stream is a temporary, so it is flushed and closed at the end of the statement and
    // load() can read the file at once. A second write to the same key replaces the first.
    void write(const std::string& key, const std::string& text) {
        std::ofstream(dir / "characters" / (key + ".json"), std::ios::binary) << text;
    }
    std::string saved;
    std::filesystem::path dir;
};

TEST_F(CharacterFiles, AFighterBrokenAsAWholeIsRefusedForTheDefault) {
    struct Case {
        const char* key;
        const char* body; // members after "id" and "name"
        const char* fault;
    };
    // Each body breaks the fighter through a combined fault: locked needs all four joints without
    // play, pacifist and untagged all four attacking parts harmless, and immortal a damageRate of
    // 0 on all seven parts.
    const Case cases[] = {
        {"locked", R"("joints": {"shoulder": [0, 0], "elbow": [5, 5], "hip": [0, 0], "knee": [10, 10]})",
         "cannot move"},
        {"syrup", R"("damping": {"linear": 15})", "cannot move"},
        {"anvil", R"("mass": {"torso": 20, "head": 20, "thigh": 20, "shin": 20})", "cannot move"},
        {"pacifist",
         R"("parts": {"fist": {"tag": "bodyAttack", "attackDamage": 0}, "foot": {"tag": "bodyAttack",
            "attackDamage": 0}, "handle": {"tag": "weaponBody", "attackDamage": 0},
            "edge": {"tag": "weaponAttack", "attackDamage": -5}})",
         "cannot hurt"},
        {"untagged", R"("parts": {"fist": {"tag": "body"}, "foot": {"tag": "body"}, "handle": {"tag": "body"},
            "edge": {"tag": "body"}})",
         "cannot hurt"},
        {"reaper", R"("parts": {"edge": {"tag": "weaponAttack", "attackDamage": 90}})", "kills in one hit"},
        {"immortal",
         R"("parts": {"head": {"damageRate": 0}, "torso": {"damageRate": 0}, "limb": {"damageRate": 0},
            "fist": {"damageRate": 0}, "foot": {"damageRate": 0}, "handle": {"damageRate": 0},
            "edge": {"damageRate": 0}})",
         "cannot be hurt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        write(c.key,
              std::string(R"({"id": 42, "key": ")") + c.key + R"(", "name": "Broken", )" + c.body + "}");
        LogCapture log;
        CharacterDescription d = CharacterDescription::load(c.key);
        // The total is one, so the matches for the key and for the fault below must be in the same
        // line.
        EXPECT_EQ(log.count(LogLevel::Error), 1);
        EXPECT_EQ(log.count(LogLevel::Error, std::string("characters/") + c.key), 1);
        EXPECT_EQ(log.count(LogLevel::Error, c.fault), 1);
        EXPECT_EQ(d.id, 42);
        EXPECT_EQ(d.key, c.key);
        EXPECT_EQ(d.name, "Broken");
        EXPECT_EQ(d.fault(), "");
        EXPECT_EQ(d.joints.hip, JointSpec{}.hip) << "the built-in fighter's body";
        EXPECT_FLOAT_EQ(d.parts.edge.attackDamage, PartsSpec{}.edge.attackDamage);
        EXPECT_FLOAT_EQ(d.damping.linear, DampingSpec{}.linear);
    }
    // Strong but playable: stays as written.
    write("strong", R"({"key": "strong", "parts": {"edge": {"tag": "weaponAttack", "attackDamage": 30}},
        "damping": {"linear": 2}, "joints": {"shoulder": [0, 0], "elbow": [0, 0]}})");
    LogCapture log;
    CharacterDescription strong = CharacterDescription::load("strong");
    // Each value sits below a refused one above: damage 30 against 90, damping 2 against 15, two
    // fixed joints against four.
    EXPECT_FALSE(log.has(LogLevel::Error));
    EXPECT_FLOAT_EQ(strong.parts.edge.attackDamage, 30);
}

TEST_F(CharacterFiles, OutsideTextInLogLinesIsEscapedAndCapped) {
    // The explicit length keeps the text after the zero byte, where a plain C string would end. It
    // covers 15 characters and the literal's closing zero.
    const std::string hostile = std::string("evil\0name\n\x1b[31m", 16) + std::string(100000, 'x');
    // dump() writes control characters as JSON escapes, so the file is valid and parsing gives the
    // raw bytes back.
    nlohmann::json record = {{"key", hostile}, {"headStyle", hostile}, {"weapon", {{"kind", hostile}}}};
    write("quoted", record.dump());
    LogCapture log;
    CharacterDescription::load("quoted");
    ASSERT_GE(log.lines().size(), 3u);
    for (const auto& line : log.lines()) {
        EXPECT_LT(line.text.size(), 400u) << line.text.substr(0, 200);
        for (char c : line.text)
            ASSERT_TRUE(static_cast<unsigned char>(c) >= 0x20) << line.text.substr(0, 200);
    }
    EXPECT_TRUE(log.has(LogLevel::Warning, "evil\\x00name\\x0A\\x1B[31m"));
}

TEST(CharacterDescription, EveryShippedFighterPassesTheWholeCheck) {
    for (const char* key : {"brawler", "knight", "lancer", "monk", "rogue", "smith", "warden", "woodsman"}) {
        LogCapture log;
        CharacterDescription d = CharacterDescription::load(key);
        EXPECT_EQ(d.fault(), "") << key;
        // An empty fault() is not enough, because a refused file is replaced by defaults that pass
        // it too; the missing error line shows that the file itself was accepted.
        EXPECT_FALSE(log.has(LogLevel::Error)) << key;
    }
}
