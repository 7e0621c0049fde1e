// Rigidbody2D: forces, explicit mass and centre of mass, the pose round trip with transforms,
// gravity, enabling, determinism.
#include "engine/base/log.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/engine.h"
#include "physics_helpers.h"
#include "support/harness.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using namespace flail;
using namespace flail::test;

TEST(PhysicsRigidbody, GravityIsZeroByDefaultAndAScenesGravityPullsBodies) {
    Harness h;
    EXPECT_EQ(h.engine().physics().gravity(), (Vec2{0, 0}));
    GameObject* still = makeBall("still", {0, 0});
    h.runSeconds(1);
    EXPECT_EQ(still->transform.position().xy(), (Vec2{0, 0}));
    h.engine().physics().setGravity({0, -10});
    h.runFrames(50, 0.02);
    EXPECT_NEAR(bodyOf(still)->velocity().y, -10, 0.01f);
}

TEST(PhysicsRigidbody, AnImpulseOffTheCentreTurnsTheBodyByTheLeverArm) {
    // Ball of radius 0.5 and mass 2: inertia about its centre 0.5 * 2 * 0.25 = 0.25.
    struct Case {
        const char* name;
        Vec2 offset; // from the centre, where the impulse (1, 0) is applied
        float spinDegPerSec;
    };
    const float expected = (-0.5f / 0.25f) * RAD2DEG; // r x J / I
    const Case cases[] = {
        {"at the centre", {0, 0}, 0}, {"above", {0, 0.5f}, expected}, {"below", {0, -0.5f}, -expected}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Harness h;
        GameObject* go = makeBall("ball", {3, 1});
        Rigidbody2D* rb = bodyOf(go);
        rb->setMass(2);
        rb->setAngularDrag(0);
        rb->addForceAtPosition({1, 0}, rb->worldCenterOfMass() + c.offset, ForceMode::Impulse);
        EXPECT_NEAR(rb->velocity().x, 0.5f, 1e-5f);
        EXPECT_NEAR(rb->angularVelocity(), c.spinDegPerSec, 1e-3f);
        EXPECT_NEAR(rb->inertia(), 0.25f, 1e-5f);
    }
}

TEST(PhysicsRigidbody, AForceActsOverTheNextStepOnlyHoweverManySubStepsSolveIt) {
    for (int subSteps : {1, 2, 4, PhysicsWorld::SUB_STEPS}) {
        SCOPED_TRACE(subSteps);
        Harness h;
        h.engine().physics().setSubSteps(subSteps);
        GameObject* go = makeBall("ball", {0, 0});
        Rigidbody2D* rb = bodyOf(go);
        rb->setMass(4);
        rb->addForce({8, 0}); // a = 2 u/s^2 for one 0.02 s step
        EXPECT_EQ(rb->velocity(), (Vec2{0, 0}));
        h.frame(0.02);
        EXPECT_NEAR(rb->velocity().x, 0.04f, 1e-5f);
        EXPECT_NEAR(rb->position().x, 0.04f * 0.02f * (1 + 1.0f / static_cast<float>(subSteps)) / 2, 1e-6f)
            << "the force acted through every sub-step";
        h.frame(0.02);
        EXPECT_NEAR(rb->velocity().x, 0.04f, 1e-5f) << "and was cleared after the last";
        EXPECT_NEAR(rb->angularVelocity(), 0, 1e-6f);
    }
}

TEST(PhysicsRigidbody, ASpeedLimitHoldsInsideTheStepAndCountsWhenItActs) {
    Harness h;
    Rigidbody2D* limited = bodyOf(makeBall("limited", {0, 0}));
    Rigidbody2D* free = bodyOf(makeBall("free", {0, 5}));
    limited->setMaxSpeed(10);
    for (Rigidbody2D* rb : {limited, free}) {
        rb->setMass(1);
        rb->addForce({5000, 0}); // 100 u/s in one step
    }
    h.frame(0.02);
    EXPECT_NEAR(limited->velocity().x, 10, 1e-4f);
    // Each sub-step may add 10 u/s before the limit takes it back: (10 + 10) u/s x 0.02 s at most,
    // against about 1.1 u for the free body.
    EXPECT_LE(limited->position().x, 0.4f + 1e-4f) << "slowed from the first sub-step on";
    EXPECT_GT(free->position().x, 1.0f);
    EXPECT_GT(limited->speedLimited(), 0);
    EXPECT_NEAR(free->velocity().x, 100, 1e-3f);
    EXPECT_EQ(free->speedLimited(), 0);
    LogCapture log;
    limited->setMaxSpeed(-1);
    EXPECT_FLOAT_EQ(limited->maxSpeed(), 10) << "refused";
    EXPECT_TRUE(log.has(LogLevel::Warning, "speed limit"));
}

