// How the fighters move: a drag from rest reaches the speed cap in about half a second, a hard
// yank does not pull a rag-doll apart, and a killed fighter bursts apart.
#include "combat/character_manager.h"
#include "combat/fight_collider.h"
#include "combat/man_ai.h"
#include "combat/man_player.h"
#include "content/fighters/ragdoll_guard.h"
#include "engine/physics/hinge_joint2d.h"
#include "engine/physics/joint2d.h"
#include "engine/physics/rigidbody2d.h"
#include "battle/arena.h"
#include "support/harness.h"

#include <gtest/gtest.h>

#include <cstdio>

using namespace flail;
using namespace flail::test;

namespace {

float meanPartDistance(GameObject* root) {
    Vec2 c = root->transform.position().xy();
    float sum = 0;
    int n = 0;
    for (GameObject* child : root->transform.children())
        if (auto* rb = child->getComponent<Rigidbody2D>()) {
            sum += (rb->position() - c).magnitude();
            ++n;
        }
    return n ? sum / static_cast<float>(n) : 0;
}

} // namespace

TEST(FighterTuning, ADragFromRestReachesTheSpeedCapInAboutHalfASecond) {
    for (const Character& c : CharacterManager::characters()) {
        Harness h;
        auto* p = static_cast<ManPlayer*>(Arena::spawn(c.id, {0, 0}, true, "Player1", 100));
        ASSERT_NE(p, nullptr);
        float reached = -1;
        for (int step = 1; step <= 100 && reached < 0; ++step) {
            p->drag({1, 0, 0});
            h.frame(0.02);
            if (p->manRb->velocity().magnitude() >= Man::MAX_SPEED * 0.97f) reached = step * 0.02f;
        }
        std::printf("%-8s reaches %.1f u/s after %.2f s\n", c.name.c_str(), Man::MAX_SPEED * 0.97f, reached);
        EXPECT_GT(reached, 0.1f) << c.name << ": not in a jerk";
        EXPECT_LT(reached, 0.6f) << c.name;
        EXPECT_GT(p->manRb->velocity().x, 0) << "the way it was dragged";
    }
}

TEST(FighterTuning, AHardYankDoesNotPullTheRagDollApart) {
    Harness h;
    Man* m = Arena::spawn(0, {0, 0}, true, "Player1", 100);
    GameObject* root = m->gameObject();
    h.frame(0.02);
    auto* guard = root->getComponent<RagdollGuard>();
    auto* fist = root->transform.find("FistR")->getComponent<Rigidbody2D>();
    auto* forearm = root->transform.find("ForeArmR")->getComponent<Rigidbody2D>();
    fist->setVelocity({90, 0}); // fist and forearm torn opposite ways: no solver step holds that
    forearm->setVelocity({-90, 0});
    h.frame(0.02);
    EXPECT_GT(guard->worstRawGap, guard->slack) << "the step alone opened the wrist";
    // The guard ran after the step, before the frame was drawn.
    ASSERT_EQ(guard->links.size(), 15u);
    for (const RagdollGuard::Link& l : guard->links) {
        Joint2D* j = l.joint.get();
        Vec2 a = j->transform().transformPoint(j->anchor());
        Vec2 b = l.parent->transform().transformPoint(j->connectedAnchor());
        EXPECT_LE((a - b).magnitude(), guard->slack * l.span + 1e-4f) << j->gameObject()->name;
    }
    for (Rigidbody2D* rb : root->getComponentsInChildren<Rigidbody2D>())
        EXPECT_LE(rb->velocity().magnitude(), guard->maxSpeed + 1e-3f) << rb->gameObject()->name;
}

TEST(FighterTuning, AKilledFighterBurstsApart) {
    Harness h;
    auto* ai = static_cast<ManAI*>(Arena::spawn(5, {0, 0}, false, "AI", 100));
    GameObject* root = ai->gameObject();
    h.runFrames(5, 0.02);
    float before = meanPartDistance(root);
    Ref<GameObject> alive = root;
    ai->onDamage(nullptr, 150);
    EXPECT_FALSE(ai->isAlive());
    for (FightCollider* f : root->getComponentsInChildren<FightCollider>())
        if (f->getComponent<Rigidbody2D>()) {
            EXPECT_FALSE(f->active) << f->gameObject()->name;
        }
    for (Joint2D* j : root->getComponentsInChildren<Joint2D>())
        EXPECT_FALSE(j->enabled()) << j->gameObject()->name;
    h.runFrames(25, 0.02);
    float after = meanPartDistance(root);
    std::printf("parts' mean distance from the torso: %.2f before, %.2f half a second after death\n", before,
                after);
    EXPECT_GT(after, before + 1.0f);
    h.runFrames(80, 0.02);
    EXPECT_EQ(alive.get(), nullptr) << "gone 2 s after death";
}
