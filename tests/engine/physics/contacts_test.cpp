// Contact begins: recorded during the step, delivered after it to both sides, with points.
#include "engine/physics/fixed_joint2d.h"
#include "physics_helpers.h"
#include "support/harness.h"
#include "support/probe.h"

#include <gtest/gtest.h>

using namespace flail;
using namespace flail::test;

namespace {

struct Pair {
    GameObject* a;
    GameObject* b;
    ContactRecorder* ra;
    ContactRecorder* rb;
};

/// Two balls of radius 0.5 heading for each other along x, meeting at the origin.
Pair approachingBalls() {
    Pair p;
    p.a = makeBall("a", {-2, 0}, 0.5f, {5, 0});
    p.b = makeBall("b", {2, 0}, 0.5f, {-5, 0});
    p.ra = p.a->addComponent<ContactRecorder>();
    p.rb = p.b->addComponent<ContactRecorder>();
    return p;
}

} // namespace

TEST(PhysicsContacts, ABeginReachesBothSidesOnceAfterTheStepWithItsPoints) {
    Journal j; // outlives the harness: the probes write to it while the engine shuts down
    Harness h;
    Pair p = approachingBalls();
    p.a->addComponent<Probe>(&j, "a");
    p.b->addComponent<Probe>(&j, "b");
    for (int i = 0; i < 50; ++i)
        h.frame(0.02); // one step a frame; they meet within 0.3 s and stay touching

    ASSERT_EQ(p.ra->hits.size(), 1u);
    ASSERT_EQ(p.rb->hits.size(), 1u);
    EXPECT_EQ(countOf(j, "a.collision"), 1);
    EXPECT_EQ(countOf(j, "b.collision"), 1);
    // Delivered after the step: the world is not stepping and the poses are already written back.
    EXPECT_FALSE(p.ra->duringStep[0]);
    EXPECT_FALSE(p.rb->duringStep[0]);
    // In the journal both calls sit right after the step's fixedUpdates and before update.
    int first = std::min(indexOf(j, "a.collision"), indexOf(j, "b.collision"));
    ASSERT_GT(first, 0);
    const auto at = static_cast<std::size_t>(first);
    EXPECT_NE(j[at - 1].find(".fixedUpdate"), std::string::npos) << j[at - 1];
    EXPECT_NE(j[at + 1].find(".collision"), std::string::npos) << j[at + 1];
    EXPECT_NE(j[at + 2].find(".update"), std::string::npos) << j[at + 2];

    const Collision& ca0 = p.ra->hits[0];
    const Collision& cb0 = p.rb->hits[0];
    EXPECT_EQ(ca0.gameObject, p.b);
    EXPECT_EQ(ca0.collider, p.b->getComponent<Collider2D>());
    EXPECT_EQ(ca0.otherCollider, p.a->getComponent<Collider2D>());
    EXPECT_EQ(ca0.rigidbody, bodyOf(p.b));
    EXPECT_EQ(ca0.otherRigidbody, bodyOf(p.a));
    EXPECT_EQ(cb0.gameObject, p.a);
    ASSERT_GE(ca0.contactCount, 1);
    ASSERT_EQ(ca0.contactCount, cb0.contactCount);
    // Symmetric approach: the point is at the origin; normals point from the other side into mine.
    EXPECT_NEAR(ca0.contacts[0].point.x, 0, 0.05f);
    EXPECT_NEAR(ca0.contacts[0].point.y, 0, 1e-4f);
    EXPECT_NEAR(ca0.contacts[0].normal.x, -1, 1e-4f);
    EXPECT_NEAR(cb0.contacts[0].normal.x, 1, 1e-4f);
    EXPECT_NEAR(ca0.relativeVelocity.x, -10, 0.01f);
    EXPECT_NEAR(cb0.relativeVelocity.x, 10, 0.01f);
    // The transform seen in the call is the pose after the step, touching the other ball.
    EXPECT_NEAR(p.ra->transformAtHit[0].x, ca0.contacts[0].point.x - 0.5f, 0.05f);
}

