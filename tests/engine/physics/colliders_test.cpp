// Colliders: which body a collider belongs to, scenery, template copies changed before their
// first step, rebuilding on scale, the polygon and capsule shapes, and fast bodies.
#include "engine/base/log.h"
#include "engine/physics/capsule_collider2d.h"
#include "engine/physics/hinge_joint2d.h"
#include "engine/physics/polygon_collider2d.h"
#include "engine/scene/resources.h"
#include "physics_helpers.h"
#include "support/harness.h"

#include <gtest/gtest.h>

using namespace flail;
using namespace flail::test;

// Builds small scenes from balls, walls and jointed objects, runs fixed 0.02 s frames, and checks
// where the colliders ended up. Changes to transforms, shapes, bodies and joints are followed by a
// frame before the physics side is read, since the step is what carries them over into the world.
// Points just inside and just outside an expected edge pin down a shape's size and place. The
// later tests turn to fast bodies, the bullet setting and ray casts.
TEST(PhysicsColliders, AChildColliderWithoutABodyBelongsToTheNearestAncestorsBody) {
    Harness h;
    GameObject* root = makeBall("root", {0, 0});
    GameObject* arm = GameObject::create("arm", root);
    arm->transform.setLocalPosition({2, 0});
    GameObject* hand = GameObject::create("hand", arm);
    hand->transform.setLocalPosition({1, 0});
    hand->transform.setLocalScale({2, 2, 1});
    auto* grip = hand->addComponent<CircleCollider2D>();
    grip->setRadius(0.25f);
    h.frame(0.02);
    EXPECT_EQ(grip->attachedRigidbody(), bodyOf(root));
    EXPECT_EQ(h.engine().physics().bodyCount(), 1) << "no body of its own";
    EXPECT_TRUE(grip->overlapPoint({3.45f, 0})) << "placed by its transform and scaled: radius 0.5 at x 3";
    EXPECT_FALSE(grip->overlapPoint({3.55f, 0}));
    // It moves and turns with the body, which turns about the discs' common centre (1.5, 0).
    EXPECT_NEAR(bodyOf(root)->centerOfMass().x, 1.5f, 1e-4f);
    // Without drag, 50 steps of 0.02 s at 90 degrees per second make exactly a quarter turn.
    bodyOf(root)->setAngularDrag(0);
    bodyOf(root)->setAngularVelocity(90);
    h.runFrames(50, 0.02);
    EXPECT_NEAR(root->transform.rotation(), 90, 0.1f);
    // The grip's centre started 1.5 to the right of the centre of mass at (1.5, 0), so a quarter
    // turn puts it 1.5 above.
    EXPECT_TRUE(grip->overlapPoint({1.5f, 1.5f}));
    EXPECT_FALSE(grip->overlapPoint({3, 0}));

    // Giving the hand its own body moves the collider over to it at the next step.
    auto* own = hand->addComponent<Rigidbody2D>();
    // The new body takes the grip's mass with it, so the root's centre of mass falls back to its
    // own disc at x 0.
    h.frame(0.02);
    EXPECT_EQ(grip->attachedRigidbody(), own);
    EXPECT_NEAR(bodyOf(root)->centerOfMass().x, 0, 1e-4f);
}

TEST(PhysicsColliders, AColliderWithNoBodyAboveIsSceneryThatFollowsItsObject) {
    Harness h;
    GameObject* wall = makeWall("wall", {0, 0}, {1, 4});
    auto* box = wall->getComponent<Collider2D>();
    GameObject* ball = makeBall("ball", {-3, 0}, 0.5f, {5, 0});
    // Unhindered, the ball would cover 5 units in this second and end at x 2. The wall's near face
    // is at -0.5, which holds the centre of a ball of radius 0.5 at about -1.
    h.runFrames(50, 0.02);
    EXPECT_EQ(box->attachedRigidbody(), nullptr);
    EXPECT_LT(ball->transform.position().x, -0.9f) << "stopped by the wall";
    EXPECT_EQ(wall->transform.position().xy(), (Vec2{0, 0}));
    wall->transform.setPosition({10, 0});
    h.frame(0.02);
    // A corner of the moved wall: it is 1 wide and 4 high, so it reaches x 10.5 and y 2.
    EXPECT_TRUE(h.engine().physics().overlapPoint({10.4f, 1.9f}) == box);
    EXPECT_FALSE(box->overlapPoint({0, 0}));
}

