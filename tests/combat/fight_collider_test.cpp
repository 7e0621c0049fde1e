// Hit detection: which contacts are hits and which throw sparks, the repeat-contact filter, one
// sound per contact, the fighter and part pushes, the hit flash, contacts that are ignored, and
// the same through real physics contacts.
#include "combat_fixture.h"

using namespace flail;
using namespace flail::test;

namespace {

struct HitDetection : CombatTest {
    static bool flashed(Component* part) {
        return part->getComponent<SpriteRenderer>()->sharedMaterial()->name ==
               Constants::Material::MATERIAL_COLOR_RED;
    }
    /// A part of kind T with the given tag and base damage.
    template <class T>
    FightCollider* part(TestFighter& f, const char* tag, Vec2 at, float attackDamage, float mass = 1) {
        FightCollider* p = addPart<T>(f, std::string("part ") + tag, tag, at, mass);
        p->attackDamage = attackDamage;
        return p;
    }
};

using Make = FightCollider* (HitDetection::*)(TestFighter&, const char*, Vec2, float, float);

} // namespace

TEST_F(HitDetection, TagsDecideBetweenHitsBloodAndSparks) {
    using T = Constants::Tag;
    struct Case {
        const char* name;
        Make makeA;
        const char* tagA;
        float damageA;
        Make makeB;
        const char* tagB;
        float damageB;
        float lostByB, lostByA;
        int blood, sparks;
    };
    const Case cases[] = {
        {"edge on head", &HitDetection::part<WeaponAttack>, T::TAG_WEAPON_ATTACK, 10,
         &HitDetection::part<Head>, T::TAG_HEAD, 3, 10, 0, 1, 0},
        {"head on head", &HitDetection::part<Head>, T::TAG_HEAD, 3, &HitDetection::part<Head>, T::TAG_HEAD, 4,
         3, 4, 0, 0},
        {"handle on torso", &HitDetection::part<WeaponBody>, T::TAG_WEAPON_BODY, 5, &HitDetection::part<Body>,
         T::TAG_BODY, 2, 0, 0, 0, 2},
        {"edge on edge", &HitDetection::part<WeaponAttack>, T::TAG_WEAPON_ATTACK, 10,
         &HitDetection::part<WeaponAttack>, T::TAG_WEAPON_ATTACK, 10, 0, 0, 0, 2},
        {"fist on torso", &HitDetection::part<BodyAttack>, T::TAG_BODY_ATTACK, 2, &HitDetection::part<Body>,
         T::TAG_BODY, 2, 2, 0, 0, 0},
        {"edge on limb", &HitDetection::part<WeaponAttack>, T::TAG_WEAPON_ATTACK, 10,
         &HitDetection::part<BodyAttack>, T::TAG_BODY_ATTACK, 2, 10, 0, 1, 0},
        {"gauntlet on torso", &HitDetection::part<WeaponAttack>, T::TAG_BODY_WEAPON_ATTACK, 6,
         &HitDetection::part<Body>, T::TAG_BODY, 2, 6, 0, 1, 0},
        {"handle on head", &HitDetection::part<WeaponBody>, T::TAG_WEAPON_BODY, 5, &HitDetection::part<Head>,
         T::TAG_HEAD, 3, 5, 0, 0, 0},
        {"torso on torso", &HitDetection::part<Body>, T::TAG_BODY, 2, &HitDetection::part<Body>, T::TAG_BODY,
         2, 0, 0, 0, 2},
    };
    for (const Case& c : cases) {
        for (bool aFirst : {true, false}) {
            SCOPED_TRACE(testing::Message()
                         << c.name << (aFirst ? ", A's handler first" : ", B's handler first"));
            EffectLog::get().made.clear();
            TestFighter x = makeFighter("x", true, {0, 0});
            TestFighter y = makeFighter("y", false, {3, 0});
            FightCollider* a = (this->*c.makeA)(x, c.tagA, {1, 0}, c.damageA, 1);
            FightCollider* b = (this->*c.makeB)(y, c.tagB, {-1, 0}, c.damageB, 1);
            h.frame();
            int soundsBefore = sounds();

            const Vec2 p{1.5f, 0.25f};
            if (aFirst)
                touch(a, b, p);
            else
                touch(b, a, p);

            EXPECT_FLOAT_EQ(y.ai->HP, 100 - c.lostByB);
            EXPECT_FLOAT_EQ(x.player->HP, 100 - c.lostByA);
            EXPECT_EQ(flashed(b), c.lostByB > 0);
            EXPECT_EQ(flashed(a), c.lostByA > 0);
            EXPECT_EQ(EffectLog::get().count(Constants::Prefabs::PREFAB_BLOOD), c.blood);
            EXPECT_EQ(EffectLog::get().count(Constants::Prefabs::PREFAB_BLOOD_NO), c.sparks);
            EXPECT_EQ(sounds() - soundsBefore, 1);
            for (const auto& fx : EffectLog::get().of(Constants::Prefabs::PREFAB_BLOOD))
                EXPECT_EQ(fx.position, (Vec3{p.x, p.y, 0}));
            for (const auto& fx : EffectLog::get().of(Constants::Prefabs::PREFAB_BLOOD_NO))
                EXPECT_EQ(fx.position, (Vec3{p.x, p.y, 0}));
            destroy(x.root);
            destroy(y.root);
            h.frame();
            Time::setTimeScale(1);
        }
    }
}

