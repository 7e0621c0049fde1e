// The fighter base: combo windows on real time, damage as the product of three multipliers, kick
// effects by the struck part, slow motion and its postponement, the death burst, recolouring and
// the collision-sound codes. Hits are handed to Man::onAttack directly, as a part's handler does.
#include "combat_fixture.h"

#include "engine/physics/fixed_joint2d.h"
#include "engine/physics/hinge_joint2d.h"

using namespace flail;
using namespace flail::test;

namespace {

struct HitChain : CombatTest {
    /// Puts the real-time clock at `seconds` since the engine started (frames not run).
    /// The frame at `seconds` (the chain reads the frame's real time).
    void at(double seconds) {
        // The clock's base is 100, so a hit at 15.0 is stored by the fighter as exactly 15.0. The
        // zero-length frame that follows publishes the new reading, as a hit uses the real time of
        // the frame and not the clock itself.
        h.clock().set(100.0 + seconds);
        h.frame(0);
    }
};

/// Writes down every hit the chain announces: who, its hit points before, and at the message.
struct HitListener {
    struct Heard {
        Man* target;
        float hpBefore, hpThen;
    };
    std::vector<Heard> heard;
    // Reads the target's hit points while the message is being delivered, so comparing hpThen with
    // hpBefore shows whether the damage had already been taken off when the hit was announced.
    void onHit(ManHit hit) { heard.push_back({hit.target, hit.hpBefore, hit.target->HP}); }
};

} // namespace

TEST_F(HitChain, CombosCountInFixedFiveSecondWindowsAndRestartOnAnotherOpponent) {
    TestFighter p = makeFighter("p", true, {0, 0});
    auto* fist = addPart<BodyAttack>(p, "fist", Constants::Tag::TAG_BODY_ATTACK, {1, 0});
    // One point a hit keeps both opponents far from zero over the seven hits, so no death disturbs
    // the counting.
    fist->attackDamage = 1;
    TestFighter a = makeFighter("a", false, {5, 0});
    TestFighter b = makeFighter("b", false, {-5, 0});
    auto* headA = addPart<Head>(a, "headA", Constants::Tag::TAG_HEAD, {0, 1});
    auto* headB = addPart<Head>(b, "headB", Constants::Tag::TAG_HEAD, {0, 1});
    h.frame();

    struct Hit {
        double at;
        TestFighter* target;
        FightCollider* part;
        int combo;
    };
    // The window is fixed and does not slide: it opens at 10.0, and the hits at 12.0 and 14.9 do
    // not extend it. At 15.0 the difference is exactly 5, which already counts as expired. The hit
    // at 19.5 is 4.5 s into the second window, so its 1 comes from the change of opponent and not
    // from time.
    const Hit hits[] = {
        {10.0, &a, headA, 1}, {12.0, &a, headA, 2},
        {14.9, &a, headA, 3}, {15.0, &a, headA, 1}, // exactly 5 s after the window opened: a new window
        {16.0, &b, headB, 1},                       // another opponent: back to 1, same window
        {17.0, &b, headB, 2}, {19.5, &a, headA, 1},
    };
    for (const Hit& hit : hits) {
        at(hit.at);
        p.player->onAttack(hit.target->man(), hit.part, fist, {1, 1, 0});
        EXPECT_EQ(p.player->combo, hit.combo) << "hit at " << hit.at;
        EXPECT_EQ(p.player->lastAttackMan.get(), hit.target->man());
    }
    // The combo callback reports counts from 2 upwards: 2 at 12.0, 3 at 14.9 and 2 at 17.0. The
    // four hits that set the count to 1 leave no entry.
    EXPECT_EQ(p.player->combos, (std::vector<int>{2, 3, 2}));
    EXPECT_DOUBLE_EQ(p.player->lastAttackTime, 15.0); // other opponents never reopened it
}

