// The endless spawner: the opening line-up, health by spawn index, replacements and the two extra
// opponents (with the races of kills within a second), the kill heal and its cap, and the bounded
// choice of a spawn point.
#include "battle/endless/endless_fixture.h"

#include "engine/base/random.h"

using namespace flail;
using namespace flail::test;

namespace {

class EndlessSpawner : public EndlessTest {};

bool near(Vec3 a, Vec3 b) {
    return (a - b).magnitude() < 1e-4f;
}

} // namespace

TEST_F(EndlessSpawner, ThePlayerAndOneTenHealthOpponentOpenTheBattle) {
    build();
    ASSERT_NE(player(), nullptr);
    ASSERT_EQ(gen->aiList.size(), 1u);
    EXPECT_TRUE(near(player()->gameObject()->transform.position(), {-7, 0, 0}));
    EXPECT_TRUE(near(opponent()->gameObject()->transform.position(), {7, 0, 0}));
    EXPECT_EQ(player()->gameObject()->tag, Constants::Tag::TAG_PLAYER_1);
    EXPECT_TRUE(player()->enabled());
    EXPECT_FALSE(player()->gameObject()->getComponent<ManAI>()->enabled());
    EXPECT_EQ(opponent()->gameObject()->tag, Constants::Tag::TAG_AI);
    EXPECT_FALSE(opponent()->gameObject()->getComponent<ManPlayer>()->enabled());
    EXPECT_FLOAT_EQ(opponent()->HP, 10);
    EXPECT_FLOAT_EQ(opponent()->HP_BASE, 10);
    ASSERT_EQ(opponent()->players.size(), 1u);
    EXPECT_EQ(opponent()->players[0].get(), player()->gameObject());
    EXPECT_NE(std::find(opponent()->attackAvoid.begin(), opponent()->attackAvoid.end(), "AI"),
              opponent()->attackAvoid.end());
    EXPECT_EQ(camera->manEntity.size(), 2u);
    EXPECT_EQ(gen->allMan.size(), 2u);
    EXPECT_EQ(gen->AIGenCount, 1);
    EXPECT_EQ(player()->HPSlider.get(), gen->HPSliderPlayer.get());
    EXPECT_EQ(gen->namePlayer->text(), player()->character->name);
}

TEST_F(EndlessSpawner, HealthGrowsByFourPerOpponentUpToTheCap) {
    struct Case {
        int index;
        float hp;
    } cases[] = {{0, 10}, {1, 14}, {2, 18}, {22, 98}, {23, 100}, {24, 100}, {500, 100}};
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(OneEndlessManGenManager::hpForGenIndex(c.index), c.hp) << c.index;

    build();
    gen->AIGenCount = 22;
    auto* a = gen->genAI({0, 0, 0})->getComponent<ManAI>();
    auto* b = gen->genAI({0, -5, 0})->getComponent<ManAI>();
    EXPECT_FLOAT_EQ(a->HP, 98);
    EXPECT_FLOAT_EQ(b->HP, 100);
    EXPECT_FLOAT_EQ(b->HP_BASE, 100);
}

TEST_F(EndlessSpawner, AFallenOpponentIsReplacedOneSecondLaterWithTheNextHealth) {
    build();
    kill(opponent());
    EXPECT_EQ(gen->AIKilledCount, 1);
    EXPECT_TRUE(gen->aiList.empty());
    runGame(0.9);
    EXPECT_TRUE(gen->aiList.empty()) << "not before the second is up";
    runGame(0.2);
    ASSERT_EQ(gen->aiList.size(), 1u);
    EXPECT_FLOAT_EQ(opponent()->HP_BASE, 14);
    EXPECT_EQ(gen->AIGenCount, 2);
    Vec3 at = opponent()->gameObject()->transform.position();
    bool onAPoint = false;
    for (Vec3 p : OneEndlessManGenManager::SPAWN_POINTS)
        onAPoint = onAPoint || (at - p).magnitude() < 0.5f;
    EXPECT_TRUE(onAPoint) << at.x << ", " << at.y;
}