namespace {
// Two bodies, parent and child, joined by a hinge that sits on the child. The hinge's reference to
// the root's body has to lead to the copy's own root after instantiation, which the anchor check
// in the test below depends on.
GameObject* buildDoll() {
    GameObject* root = GameObject::create("doll");
    root->addComponent<Rigidbody2D>();
    root->addComponent<CircleCollider2D>()->setRadius(0.5f);
    GameObject* arm = GameObject::create("arm", root);
    arm->transform.setLocalPosition({1, 0});
    arm->addComponent<Rigidbody2D>();
    arm->addComponent<CapsuleCollider2D>()->setSize({0.2f, 1});
    auto* hinge = arm->addComponent<HingeJoint2D>();
    hinge->setConnectedBody(root->getComponent<Rigidbody2D>());
    return root;
}
// Registered during static initialisation, so the path is known before a test instantiates it.
RegisterTemplate dollTemplate("test/physics/doll", &buildDoll);
} // namespace

TEST(PhysicsColliders, ACopyMovedScaledAndToggledBeforeItsFirstStepIsSimulatedThatWay) {
    Harness h;
    GameObject* doll = Resources::instantiate("test/physics/doll", {0, 0, 0});
    ASSERT_NE(doll, nullptr);
    // Everything up to the first frame happens before the copy has been stepped; the simulation
    // must start from these values and not from those in the template.
    doll->transform.setPosition({10, 5});
    doll->transform.setLocalScale({2, 2, 1});
    GameObject* arm = doll->transform.find("arm");
    auto* hinge = arm->getComponent<HingeJoint2D>();
    hinge->setEnabled(false);
    h.frame(0.02);
    EXPECT_EQ(bodyOf(doll)->position(), (Vec2{10, 5}));
    // The arm's local offset of 1 is doubled by the root's scale: 10 + 2 = 12.
    EXPECT_NEAR(bodyOf(arm)->position().x, 12, 1e-4f);
    EXPECT_TRUE(doll->getComponent<Collider2D>()->overlapPoint({10.95f, 5})) << "radius doubled";
    EXPECT_FALSE(doll->getComponent<Collider2D>()->overlapPoint({11.05f, 5}));
    EXPECT_FALSE(hinge->isAttached());
    // A joint disabled before its first step is not created in the world at all; enabling it
    // creates it at the next step.
    EXPECT_EQ(h.engine().physics().jointCount(), 0);
    hinge->setEnabled(true);
    h.frame(0.02);
    EXPECT_TRUE(hinge->isAttached());
    // The arm is 2 units away in the world, which the root's scale of 2 turns back into 1.
    EXPECT_NEAR(hinge->connectedAnchor().x, 1, 1e-4f) << "in the root's local space: the arm's origin";
}

TEST(PhysicsColliders, ScalingOrResizingLaterRebuildsTheFixtures) {
    Harness h;
    GameObject* ball = makeBall("ball", {0, 0});
    auto* circle = ball->getComponent<CircleCollider2D>();
    h.frame(0.02);
    EXPECT_FALSE(circle->overlapPoint({0.7f, 0}));
    ball->transform.setLocalScale({1.5f, 1.5f, 1});
    // The radius grows from 0.5 to 0.75, so the point at 0.7 is now covered.
    h.frame(0.02);
    EXPECT_TRUE(circle->overlapPoint({0.7f, 0}));
    circle->setOffset({0, 1});
    circle->setRadius(0.1f);
    // Offset and radius are both multiplied by 1.5: the centre lands at (0, 1.5) and the radius
    // becomes 0.15, well clear of the origin.
    h.frame(0.02);
    EXPECT_FALSE(circle->overlapPoint({0, 0}));
    EXPECT_TRUE(circle->overlapPoint({0, 1.5f})) << "offset scaled with the object";
}