TEST_F(HitChain, DamageIsTheProductOfTheThreeMultipliersAndTheVictimsComboIsResetFirst) {
    struct Case {
        float partRate, attackDamage, fighterRate, damage;
    };
    // Part rate times attack damage times fighter rate: 1.5 * 4 * 0.5 gives 3. The last row keeps
    // a hit of zero in the chain, which must still count, slow time and be announced.
    const Case cases[] = {{1, 10, 1, 10}, {2, 10, 1, 20}, {1.5f, 4, 0.5f, 3}, {1, 0, 1, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "attackDamage " << c.attackDamage << " part " << c.partRate);
        TestFighter p = makeFighter("p", true, {0, 0});
        auto* edge = addPart<WeaponAttack>(p, "edge", Constants::Tag::TAG_WEAPON_ATTACK, {1, 0});
        edge->attackDamage = c.attackDamage;
        TestFighter v = makeFighter("v", true, {3, 0}); // a recording victim
        auto* torso = addPart<Body>(v, "torso", Constants::Tag::TAG_BODY, {0, 0});
        torso->damageRate = c.partRate;
        v.player->damageRate = c.fighterRate;
        v.player->combo = 3; // the victim was building a combo of its own
        std::vector<std::string> calls;
        // The lambda holds references to the case, the victim and the call list, all local to this
        // pass of the loop. That works because the attacker that stores it is destroyed before the
        // pass ends.
        p.player->setAttackListener([&](Man* t, FightCollider* tc, FightCollider* oc, Vec3 pos) {
            calls.push_back("callback");
            EXPECT_EQ(t, v.man());
            EXPECT_EQ(tc, torso);
            EXPECT_EQ(oc, edge);
            EXPECT_EQ(pos, (Vec3{2, 0.5f, 0}));
            // The call was pushed first, so the size is already 1 at the first hit: with a damage
            // of 10 the victim must stand at 90 here, then at 80 on the second call.
            EXPECT_FLOAT_EQ(v.player->HP,
                            100 - c.damage * static_cast<float>(calls.size())); // after the damage
        });
        h.frame();
        HitListener listener;
        auto& channel = EventService::Instance().GetEvent<MessageImp::MAN_HIT>();
        // The listener lives on the stack of this loop pass, so it has to be unsubscribed before
        // the pass ends; otherwise the channel would keep a pointer to a dead object.
        channel.Subscribe({&listener, &HitListener::onHit});

        // The previous case left slow motion behind. Starting again from 1 makes the later check
        // for 0.4 prove that this case's hits set it, including the case with zero damage.
        Time::setTimeScale(1);
        p.player->onAttack(v.man(), torso, edge, {2, 0.5f, 0});
        p.player->onAttack(v.man(), torso, edge, {2, 0.5f, 0});
        channel.Unsubscribe({&listener, &HitListener::onHit});
        // Every hit is announced after its damage, a hit of none too, with the hit points before.
        ASSERT_EQ(listener.heard.size(), 2u);
        for (size_t i = 0; i < 2; ++i) {
            EXPECT_EQ(listener.heard[i].target, v.man());
            // For a damage of 20 the two messages must carry 100 and 80 as the points before, and
            // 80 and 60 as the points at delivery.
            EXPECT_FLOAT_EQ(listener.heard[i].hpBefore, 100 - c.damage * static_cast<float>(i));
            EXPECT_FLOAT_EQ(listener.heard[i].hpThen, 100 - c.damage * static_cast<float>(i + 1));
        }

        EXPECT_EQ(v.player->damages, (std::vector<float>{c.damage, c.damage}));
        // The victim started with a combo of 3. Recording 0 at both damages shows that the reset
        // comes before onDamage, so code reacting to the damage never sees the old count.
        EXPECT_EQ(v.player->comboAtDamage, (std::vector<int>{0, 0}));
        EXPECT_FLOAT_EQ(v.player->HP, 100 - 2 * c.damage);
        EXPECT_EQ(p.player->combo, 2); // zero damage still counts
        EXPECT_EQ(p.player->combos, (std::vector<int>{2}));
        EXPECT_FLOAT_EQ(Time::timeScale(), 0.4f);
        EXPECT_EQ(calls.size(), 2u);
        // Both fighters go before the next case builds new ones under the same names, and the
        // frame after the two calls lets the destruction take effect.
        destroy(p.root);
        destroy(v.root);
        h.frame();
    }
}