// The limit is a promise callers check exactly (fight monitors compare top speeds with it), so
// rounding in the scale-down must never leave a body a hair faster than the cap.
TEST(PhysicsRigidbody, ASpeedLimitIsNeverExceededByRoundingInAnyDirection) {
    Harness h;
    std::vector<Rigidbody2D*> bodies;
    for (int i = 0; i < 90; ++i) {
        Rigidbody2D* rb = bodyOf(makeBall("b" + std::to_string(i),
                                          {static_cast<float>(i % 10) * 3, static_cast<float>(i / 10) * 3}));
        rb->setGravityScale(0);
        rb->setMass(1);
        rb->setMaxSpeed(100);
        const float angle = static_cast<float>(i) * 0.0698f + 0.013f; // about 4 degrees apart
        const Vec2 along{std::cos(angle), std::sin(angle)};
        rb->setVelocity(along * 173.3f);
        rb->addForce(along * 9000.0f); // pushed on through every sub-step: the last one ends braked
        bodies.push_back(rb);
    }
    h.frame(0.02);
    for (Rigidbody2D* rb : bodies)
        EXPECT_LE(rb->velocity().magnitude(), 100.0f) << rb->gameObject()->name;
}

TEST(PhysicsRigidbody, TheMassIsExplicitAndTheShapesPlaceTheCentreAndInertia) {
    Harness h;
    GameObject* root = makeBall("root", {0, 0}); // disc r 0.5 at the origin, density 1
    GameObject* club = GameObject::create("club", root);
    club->transform.setLocalPosition({2, 0});
    auto* heavy = club->addComponent<CircleCollider2D>();
    heavy->setRadius(0.5f);
    heavy->setDensity(3);
    Rigidbody2D* rb = bodyOf(root);
    rb->setMass(4);
    rb->setAngularDrag(0);

    EXPECT_NEAR(rb->centerOfMass().x, 1.5f, 1e-5f); // (1 * 0 + 3 * 2) / 4
    EXPECT_NEAR(rb->centerOfMass().y, 0, 1e-6f);
    // Inertia of the two discs about that centre, spread over the given mass.
    float area = PI * 0.25f, unitMass = 4 * area;
    float unitI = area * (0.125f + 1.5f * 1.5f) + 3 * area * (0.125f + 0.5f * 0.5f);
    EXPECT_NEAR(rb->inertia(), unitI * 4 / unitMass, 1e-4f);
    rb->addForce({4, 0}, ForceMode::Impulse);
    EXPECT_NEAR(rb->velocity().x, 1, 1e-5f);

    // Freezing the rotation resets Box2D's mass; ours must hold.
    rb->setFreezeRotation(true);
    EXPECT_EQ(rb->inertia(), 0);
    rb->setVelocity({});
    rb->addForce({4, 0}, ForceMode::Impulse);
    EXPECT_NEAR(rb->velocity().x, 1, 1e-5f);

    // Dropping the heavy collider moves the centre back and keeps the mass.
    heavy->setEnabled(false);
    EXPECT_NEAR(rb->centerOfMass().x, 0, 1e-5f);
    rb->setVelocity({});
    rb->addForce({4, 0}, ForceMode::Impulse);
    EXPECT_NEAR(rb->velocity().x, 1, 1e-5f);
    EXPECT_EQ(bodyOf(root)->mass(), 4);
}

TEST(PhysicsRigidbody, BadSettingsAreRefusedWithALogLine) {
    Harness h;
    LogCapture log;
    Rigidbody2D* rb = bodyOf(makeBall("ball", {0, 0}));
    rb->setMass(-1);
    rb->setMass(NAN);
    rb->setLinearDrag(-2);
    rb->addForce({NAN, 0});
    EXPECT_EQ(rb->mass(), 1);
    EXPECT_EQ(rb->linearDrag(), 0);
    EXPECT_EQ(log.count(LogLevel::Warning, "ball"), 4);
    h.frame(0.02);
    EXPECT_EQ(rb->velocity(), (Vec2{0, 0}));
}

