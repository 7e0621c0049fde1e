// The battle camera: the zoom targets for sample line-ups, the follow limits, a lone fighter,
// the freeze at the end, the drift on real time during the countdown, and the one-time aspect
// adaptation.
#include "battle/camera_resize.h"
#include "battle/camera_size_control.h"
#include "battle/follow_target.h"
#include "combat/constants.h"
#include "core/event_service.h"
#include "core/message_imp.h"
#include "engine/render/camera.h"
#include "engine/scene/time.h"
#include "support/harness.h"

#include <gtest/gtest.h>

using namespace flail;

// The two wide line-ups expect 0.703125 of zoom per unit of width: 14 units give 9.84375 and 12
// give 8.4375. One unit would give only about 0.7, yet 7 is expected, so fighters standing close
// together meet a lower bound. An empty list gets that same 7, while a single fighter returns the
// current size passed in.
TEST(CameraResizeTarget, SampleLineUps) {
    struct Case {
        std::vector<Vec2> at;
        float current, expected;
    } cases[] = {
        {{{-7, 0}, {7, 0}}, 9, 9.84375f},
        {{{-7, 0}, {5, 4}, {5, -4}}, 9, 8.4375f},
        {{{0, -6}, {0, 6}}, 9, 11},
        {{{0, 0}, {1, 0}}, 9, 7},
        {{{3, 3}}, 8.5f, 8.5f}, // one fighter: the zoom stays
        {{}, 9, 7},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(CameraResize::targetSize(c.at, c.current), c.expected, 1e-4f);
}

namespace {
// A bare camera rig whose fighters are only tagged objects with a position. The harness is a
// member, so it exists before the constructor body creates the first object, and the destructor
// clears the event subscriptions while it is still alive.
struct CameraRig : ::testing::Test {
    CameraRig() {
        EventService::Instance().ClearAll();
        GameObject* go = GameObject::create("Main Camera");
        go->transform.setPosition({0, 0, -10});
        cam = go->addComponent<Camera>();
        cam->orthographicSize = 9;
        resize = go->addComponent<CameraResize>();
    }
    ~CameraRig() override { EventService::Instance().ClearAll(); }
    GameObject* fighter(const char* tag, Vec2 at) {
        GameObject* f = GameObject::create(tag);
        f->tag = tag;
        f->transform.setPosition(Vec3(at));
        // The camera gets its fighters through this list, so a tagged object left out of it would
        // not count for the zoom.
        resize->manEntity.push_back(f);
        return f;
    }
    test::Harness h;
    Camera* cam = nullptr;
    CameraResize* resize = nullptr;
};
} // namespace

TEST_F(CameraRig, DriftsOnRealTimeDuringTheCountdownThenFollowsThePlayerInsideTheLimits) {
    Time::setTimeScale(0);
    fighter(Constants::Tag::TAG_PLAYER_1, {20, -9});
    fighter(Constants::Tag::TAG_AI, {7, 0});
    h.runSeconds(2);
    Vec3 p = cam->transform().position();
    EXPECT_LE(Vec2(p.x, p.y).magnitude(), CameraResize::DRIFT_RADIUS + 1e-3f);
    EXPECT_GT(Vec2(p.x, p.y).magnitude(), 0.0f); // it moved although game time stands still
    EXPECT_FLOAT_EQ(cam->orthographicSize, 9);
    EXPECT_FLOAT_EQ(p.z, -10);

    // No countdown object runs in this rig, so the test restores game time itself before
    // announcing the end of the count.
    Time::setTimeScale(1);
    EventService::Instance().GetEvent<MessageImp::COUNT_DOWN_FINISH>().Publish();
    h.runSeconds(4);
    p = cam->transform().position();
    // The player at (20, -9) is held to the limits. The y value shows that the player is followed
    // and not the middle of the pair: (13.5, -4.5) would also stop at x 12 but would leave y at
    // -4.5.
    EXPECT_NEAR(p.x, 12, 1e-3);
    EXPECT_NEAR(p.y, -7, 1e-3);
    EXPECT_FLOAT_EQ(p.z, -10);
    EXPECT_NEAR(cam->orthographicSize, CameraResize::targetSize({{20, -9}, {7, 0}}, 9), 1e-3);
}

TEST_F(CameraRig, ALoneFighterKeepsTheZoomAndTheEndFreezesEverything) {
    GameObject* ai = fighter(Constants::Tag::TAG_AI, {4, 2});
    EventService::Instance().GetEvent<MessageImp::COUNT_DOWN_FINISH>().Publish();
    h.runSeconds(3);
    EXPECT_FLOAT_EQ(cam->orthographicSize, 9);
    EXPECT_NEAR(cam->transform().position().x, 4, 1e-3); // followed whatever its tag
    EventService::Instance().GetEvent<MessageImp::GAME_FINISH>().Publish();
    ai->transform.setPosition({-6, -2, 0});
    // This second fighter makes the zoom check meaningful: the pair is 4 units wide, which calls
    // for the minimum of 7, so a size still at 9 proves the freeze.
    fighter(Constants::Tag::TAG_PLAYER_1, {-10, 0});
    h.runSeconds(2);
    EXPECT_NEAR(cam->transform().position().x, 4, 1e-3);
    EXPECT_FLOAT_EQ(cam->orthographicSize, 9);
    EventService::Instance().GetEvent<MessageImp::GAME_RELIVE>().Publish();
    h.runSeconds(2);
    // Both fighters are now left of zero, so the sign alone shows that following has resumed, not
    // which of them is followed.
    EXPECT_LT(cam->transform().position().x, 0);
}

// A changed size is the design width over twice the aspect: 10.8 / (2 * 0.45) = 12 in portrait,
// and about 19.2 / 4.444 = 4.32 for the 2400 by 1080 landscape screen. The 16:9 and 4:3 landscape
// screens both expect no change.
TEST(CameraSizeControlTest, KeepsTheDesignWidthWhenTheScreenIsNarrowerThanIt) {
    struct Case {
        bool portrait;
        float aspect, expected; // negative: no change
    } cases[] = {
        {true, 1080.0f / 2400.0f, 12},
        {true, 1080.0f / 1920.0f, -1},
        {false, 1920.0f / 1080.0f, -1},
        {false, 1440.0f / 1080.0f, -1},
        {false, 2400.0f / 1080.0f, 19.2f / (2 * 2400.0f / 1080.0f)},
    };
    for (const Case& c : cases) {
        CameraSizeControl control;
        control.portrait = c.portrait;
        // The orientation has to be set before this call, and the design width is checked after
        // it, even when the size stays unchanged.
        float size = control.sizeFor(c.aspect);
        if (c.expected < 0)
            EXPECT_LT(size, 0) << c.aspect;
        else
            EXPECT_NEAR(size, c.expected, 1e-4f) << c.aspect;
        EXPECT_FLOAT_EQ(control.devWidth, c.portrait ? 10.8f : 19.2f);
    }
}

TEST(FollowTargetTest, TrailsTheTargetInXAndYOnly) {
    test::Harness h;
    GameObject* target = GameObject::create("Target");
    target->transform.setPosition({10, -4, 3});
    GameObject* follower = GameObject::create("Follower");
    follower->transform.setPosition({0, 0, -10});
    follower->addComponent<FollowTarget>()->target = target;
    h.frame(0.02);
    Vec3 p = follower->transform.position();
    // The tolerance still pins down a single step, since a second one would already reach 1.9.
    EXPECT_NEAR(p.x, 1.0f, 0.11f); // a tenth of the way per step (0.02 s x 5)
    EXPECT_NEAR(p.y, -0.4f, 0.05f);
    h.runSeconds(5);
    p = follower->transform.position();
    EXPECT_NEAR(p.x, 10, 0.01);
    EXPECT_NEAR(p.y, -4, 0.01);
    EXPECT_FLOAT_EQ(p.z, -10);
}
