// Joints: weld and hinge behaviour, enabling and disabling at run time, and what happens when
// a joined body goes away.
#include "engine/base/log.h"
#include "engine/physics/fixed_joint2d.h"
#include "engine/physics/hinge_joint2d.h"
#include "physics_helpers.h"
#include "support/harness.h"

#include <gtest/gtest.h>

using namespace flail;
using namespace flail::test;

namespace {

/// `b`'s position in `a`'s frame.
Vec2 relative(GameObject* a, GameObject* b) {
    // Working in `a`'s frame cancels the pair's shared travel and turning, so the value stays put
    // while a weld holds, however far the two have moved in the world.
    return a->transform.inverseTransformPoint(b->transform.position().xy());
}

} // namespace

TEST(PhysicsJoints, ADisabledWeldLetsBodiesDriftAndReEnablingPullsThemBackToTheFirstAnchor) {
    Harness h;
    GameObject* a = makeBall("a", {0, 0});
    GameObject* b = makeBall("b", {1, 0});
    // No anchor is given, so the weld takes it from the poses when it is first created: `b` at (1,
    // 0) seen from `a` at the origin gives a connected anchor of x = 1.
    auto* weld = b->addComponent<FixedJoint2D>();
    weld->setConnectedBody(bodyOf(a));
    // Only `b` is pushed, off the pair's common centre, so the pair travels and spins. World
    // positions would say little here, which is why the checks use `relative`.
    bodyOf(b)->setVelocity({0, 3}); // the weld carries both, turning them together
    h.runFrames(25, 0.02);
    ASSERT_TRUE(weld->isAttached());
    EXPECT_NEAR(relative(a, b).x, 1, 0.01f);
    EXPECT_NEAR(relative(a, b).y, 0, 0.01f);
    EXPECT_NEAR(weld->connectedAnchor().x, 1, 1e-4f) << "worked out from the pose at first creation";

    weld->setEnabled(false);
    EXPECT_FALSE(weld->isAttached());
    EXPECT_EQ(h.engine().physics().jointCount(), 0);
    // Opposite velocities part the bodies at 6 u/s, about 3 units over 25 frames of 0.02 s. A weld
    // still acting would keep them 1 apart, so passing 2.5 shows that it let go.
    bodyOf(b)->setVelocity({0, 3});
    bodyOf(a)->setVelocity({0, -3});
    h.runFrames(25, 0.02);
    EXPECT_GT(Vec2::distance(a->transform.position().xy(), b->transform.position().xy()), 2.5f);

    weld->setEnabled(true);
    // Two simulated seconds give the solver time to close the gap. Had re-enabling worked the
    // anchor out afresh, the weld would hold the drifted pose and `relative` would stay far from
    // (1, 0).
    h.runFrames(100, 0.02);
    EXPECT_TRUE(weld->isAttached());
    EXPECT_NEAR(relative(a, b).x, 1, 0.02f) << "back at the anchor made first, not the drifted pose";
    EXPECT_NEAR(relative(a, b).y, 0, 0.02f);
    EXPECT_NEAR(b->transform.rotation() - a->transform.rotation(), 0, 1);
}