// Kills are given as (kill count reached, seconds after the previous kill); the spawner's count
// starts just below the first. The result is how many opponents the replacements made.
TEST_F(EndlessSpawner, ExtraOpponentsJoinAtSevenAndTwentyKillsUnlessAKillRacesTheReplacement) {
    struct Case {
        const char* what;
        int killedBefore;
        std::vector<double> gaps; // seconds before each kill (0 for the first)
        int made;
    } cases[] = {
        {"the 7th kill alone: a replacement and an extra", 6, {0}, 2},
        {"the 20th kill alone: likewise", 19, {0}, 2},
        {"the 6th kill: a replacement only", 5, {0}, 1},
        {"kills 7 and 8 within a second: both see 8, no extra", 6, {0, 0.5}, 2},
        {"kills 20 and 21 within a second: the extra of 20 is lost", 19, {0, 0.5}, 2},
        {"kills 19 and 20 within a second: both see 20, two extras", 18, {0, 0.5}, 4},
        {"kills 7 and 8 a second and a half apart: the extra comes", 6, {0, 1.5}, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fresh();
        build();
        // Enough opponents on the field for every kill of the case, apart: fighters made on top of
        // each other burst apart hard enough to hurt, and a kill of the fight's own adds a replacement.
        while (gen->aiList.size() < c.gaps.size())
            gen->genAI({0, -5.0f * static_cast<float>(gen->aiList.size()), 0});
        gen->AIKilledCount = c.killedBefore;
        int before = gen->AIGenCount;
        std::vector<Ref<ManAI>> victims(gen->aiList.begin(), gen->aiList.end());
        for (size_t i = 0; i < c.gaps.size(); ++i) {
            if (c.gaps[i] > 0) runGame(c.gaps[i]);
            ASSERT_TRUE(victims[i]);
            kill(victims[i].get());
        }
        runGame(1.1);
        EXPECT_EQ(gen->AIGenCount - before, c.made);
    }
}

TEST_F(EndlessSpawner, AKillHealsThePlayerByFiveUpToFullHealth) {
    struct Case {
        float hp, healed;
    } cases[] = {{50, 55}, {98, 100}, {100, 100}, {95, 100}};
    build();
    for (const Case& c : cases) {
        player()->HP = c.hp;
        gen->genAI({0, 0, 0});
        kill(gen->aiList.back().get());
        EXPECT_FLOAT_EQ(player()->HP, c.healed) << c.hp;
        EXPECT_FLOAT_EQ(gen->HPSliderPlayer->fillAmount(), c.healed / player()->HP_BASE);
    }
}

TEST_F(EndlessSpawner, APlayerHitShowsTheStruckOpponentsNameAndHealthForThreeSeconds) {
    build();
    gen->nameAIHide = ui<Text>("AttackName", gen->HPSliderAI->gameObject());
    ManAI* ai = opponent();
    ai->setEnabled(false); // it stays where it is, so no real hit muddles the timing
    ai->HP = 4;            // of 10
    gen->onPlayerAttack(ai);
    EXPECT_TRUE(gen->HPSliderAIObj->activeSelf());
    EXPECT_FLOAT_EQ(gen->HPSliderAI->fillAmount(), 0.4f);
    ASSERT_NE(ai->character, nullptr);
    EXPECT_EQ(gen->nameAIHide->text(), ai->character->name);
    runGame(2);
    gen->onPlayerAttack(ai); // a later hit keeps it up three more seconds
    runGame(2.5);
    EXPECT_TRUE(gen->HPSliderAIObj->activeSelf());
    runGame(0.7);
    EXPECT_FALSE(gen->HPSliderAIObj->activeSelf());
}

// Spawn points are taken by fighters standing on them; genAIPos must still answer, and pick
// a free point whenever one exists.
TEST_F(EndlessSpawner, ASpawnPointIsFoundInBoundedDrawsEvenWhenEveryPointIsTaken) {
    build();
    std::vector<GameObject*> blockers;
    auto block = [&](Vec3 at) {
        GameObject* go = GameObject::create("Blocker");
        go->transform.setPosition(at);
        gen->allMan.push_back(go);
        blockers.push_back(go);
    };
    struct Case {
        const char* what;
        std::vector<Vec3> taken;
        std::vector<Vec3> allowed;
    } cases[] = {
        {"three taken: the fourth", {{-10, -5, 0}, {-10, 0, 0}, {0, -5, 0}}, {{0, 0, 0}}},
        {"a fighter 1.9 away takes a point, 2.0 away does not",
         {{-10, -3.1f, 0}, {0, -3.1f, 0}, {-10, 2, 0}, {-2, 0, 0}},
         {{-10, 0, 0}, {0, 0, 0}}},
        // Every point taken: the freest one (here (0, -5), whose nearest fighter is 1.5 away).
        {"all taken: the least crowded",
         {{-10, -4.5f, 0}, {-10, 0.5f, 0}, {0, -3.5f, 0}, {0, 0.5f, 0}},
         {{0, -5, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        gen->allMan.clear();
        for (GameObject* b : blockers)
            h->engine().destroy(b);
        blockers.clear();
        h->frame(); // the blockers go at the end of a frame
        for (Vec3 at : c.taken)
            block(at);
        for (int i = 0; i < 50; ++i) {
            Vec3 p = gen->genAIPos();
            bool ok = false;
            for (Vec3 a : c.allowed)
                ok = ok || near(p, a);
            ASSERT_TRUE(ok) << p.x << ", " << p.y;
        }
    }
}