TEST_F(HitChain, AliveOnlyWhileHitPointsAreAboveZero) {
    TestFighter f = makeFighter("f", false, {0, 0});
    const std::pair<float, bool> cases[] = {{100, true}, {0.001f, true}, {0, false}, {-5, false}};
    for (auto [hp, alive] : cases) {
        // Hit points are written directly, with no damage or death running, so the result depends
        // on the number alone: a remainder of 0.001 is still alive, exactly 0 is not.
        f.ai->HP = hp;
        EXPECT_EQ(f.ai->isAlive(), alive) << hp;
    }
}

TEST_F(HitChain, TheStruckPartsTagChoosesTheKickEffectAtTheHitPoint) {
    struct Case {
        const char* tag;
        const char* effect; // nullptr: none
    };
    const Case cases[] = {{Constants::Tag::TAG_HEAD, Constants::Prefabs::PREFAB_HEAD_KICK},
                          {Constants::Tag::TAG_BODY, Constants::Prefabs::PREFAB_BODY_KICK},
                          {Constants::Tag::TAG_BODY_ATTACK, nullptr},
                          {Constants::Tag::TAG_WEAPON_BODY, nullptr}};
    TestFighter p = makeFighter("p", true, {0, 0});
    auto* edge = addPart<WeaponAttack>(p, "edge", Constants::Tag::TAG_WEAPON_ATTACK, {1, 0});
    edge->attackDamage = 5;
    TestFighter v = makeFighter("v", false, {3, 0});
    // Filled in the order of the cases, so index i pairs a part with its expected effect in the
    // loop below.
    std::vector<FightCollider*> parts;
    for (const Case& c : cases)
        parts.push_back(addPart<FightCollider>(v, c.tag, c.tag, {0, 0}));
    h.frame();

    for (size_t i = 0; i < parts.size(); ++i) {
        // Emptying the log before each hit makes the counts below belong to this hit alone.
        EffectLog::get().made.clear();
        float hpBefore = v.ai->HP;
        // The height changes with i, so an effect placed at the part, at the fighter or at an
        // earlier hit point would be noticed.
        Vec3 hitPos{2.5f, static_cast<float>(i), 0};
        p.player->onAttack(v.man(), parts[i], edge, hitPos);
        EXPECT_FLOAT_EQ(v.ai->HP, hpBefore - 5) << cases[i].tag; // every struck part takes damage
        // Both kinds are added up, so a head hit that also made a body effect would give 2 and
        // fail. Other effects in the log are left out of the count.
        int kicks = EffectLog::get().count(Constants::Prefabs::PREFAB_HEAD_KICK) +
                    EffectLog::get().count(Constants::Prefabs::PREFAB_BODY_KICK);
        if (!cases[i].effect) {
            EXPECT_EQ(kicks, 0) << cases[i].tag;
            continue;
        }
        EXPECT_EQ(kicks, 1) << cases[i].tag;
        auto made = EffectLog::get().of(cases[i].effect);
        ASSERT_EQ(made.size(), 1u) << cases[i].tag;
        EXPECT_EQ(made[0].position, hitPos);
        EXPECT_FLOAT_EQ(made[0].object->transform.rotation(), 0);
    }

    // The head-hit effect removes itself 2 s of game time after it appeared.
    EffectLog::get().made.clear();
    p.player->onAttack(v.man(), parts[0], edge, {0, 0, 0});
    h.frame();
    Time::setTimeScale(1);
    // The hit slowed time to 0.4, where 2 s of game time would take 5 s of running. With the scale
    // back at 1 and the pending reset cancelled, 1.9 s and then 2.1 s fall on either side of the
    // effect's lifetime.
    p.player->cancelInvoke(&Man::resetTimeScale);
    h.runSeconds(1.9);
    EXPECT_EQ(EffectLog::get().alive(Constants::Prefabs::PREFAB_HEAD_KICK), 1);
    h.runSeconds(0.2);
    EXPECT_EQ(EffectLog::get().alive(Constants::Prefabs::PREFAB_HEAD_KICK), 0);
}