TEST_F(HitDetection, BloodAndSparksLastOneAndAHalfSecondsOfGameTime) {
    TestFighter x = makeFighter("x", true, {0, 0});
    TestFighter y = makeFighter("y", true, {3, 0});
    auto* handle = part<WeaponBody>(x, Constants::Tag::TAG_WEAPON_BODY, {1, 0}, 5);
    auto* edge = part<WeaponAttack>(x, Constants::Tag::TAG_WEAPON_ATTACK, {1, 1}, 5);
    auto* torso = part<Body>(y, Constants::Tag::TAG_BODY, {-1, 0}, 0);
    h.frame();
    touch(handle, torso, {1.5f, 0});
    edge->onCollisionEnter(contactWith(torso, {1.5f, 0.5f}));
    ASSERT_EQ(EffectLog::get().count(Constants::Prefabs::PREFAB_BLOOD), 1);
    // Full speed at once, so that real and game time agree from here on.
    x.player->cancelInvoke(&Man::resetTimeScale);
    Time::setTimeScale(1);
    h.runSeconds(1.4);
    EXPECT_EQ(EffectLog::get().alive(Constants::Prefabs::PREFAB_BLOOD_NO), 2);
    EXPECT_EQ(EffectLog::get().alive(Constants::Prefabs::PREFAB_BLOOD), 1);
    h.runSeconds(0.2);
    EXPECT_EQ(EffectLog::get().alive(Constants::Prefabs::PREFAB_BLOOD_NO), 0);
    EXPECT_EQ(EffectLog::get().alive(Constants::Prefabs::PREFAB_BLOOD), 0);
    // Back in their pools, not destroyed: the next hits reuse them.
    EXPECT_EQ(Resources::pooledCount(Constants::Prefabs::PREFAB_BLOOD), 1);
    EXPECT_EQ(Resources::pooledCount(Constants::Prefabs::PREFAB_BLOOD_NO), 2);
}