TEST(PhysicsRigidbody, BodiesWriteTheirPosesBackParentsFirstAndFollowMovedTransforms) {
    Harness h;
    GameObject* parent = makeBall("parent", {0, 0}, 0.5f, {1, 0});
    GameObject* child = makeBall("child", {0, 3}, 0.5f, {0, 1}, parent);
    bodyOf(parent)->setAngularDrag(0);
    h.runFrames(50, 0.02);
    // Each object shows its own body's motion: the child does not also inherit the parent's.
    EXPECT_NEAR(parent->transform.position().x, 1, 1e-3f);
    EXPECT_NEAR(child->transform.position().x, 0, 1e-3f);
    EXPECT_NEAR(child->transform.position().y, 4, 1e-3f);
    EXPECT_NEAR(child->transform.localPosition().x, -1, 1e-3f);

    // Game code moving and turning an object teleports its body at the next step; velocity stays.
    parent->transform.setPosition({10, -2});
    parent->transform.setRotation(90);
    h.frame(0.02);
    EXPECT_NEAR(bodyOf(parent)->position().x, 10.02f, 1e-3f);
    EXPECT_NEAR(bodyOf(parent)->position().y, -2, 1e-3f);
    EXPECT_NEAR(bodyOf(parent)->rotation(), 90, 1e-3f);
    EXPECT_NEAR(bodyOf(child)->position().x, 10 - 4.0f, 0.05f)
        << "moved with its parent: local (-1, 4) turned by 90 degrees";
    EXPECT_NEAR(bodyOf(parent)->velocity().x, 1, 1e-4f);

    // setPosition moves body and transform at once.
    bodyOf(parent)->setPosition({-5, 5});
    EXPECT_EQ(parent->transform.position().xy(), (Vec2{-5, 5}));
}

TEST(PhysicsRigidbody, ADisabledBodyOrInactiveObjectLeavesTheSimulation) {
    Harness h;
    GameObject* ball = makeBall("ball", {0, 0}, 0.5f, {1, 0});
    Rigidbody2D* rb = bodyOf(ball);
    h.runFrames(10, 0.02);
    float x = ball->transform.position().x;
    rb->setEnabled(false);
    EXPECT_FALSE(rb->isSimulated());
    h.runFrames(10, 0.02);
    EXPECT_EQ(ball->transform.position().x, x);
    rb->setEnabled(true);
    h.runFrames(10, 0.02);
    EXPECT_NEAR(ball->transform.position().x, x + 0.2f, 1e-4f);
    ball->setActive(false);
    h.runFrames(10, 0.02);
    ball->setActive(true);
    EXPECT_TRUE(rb->isSimulated());
    EXPECT_NEAR(ball->transform.position().x, x + 0.2f, 1e-4f);
    // While inactive it does not block others either.
    ball->setActive(false);
    GameObject* runner = makeBall("runner", {-3, 0}, 0.5f, {10, 0});
    h.runFrames(30, 0.02);
    EXPECT_GT(runner->transform.position().x, x + 1);
}

TEST(PhysicsRigidbody, MovePositionGetsThereInOneStepAndKeepsTheVelocity) {
    Harness h;
    GameObject* go = makeBall("paddle", {0, 0});
    Rigidbody2D* rb = bodyOf(go);
    rb->setBodyType(BodyType::Kinematic);
    rb->setVelocity({0, 1});
    rb->movePosition({1, 0});
    h.frame(0.02);
    EXPECT_NEAR(go->transform.position().x, 1, 1e-4f);
    EXPECT_NEAR(go->transform.position().y, 0, 1e-4f);
    EXPECT_NEAR(rb->velocity().y, 1, 1e-6f);
}

TEST(PhysicsRigidbody, TheSameInputsGiveTheSameResults) {
    auto run = [] {
        Harness h;
        std::vector<GameObject*> balls;
        for (int i = 0; i < 12; ++i)
            balls.push_back(makeBall("b" + std::to_string(i), {float(i % 4) * 1.1f, float(i / 4) * 1.1f},
                                     0.5f, {float((i * 7) % 5) - 2, float((i * 3) % 5) - 2}));
        makeWall("floor", {0, -4}, {20, 1});
        h.engine().physics().setGravity({0, -5});
        h.runSeconds(2);
        std::vector<float> out;
        for (GameObject* b : balls) {
            out.push_back(b->transform.position().x);
            out.push_back(b->transform.position().y);
            out.push_back(b->transform.rotation());
        }
        return out;
    };
    EXPECT_EQ(run(), run());
}