TEST_F(HitChain, EveryHitSlowsTimeToFourTenthsAndRepeatedHitsPostponeTheReset) {
    TestFighter p = makeFighter("p", true, {0, 0});
    auto* fist = addPart<BodyAttack>(p, "fist", Constants::Tag::TAG_BODY_ATTACK, {1, 0});
    TestFighter v = makeFighter("v", false, {3, 0});
    auto* torso = addPart<Body>(v, "torso", Constants::Tag::TAG_BODY, {0, 0});
    h.frame();
    // Both pitches start away from 1, in opposite directions, so that the checks after the hit can
    // tell a reset from a value that was never touched.
    sound->bgAudio->setPitch(0.5f);
    sound->oneShotAudio->setPitch(2.0f);

    p.player->onAttack(v.man(), torso, fist, {});
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.4f);
    EXPECT_FLOAT_EQ(sound->bgAudio->pitch(), 1.0f);
    EXPECT_FLOAT_EQ(sound->oneShotAudio->pitch(), 1.0f);
    h.runSeconds(0.45); // 0.18 s of game time
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.4f);
    h.runSeconds(0.1); // past 0.2 s of game time
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);

    // The second hit lands 0.1 s after the first. Without postponement the first hit's reset would
    // fire 0.5 s after it, yet at 0.55 s time must still be slow. Another 0.1 s brings the second
    // hit to 0.55 s, or 0.22 s of game time, and the reset comes.
    p.player->onAttack(v.man(), torso, fist, {});
    h.runSeconds(0.1);
    p.player->onAttack(v.man(), torso, fist, {});
    h.runSeconds(0.45); // 0.55 s after the first hit, 0.18 s of game time after the second
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.4f);
    h.runSeconds(0.1);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
}

TEST_F(HitChain, ExposeLetsEveryBodyPartGoAndPushesItOutwardFromTheRoot) {
    TestFighter f = makeFighter("f", false, {3, 1});
    auto* welded = addPart<Body>(f, "welded", Constants::Tag::TAG_BODY, {1, 0});
    auto* hinged = addPart<Head>(f, "hinged", Constants::Tag::TAG_HEAD, {0, 2}, 2.0f);
    auto* loose = addPart<BodyAttack>(f, "loose", Constants::Tag::TAG_BODY_ATTACK, {-1, -1}, 0.5f);
    auto* weld = welded->gameObject()->addComponent<FixedJoint2D>();
    weld->setConnectedBody(f.rb);
    auto* hinge = hinged->gameObject()->addComponent<HingeJoint2D>();
    hinge->setConnectedBody(f.rb);
    // A part without a body of its own is not a direct child with a body: it stays as it is.
    GameObject* shell = GameObject::create("shell", f.root);
    auto* shellPart = shell->addComponent<Body>();
    shellPart->ownerGameObject = f.root;
    h.frame();
    // The joints need a physics step before they count as attached; without it the later check
    // that they let go would prove nothing.
    stepOnce();
    ASSERT_TRUE(weld->isAttached());
    ASSERT_TRUE(hinge->isAttached());

    f.man()->expose();
    EXPECT_FALSE(welded->active);
    EXPECT_FALSE(hinged->active);
    EXPECT_FALSE(loose->active);
    EXPECT_TRUE(shellPart->active);
    // Letting go happens in two stages: expose disables the joints at once, while isAttached is
    // checked after the next step, which carries the change into the physics world.
    EXPECT_FALSE(weld->enabled());
    EXPECT_FALSE(hinge->enabled());

    // Taken after expose and before the step, because the outward force changes the velocity only
    // when the step integrates it. The difference is then that force's effect alone.
    Vec2 before[] = {bodyOf(welded)->velocity(), bodyOf(hinged)->velocity(), bodyOf(loose)->velocity()};
    stepOnce();
    EXPECT_FALSE(weld->isAttached());
    EXPECT_FALSE(hinge->isAttached());
    const float dt = Time::FIXED_DELTA_TIME;
    // (child - root) x 30 N over one step on masses 1, 2 and 0.5 kg.
    const Vec2 expected[] = {Vec2{1, 0} * 30 * dt / 1.0f, Vec2{0, 2} * 30 * dt / 2.0f,
                             Vec2{-1, -1} * 30 * dt / 0.5f};
    Rigidbody2D* bodies[] = {bodyOf(welded), bodyOf(hinged), bodyOf(loose)};
    for (int i = 0; i < 3; ++i) {
        Vec2 dv = bodies[i]->velocity() - before[i];
        EXPECT_NEAR(dv.x, expected[i].x, 1e-3f) << i;
        EXPECT_NEAR(dv.y, expected[i].y, 1e-3f) << i;
    }
}