TEST_F(HitDetection, RepeatedContactsWithTheFirstOpponentAreIgnoredForHalfASecond) {
    TestFighter x = makeFighter("x", true, {0, 0});
    TestFighter y = makeFighter("y", true, {3, 0});
    TestFighter z = makeFighter("z", true, {0, 3});
    auto* handle = part<WeaponBody>(x, Constants::Tag::TAG_WEAPON_BODY, {1, 0}, 5);
    auto* torsoY = part<Body>(y, Constants::Tag::TAG_BODY, {-1, 0}, 0);
    auto* torsoZ = part<Body>(z, Constants::Tag::TAG_BODY, {0, -1}, 0);
    h.frame(1.0 / 16);

    struct Step {
        int sixteenths; // real time since the previous contact; frames of 1/16 s keep it exact
        FightCollider* other;
        bool accepted;
    };
    const Step steps[] = {
        {0, torsoY, true},  {5, torsoY, false}, // 0.3125 s later: ignored entirely
        {3, torsoY, true},                      // 0.5 s after the accepted one
        {1, torsoZ, true},                      // another opponent is always accepted...
        {4, torsoY, false},                     // ...and leaves the first opponent's clock alone (0.3125 s)
        {3, torsoY, true},                      // 0.5 s
    };
    int accepted = 0;
    for (size_t i = 0; i < std::size(steps); ++i) {
        SCOPED_TRACE(testing::Message() << "contact " << i);
        h.runFrames(steps[i].sixteenths, 1.0 / 16);
        handle->onCollisionEnter(contactWith(steps[i].other, {1.5f, 0}));
        accepted += steps[i].accepted ? 1 : 0;
        EXPECT_EQ(sounds(), accepted);
        EXPECT_EQ(EffectLog::get().count(Constants::Prefabs::PREFAB_BLOOD_NO), accepted);
        EXPECT_EQ(x.player->pushes, accepted);
        EXPECT_EQ(handle->lastCollisionMan.get(), y.man()); // the first opponent, for good
    }
    EXPECT_EQ(y.player->pushes + z.player->pushes, accepted);
}

TEST_F(HitDetection, OneContactPlaysOneSoundWhicheverHandlerRunsFirst) {
    TestFighter x = makeFighter("x", true, {0, 0});
    TestFighter y = makeFighter("y", false, {3, 0});
    auto* handle = part<WeaponBody>(x, Constants::Tag::TAG_WEAPON_BODY, {1, 0}, 5);
    auto* torso = part<Body>(y, Constants::Tag::TAG_BODY, {-1, 0}, 0);
    h.frame(1.0 / 16); // real time stays on sixteenths, so 0.5 s below is exact

    touch(handle, torso, {1.5f, 0});
    EXPECT_EQ(sounds(), 1);
    EXPECT_TRUE(handle->canCollisionSound);
    EXPECT_TRUE(torso->canCollisionSound);
    h.runFrames(8, 1.0 / 16);
    touch(torso, handle, {1.5f, 0});
    EXPECT_EQ(sounds(), 2);
    EXPECT_TRUE(handle->canCollisionSound);
    EXPECT_TRUE(torso->canCollisionSound);
}

TEST_F(HitDetection, OneContactPushesEachFighterTwiceAndEachPartOnce) {
    TestFighter x = makeFighter("x", true, {0, 0}, 2);
    TestFighter y = makeFighter("y", false, {3, 0}, 4);
    auto* handle = part<WeaponBody>(x, Constants::Tag::TAG_WEAPON_BODY, {1, 0}, 5, 0.5f);
    auto* torso = part<Body>(y, Constants::Tag::TAG_BODY, {0, 0}, 0, 1);
    h.frame();
    y.ai->cancelInvoke();
    y.ai->action = ManAI::Action::IDLE; // no behaviour forces in the measured step

    const Vec2 p{2, 0.5f};
    touch(handle, torso, p);
    stepOnce();
    const float dt = Time::FIXED_DELTA_TIME;
    auto near = [](Vec2 got, Vec2 want) {
        EXPECT_NEAR(got.x, want.x, 1e-3f);
        EXPECT_NEAR(got.y, want.y, 1e-3f);
    };
    near(x.rb->velocity(), Vec2{-1, 0} * (2 * 350 * dt / 2));
    near(y.rb->velocity(), Vec2{1, 0} * (2 * 350 * dt / 4));
    near(bodyOf(handle)->velocity(), (p - Vec2{3, 0}).normalized() * (150 * dt / 0.5f));
    near(bodyOf(torso)->velocity(), (p - Vec2{1, 0}).normalized() * (150 * dt / 1));

    // A part without a body of its own (an edge on a weapon) pushes its parent's body.
    GameObject* edgeObject = GameObject::create("edge", handle->gameObject());
    edgeObject->tag = Constants::Tag::TAG_WEAPON_ATTACK;
    edgeObject->transform.setLocalPosition(Vec3{0.5f, 0, 0});
    auto* edge = edgeObject->addComponent<WeaponAttack>();
    edge->ownerGameObject = x.root;
    h.frame();
    bodyOf(handle)->setVelocity({});
    const Vec2 q{2.5f, -0.5f};
    const Vec2 torsoAt = torso->transform().position().xy(); // it has moved since the first push
    edge->onCollisionEnter(contactWith(torso, q));
    stepOnce();
    near(bodyOf(handle)->velocity(), (q - torsoAt).normalized() * (150 * dt / 0.5f));
}

