// The computer fighter: decisions from scripted and from seeded rolls, when it re-decides, the
// angle factor, the forces of each action over one physics step, an attack's drift brake, getting
// unstuck by circling, losing and regaining targets, death while a circle call is pending, and the
// bus subscription.
#include "combat_fixture.h"

#include "engine/base/random.h"
#include "engine/ui/image.h"

#include <cmath>
#include <deque>

using namespace flail;
using namespace flail::test;

namespace {

constexpr float DT = Time::FIXED_DELTA_TIME;
using Action = ManAI::Action;

struct ComputerFighter : CombatTest {
    /// Rolls handed out in order; running out is a test failure.
    std::deque<int> rolls;
    // Never reset within a test, so the expected values below are running totals, not rolls per
    // decision.
    int rolled = 0;
    // Replaces the random source with the queue. The lambda keeps a pointer to the fixture, which
    // therefore has to outlive the fighter's last decision.
    void script(ManAI* ai) {
        ai->rollSource = [this] {
            ++rolled;
            if (rolls.empty()) {
                // The failure does not stop the test; the 0 returned after it is a valid roll that
                // lets the decision finish.
                ADD_FAILURE() << "an unexpected roll";
                return 0;
            }
            int r = rolls.front();
            rolls.pop_front();
            return r;
        };
    }
    // Makes a child of the fighter with a body of its own and no joint, so a force on it does not
    // pass to the root and the two velocities can be checked separately.
    Rigidbody2D* looseBody(TestFighter& f, const std::string& name, Vec2 at, float mass) {
        GameObject* go = GameObject::create(name, f.root);
        go->transform.setPosition(at);
        auto* rb = go->addComponent<Rigidbody2D>();
        rb->setMass(mass);
        return rb;
    }
    static void expectNear(Vec2 got, Vec2 want, float tolerance = 1e-3f) {
        EXPECT_NEAR(got.x, want.x, tolerance);
        EXPECT_NEAR(got.y, want.y, tolerance);
    }
};

} // namespace

TEST_F(ComputerFighter, RollsChooseTheActionAndNoMoreThanTwoDefencesComeInARow) {
    TestFighter bare = makeFighter("bare", false, {0, 0});
    TestFighter armed = makeFighter("armed", false, {5, 0});
    armed.ai->weapons.push_back(WeaponProp{looseBody(armed, "blade", {6, 0}, 1), nullptr});
    h.frame();
    for (TestFighter* f : {&bare, &armed}) {
        script(f->ai);
        // The fighters already decided once with real random rolls in the frame above. Clearing
        // the count stops a defence chosen there from shortening the allowed run of two.
        f->ai->defendCount = 0;
    }

    struct Case {
        TestFighter* f;
        std::vector<int> rolls;
        Action action;
        int defendCount;
    };
    // The first roll picks attack when it is at most 95, the second picks the weapon when it is at
    // most 10. An unarmed attack takes one roll, while an unarmed defence still takes a second one
    // that changes nothing. The 97 would defend by itself, but two defences came before it, so it
    // attacks and sets the count back to 0.
    const Case cases[] = {
        {&bare, {96, 0}, Action::DEFEND_BODY, 1},  // 95 < 96: defend
        {&bare, {100, 0}, Action::DEFEND_BODY, 2}, // again
        {&bare, {97}, Action::ATTACK_BODY, 0},     // a third defence is not allowed
        {&bare, {95}, Action::ATTACK_BODY, 0},     // 95 >= 95: attack
        {&bare, {99, 0}, Action::DEFEND_BODY, 1},  // without a weapon every defence is a body one
        {&armed, {10, 10}, Action::ATTACK_WEAPON, 0}, {&armed, {0, 11}, Action::ATTACK_BODY, 0},
        {&armed, {96, 10}, Action::DEFEND_WEAPON, 1}, {&armed, {98, 11}, Action::DEFEND_BODY, 2},
        {&armed, {0, 100}, Action::ATTACK_BODY, 0},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(testing::Message() << "decision " << i);
        rolls.assign(c.rolls.begin(), c.rolls.end());
        c.f->ai->checkAction();
        // A script must be used up exactly: a leftover shows a decision that rolled too little,
        // and an extra roll fails inside the roll source.
        EXPECT_TRUE(rolls.empty()) << "rolls left over";
        EXPECT_EQ(c.f->ai->action, c.action);
        EXPECT_EQ(c.f->ai->defendCount, c.defendCount);
        bool defending = c.action == Action::DEFEND_BODY || c.action == Action::DEFEND_WEAPON;
        EXPECT_EQ(c.f->ai->isInvoking(&ManAI::checkAction), defending); // attacks have no time limit
    }
    // The index of the chosen weapon outlives the decision: the last one was a body attack, yet
    // the single weapon at index 0 is still selected.
    EXPECT_EQ(armed.ai->weaponProp, size_t(0));
}

