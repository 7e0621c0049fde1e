// The player fighter: steering forces measured as velocity changes over one physics step on known
// masses, the limb damping, the speed cap, the weapon choice, coins and the combo display, damage
// and death.
#include "combat_fixture.h"

#include "core/data.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

#include <cmath>

using namespace flail;
using namespace flail::test;

namespace {

// Puts fighters with known masses and velocities into the fixture's world, then calls the player's
// methods directly or runs physics steps, and compares the outcome with figures worked out by
// hand. In the steering tests a drag picks the weapon and stores a direction, and the next fixed
// step turns both into forces. The expected change in velocity is force times DT over mass, so it
// holds for exactly one step.
constexpr float DT = Time::FIXED_DELTA_TIME;

struct PlayerFighter : CombatTest {
    /// A loose body (no shape) under `f`'s root, at world point `at`.
    Rigidbody2D* looseBody(TestFighter& f, const std::string& name, Vec2 at, float mass) {
        GameObject* go = GameObject::create(name, f.root);
        go->transform.setPosition(at);
        auto* rb = go->addComponent<Rigidbody2D>();
        rb->setMass(mass);
        return rb;
    }
    /// A weapon whose anchor is its own centre, at world point `at`.
    WeaponProp weapon(TestFighter& f, const std::string& name, Vec2 at, float mass = 0.5f) {
        Rigidbody2D* rb = looseBody(f, name, at, mass);
        return WeaponProp{rb, rb->gameObject()};
    }
    // Compares each axis by itself, so the tolerance bounds x and y separately, not the distance
    // between the points.
    static void expectNear(Vec2 got, Vec2 want, float tolerance = 1e-3f) {
        EXPECT_NEAR(got.x, want.x, tolerance);
        EXPECT_NEAR(got.y, want.y, tolerance);
    }
};

} // namespace