TEST_F(HitDetection, OpponentsThatAvoidEachOtherMakeNoSoundHitOrSparksButStillPush) {
    TestFighter a = makeFighter("a", false, {0, 0}, 2);
    TestFighter b = makeFighter("b", false, {3, 0}, 2);
    a.ai->attackAvoid = {Constants::Tag::TAG_AI};
    b.ai->attackAvoid = {Constants::Tag::TAG_AI};
    auto* edge = part<WeaponAttack>(a, Constants::Tag::TAG_WEAPON_ATTACK, {1, 0}, 10);
    auto* head = part<Head>(b, Constants::Tag::TAG_HEAD, {0, 0}, 3);
    h.frame();
    for (TestFighter* f : {&a, &b}) {
        f->ai->cancelInvoke();
        f->ai->action = ManAI::Action::IDLE;
    }

    const Vec2 p{2, 0};
    touch(edge, head, p);
    EXPECT_EQ(sounds(), 0);
    EXPECT_FLOAT_EQ(a.ai->HP, 100);
    EXPECT_FLOAT_EQ(b.ai->HP, 100);
    EXPECT_FALSE(flashed(head));
    EXPECT_TRUE(EffectLog::get().made.empty()); // no blood, sparks or kick effect
    EXPECT_FLOAT_EQ(Time::timeScale(), 1);
    stepOnce();
    const float dt = Time::FIXED_DELTA_TIME;
    EXPECT_NEAR(a.rb->velocity().x, -2 * 350 * dt / 2, 1e-3f);
    EXPECT_NEAR(b.rb->velocity().x, 2 * 350 * dt / 2, 1e-3f);
    EXPECT_NEAR(bodyOf(edge)->velocity().x, -150 * dt, 1e-3f);
    EXPECT_NEAR(bodyOf(head)->velocity().x, 150 * dt, 1e-3f);
}

TEST_F(HitDetection, TheFlashLastsTwoSecondsAfterTheLatestHit) {
    TestFighter y = makeFighter("y", false, {3, 0});
    auto* head = part<Head>(y, Constants::Tag::TAG_HEAD, {0, 0}, 0);
    GameObject* hair = GameObject::create("hair", head->gameObject());
    auto* hairRenderer = hair->addComponent<SpriteRenderer>();
    hairRenderer->setMaterial(own);
    h.frame();
    EXPECT_EQ(head->materialOrg, own); // the shared material as assigned, not a copy

    head->onAttacked();
    EXPECT_TRUE(flashed(head));
    EXPECT_EQ(hairRenderer->sharedMaterial(), red);
    h.runSeconds(1.0);
    head->onAttacked();
    h.runSeconds(1.5); // 2.5 s after the first flash
    EXPECT_TRUE(flashed(head));
    h.runSeconds(0.6); // 2.1 s after the second
    EXPECT_EQ(head->getComponent<SpriteRenderer>()->sharedMaterial(), own);
    EXPECT_EQ(hairRenderer->sharedMaterial(), own);
}