// Box2D polygons are convex and by default have at most eight corners, so the twelve-gon takes two
// pieces. The L comes out as four, the number of triangles in a six-cornered outline. The bow tie
// crosses itself and becomes one piece with a warning: its inside point (1, 0.2) lies in the gap
// below the crossing, covered by the hull of the four points but not by the outline. Points on one
// line enclose nothing and give no piece.
TEST(PhysicsColliders, PolygonOutlinesAreCutIntoConvexPieces) {
    struct Case {
        const char* name;
        std::vector<Vec2> points;
        int pieces;
        LogLevel level;
        Vec2 inside, outside;
    };
    std::vector<Vec2> twelve;
    for (int i = 0; i < 12; ++i)
        twelve.push_back(Vec2{1, 0}.rotated(30.0f * float(i)));
    const Case cases[] = {
        {"square, clockwise",
         {{-1, -1}, {-1, 1}, {1, 1}, {1, -1}},
         1,
         LogLevel::Info,
         {0.9f, 0.9f},
         {1.1f, 0}},
        {"twelve-gon", twelve, 2, LogLevel::Info, {-0.8f, 0.1f}, {0.95f, 0.5f}},
        {"L shape",
         {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}},
         4,
         LogLevel::Info,
         {0.5f, 1.5f},
         {1.5f, 1.5f}},
        {"bow tie", {{0, 0}, {2, 2}, {2, 0}, {0, 2}}, 1, LogLevel::Warning, {1, 0.2f}, {3, 1}},
        {"a line", {{0, 0}, {1, 1}, {2, 2}}, 0, LogLevel::Warning, {}, {1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Harness h;
        // Created after the harness, so lines logged during engine start-up do not count.
        LogCapture log;
        GameObject* go = GameObject::create("poly");
        auto* poly = go->addComponent<PolygonCollider2D>();
        poly->setPoints(c.points);
        h.frame(0.02);
        EXPECT_EQ(poly->shapeCount(), c.pieces);
        // A split is reported at Info and a bad outline at Warning, both naming the object. An
        // outline that fits in one piece must log nothing, so its level in the table goes unused.
        if (c.pieces > 1 || c.level == LogLevel::Warning) {
            EXPECT_TRUE(log.has(c.level, "poly"));
        } else {
            EXPECT_EQ(log.lines().size(), 0u);
        }
        // With no pieces there is no inside to test.
        if (c.pieces > 0) {
            EXPECT_TRUE(poly->overlapPoint(c.inside));
        }
        EXPECT_FALSE(poly->overlapPoint(c.outside));
    }
}

TEST(PhysicsColliders, ACapsuleIsOneRoundedPiece) {
    Harness h;
    GameObject* go = GameObject::create("limb");
    go->transform.setPosition({0, 0});
    auto* cap = go->addComponent<CapsuleCollider2D>();
    cap->setSize({1, 3}); // radius 0.5, end centres at y = +-1
    h.frame(0.02);
    EXPECT_EQ(cap->shapeCount(), 1);
    EXPECT_TRUE(cap->overlapPoint({0, 1.45f}));
    EXPECT_TRUE(cap->overlapPoint({0.45f, 0}));
    // It is about 0.46 from the end centre (0, 1), within the radius of 0.5; the next point is
    // about 0.64 away, though a plain box of this size would contain it.
    EXPECT_TRUE(cap->overlapPoint({0.3f, 1.35f}));
    EXPECT_FALSE(cap->overlapPoint({0.45f, 1.45f})) << "outside the round end";
    EXPECT_FALSE(cap->overlapPoint({0, 1.55f}));
    cap->setDirection(CapsuleDirection::Horizontal);
    cap->setSize({3, 1});
    h.frame(0.02);
    EXPECT_TRUE(cap->overlapPoint({1.45f, 0}));
    EXPECT_FALSE(cap->overlapPoint({0, 0.55f})) << "now 1 high";
    // A ball rolling along it begins one contact, not one per part.
    GameObject* ball = makeBall("ball", {-0.3f, 3}, 0.4f, {0, -6});
    auto* rec = ball->addComponent<ContactRecorder>();
    // The ball needs about 0.35 s to fall from y 3 to 0.9, where it touches the flat top at y 0.5;
    // the 0.8 s run leaves time for a wrong second contact to show.
    h.runFrames(40, 0.02);
    EXPECT_EQ(rec->hits.size(), 1u);
    EXPECT_NEAR(rec->hits[0].contacts[0].point.y, 0.5f, 0.02f);
}

// Covers how the bullet flag, the speed gate and the kind of wall decide whether a hit is found.
// The speed is derived from SUB_STEPS so that the distance per sub-step stays 0.7 if that constant
// changes.
TEST(PhysicsColliders, AFastSmallBulletDoesNotTunnelThroughAThinWall) {
    // Fast enough to clear the wall between two sub-steps (0.7 u each, 350 u/s at ten sub-steps a
    // step), never touching it at a sub-step's end.
    const float speed = 0.7f * static_cast<float>(PhysicsWorld::SUB_STEPS) / 0.02f;
    struct Case {
        const char* name;
        bool bullet;
        float bulletAbove; // 0: setBullet alone decides
        bool dynamicWall;
        bool stopped;
    };
    const Case cases[] = {
        {"bullet, static wall", true, 0, false, true},
        {"plain body, static wall", false, 0, false, true}, // Box2D sweeps every body against scenery
        {"bullet, moving wall", true, 0, true, true},
        {"plain body, moving wall", false, 0, true, false}, // why thin weapon edges are bullets
        {"bullet above a little less than its speed, moving wall", false, speed - 50, true, true},
        {"bullet above a little more than its speed, moving wall", false, speed + 50, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Harness h;
        GameObject* wall = GameObject::create("wall");
        // Heavy enough that the hit barely moves it; without a body the wall is static scenery.
        if (c.dynamicWall) wall->addComponent<Rigidbody2D>()->setMass(1000);
        wall->addComponent<BoxCollider2D>()->setSize({0.1f, 4});
        // Ball and wall overlap only while the centre is within 0.1 of the wall's. From -3 in
        // steps of 0.7 the centre goes from -0.2 to 0.5, so no sub-step ends in contact and only a
        // sweep can find the wall.
        GameObject* shot = makeBall("shot", {-3, 0}, 0.05f, {speed, 0});
        Rigidbody2D* rb = bodyOf(shot);
        rb->setBullet(c.bullet);
        rb->setBulletAbove(c.bulletAbove);
        auto* rec = shot->addComponent<ContactRecorder>();
        h.runFrames(10, 0.02);
        // Stopped: still on its own side of the wall (which a hit pushes a little).
        EXPECT_EQ(shot->transform.position().x < wall->transform.position().x, c.stopped)
            << shot->transform.position().x;
        EXPECT_EQ(rec->hits.size(), c.stopped ? 1u : 0u);
        // The count applies to gated bodies: at 350 u/s a gate of 300 turns the bullet on and one
        // of 400 leaves it off.
        if (c.bulletAbove > 0) {
            EXPECT_EQ(rb->bulletSubSteps() > 0, c.stopped);
        }
    }
}

// The gate compares the speed of the body's fastest point, spin included: an end 1 unit from the
// centre at 90 degrees per second moves at about 1.57 u/s. The sub-step count is a running total
// that is not reset when the gate changes, so an unchanged number means that no further sub-step
// ran as a gated bullet.
TEST(PhysicsColliders, AGatedBulletCountsItsSpinAndGoesBackToItsFlag) {
    Harness h;
    // A rod 2 u long turning at 90 deg/s: its ends move at about 1.6 u/s, its centre not at all.
    GameObject* rod = GameObject::create("rod");
    auto* rb = rod->addComponent<Rigidbody2D>();
    rb->setAngularDrag(0);
    rod->addComponent<BoxCollider2D>()->setSize({0.1f, 2});
    rb->setBulletAbove(1);
    rb->setAngularVelocity(90);
    h.runFrames(2, 0.02);
    EXPECT_EQ(rb->bulletSubSteps(), 2 * PhysicsWorld::SUB_STEPS) << "fastest point 1.6 u/s > 1";
    rb->setBulletAbove(2);
    h.runFrames(2, 0.02);
    EXPECT_EQ(rb->bulletSubSteps(), 2 * PhysicsWorld::SUB_STEPS) << "1.6 u/s < 2: not a bullet";
    // Without a gate, the plain flag holds again, and nothing counts.
    rb->setBullet(true);
    // A gate of 0 switches gating off; the flag set above then decides alone, and these sub-steps
    // are not added to the total.
    rb->setBulletAbove(0);
    h.runFrames(2, 0.02);
    EXPECT_TRUE(rb->isBullet());
    EXPECT_EQ(rb->bulletSubSteps(), 2 * PhysicsWorld::SUB_STEPS);
}

TEST(PhysicsColliders, RaysFindTheClosestSolidCollider) {
    Harness h;
    makeWall("near", {3, 0}, {1, 1});
    makeWall("far", {6, 0}, {1, 1});
    // Spans x 0.5 to 1.5, in front of "near", so the ray would report it first if triggers were
    // not skipped.
    makeWall("trigger", {1, 0}, {1, 1})->getComponent<Collider2D>()->setIsTrigger(true);
    // The direction is not of unit length, but reach and distance are in world units: the near
    // wall's face is at x 2.5, and that is the distance returned.
    RaycastHit2D hit = h.engine().physics().raycast({0, 0}, {2, 0}, 10);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider->gameObject()->name, "near");
    EXPECT_NEAR(hit.distance, 2.5f, 1e-3f);
    EXPECT_NEAR(hit.normal.x, -1, 1e-4f);
    EXPECT_FALSE(h.engine().physics().raycast({0, 0}, {0, 1}, 10));
    // A reach of 2 ends short of that face, having crossed just the trigger.
    EXPECT_FALSE(h.engine().physics().raycast({0, 0}, {1, 0}, 2));
}