// The expected scale is s = 1 + sensitivity * sin(angle / 2) * speed / 1.9, with the angle taken
// between the root's velocity and the drag. At speed 2 and below the result is multiplied by ten.
// The same s applies to the push on the root and on the driven weapon.
TEST_F(PlayerFighter, SteeringForceScalesWithTheAngleAndTheSpeedAndIsTenfoldNearRest) {
    struct Case {
        const char* name;
        Vec2 velocity, drag;
        float sensitivity, s;
    };
    // Across the drag the angle is 90 degrees, so the sine is taken of 45: (1 + 0.7071 * 2 / 1.9)
    // * 10 is about 17.44. At speed 3 in the same direction the boost is gone and s is only about
    // 2.12.
    const float boostAt2 = (1 + std::sin(45 * DEG2RAD) * 2 / 1.9f) * 10;
    const Case cases[] = {
        {"at rest", {0, 0}, {3, 4}, 1, 10},
        {"speed 6 against the drag", {-6, 0}, {1, 0}, 1, 1 + 6 / 1.9f},
        {"speed 6 along the drag", {6, 0}, {1, 0}, 1, 1},
        {"speed exactly 2 across the drag", {0, 2}, {1, 0}, 1, boostAt2},
        {"speed 3 across the drag", {0, 3}, {1, 0}, 1, 1 + std::sin(45 * DEG2RAD) * 3 / 1.9f},
        {"half sensitivity against the drag", {-6, 0}, {1, 0}, 0.5f, 1 + 0.5f * 6 / 1.9f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestFighter p = makeFighter("p", true, {0, 0}, 2);
        p.player->weapons.push_back(weapon(p, "blade", {1, 1}));
        p.player->sensitivity = c.sensitivity;
        h.frame();
        p.player->drag(Vec3{c.drag});
        ASSERT_EQ(p.player->weaponProp, size_t(0));
        // Set right before the step, so the scale is computed from exactly the velocity in the
        // table.
        p.rb->setVelocity(c.velocity);
        Rigidbody2D* blade = p.player->weapons[0].weapon;

        stepOnce();
        Vec2 d = c.drag.normalized();
        // Only the drag's direction counts, not its length: {3, 4} pushes along {0.6, 0.8}. The
        // root's mass is 2 and the blade's 0.5, hence the two divisors. The blade starts at rest,
        // so its whole velocity is the gain, yet its scale comes from the root's motion.
        expectNear(p.rb->velocity() - c.velocity, d * (c.s * Man::PLAY_FORCE * DT / 2));
        expectNear(blade->velocity(), d * (c.s * Man::PLAY_FORCE_WEAPON * DT / 0.5f));
        // Each row gets a fresh fighter. The old one is destroyed and a frame is run before the
        // next is built at the same place.
        destroy(p.root);
        h.frame();
    }
    // The figures the numbers above stand for.
    EXPECT_NEAR(1 + 6 / 1.9f, 4.16f, 0.01f);
    EXPECT_NEAR(10 * Man::PLAY_FORCE, 110, 1e-4f);
    EXPECT_NEAR(10 * Man::PLAY_FORCE_WEAPON, 80, 1e-4f);
}

// The cap shortens the velocity without turning it: {9, 12} has length 15, so both components are
// multiplied by 12 / 15 = 0.8. A speed of 11 is under the limit and passes unchanged.
TEST_F(PlayerFighter, TheRootSpeedIsCappedAtTwelveBeforeTheStepsForcesAct) {
    TestFighter p = makeFighter("p", true, {0, 0}, 2);
    h.frame();
    p.rb->setVelocity({9, 12}); // speed 15
    p.player->steer();
    expectNear(p.rb->velocity(), {7.2f, 9.6f}, 1e-4f);
    p.rb->setVelocity({11, 0});
    p.player->steer();
    expectNear(p.rb->velocity(), {11, 0}, 1e-6f);

    // Capped in the fixed update, then this step's push (s = 1 along the motion) is integrated.
    p.player->drag({1, 0, 0});
    // The order matters here: 15 is cut to 12 and the push is added afterwards, so the speed ends
    // slightly above 12. Capping after the force would give exactly 12.
    p.rb->setVelocity({15, 0});
    stepOnce();
    expectNear(p.rb->velocity(), {12 + Man::PLAY_FORCE * DT / 2, 0});
    // Without a drag the cap still runs.
    p.player->dragEnd();
    p.rb->setVelocity({0, -20});
    stepOnce();
    expectNear(p.rb->velocity(), {0, -12});
}

// Damping applies when the angle between a limb's velocity and the torso's is from 45 to 135
// degrees, both ends included. The rows at 30 and 150 degrees lie outside that range and must come
// through unchanged.
TEST_F(PlayerFighter, LimbsSwingingSidewaysToTheTorsoAreDamped) {
    struct Case {
        const char* name;
        Vec2 velocity, expected;
    };
    // The limb's velocity is scaled by 1 - sin(phi), then the remaining speed times cos(phi) is
    // added along the torso's direction, here +x. Past 90 degrees the cosine is negative: at 120,
    // {-1, 1.732} shrinks to {-0.134, 0.232} with length 0.268, and adding -0.134 makes x -0.268.
    auto damped = [](Vec2 v, float phi) {
        float r = phi * DEG2RAD;
        Vec2 cut = v * (1 - std::sin(r));
        return cut + Vec2{1, 0} * (cut.magnitude() * std::cos(r));
    };
    const Case cases[] = {
        {"at 90 degrees: stopped", {0, 3}, {0, 0}},
        {"at 45 degrees", {2, 2}, damped({2, 2}, 45)},
        {"at 120 degrees: gains against the torso",
         {-1, std::sqrt(3.0f)},
         damped({-1, std::sqrt(3.0f)}, 120)},
        {"at 135 degrees", {-2, -2}, damped({-2, -2}, 135)},
        {"at 30 degrees: untouched", {std::sqrt(3.0f), 1}, {std::sqrt(3.0f), 1}},
        {"at 150 degrees: untouched", {-std::sqrt(3.0f), 1}, {-std::sqrt(3.0f), 1}},
        {"still: untouched", {0, 0}, {0, 0}},
    };
    // 45 degrees: cut to 0.29 of itself, then 0.71 of that reduced speed along the torso.
    EXPECT_NEAR(damped({2, 2}, 45).x, 2 * 0.2929f + 0.2929f * 2.8284f * 0.7071f, 1e-3f);
    EXPECT_NEAR(damped({2, 2}, 45).y, 2 * 0.2929f, 1e-3f);

    TestFighter p = makeFighter("p", true, {0, 0});
    // Filled in the order of the cases, so an index pairs a limb with its row in the loops below.
    std::vector<Rigidbody2D*> limbs;
    for (const Case& c : cases) {
        limbs.push_back(looseBody(p, c.name, {0, static_cast<float>(limbs.size())}, 1));
        p.player->bodies.push_back(limbs.back());
    }
    h.frame();
    // Only the direction of this velocity enters the expected values; the torso's speed of 4 does
    // not.
    p.rb->setVelocity({4, 0});
    for (size_t i = 0; i < limbs.size(); ++i)
        limbs[i]->setVelocity(cases[i].velocity);
    p.player->steer();
    for (size_t i = 0; i < limbs.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        expectNear(limbs[i]->velocity(), cases[i].expected, 1e-4f);
    }

    // A still torso leaves every limb alone.
    p.rb->setVelocity({});
    // This is the velocity that was stopped at 90 degrees above. With the torso at rest there is
    // no direction to measure an angle from.
    for (Rigidbody2D* limb : limbs)
        limb->setVelocity({0, 3});
    p.player->steer();
    for (Rigidbody2D* limb : limbs)
        expectNear(limb->velocity(), {0, 3}, 1e-6f);
}

// Angles are measured at the fighter's root, between the drag and the line to each anchor. A later
// weapon replaces the current best only with a strictly smaller angle, and an angle of 180 never
// beats the starting value, so the first weapon is the fallback.
TEST_F(PlayerFighter, TheDragChoosesTheWeaponNearestItsDirectionWithTiesToTheFirst) {
    struct Case {
        const char* name;
        std::vector<Vec2> anchors;
        Vec2 drag;
        size_t chosen;
    };
    const Vec2 up30{std::cos(30 * DEG2RAD), std::sin(30 * DEG2RAD)};
    const Vec2 down30{up30.x, -up30.y};
    const Case cases[] = {
        {"30 and 30 degrees: the first", {up30, down30}, {1, 0}, 0},
        {"the same pair listed the other way", {down30, up30}, {1, 0}, 0},
        {"a strictly smaller angle wins", {Vec2{1, 0}.rotated(40), Vec2{1, 0}.rotated(-10)}, {1, 0}, 1},
        {"none below 180: the first", {{-1, 0}, {-2, 0}}, {1, 0}, 0},
        {"a single weapon, whatever its angle", {{-1, 0}}, {1, 0}, 0},
        {"three weapons, drag down", {{1, 0}, {0, 1}, {0.2f, -1}}, {0, -5}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The root is away from the origin, so anchors must be taken relative to it. Using world
        // positions would break the first row: the anchors lie at about 43 and 37 degrees from the
        // origin, and the second would win.
        TestFighter p = makeFighter("p", true, {5, 5});
        for (size_t i = 0; i < c.anchors.size(); ++i)
            p.player->weapons.push_back(weapon(p, "w" + std::to_string(i), Vec2{5, 5} + c.anchors[i]));
        h.frame();
        p.player->drag(Vec3{c.drag});
        EXPECT_EQ(p.player->weaponProp, size_t(c.chosen));
        destroy(p.root);
        h.frame();
    }
}

TEST_F(PlayerFighter, DragStoresAUnitDirectionAndAZeroDragKeepsTheWeapon) {
    TestFighter p = makeFighter("p", true, {0, 0});
    p.player->weapons.push_back(weapon(p, "right", {1, 0}));
    p.player->weapons.push_back(weapon(p, "left", {-1, 0}));
    h.frame();

    // The length is 50, which gives {-0.6, 0.8}. That is about 53 degrees from the left weapon and
    // 127 from the right one, so index 1 is chosen.
    p.player->drag({-30, 40, 0});
    EXPECT_EQ(p.player->dragDirection, (Vec3{-0.6f, 0.8f, 0}));
    EXPECT_EQ(p.player->weaponProp, size_t(1));
    p.player->drag({0, 0, 0});
    EXPECT_EQ(p.player->dragDirection, Vec3{});
    EXPECT_EQ(p.player->weaponProp, size_t(1));
    // A tiny drag counts as zero instead of being stretched to a unit vector, which would steer at
    // full force from noise. The cutoff lies between this value and the 0.001 below, which is
    // normalised and does switch the weapon.
    p.player->drag({1e-6f, 0, 0}); // a knob all but at the centre
    EXPECT_EQ(p.player->dragDirection, Vec3{});
    EXPECT_EQ(p.player->weaponProp, size_t(1));
    p.player->drag({0.001f, 0, 0});
    EXPECT_EQ(p.player->dragDirection, (Vec3{1, 0, 0}));
    EXPECT_EQ(p.player->weaponProp, size_t(0));
    p.player->dragEnd();
    EXPECT_EQ(p.player->dragDirection, Vec3{});
}

// The choice is stored as an index and looked up by currentWeapon() at each use, so a reallocation
// of the list cannot leave it dangling. When the index no longer fits the list, the lookup gives
// null and callers must handle that.
TEST_F(PlayerFighter, TheDrivenWeaponIsKeptByItsPlaceSoTheListMayChange) {
    TestFighter p = makeFighter("p", true, {0, 0});
    p.player->weapons.push_back(weapon(p, "right", {1, 0}));
    h.frame();
    p.player->drag({1, 0, 0});
    ASSERT_EQ(p.player->weaponProp, size_t(0));
    // This pointer survives the growth of the list, because the entries refer to the body and do
    // not contain it.
    Rigidbody2D* right = p.player->weapons[0].weapon;
    // The list grows (and moves in memory) after the choice: the driven weapon is still "right".
    for (int i = 0; i < 16; ++i)
        p.player->weapons.push_back(
            weapon(p, "spare" + std::to_string(i), {0, -1.0f - static_cast<float>(i)}));
    ASSERT_EQ(p.player->currentWeapon()->weapon.get(), right);
    stepOnce();
    EXPECT_GT(right->velocity().x, 0) << "the push went to the chosen weapon";
    // A list emptied under it drives nothing and breaks nothing.
    p.player->weapons.clear();
    EXPECT_EQ(p.player->currentWeapon(), nullptr);
    stepOnce();
}

// Each hit raises the combo, and from the second hit on the new count is paid in coins before the
// hit's own reward. That reward is 2 for a head and 1 for a torso or limb, and only when the
// striker is a weapon edge or a body part tagged as a weapon.
TEST_F(PlayerFighter, WeaponHitsPayByTheStruckPartAndCombosPayFirst) {
    TestFighter p = makeFighter("p", true, {0, 0});
    auto* edge = addPart<WeaponAttack>(p, "edge", Constants::Tag::TAG_WEAPON_ATTACK, {1, 0});
    auto* gauntlet = addPart<WeaponAttack>(p, "gauntlet", Constants::Tag::TAG_BODY_WEAPON_ATTACK, {1, 1});
    auto* fist = addPart<BodyAttack>(p, "fist", Constants::Tag::TAG_BODY_ATTACK, {1, -1});
    auto* handle = addPart<WeaponBody>(p, "handle", Constants::Tag::TAG_WEAPON_BODY, {0, 1});
    auto* myHead = addPart<Head>(p, "myHead", Constants::Tag::TAG_HEAD, {0, 2});
    TestFighter v = makeFighter("v", false, {4, 0});
    auto* head = addPart<Head>(v, "head", Constants::Tag::TAG_HEAD, {0, 1});
    auto* torso = addPart<Body>(v, "torso", Constants::Tag::TAG_BODY, {0, 0});
    auto* limb = addPart<BodyAttack>(v, "limb", Constants::Tag::TAG_BODY_ATTACK, {0, -1});
    auto* vHandle = addPart<WeaponBody>(v, "vHandle", Constants::Tag::TAG_WEAPON_BODY, {-1, 0});
    auto* vEdge = addPart<WeaponAttack>(v, "vEdge", Constants::Tag::TAG_WEAPON_ATTACK, {-1, 1});
    GameObject* tipObject = GameObject::create("comboTip");
    Text* tip = tipObject->addComponent<Text>();
    // Starts hidden, so finding it active later shows that the combo switched it on.
    tipObject->setActive(false);
    p.player->comboTip = tip;
    h.frame();

    std::vector<int> balances;
    // Records the balance at every update, which makes the order of payments visible. The second
    // hit takes the balance from start + 2 to start + 4 and then start + 5; paying the body first
    // would show start + 3 in between.
    EventService::Instance().GetEvent<MessageImp::COIN_UPDATED>().Subscribe(
        {this, &balances, [&balances] { balances.push_back(Data::getCoins()); }});
    const int start = Data::getCoins();
    struct Hit {
        FightCollider* striker;
        FightCollider* struck;
        std::vector<int> paid; // payments in order
    };
    const Hit hits[] = {
        {edge, head, {2}},        // combo 1: the head pays 2
        {edge, torso, {2, 1}},    // combo 2 first, then the body's 1
        {fist, torso, {3}},       // fists pay no hit coins
        {handle, head, {4}},      // nor do handles
        {gauntlet, limb, {5, 1}}, // a body part that strikes like a weapon pays
        {edge, vHandle, {6}},     // a struck handle is worth nothing
    };
    int balance = start;
    std::vector<int> expected;
    for (const Hit& hit : hits) {
        p.player->onAttack(v.man(), hit.struck, hit.striker, {});
        for (int coins : hit.paid)
            expected.push_back(balance += coins);
    }
    EXPECT_EQ(balances, expected);
    // Combos pay 2 + 3 + 4 + 5 + 6 = 20 and the three paying hits add 2 + 1 + 1, so 24 coins in
    // all.
    EXPECT_EQ(Data::getCoins(), start + 2 + 3 + 3 + 4 + 6 + 6);
    EXPECT_TRUE(tipObject->activeSelf());
    EXPECT_EQ(tip->text(), std::string("6") + ManPlayer::COMBO_SUFFIX);

    // The computer fighter's hits pay nothing.
    v.ai->onAttack(p.man(), myHead, vEdge, {});
    EXPECT_EQ(balances.size(), expected.size());

    h.runSeconds(1.0);
    EXPECT_TRUE(tipObject->activeSelf());
    h.runSeconds(2.0); // well past 2 s of game time after the last combo
    EXPECT_FALSE(tipObject->activeSelf());
}

// HP may go below zero, and isDie, not the HP value, is what keeps a second death from being
// announced. Damage is accepted with a null attacker.
TEST_F(PlayerFighter, DamageIsNotClampedAndTheFighterDiesOnceAndIsGoneTwoSecondsLater) {
    TestFighter p = makeFighter("p", true, {0, 0});
    auto* head = addPart<Head>(p, "head", Constants::Tag::TAG_HEAD, {0, 1});
    p.player->weapons.push_back(weapon(p, "blade", {1, 0}));
    GameObject* bar = GameObject::create("bar");
    Image* fill = bar->addComponent<Image>();
    p.player->HPSlider = fill;
    // Both must be set, since the bar shows HP divided by HP_BASE: 3 of 40 fills 0.075.
    p.player->HP = p.player->HP_BASE = 40;
    listenForDeaths();
    h.frame();
    EXPECT_FLOAT_EQ(fill->fillAmount(), 1);

    p.player->onDamage(nullptr, 37);
    EXPECT_FLOAT_EQ(p.player->HP, 3);
    EXPECT_NEAR(fill->fillAmount(), 3.0f / 40, 1e-6f);
    EXPECT_EQ(dieCount(), 0);
    p.rb->setVelocity({5, 0});
    p.player->onDamage(nullptr, 8);
    EXPECT_FLOAT_EQ(p.player->HP, -5);
    EXPECT_TRUE(p.player->isDie);
    EXPECT_FALSE(p.player->isAlive());
    ASSERT_EQ(dieCount(), 1);
    EXPECT_EQ(deaths[0], p.man());
    EXPECT_EQ(p.rb->velocity(), Vec2{});
    EXPECT_FALSE(head->active); // burst
    // A further hit on the dead fighter still lowers HP from -5 to -6 but sends no second death
    // message.
    p.player->onDamage(nullptr, 1);
    EXPECT_FLOAT_EQ(p.player->HP, -6);
    EXPECT_EQ(dieCount(), 1);

    // Dead: no steering and no weapon switching.
    p.player->drag({1, 0, 0});
    EXPECT_FALSE(p.player->weaponProp.has_value());
    stepOnce();
    EXPECT_EQ(p.rb->velocity(), Vec2{});

    // A Ref turns false once its object is destroyed, so it can still be tested after the removal,
    // when a raw pointer would dangle.
    Ref<GameObject> root = p.root;
    h.runSeconds(1.9);
    EXPECT_TRUE(root);
    h.runSeconds(0.2);
    EXPECT_FALSE(root);
}