TEST(PhysicsJoints, HingeLimitsHoldAgainstATorque) {
    struct Case {
        bool limits;
        float torque;
    };
    // The two limited cases press against each end of the range. The free case shows that the same
    // torque carries the arm well past 30 degrees, so it is the limit that stops it.
    for (Case c : {Case{true, 3}, Case{true, -3}, Case{false, 3}}) {
        SCOPED_TRACE(std::string(c.limits ? "limited " : "free ") + std::to_string(c.torque));
        Harness h;
        GameObject* torso = GameObject::create("torso");
        // A static torso cannot be turned by the reaction, so all the motion measured is the
        // arm's.
        torso->addComponent<Rigidbody2D>()->setBodyType(BodyType::Static);
        torso->addComponent<BoxCollider2D>()->setSize({1, 2});
        GameObject* arm = GameObject::create("arm");
        arm->transform.setPosition({1.5f, 0.8f});
        arm->addComponent<Rigidbody2D>();
        arm->addComponent<BoxCollider2D>()->setSize({1, 0.2f});
        auto* hinge = arm->addComponent<HingeJoint2D>();
        hinge->setConnectedBody(bodyOf(torso));
        // With the arm at (1.5, 0.8), this local point lies at (1, 0.8) in the world, on the
        // torso's right edge. The pin checks after the loop expect it there.
        hinge->setAnchor({-0.5f, 0}); // the shoulder, at the arm's inner end
        hinge->setLimits(-30, 30);
        hinge->setUseLimits(c.limits);
        float extreme = 0;
        for (int i = 0; i < 100; ++i) {
            bodyOf(arm)->addTorque(c.torque);
            h.frame(0.02);
            // Keeps the signed angle of largest size, so one value serves both the check on how
            // far the arm went and the check on which way.
            if (std::fabs(hinge->jointAngle()) > std::fabs(extreme)) extreme = hinge->jointAngle();
        }
        // The pin holds: the arm's inner end stays at the shoulder.
        Vec2 shoulder = arm->transform.transformPoint({-0.5f, 0});
        EXPECT_NEAR(shoulder.x, 1, 0.01f);
        EXPECT_NEAR(shoulder.y, 0.8f, 0.01f);
        if (c.limits) {
            EXPECT_NEAR(std::fabs(extreme), 30, 1.5f) << "pressed against the limit";
            EXPECT_EQ(extreme > 0, c.torque > 0) << "counter-clockwise torque, positive angle";
        } else {
            EXPECT_GT(std::fabs(extreme), 90);
        }
    }
}

TEST(PhysicsJoints, DestroyingAJoinedBodyLeavesNoJointBehind) {
    Harness h;
    LogCapture log;
    GameObject* torso = makeBall("torso", {0, 0});
    GameObject* head = makeBall("head", {0, 1});
    GameObject* club = makeBall("club", {1, 0});
    // The three joints cover both roles of the torso: it is the connected body of `neck` and
    // `grip`, and the owner of `pin`. Destroying it must therefore clear joints held by other
    // objects as well as its own.
    auto* neck = head->addComponent<HingeJoint2D>();
    neck->setConnectedBody(bodyOf(torso));
    auto* grip = club->addComponent<FixedJoint2D>();
    grip->setConnectedBody(bodyOf(torso));
    auto* pin = torso->addComponent<HingeJoint2D>(); // to the world
    h.runFrames(5, 0.02);
    ASSERT_EQ(h.engine().physics().jointCount(), 3);
    ASSERT_TRUE(neck->isAttached() && grip->isAttached() && pin->isAttached());

    destroy(torso);
    h.frame(0.02);
    EXPECT_EQ(h.engine().physics().jointCount(), 0);
    EXPECT_FALSE(neck->isAttached());
    EXPECT_FALSE(grip->isAttached());
    // `neck` and `grip` belong to objects that are still alive, so they can be queried. `pin` went
    // with the torso and must not be touched from here on.
    EXPECT_EQ(neck->connectedBody(), nullptr);
    // Toggling and stepping a joint whose other body is gone is harmless and keeps it detached.
    neck->setEnabled(false);
    neck->setEnabled(true);
    h.runFrames(5, 0.02);
    EXPECT_FALSE(neck->isAttached());
    EXPECT_EQ(h.engine().physics().jointCount(), 0);

    // Taking away a joint's own body: the joint goes, and says why once when it cannot come back.
    grip->setConnectedBody(bodyOf(head));
    // Giving `grip` a living body to hold is enough to attach it again by the next frame, although
    // its former partner was destroyed.
    h.frame(0.02);
    ASSERT_TRUE(grip->isAttached());
    // Only the Rigidbody2D component goes; the club object and its `grip` joint live on, left
    // without a body of their own.
    destroy(bodyOf(club));
    h.runFrames(5, 0.02);
    EXPECT_FALSE(grip->isAttached());
    // One warning over five frames shows that it is not repeated at every step. The capture has
    // run since the start of the test, so it also shows that losing the torso logged no warning
    // naming the club.
    EXPECT_EQ(log.count(LogLevel::Warning, "club"), 1);
    destroy(head);
    destroy(club);
    h.frame(0.02);
    EXPECT_EQ(h.engine().physics().jointCount(), 0);
    EXPECT_EQ(h.engine().physics().rigidbodyCount(), 0);
}
