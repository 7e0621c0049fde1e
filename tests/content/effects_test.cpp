// The combat effects and materials: every template exists and removes itself, the particles fly
// in game time (frozen while the game is), and the coin text shows the amount.
#include "combat/coin_add.h"
#include "combat/constants.h"
#include "combat/fight_collider.h"
#include "content/effects/impact_burst.h"
#include "content/effects/splash.h"
#include "engine/render/material.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/resources.h"
#include "engine/scene/time.h"
#include "engine/ui/text.h"
#include "support/harness.h"

#include <gtest/gtest.h>

using namespace flail;
using namespace flail::test;

// Makes the effects through Resources::instantiate and moves game time on with the Harness,
// looking at each just before and just after its end. Pooled effects become inactive and are
// handed out again with their age reset, while the coin effect is destroyed. Time::setTimeScale is
// shared state, so the freeze test puts it back to 1 after use. The last test checks the tints of
// the materials.
TEST(CombatEffects, EveryTemplateIsThereAndRemovesItself) {
    struct Case {
        const char* path;
        double lifetime; // seconds of game time until it is gone
        bool pooled;     // gone = back in its pool, inactive, and handed out again
    };
    const Case cases[] = {
        {Constants::Prefabs::PREFAB_BLOOD, 2, true},     {Constants::Prefabs::PREFAB_BLOOD_NO, 2, true},
        {Constants::Prefabs::PREFAB_HEAD_KICK, 2, true}, {Constants::Prefabs::PREFAB_BODY_KICK, 2, true},
        {Constants::Prefabs::PREFAB_ADD_COIN, 2, false},
    };
    for (const Case& c : cases) {
        Harness h;
        // A Ref turns false once its object is destroyed, which the check on the coin effect
        // needs; a raw pointer would dangle.
        Ref<GameObject> fx = Resources::instantiate(c.path, {1, 2, 0});
        ASSERT_TRUE(fx) << c.path;
        EXPECT_EQ(fx->transform.position().xy(), (Vec2{1, 2}));
        // With a lifetime of 2 s the two looks are at 1.9 s and 2.1 s, so 0.1 s is left for frame
        // steps.
        h.runSeconds(c.lifetime - 0.1);
        EXPECT_TRUE(fx && fx->activeInHierarchy()) << c.path << " still there just before its time";
        h.runSeconds(0.2);
        if (!c.pooled) {
            EXPECT_FALSE(fx) << c.path << " gone after " << c.lifetime << " s";
            continue;
        }
        ASSERT_TRUE(fx) << c.path;
        EXPECT_FALSE(fx->activeInHierarchy()) << c.path << " hidden after " << c.lifetime << " s";
        // A new position, so a reused object that kept its old place at 1, 2 would be noticed.
        GameObject* again = Resources::instantiate(c.path, {3, 4, 0});
        EXPECT_EQ(again, fx.get()) << c.path << " reused";
        EXPECT_TRUE(again->activeInHierarchy());
        EXPECT_EQ(again->transform.position().xy(), (Vec2{3, 4}));
        auto* splash = again->getComponent<Splash>();
        auto* burst = again->getComponent<ImpactBurst>();
        ASSERT_TRUE(splash || burst) << c.path;
        h.frame();
        // An age carried over from the first run would be about 2 s.
        EXPECT_LT(splash ? splash->age() : burst->age(), 0.1f) << c.path << " starts over";
        h.runSeconds(c.lifetime + 0.1);
        EXPECT_FALSE(again->activeInHierarchy());
    }
}

TEST(CombatEffects, ImpactBurstsCarryTheirKickComponents) {
    Harness h;
    GameObject* head = Resources::instantiate(Constants::Prefabs::PREFAB_HEAD_KICK);
    GameObject* body = Resources::instantiate(Constants::Prefabs::PREFAB_BODY_KICK);
    EXPECT_NE(head->getComponent<HeadKick>(), nullptr);
    EXPECT_NE(body->getComponent<BodyKick>(), nullptr);
    EXPECT_NE(head->getComponent<ImpactBurst>(), nullptr);
    h.frame();
    auto* ring = head->getComponent<ImpactBurst>()->ring;
    float early = ring->transform().localScale().x;
    h.runSeconds(0.3);
    EXPECT_GT(ring->transform().localScale().x, early) << "the ring widens";
    EXPECT_LT(ring->color.a, 0.5f) << "and fades";
}

TEST(CombatEffects, ParticlesFlyOutInGameTimeAndFreezeWithTheGame) {
    Harness h;
    GameObject* blood = Resources::instantiate(Constants::Prefabs::PREFAB_BLOOD, {0, 0, 0});
    auto* splash = blood->getComponent<Splash>();
    ASSERT_NE(splash, nullptr);
    // At least eight particles, so the sums below have something to add up.
    ASSERT_GE(splash->particleCount(), 8);
    h.runSeconds(0.1);
    // Adds up each particle's distance from the effect's own centre, in local units, so where the
    // effect stands does not matter.
    auto spread = [&] {
        float sum = 0;
        for (GameObject* p : blood->transform.children())
            sum += p->transform.localPosition().xy().magnitude();
        return sum;
    };
    float moving = spread();
    EXPECT_GT(moving, 0.1f);
    Time::setTimeScale(0);
    h.runSeconds(0.5);
    EXPECT_FLOAT_EQ(spread(), moving) << "frozen while the game is";
    Time::setTimeScale(1);
    h.runSeconds(0.2);
    EXPECT_GT(spread(), moving);
    for (GameObject* p : blood->transform.children())
        EXPECT_LT(p->getComponent<SpriteRenderer>()->color.a, 1.0f) << "fading";
    // Past every particle's life, before the effect goes back to its pool: all faded out.
    h.runSeconds(splash->settings.life - 0.3 + 0.05);
    // Once back in the pool the effect would no longer show whether its particles had faded by
    // themselves.
    ASSERT_LT(splash->age(), splash->settings.lifetime);
    for (GameObject* p : blood->transform.children())
        EXPECT_EQ(p->getComponent<SpriteRenderer>()->color.a, 0.0f) << "gone";
}

TEST(CombatEffects, TheCoinTextShowsTheAmount) {
    Harness h;
    GameObject* go = Resources::instantiate(Constants::Prefabs::PREFAB_ADD_COIN, {0, 0, 0});
    auto* coin = go->getComponent<CoinAdd>();
    ASSERT_NE(coin, nullptr);
    ASSERT_NE(coin->txt.get(), nullptr);
    coin->setCoin(5);
    EXPECT_EQ(coin->txt->text(), "+5 coins");
    coin->setCoin(-12);
    EXPECT_EQ(coin->txt->text(), "+-12 coins") << "prefix, the decimal number, suffix";
    // Made without its template, so txt is unset and setCoin() must not reach through it.
    CoinAdd bare;
    bare.setCoin(3); // no label: nothing happens
}

TEST(CombatEffects, TheHitFlashAndRecolouringMaterialsAreTints) {
    Harness h;
    auto red = Resources::load<Material>(Constants::Material::MATERIAL_COLOR_RED);
    auto c1 = Resources::load<Material>(Constants::Material::MATERIAL_COLOR_CHANGE1);
    auto c2 = Resources::load<Material>(Constants::Material::MATERIAL_COLOR_CHANGE2);
    ASSERT_TRUE(red && c1 && c2);
    // More than twice the green, so a grey or white tint fails.
    EXPECT_GT(red->color().r, 2 * red->color().g) << "the flash is red";
    EXPECT_NE(c1->color(), c2->color());
    // A white tint would leave the sprite's colours as they are.
    EXPECT_NE(c1->color(), Color::white());
}
