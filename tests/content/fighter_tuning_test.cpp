// How the fighters move: a drag from rest reaches the speed cap in about a third of a second, the solver
// alone closes a joint torn open, and a killed fighter bursts apart.
#include "battle/arena.h"
#include "combat/character_manager.h"
#include "combat/fight_collider.h"
#include "combat/man_ai.h"
#include "combat/man_player.h"
#include "content/fighters/ragdoll_guard.h"
#include "engine/base/log.h"
#include "engine/physics/hinge_joint2d.h"
#include "engine/physics/joint2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/scene/resources.h"
#include "support/harness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace flail;
using namespace flail::test;

namespace {

// Averages how far the parts lie from the root's own position. Just the root's direct children
// that carry a body are counted, so the torso, whose body sits on the root, adds no zero to the
// mean.
float meanPartDistance(GameObject* root) {
    Vec2 c = root->transform.position().xy();
    float sum = 0;
    int n = 0;
    for (GameObject* child : root->transform.children())
        if (auto* rb = child->getComponent<Rigidbody2D>()) {
            sum += (rb->position() - c).magnitude();
            ++n;
        }
    // With no such child the mean is 0 instead of a division by zero.
    return n ? sum / static_cast<float>(n) : 0;
}

} // namespace

// Drags each character from rest in a harness of its own and notes the first step at which the
// root body nears the cap.
TEST(FighterTuning, ADragFromRestReachesTheSpeedCapInAboutAThirdOfASecond) {
    for (const Character& c : CharacterManager::characters()) {
        Harness h;
        auto* p = static_cast<ManPlayer*>(Arena::spawn(c.id, {0, 0}, true, "Player1", 100));
        ASSERT_NE(p, nullptr);
        float reached = -1;
        // The loop ends at the first step that gets there; if 100 steps (2 s) pass without it,
        // reached keeps its -1 and the check below fails.
        for (int step = 1; step <= 100 && reached < 0; ++step) {
            // The drag is given anew before every frame, as a finger held down would do.
            p->drag({1, 0, 0});
            h.frame(0.02);
            if (p->manRb->velocity().magnitude() >= Man::MAX_SPEED * 0.97f)
                reached = static_cast<float>(step) * 0.02f;
        }
        std::printf("%-8s reaches %.1f u/s after %.2f s\n", c.name.c_str(), Man::MAX_SPEED * 0.97f, reached);
        // The steering's forces are fixed; the parts' masses set how quickly a fighter gets going.
        EXPECT_GT(reached, 0) << c.name << ": never reached the cap";
        // Time is counted in whole steps of 0.02 s: step 17 gives 0.34 s and passes, step 25 gives
        // 0.50 s and fails.
        EXPECT_NEAR(reached, 0.35f, 0.05f) << c.name;
        // The loop measured magnitude alone, which would also accept a fighter flying the wrong
        // way.
        EXPECT_GT(p->manRb->velocity().x, 0) << "the way it was dragged";
    }
}

TEST(FighterTuning, JointedNeighboursWeighWithinFiveToOneAndStrikingPartsAreNotTheLightest) {
    for (const Character& c : CharacterManager::characters()) {
        Harness h;
        Man* m = Arena::spawn(c.id, {0, 0}, true, "Player1", 100);
        ASSERT_NE(m, nullptr);
        auto* guard = m->getComponent<RagdollGuard>();
        float lightest = 1e9f;
        for (Rigidbody2D* rb : m->gameObject()->getComponentsInChildren<Rigidbody2D>())
            lightest = std::min(lightest, rb->mass());
        // The larger mass is divided by the smaller, so it does not matter which side is heavier:
        // masses 1 and 4 give 4 either way.
        for (const RagdollGuard::Link& l : guard->links) {
            float a = l.child->mass(), b = l.parent->mass();
            EXPECT_LE(std::max(a, b) / std::min(a, b), 5.0f) << c.name << ": " << l.child->gameObject()->name;
        }
        // A part this character does not have is skipped. The comparison is strict, so a striking
        // part that ties for lightest fails.
        for (const char* struck : {"Head", "FistR", "WeaponR"})
            if (GameObject* part = m->gameObject()->transform.find(struck)) {
                EXPECT_GT(part->getComponent<Rigidbody2D>()->mass(), lightest) << c.name << ": " << struck;
            }
    }
}

