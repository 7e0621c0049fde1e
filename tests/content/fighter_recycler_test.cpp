// A fallen computer fighter's rag-doll is placed again for the next fighter of its kind, and then
// is indistinguishable from a freshly built one: same tree, same settings, no fight state left,
// and the same motion under the same decisions.
#include "battle/arena.h"
#include "combat/character_manager.h"
#include "combat/constants.h"
#include "combat/fight_collider.h"
#include "combat/man_ai.h"
#include "combat/man_player.h"
#include "engine/base/random.h"
#include "engine/physics/joint2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/material.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/resources.h"
#include "engine/scene/time.h"
#include "support/harness.h"

#include <gtest/gtest.h>

#include <vector>

using namespace flail;
using namespace flail::test;

namespace {

constexpr int CHARACTER = 2;

/// Every body's position, in tree order.
std::vector<Vec2> poses(GameObject* root) {
    std::vector<Vec2> out;
    for (Rigidbody2D* rb : root->getComponentsInChildren<Rigidbody2D>())
        out.push_back(rb->position());
    return out;
}

/// A computer fighter chasing a fixed point for a second, its decisions seeded the same way.
std::vector<Vec2> chase(ManAI* ai, Harness& h, GameObject* goal) {
    ai->players = {goal};
    h.runFrames(50, 0.02);
    return poses(ai->gameObject());
}

ManAI* spawn(Vec2 at) {
    Random::seed(7);
    return static_cast<ManAI*>(Arena::spawn(CHARACTER, at, false, Constants::Tag::TAG_AI, 100));
}

/// Kills `ai` after a hit that flashed a part, with its tree recoloured, and lets it go out of play.
void fallAndPark(ManAI* ai, Harness& h) {
    Man::changeMaterial(ai->gameObject(),
                        Resources::load<Material>(Constants::Material::MATERIAL_COLOR_CHANGE1));
    ai->gameObject()->getComponentInChildren<FightCollider>()->onAttacked();
    ai->attackAvoid.push_back(Constants::Tag::TAG_AI);
    ai->onDamage(nullptr, 150);
    Time::setTimeScale(1);
    h.runSeconds(2.1);
    ASSERT_FALSE(ai->gameObject()->activeInHierarchy());
}

} // namespace

TEST(FighterRecycler, APlacedAgainFighterIsAFreshOne) {
    std::vector<Vec2> freshPath;
    {
        Harness h;
        GameObject* goal = GameObject::create("Goal");
        goal->transform.setPosition({8, 3, 0});
        ManAI* fresh = spawn({0, 0});
        h.frame(0.02);
        freshPath = chase(fresh, h, goal);
    }
    Harness h;
    GameObject* goal = GameObject::create("Goal");
    goal->transform.setPosition({8, 3, 0});
    ManAI* first = spawn({-6, -4});
    h.runFrames(30, 0.02);
    GameObject* root = first->gameObject();
    fallAndPark(first, h);

    ManAI* again = spawn({0, 0});
    ASSERT_EQ(again->gameObject(), root) << "the parked rag-doll is placed again";
    EXPECT_TRUE(again->isAlive());
    EXPECT_FALSE(again->dead());
    EXPECT_EQ(again->HP, 100);
    EXPECT_TRUE(again->attackAvoid.empty());
    EXPECT_EQ(again->combo, 0);
    EXPECT_EQ(again->lastAttackMan.get(), nullptr);
    EXPECT_EQ(again->action, ManAI::Action::IDLE);
    EXPECT_EQ(root->tag, Constants::Tag::TAG_AI);
    for (Rigidbody2D* rb : root->getComponentsInChildren<Rigidbody2D>())
        EXPECT_EQ(rb->velocity(), (Vec2{})) << rb->gameObject()->name << " still";
    for (SpriteRenderer* r : root->getComponentsInChildren<SpriteRenderer>())
        EXPECT_EQ(r->sharedMaterial(), SpriteRenderer::defaultMaterial())
            << r->gameObject()->name << ": neither the flash nor the tint is left";
    h.frame(0.02);
    for (FightCollider* f : root->getComponentsInChildren<FightCollider>()) {
        EXPECT_TRUE(f->active) << f->gameObject()->name;
        EXPECT_EQ(f->owner.get(), again) << f->gameObject()->name << " owner taken again";
        EXPECT_EQ(f->lastCollisionMan.get(), nullptr);
    }
    for (Joint2D* j : root->getComponentsInChildren<Joint2D>()) {
        EXPECT_TRUE(j->enabled()) << j->gameObject()->name;
        EXPECT_TRUE(j->isAttached()) << j->gameObject()->name;
    }
    EXPECT_EQ(again->manRb.get(), root->getComponent<Rigidbody2D>()) << "started again";

    // The same decisions move every part the way they moved the fresh fighter's.
    std::vector<Vec2> path = chase(again, h, goal);
    ASSERT_EQ(path.size(), freshPath.size());
    EXPECT_GT((freshPath[0] - Vec2{0, 0}).magnitude(), 0.5f) << "the fresh one did move";
    for (size_t i = 0; i < path.size(); ++i)
        EXPECT_LT((path[i] - freshPath[i]).magnitude(), 0.01f) << "body " << i;
}

TEST(FighterRecycler, AChangedTreeIsNotReusedAndAPendingSlowDownEnds) {
    Harness h;
    ManAI* first = spawn({0, 0});
    h.frame(0.02);
    GameObject::create("Extra", first->gameObject()); // something the template did not make
    Ref<GameObject> changed = first->gameObject();
    fallAndPark(first, h);
    ManAI* next = spawn({0, 0});
    EXPECT_NE(next->gameObject(), changed.get()) << "built anew";
    h.frame(0.02);
    EXPECT_FALSE(changed) << "the changed copy is destroyed";

    // A fighter taken out of play while its hit slow-down is pending ends the slow-down.
    next->slowdown();
    ASSERT_FLOAT_EQ(Time::timeScale(), Man::SLOW_MOTION_SCALE);
    Resources::release(next->gameObject());
    EXPECT_FLOAT_EQ(Time::timeScale(), 1);
}