TEST_F(HitDetection, ContactsOutsideTheContractAreIgnoredEntirely) {
    TestFighter x = makeFighter("x", true, {0, 0});
    TestFighter y = makeFighter("y", false, {3, 0});
    auto* edge = part<WeaponAttack>(x, Constants::Tag::TAG_WEAPON_ATTACK, {1, 0}, 10);
    auto* ownHead = part<Head>(x, Constants::Tag::TAG_HEAD, {0, 1}, 0);
    auto* head = part<Head>(y, Constants::Tag::TAG_HEAD, {0, 0}, 0);
    GameObject* wall = GameObject::create("wall"); // scenery: a collider without hit detection
    wall->addComponent<CircleCollider2D>();
    // A part of a fighter whose both fighter components are disabled has no owner.
    TestFighter z = makeFighter("z", true, {0, 5});
    z.player->setEnabled(false);
    auto* orphan = part<Head>(z, Constants::Tag::TAG_HEAD, {0, 0}, 0);
    // With both fighter components left enabled, the player one owns the parts.
    TestFighter both = makeFighter("both", false, {0, -5});
    both.player->setEnabled(true);
    auto* bothHead = part<Head>(both, Constants::Tag::TAG_HEAD, {0, 0}, 0);
    h.frame(1.0 / 16); // real time on sixteenths: the 0.5 s below is exact
    ASSERT_EQ(orphan->owner.get(), nullptr);
    ASSERT_EQ(edge->owner.get(), x.man());
    EXPECT_EQ(head->owner.get(), y.man());
    EXPECT_EQ(bothHead->owner.get(), both.player);

    Collision scenery;
    scenery.gameObject = wall;
    scenery.contactCount = 1;
    edge->onCollisionEnter(scenery);
    touch(edge, ownHead, {1, 0.5f});
    touch(edge, orphan, {1, 2});
    orphan->onCollisionEnter(contactWith(head, {1, 2}));
    y.ai->HP = 0; // a dead opponent
    edge->onCollisionEnter(contactWith(head, {2, 0}));
    y.ai->HP = 100;
    x.player->HP = 0; // a dead attacker
    edge->onCollisionEnter(contactWith(head, {2, 0}));
    x.player->HP = 100;
    edge->active = false; // a part of a burst fighter
    edge->onCollisionEnter(contactWith(head, {2, 0}));

    EXPECT_EQ(sounds(), 0);
    EXPECT_EQ(x.player->pushes, 0);
    EXPECT_TRUE(EffectLog::get().made.empty());
    EXPECT_FLOAT_EQ(y.ai->HP, 100);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1);
    // None of them used up the repeat filter: the first real contact with y goes through.
    edge->active = true;
    edge->onCollisionEnter(contactWith(head, {2, 0}));
    EXPECT_FLOAT_EQ(y.ai->HP, 90);
    EXPECT_EQ(sounds(), 1);

    // A struck part that no longer reacts is not touched either; the repeat filter is asked
    // before that, so the ignored contact still counts as the latest one with y.
    h.runFrames(8, 1.0 / 16);
    head->active = false;
    edge->onCollisionEnter(contactWith(head, {2, 0}));
    EXPECT_FLOAT_EQ(y.ai->HP, 90);
    EXPECT_EQ(sounds(), 1);
    EXPECT_EQ(x.player->pushes, 1);
    head->active = true;
    edge->onCollisionEnter(contactWith(head, {2, 0}));
    EXPECT_FLOAT_EQ(y.ai->HP, 90);
    EXPECT_EQ(x.player->pushes, 1);
}