TEST(FighterTuning, TheSolverClosesATornWristWithinAFewSteps) {
    Harness h;
    Man* m = Arena::spawn(0, {0, 0}, true, "Player1", 100);
    GameObject* root = m->gameObject();
    h.frame(0.02);
    auto* guard = root->getComponent<RagdollGuard>();
    auto* fist = root->transform.find("FistR")->getComponent<Rigidbody2D>();
    auto* forearm = root->transform.find("ForeArmR")->getComponent<Rigidbody2D>();
    // The two bodies part at 180 u/s, which unchecked would open a gap of 3.6 units in one 0.02 s
    // frame.
    fist->setVelocity({90, 0}); // fist and forearm torn opposite ways
    forearm->setVelocity({-90, 0});
    // Nothing moves a part back: the joints close by the solver alone.
    h.runFrames(10, 0.02);
    // Checked before the loop, since an empty list of links would let the loop pass without
    // testing a joint.
    ASSERT_EQ(guard->links.size(), 14u) << "the weapon is one body: one weld to the fist";
    for (const RagdollGuard::Link& l : guard->links) {
        Joint2D* j = l.joint.get();
        // Each anchor is local to its own body, so both are taken to world space, where a closed
        // joint has them on the same point. The gap allowed grows with the link: a span of 0.5
        // permits 0.05.
        Vec2 a = j->transform().transformPoint(j->anchor());
        Vec2 b = l.parent->transform().transformPoint(j->connectedAnchor());
        EXPECT_LE((a - b).magnitude(), 0.1f * l.span) << j->gameObject()->name;
    }
}

TEST(FighterTuning, AFlungFighterIsBrakedInsideTheStepAndTheBrakeIsCounted) {
    Harness h;
    Man* m = Arena::spawn(0, {0, 0}, true, "Player1", 100);
    GameObject* root = m->gameObject();
    h.frame(0.02);
    auto* guard = root->getComponent<RagdollGuard>();
    std::vector<Rigidbody2D*> parts = root->getComponentsInChildren<Rigidbody2D>();
    // All parts get the same velocity, so the joints start with no pull between them and the speed
    // itself is what has to be braked.
    for (Rigidbody2D* rb : parts)
        rb->setVelocity({300, 0}); // a pile-up of pushes
    // The capture must exist before the frame that brakes, or the warning could be missed.
    LogCapture log;
    h.frame(0.02);
    for (Rigidbody2D* rb : parts)
        EXPECT_LE(rb->velocity().magnitude(), RagdollGuard::MAX_SPEED + 1e-3f) << rb->gameObject()->name;
    // Unbraked, 300 u/s would carry the torso 6 units in this frame; clamping the speed after the
    // move would pass the check above but not this one.
    EXPECT_LT(root->transform.position().x, 0.02f * RagdollGuard::MAX_SPEED + 0.1f)
        << "slowed within the step";
    // The count and the warning are read after one more frame, so they need not be up to date as
    // soon as the braking step ends.
    h.frame(0.02);
    EXPECT_GE(guard->slowed, static_cast<long>(parts.size())) << "every part's brake counted";
    EXPECT_TRUE(log.has(LogLevel::Warning, "braked")) << "and said so";
}

TEST(FighterTuning, AKilledFighterBurstsApart) {
    Harness h;
    auto* ai = static_cast<ManAI*>(Arena::spawn(5, {0, 0}, false, "AI", 100));
    GameObject* root = ai->gameObject();
    h.runFrames(5, 0.02);
    float before = meanPartDistance(root);
    // The reference turns false if the object is destroyed, which a raw pointer could not show at
    // the end of the test.
    Ref<GameObject> alive = root;
    // 150 damage against 100 health kills at once; the checks down to the joints run before
    // another frame.
    ai->onDamage(nullptr, 150);
    EXPECT_FALSE(ai->isAlive());
    // Every part falls silent, the weapon's edge (a collider on the handle's body) too; only the
    // torso's, on the root's own body, is not a child part.
    for (FightCollider* f : root->getComponentsInChildren<FightCollider>())
        if (f->gameObject()->name != "Torso") {
            EXPECT_FALSE(f->active) << f->gameObject()->name;
        }
    for (Joint2D* j : root->getComponentsInChildren<Joint2D>())
        EXPECT_FALSE(j->enabled()) << j->gameObject()->name;
    h.runFrames(25, 0.02);
    float after = meanPartDistance(root);
    std::printf("parts' mean distance from the torso: %.2f before, %.2f half a second after death\n", before,
                after);
    EXPECT_GT(after, before + 1.0f);
    // With the 25 frames above this makes 105, or 2.1 s since death, just past the 2 s limit.
    h.runFrames(80, 0.02);
    ASSERT_TRUE(alive) << "kept for the next fighter of its kind";
    EXPECT_FALSE(alive->activeInHierarchy()) << "out of play 2 s after death";
    EXPECT_EQ(Resources::pooledCount(CharacterManager::findCharacterById(5).prefab), 1);
}