TEST_F(ComputerFighter, SeededRollsRepeatAndNeverGiveThreeDefencesInARow) {
    TestFighter f = makeFighter("f", false, {0, 0});
    f.ai->attackChance = 30;
    h.frame();
    auto run = [&] {
        Random::seed(4242);
        // The defence count carries over from one decision to the next, so the same seed gives the
        // same actions only if the count starts equal as well.
        f.ai->defendCount = 0;
        std::vector<Action> seen;
        for (int i = 0; i < 600; ++i) {
            f.ai->checkAction();
            seen.push_back(f.ai->action);
        }
        return seen;
    };
    std::vector<Action> first = run();
    EXPECT_EQ(run(), first);
    int inARow = 0, longest = 0, attacks = 0;
    for (Action a : first) {
        // This fighter has no weapon, so counting body defences covers all its defences.
        inARow = a == Action::DEFEND_BODY ? inARow + 1 : 0;
        longest = std::max(longest, inARow);
        attacks += a == Action::ATTACK_BODY ? 1 : 0;
    }
    // Equality also demands that a run of two does occur, so a limit that was too strict would
    // fail too.
    EXPECT_EQ(longest, 2);
    // A defence pair forces an attack; beyond those, 31 rolls out of 101 attack.
    EXPECT_GT(attacks, 600 / 3);
    EXPECT_LT(attacks, 600 * 6 / 10);
}

TEST_F(ComputerFighter, DefenceReDecidesAfterThreeSecondsWhileAnAttackLastsUntilTheNextDecision) {
    TestFighter f = makeFighter("f", false, {0, 0});
    h.frame();
    script(f.ai);
    f.ai->defendCount = 0;
    f.rb->setVelocity({5, 0}); // moving: never stuck, and no target to push towards

    rolls = {96, 0};
    f.ai->checkAction();
    ASSERT_EQ(f.ai->action, Action::DEFEND_BODY);
    h.runSeconds(2.9);
    EXPECT_EQ(rolled, 2);
    // The queue is refilled just before the 3 s mark. Had the decision come early, the empty queue
    // would have reported it during the 2.9 s.
    rolls = {0}; // the decision 3 s later attacks
    h.runSeconds(0.2);
    EXPECT_EQ(rolled, 3);
    EXPECT_EQ(f.ai->action, Action::ATTACK_BODY);
    // The queue is empty here, so a decision at any moment of these ten seconds would fail the
    // test by itself.
    h.runSeconds(10);
    EXPECT_EQ(rolled, 3);
    EXPECT_EQ(f.ai->action, Action::ATTACK_BODY);

    // A hit it lands and a hit it survives both re-decide; a killing hit does not.
    TestFighter p = makeFighter("p", true, {9, 0});
    auto* head = addPart<Head>(p, "head", Constants::Tag::TAG_HEAD, {0, 1});
    auto* fist = addPart<BodyAttack>(f, "fist", Constants::Tag::TAG_BODY_ATTACK, {1, 0});
    h.frame();
    rolls = {0};
    f.ai->onAttack(p.man(), head, fist, {});
    EXPECT_EQ(rolled, 4);
    rolls = {0};
    // The first damage leaves 90 points and re-decides. The second takes exactly those 90, so the
    // fighter dies, goes idle and asks for no roll; the queue is empty to prove it.
    f.ai->onDamage(nullptr, 10);
    EXPECT_EQ(rolled, 5);
    f.ai->onDamage(nullptr, 90);
    EXPECT_EQ(rolled, 5);
    EXPECT_EQ(f.ai->action, Action::IDLE);
}