TEST_F(HitDetection, RealContactEdgeOnHeadHitsOnceWithBloodAndOneSound) {
    TestFighter x = makeFighter("x", true, {-3, 0});
    TestFighter y = makeFighter("y", false, {3, 0});
    auto* edge = part<WeaponAttack>(x, Constants::Tag::TAG_WEAPON_ATTACK, {2, 0}, 10); // at (-1, 0)
    auto* head = part<Head>(y, Constants::Tag::TAG_HEAD, {-2, 0}, 0);                  // at (1, 0)
    head->damageRate = 1.5f;
    y.ai->damageRate = 0.5f;
    h.frame();
    bodyOf(edge)->setVelocity({4, 0});
    for (int i = 0; i < 60 && y.ai->HP == 100; ++i)
        h.frame(0.02);

    EXPECT_FLOAT_EQ(y.ai->HP, 100 - 1.5f * 10 * 0.5f);
    EXPECT_FLOAT_EQ(x.player->HP, 100); // the head's own handler finds nothing to hurt
    EXPECT_TRUE(flashed(head));
    EXPECT_EQ(sounds(), 1);
    EXPECT_EQ(EffectLog::get().count(Constants::Prefabs::PREFAB_BLOOD_NO), 0);
    EXPECT_EQ(EffectLog::get().count(Constants::Prefabs::PREFAB_HEAD_KICK), 1);
    auto blood = EffectLog::get().of(Constants::Prefabs::PREFAB_BLOOD);
    ASSERT_EQ(blood.size(), 1u);
    // The contact point lies where the two discs (radius 0.25) meet.
    EXPECT_GT(blood[0].position.x, -0.6f);
    EXPECT_LT(blood[0].position.x, 1.0f);
    EXPECT_NEAR(blood[0].position.y, 0, 1e-3f);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.4f);

    h.runSeconds(1.0); // the parts stay in touch or bounce off: no second hit from one contact
    EXPECT_FLOAT_EQ(y.ai->HP, 100 - 7.5f);
}

TEST_F(HitDetection, RealContactHandleOnTorsoThrowsTwoSparksAndHurtsNobody) {
    TestFighter x = makeFighter("x", true, {-3, 0});
    TestFighter y = makeFighter("y", false, {3, 0});
    auto* handle = part<WeaponBody>(x, Constants::Tag::TAG_WEAPON_BODY, {2, 0}, 5);
    part<Body>(y, Constants::Tag::TAG_BODY, {-2, 0}, 5);
    h.frame();
    bodyOf(handle)->setVelocity({4, 0});
    for (int i = 0; i < 60 && EffectLog::get().made.empty(); ++i)
        h.frame(0.02);

    EXPECT_EQ(EffectLog::get().count(Constants::Prefabs::PREFAB_BLOOD_NO), 2);
    EXPECT_EQ(EffectLog::get().made.size(), 2u);
    EXPECT_EQ(sounds(), 1);
    EXPECT_FLOAT_EQ(x.player->HP, 100);
    EXPECT_FLOAT_EQ(y.ai->HP, 100);
}

TEST_F(HitDetection, RealContactBetweenOpponentsThatAvoidEachOtherOnlyPushes) {
    TestFighter a = makeFighter("a", false, {-3, 0});
    TestFighter b = makeFighter("b", false, {3, 0});
    a.ai->attackAvoid = {Constants::Tag::TAG_AI};
    b.ai->attackAvoid = {Constants::Tag::TAG_AI};
    auto* edge = part<WeaponAttack>(a, Constants::Tag::TAG_WEAPON_ATTACK, {2, 0}, 10);
    part<Head>(b, Constants::Tag::TAG_HEAD, {-2, 0}, 3);
    h.frame();
    for (TestFighter* f : {&a, &b}) {
        f->ai->cancelInvoke();
        f->ai->action = ManAI::Action::IDLE;
    }
    bodyOf(edge)->setVelocity({4, 0});
    // The roots have no shape: only the fighter push can set them moving.
    for (int i = 0; i < 60 && a.rb->velocity().x == 0; ++i)
        h.frame(0.02);

    EXPECT_LT(a.rb->velocity().x, 0);
    EXPECT_GT(b.rb->velocity().x, 0);
    EXPECT_EQ(sounds(), 0);
    EXPECT_TRUE(EffectLog::get().made.empty());
    EXPECT_FLOAT_EQ(a.ai->HP, 100);
    EXPECT_FLOAT_EQ(b.ai->HP, 100);
}