TEST(PhysicsContacts, FiltersAndTriggersDecideWhetherACallComes) {
    struct Case {
        const char* name;
        std::function<void(Collider2D&, Collider2D&)> setup;
        size_t calls;
    };
    const Case cases[] = {
        {"plain", [](Collider2D&, Collider2D&) {}, 1},
        {"trigger", [](Collider2D& a, Collider2D&) { a.setIsTrigger(true); }, 0},
        {"same negative group",
         [](Collider2D& a, Collider2D& b) {
             a.setGroupIndex(-3);
             b.setGroupIndex(-3);
         },
         0},
        {"mask leaves out the other's category",
         [](Collider2D& a, Collider2D& b) {
             b.setCategoryBits(0x0004);
             a.setMaskBits(0xFFFF & ~0x0004);
         },
         0},
        {"same positive group beats the masks",
         [](Collider2D& a, Collider2D& b) {
             a.setGroupIndex(2);
             b.setGroupIndex(2);
             a.setMaskBits(0);
         },
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Harness h;
        Pair p = approachingBalls();
        c.setup(*p.a->getComponent<Collider2D>(), *p.b->getComponent<Collider2D>());
        h.runFrames(40, 0.02);
        EXPECT_EQ(p.ra->hits.size(), c.calls);
        EXPECT_EQ(p.rb->hits.size(), c.calls);
    }
}

TEST(PhysicsContacts, AChildColliderWithoutABodyReachesItsObjectAndTheBodysObjectOnce) {
    Harness h;
    GameObject* root = GameObject::create("root");
    root->transform.setPosition({-3, 0});
    auto* rb = root->addComponent<Rigidbody2D>();
    auto* rootRec = root->addComponent<ContactRecorder>();
    GameObject* fist = GameObject::create("fist", root);
    fist->transform.setLocalPosition({1, 0});
    fist->addComponent<CircleCollider2D>()->setRadius(0.25f);
    auto* fistRec = fist->addComponent<ContactRecorder>();
    makeWall("wall", {0, 0}, {0.5f, 4});
    rb->setVelocity({4, 0});
    h.runFrames(50, 0.02);
    ASSERT_EQ(fistRec->hits.size(), 1u);
    ASSERT_EQ(rootRec->hits.size(), 1u);
    EXPECT_EQ(fistRec->hits[0].otherCollider, fist->getComponent<Collider2D>());
    EXPECT_EQ(fistRec->hits[0].otherRigidbody, rb);
    EXPECT_EQ(fistRec->hits[0].rigidbody, nullptr) << "the wall is scenery";
    EXPECT_NEAR(fistRec->hits[0].contacts[0].point.x, -0.25f, 0.05f);
}

TEST(PhysicsContacts, HandlersMayDestroyAndDisableThingsSafely) {
    // Whichever side hears the contact first takes the other out (deactivates or destroys it)
    // and disables its own collider and joint; the other side must then hear nothing.
    for (bool destroyOther : {false, true}) {
        SCOPED_TRACE(destroyOther ? "destroy" : "deactivate");
        Harness h;
        Pair p = approachingBalls();
        GameObject* anchorA = makeBall("anchorA", {-2, 3});
        auto* weld = p.a->addComponent<FixedJoint2D>();
        weld->setConnectedBody(bodyOf(anchorA));
        int calls = 0; // counted here: a destroyed side's recorder is gone by the end
        for (auto [me, other] : {std::pair{p.ra, p.b}, std::pair{p.rb, p.a}}) {
            GameObject* victim = other;
            me->onHit = [victim, destroyOther, &calls](ContactRecorder& self, const Collision&) {
                ++calls;
                if (destroyOther)
                    destroy(victim);
                else
                    victim->setActive(false);
                self.gameObject()->getComponent<Collider2D>()->setEnabled(false);
                if (auto* j = self.gameObject()->getComponent<FixedJoint2D>()) j->setEnabled(false);
            };
        }
        h.runFrames(40, 0.02);
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(h.engine().physics().jointCount(), 0);
        EXPECT_EQ(h.engine().physics().rigidbodyCount(), destroyOther ? 2 : 3);
    }
}