TEST_F(ComputerFighter, TheAngleFactorGrowsWhenMovingAwayFromTheDirection) {
    TestFighter f = makeFighter("f", false, {0, 0});
    h.frame();
    struct Case {
        Vec2 velocity;
        float sensitivity, factor;
    };
    // The factor is 1 + sin(angle / 2) * speed / 3 * sensitivity, with the angle between velocity
    // and direction. Straight away at 6 gives 1 + 1 * 2 = 3, and 5 at sensitivity 2. Along the
    // direction the sine is 0, so speed does not matter.
    const Case cases[] = {
        {{0, 0}, 1, 1},
        {{6, 0}, 1, 1},                              // along the direction
        {{-6, 0}, 1, 3},                             // straight away: 1 + 6 / 3
        {{0, 6}, 1, 1 + std::sin(45 * DEG2RAD) * 2}, // across
        {{-6, 0}, 2, 5},
    };
    for (const Case& c : cases) {
        f.rb->setVelocity(c.velocity);
        f.ai->sensitivity = c.sensitivity;
        EXPECT_NEAR(f.ai->getAngleFactor({1, 0}), c.factor, 1e-5f) << c.velocity.x << "," << c.velocity.y;
    }
}

TEST_F(ComputerFighter, EachActionPushesItsOwnBodiesOverOneStep) {
    TestFighter f = makeFighter("f", false, {0, 0}, 2);
    TestFighter p = makeFighter("p", true, {10, 0});
    Rigidbody2D* blade = looseBody(f, "blade", {0, 1}, 0.5f);
    Rigidbody2D* limb = looseBody(f, "limb", {0, -1}, 0.25f);
    f.ai->weapons.push_back(WeaponProp{blade, blade->gameObject()});
    f.ai->attackBodys.push_back(limb->gameObject());
    f.ai->players.push_back(p.root);
    h.frame();

    // Unit vectors at (3, 4): u points outward from the origin and t is u turned a quarter to the
    // left. Circling pulls the root inward along u and pushes it along t.
    const Vec2 u{0.6f, 0.8f}, t{-0.8f, 0.6f}; // circling from (3, 4)
    struct Case {
        const char* name;
        Action action;
        Vec2 at, velocity;
        Vec2 root, weapon, limb; // velocity changes over the step
        float angleFactor;
    };
    // Each change is force * step / mass. The 19 N of a weapon attack give the 0.5 kg blade 0.76.
    // A weapon defence splits 19 into 11 on the root and 8 on the blade, and moving at the target
    // at 6 triples both. The weapon attack moving away also triples its push, but the angleFactor
    // field stays at 1.
    const Case cases[] = {
        {"weapon attack at rest",
         Action::ATTACK_WEAPON,
         {0, 0},
         {0, 0},
         {},
         Vec2{19, 0} * (DT / 0.5f),
         {},
         1},
        {"weapon attack moving away at 6",
         Action::ATTACK_WEAPON,
         {0, 0},
         {-6, 0},
         {},
         Vec2{57, 0} * (DT / 0.5f),
         {},
         1},
        {"limb attack", Action::ATTACK_BODY, {0, 0}, {0, 0}, {}, {}, Vec2{19, 0} * (DT / 0.25f), 1},
        {"weapon defence at rest",
         Action::DEFEND_WEAPON,
         {0, 0},
         {0, 0},
         Vec2{-11, 0} * (DT / 2),
         Vec2{-8, 0} * (DT / 0.5f),
         {},
         1},
        {"weapon defence moving at the target",
         Action::DEFEND_WEAPON,
         {0, 0},
         {6, 0},
         Vec2{-33, 0} * (DT / 2),
         Vec2{-24, 0} * (DT / 0.5f),
         {},
         3},
        {"body defence", Action::DEFEND_BODY, {0, 0}, {0, 0}, Vec2{-19, 0} * (DT / 2), {}, {}, 1},
        {"circling",
         Action::CIRCLE,
         {3, 4},
         {0, 0},
         (t * (11.0f / 3) - u * 19) * (DT / 2),
         t * 8 * (DT / 0.5f),
         {},
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Drops pending decisions and circle calls, which could otherwise replace the action set
        // by hand on the next line.
        f.ai->cancelInvoke();
        f.ai->action = c.action;
        f.ai->weaponProp = size_t(0);
        f.rb->setPosition(c.at);
        f.rb->setVelocity(c.velocity);
        blade->setVelocity({});
        limb->setVelocity({});
        stepOnce();
        // The starting velocity is subtracted, so the comparison sees just what the step added.
        expectNear(f.rb->velocity() - c.velocity, c.root);
        expectNear(blade->velocity(), c.weapon);
        expectNear(limb->velocity(), c.limb);
        EXPECT_NEAR(f.ai->angleFactor, c.angleFactor, 1e-4f);
        // The push expected from circling follows from the fighter's own position, so the target
        // is not checked for it.
        if (c.action != Action::CIRCLE) {
            EXPECT_EQ(f.ai->targetPlayer.get(), p.root);
        }
    }

    // Speed cap: 18, direction kept.
    f.ai->action = Action::DEFEND_BODY;
    // The speed is 40, so the cap multiplies both components by 0.45. Calling act directly,
    // without a physics step, leaves the defence's force out of the velocity read next.
    f.rb->setVelocity({24, 32});
    f.ai->act();
    expectNear(f.rb->velocity(), {10.8f, 14.4f}, 1e-4f);

    // A template without striking limbs breaks the contract; the limb attack then pushes nothing
    // (moving along the line to the target, so its drift brake has nothing to take out).
    f.ai->attackBodys.clear();
    f.ai->action = Action::ATTACK_BODY;
    // Moving exactly along this line leaves nothing for the drift brake, so the drop from 30 to 18
    // can come from the speed cap alone.
    Vec2 d = (p.root->transform.position().xy() - f.root->transform.position().xy()).normalized();
    f.rb->setVelocity(d * 30);
    blade->setVelocity({});
    limb->setVelocity({});
    f.ai->act();
    expectNear(f.rb->velocity(), d * 18, 1e-4f);
}

TEST_F(ComputerFighter, AnAttackGoesAroundARestingBladeButStraightAtAMovingOneOrAClearWay) {
    TestFighter f = makeFighter("f", false, {0, 0});
    TestFighter p = makeFighter("p", true, {10, 0});
    Rigidbody2D* blade = looseBody(p, "blade", {5, 0.5f}, 1);
    p.player->weapons.push_back(WeaponProp{blade, blade->gameObject()});
    f.ai->players.push_back(p.root);
    h.frame();
    const Vec2 d{1, 0};
    auto turnedBy = [&](Vec2 got) { return Vec2::angle(d, got); };
    // The sign follows the usual sense: positive turns left. A blade at y 0.5 lies left of the way
    // along x, so the detour goes right. Going straight at a blade on the way takes both a fast
    // blade and a steering owner; either one alone still gives the detour.
    struct Case {
        const char* name;
        Vec2 bladeAt, bladeVelocity;
        bool steering; // the blade's owner drags
        float turn;    // degrees; the sign says to which side
    } cases[] = {
        {"resting across the way, a little left: turns right",
         {5, 0.5f},
         {0, 0},
         false,
         -ManAI::BLADE_DETOUR},
        {"resting across the way, a little right: turns left",
         {5, -0.5f},
         {0.5f, 0},
         false,
         ManAI::BLADE_DETOUR},
        {"knocked about while its owner keeps still: around", {5, 0.5f}, {0, 6}, false, -ManAI::BLADE_DETOUR},
        {"slow while its owner steers: around", {5, 0.5f}, {0, 1}, true, -ManAI::BLADE_DETOUR},
        {"swung across the way: straight on", {5, 0.5f}, {0, 6}, true, 0},
        {"resting far off the way: straight on", {5, 4}, {0, 0}, false, 0},
        {"resting behind the attacker: straight on", {-2, 0}, {0, 0}, false, 0},
        {"resting beyond the target: straight on", {13, 0}, {0, 0}, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        blade->setPosition(c.bladeAt);
        blade->setVelocity(c.bladeVelocity);
        stepOnce();
        // The step can carry the blade on, about 0.12 at speed 6, so place and velocity are
        // written again to give approach the exact values of the case.
        blade->setPosition(c.bladeAt);
        blade->setVelocity(c.bladeVelocity);
        // A non-zero drag direction is how a player's fighter shows that it is being steered.
        p.player->dragDirection = c.steering ? Vec3{0, 1, 0} : Vec3{};
        Vec2 got = f.ai->approach(p.root, d);
        EXPECT_NEAR(got.magnitude(), 1, 1e-4f);
        // Vec2::angle is compared as a size without a sign, so the side of the turn is checked
        // separately through the sign of y.
        EXPECT_NEAR(turnedBy(got), std::abs(c.turn), 1e-2f);
        if (c.turn != 0) {
            EXPECT_EQ(got.y > 0, c.turn > 0);
        }
    }
    // A limb attack pushes along the detour.
    p.player->dragDirection = {};
    Rigidbody2D* limb = looseBody(f, "limb", {0.5f, 0}, 0.25f);
    f.ai->attackBodys.push_back(limb->gameObject());
    f.ai->action = Action::ATTACK_BODY;
    stepOnce();
    // The step before this ran the attack once. Everything is put back so that the next step
    // starts from rest, with the blade lying slightly left of the way and a push to the right,
    // towards negative y, expected.
    blade->setPosition({5, 0.5f});
    blade->setVelocity({});
    f.rb->setPosition({0, 0});
    f.rb->setVelocity({});
    limb->setVelocity({});
    stepOnce();
    EXPECT_LT(limb->velocity().y, -0.1f);
}

TEST_F(ComputerFighter, AnAttackBrakesTheDriftAcrossItsLineButKeepsTheLimbsSwing) {
    // Drifting sideways past the target, as when circling a player who chases it: the attack
    // takes the drift out of the whole fighter (a limb's swing against the body stays), a
    // defence or a detour around a resting blade leaves it.
    TestFighter f = makeFighter("f", false, {0, 0});
    TestFighter p = makeFighter("p", true, {10, 0});
    Rigidbody2D* limb = looseBody(f, "limb", {0.5f, 0}, 0.25f);
    Rigidbody2D* blade = looseBody(p, "blade", {5, 0.5f}, 1);
    f.ai->attackBodys.push_back(limb->gameObject());
    f.ai->players.push_back(p.root);
    p.player->weapons.push_back(WeaponProp{blade, blade->gameObject()});
    h.frame();
    struct Case {
        const char* name;
        Action action;
        Vec2 bladeAt;
        bool braked;
        float tolerance; // around a blade the push itself leans sideways and moves the drift a little
    } cases[] = {
        {"limb attack straight at the target", Action::ATTACK_BODY, {5, 40}, true, 0.05f},
        {"body defence", Action::DEFEND_BODY, {5, 40}, false, 0.05f},
        {"limb attack around a resting blade", Action::ATTACK_BODY, {5, 0.5f}, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        f.ai->action = c.action;
        f.rb->setPosition({0, 0});
        limb->setPosition({0.5f, 0});
        blade->setPosition(c.bladeAt);
        blade->setVelocity({});
        f.rb->setVelocity({0, 8});
        limb->setVelocity({0, 11}); // swinging 3 u/s faster than the body
        // The target lies along x, so y is the drift. It is the mean weighted by mass, the motion
        // of the fighter as a whole: the limb's extra 3 counts only by its share of the mass.
        const float drift0 = (8 * f.rb->mass() + 11 * limb->mass()) / (f.rb->mass() + limb->mass());
        stepOnce();
        float drift = (f.rb->velocity().y * f.rb->mass() + limb->velocity().y * limb->mass()) /
                      (f.rb->mass() + limb->mass());
        // One step of braking leaves the share 1 - DRIFT_BRAKE * DT of the drift; the other two
        // cases keep all of it within their tolerance.
        EXPECT_NEAR(drift, c.braked ? drift0 * (1 - ManAI::DRIFT_BRAKE * DT) : drift0, c.tolerance);
        if (c.braked) {
            // The brake has to take the same velocity from root and limb. Slowing them separately
            // by their own speeds would shrink the difference of 3 and weaken the blow.
            EXPECT_NEAR(limb->velocity().y - f.rb->velocity().y, 3, 1e-3f) << "the swing is kept";
        }
    }
    // Over half a second of a straight attack the drift is gone.
    f.ai->action = Action::ATTACK_BODY;
    blade->setPosition({5, 40});
    f.rb->setPosition({0, 0});
    f.rb->setVelocity({0, 8});
    limb->setVelocity({0, 8});
    for (int i = 0; i < 25; ++i) {
        // The blade is put back before every step so that it cannot come near the way and switch
        // the attack to a detour, which does not brake.
        blade->setPosition({5, 40});
        stepOnce();
    }
    Vec2 d = (p.rb->position() - f.rb->position()).normalized();
    Vec2 v = f.rb->velocity();
    // The cross product with a unit vector is the speed across it: with d = (1, 0) and v = (4,
    // 0.05) its size is 0.05, however fast the fighter moves along the line.
    EXPECT_LT(std::abs(v.x * d.y - v.y * d.x), 0.1f) << "nothing left across the line to the target";
}

TEST_F(ComputerFighter, AStuckFighterCirclesAfterHalfASecondAndMakesNoNewDecisionWhileSlow) {
    TestFighter f = makeFighter("f", false, {3, 0}, 100); // heavy: stays below speed 2 for seconds
    TestFighter p = makeFighter("p", true, {10, 0});
    Rigidbody2D* limb = looseBody(f, "limb", {4, 0}, 1);
    f.ai->attackBodys.push_back(limb->gameObject());
    f.ai->players.push_back(p.root);
    // Set before the first frame, unlike in the tests above, because here the decision made on
    // starting must come from the script too.
    script(f.ai);
    rolls = {0}; // the first decision, when it starts: attack
    h.frame();
    ASSERT_EQ(f.ai->action, Action::ATTACK_BODY);

    // The two runs bracket the half second: at 0.45 s the slow fighter still attacks, at 0.55 s it
    // circles.
    h.runSeconds(0.45);
    EXPECT_EQ(f.ai->action, Action::ATTACK_BODY);
    h.runSeconds(0.1);
    EXPECT_EQ(f.ai->action, Action::CIRCLE);
    h.runSeconds(3.0);
    EXPECT_EQ(f.ai->action, Action::CIRCLE);
    // Three seconds cover several circle starts. While the speed stays below 2 each one leads to
    // another circle, and the empty queue would report a decision.
    EXPECT_EQ(rolled, 1); // circling again and again, never deciding
    EXPECT_LT(f.rb->velocity().magnitude(), 2);

    // Fast again: the decision comes 1 s after the last circle start (at most 1 s from now).
    rolls = {0};
    // The speed is written before each frame so that the fighter counts as moving whenever the
    // check comes. The loop ends at the first new roll, and the limit of 66 keeps a missing
    // decision from hanging the test.
    for (int i = 0; i < 66 && rolled == 1; ++i) {
        f.rb->setVelocity({5, 0});
        h.frame();
    }
    EXPECT_EQ(rolled, 2);
    EXPECT_EQ(f.ai->action, Action::ATTACK_BODY);
}

TEST_F(ComputerFighter, PlayerDeathsDropTargetsAndARevivedPlayerIsTargetedAgain) {
    TestFighter f = makeFighter("f", false, {0, 0});
    TestFighter p1 = makeFighter("p1", true, {5, 0});
    TestFighter p2 = makeFighter("p2", true, {-5, 0});
    p2.root->tag = Constants::Tag::TAG_PLAYER_2;
    std::vector<TestFighter> others;
    for (int i = 0; i < 4; ++i)
        others.push_back(makeFighter("other" + std::to_string(i), false, {0, 5.0f + static_cast<float>(i)}));
    Rigidbody2D* limb = looseBody(f, "limb", {1, 0}, 1);
    f.ai->attackBodys.push_back(limb->gameObject());
    f.ai->players = {p1.root, p2.root};
    h.frame();

    // Computer fighters' deaths change nothing, not even the target.
    f.ai->targetIndex = 1;
    for (TestFighter& o : others)
        o.ai->die();
    EXPECT_EQ(f.ai->players.size(), 2u);
    EXPECT_EQ(f.ai->targetIndex, 1);
    p1.player->die();
    // Asserted because the next line reads element 0. With the first player gone the second moves
    // to index 0, and the old index of 1 would lie past the end.
    ASSERT_EQ(f.ai->players.size(), 1u);
    EXPECT_EQ(f.ai->players[0].get(), p2.root);
    EXPECT_EQ(f.ai->targetIndex, 0);
    p2.player->die();
    EXPECT_TRUE(f.ai->players.empty());

    // No target: no force and no speed cap.
    auto still = [&](const char* why) {
        SCOPED_TRACE(why);
        f.ai->cancelInvoke();
        f.ai->action = Action::ATTACK_BODY;
        // A speed of 25 is above the cap of 18, so keeping it shows that the action was left
        // before the cap as well as before the push.
        f.rb->setVelocity({25, 0});
        limb->setVelocity({});
        stepOnce();
        expectNear(f.rb->velocity(), {25, 0});
        expectNear(limb->velocity(), {});
    };
    still("no players");
    TestFighter gone = makeFighter("gone", true, {0, -3});
    h.frame();
    // The list keeps a reference to an object that is then destroyed, without a death being
    // announced, so the entry stays and has to be recognised as empty.
    f.ai->players.push_back(gone.root);
    destroy(gone.root);
    h.frame();
    still("a destroyed player object");
    f.ai->players.clear();

    // A player object added back (a revive) is pushed towards again, even from a stale index.
    TestFighter p3 = makeFighter("p3", true, {0, -8});
    h.frame();
    f.ai->players.push_back(p3.root);
    // Index 3 is out of range for a list of one. The fighter must choose a valid target before
    // using it, and p3 is the only choice.
    f.ai->targetIndex = 3;
    f.ai->cancelInvoke();
    f.ai->action = Action::ATTACK_BODY;
    f.rb->setPosition({0, 0});
    f.rb->setVelocity({25, 0});
    limb->setVelocity({});
    stepOnce();
    EXPECT_EQ(f.ai->targetPlayer.get(), p3.root);
    EXPECT_LT(limb->velocity().y, 0); // towards (0, -8)
    // With a living target the cap works again: the same 25 that survived above is now cut to 18.
    EXPECT_NEAR(f.rb->velocity().magnitude(), 18, 1e-3f);

    // A target whose fighter is already dead but still listed: no force, no cap.
    p3.player->isDie = true;
    still("a dead target");
}

TEST_F(ComputerFighter, KilledWhileACircleCallIsPendingItStaysIdleUntilDestroyed) {
    TestFighter f = makeFighter("f", false, {3, 0});
    TestFighter p = makeFighter("p", true, {10, 0});
    auto* head = addPart<Head>(f, "head", Constants::Tag::TAG_HEAD, {0, 1});
    GameObject* bar = GameObject::create("bar");
    Image* fill = bar->addComponent<Image>();
    f.ai->HPSlider = fill;
    f.ai->attackBodys.push_back(head->gameObject());
    f.ai->players.push_back(p.root);
    listenForDeaths();
    h.frame();
    f.ai->onDamage(nullptr, 25);
    EXPECT_FLOAT_EQ(fill->fillAmount(), 0.75f);
    // Starts a fresh attack with a slow fighter. After 0.3 s the circle call is scheduled but not
    // yet due, as it takes half a second, and that is the moment at which the fighter is killed.
    f.ai->cancelInvoke();
    f.ai->action = Action::ATTACK_BODY;
    h.runSeconds(0.3);
    ASSERT_TRUE(f.ai->isInvoking(&ManAI::setActionCircle));

    f.rb->setVelocity({3, 0});
    // 75 points are left, so this kills. Dying has to stop the root, go idle and cancel all
    // pending calls; a surviving circle call would set the dead fighter moving again 0.2 s later.
    f.ai->onDamage(nullptr, 100);
    EXPECT_EQ(f.rb->velocity(), Vec2{});
    EXPECT_EQ(f.ai->action, Action::IDLE);
    EXPECT_FALSE(f.ai->isInvoking());
    ASSERT_EQ(dieCount(), 1);
    EXPECT_EQ(deaths[0], f.man());
    EXPECT_FALSE(head->active);
    // This handle turns false when the object is destroyed. After the last run it is the thing to
    // test, since f.ai would then point to a destroyed component.
    Ref<GameObject> root = f.root;
    // Well past the moment the cancelled circle call was due, and just short of the 2 s after
    // which the dead fighter is removed.
    h.runSeconds(1.9);
    EXPECT_TRUE(root);
    EXPECT_EQ(f.ai->action, Action::IDLE);
    EXPECT_FALSE(f.ai->isInvoking());
    h.runSeconds(0.2);
    EXPECT_FALSE(root);
    // Removing the object must not announce the death a second time.
    EXPECT_EQ(dieCount(), 1);
}

TEST_F(ComputerFighter, DestroyingAFighterUnsubscribesItsDeathHandler) {
    auto& channel = EventService::Instance().GetEvent<MessageImp::DIE_MAN>();
    // The count is taken relative to this value, so other subscribers on the channel do not
    // matter. The fighter is destroyed without dying, which shows that destruction alone ends the
    // subscription; a handler left behind would be called on a dead object at the next death.
    size_t before = channel.subscriberCount();
    TestFighter f = makeFighter("f", false, {0, 0});
    h.frame();
    EXPECT_EQ(channel.subscriberCount(), before + 1);
    destroy(f.root);
    h.frame();
    EXPECT_EQ(channel.subscriberCount(), before);
}