TEST_F(HitChain, ChangeMaterialRecoloursTheWholeTreeAndIgnoresNone) {
    GameObject* top = GameObject::create("top");
    auto* r1 = top->addComponent<SpriteRenderer>();
    GameObject* bare = GameObject::create("bare", top); // no renderer, but a child with one
    GameObject* deep = GameObject::create("deep", bare);
    auto* r2 = deep->addComponent<SpriteRenderer>();
    GameObject* other = GameObject::create("other");
    auto* r3 = other->addComponent<SpriteRenderer>();

    Man::changeMaterial(top, red);
    // A null object must be accepted without effect. The unrelated tree below keeps the default
    // material, so neither call reaches beyond the given root.
    Man::changeMaterial(nullptr, red);
    EXPECT_EQ(r1->sharedMaterial(), red);
    EXPECT_EQ(r2->sharedMaterial(), red);
    EXPECT_EQ(r3->sharedMaterial(), SpriteRenderer::defaultMaterial());
}

TEST_F(HitChain, SoundCodesDependOnlyOnTheUnorderedPairOfTags) {
    struct Case {
        const char *a, *b;
        int code;
    };
    // The tags are numbered head 1, body 2, bodyAttack 3, weaponBody 4, weaponAttack 5 and
    // bodyWeaponAttack 6. The smaller number becomes the tens digit, so bodyWeaponAttack with
    // weaponBody gives 46 in either order.
    const Case cases[] = {{"head", "weaponAttack", 15},
                          {"head", "head", 11},
                          {"body", "head", 12},
                          {"bodyAttack", "weaponBody", 34},
                          {"weaponAttack", "weaponBody", 45},
                          {"bodyWeaponAttack", "bodyWeaponAttack", 66},
                          {"bodyWeaponAttack", "weaponBody", 46}};
    for (const Case& c : cases) {
        EXPECT_EQ(Man::SoundHelper::getSoundIndex(c.a, c.b), c.code) << c.a << "/" << c.b;
        EXPECT_EQ(Man::SoundHelper::getSoundIndex(c.b, c.a), c.code) << c.b << "/" << c.a;
    }
    // Six tags keep each number to one digit. A tenth would need two and make the codes ambiguous.
    EXPECT_EQ(Man::SoundHelper::tagIndex.size(), 6u);
}

TEST_F(HitChain, TheCollisionSoundIsSilentWhenEitherFighterAvoidsTheOther) {
    TestFighter p = makeFighter("p", true, {0, 0});
    auto* edge = addPart<WeaponAttack>(p, "edge", Constants::Tag::TAG_WEAPON_ATTACK, {1, 0});
    TestFighter v = makeFighter("v", false, {3, 0});
    auto* head = addPart<Head>(v, "head", Constants::Tag::TAG_HEAD, {0, 0});
    h.frame();

    p.player->playCollisionSound(edge, head);
    EXPECT_EQ(sounds(), 1);
    // The list holds the tags of fighters to leave alone. The sound count is cumulative, so
    // staying at 1 means silence, first through the attacker's list and then through the victim's.
    p.player->attackAvoid = {Constants::Tag::TAG_AI};
    p.player->playCollisionSound(edge, head);
    EXPECT_EQ(sounds(), 1);
    p.player->attackAvoid.clear();
    v.ai->attackAvoid = {Constants::Tag::TAG_PLAYER_1};
    p.player->playCollisionSound(edge, head);
    EXPECT_EQ(sounds(), 1);
    v.ai->attackAvoid = {Constants::Tag::TAG_PLAYER_2}; // names nobody here
    p.player->playCollisionSound(edge, head);
    EXPECT_EQ(sounds(), 2);
}
