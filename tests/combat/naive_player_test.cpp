// The first-time player: it acts on what it saw a reaction time ago, decides at most every
// 0.2 s, steers from where its fighter is now at the nearest opponent it saw, and ignores (lets
// go for) opponents outside the camera's view.
#include "combat/naive_player.h"
#include "combat_fixture.h"

#include "engine/render/camera.h"

using namespace flail;
using namespace flail::test;

namespace {

struct FirstTimePlayer : CombatTest {
    Camera* camera = nullptr;
    void SetUp() override {
        GameObject* cam = GameObject::create("Main Camera");
        cam->tag = "MainCamera";
        cam->transform.setPosition(Vec3{0, 0, -10});
        camera = cam->addComponent<Camera>();
        camera->orthographicSize = 8;
    }
};

} // namespace

TEST_F(FirstTimePlayer, SteersLateAtTheNearestOpponentInViewAndLetsGoWhenNoneIsSeen) {
    TestFighter me = makeFighter("me", true, {0, 0}, 1000); // heavy: its drag barely moves it
    TestFighter near = makeFighter("near", false, {4, 0}, 1000);
    TestFighter far = makeFighter("far", false, {-6, 0}, 1000);
    auto* naive = me.root->addComponent<NaivePlayer>();
    h.frame();
    ASSERT_TRUE(camera->viewRect().contains({4, 0}));

    // Nothing before the reaction time has passed, then the nearest at the sighting.
    std::vector<std::pair<float, Vec2>> drags; // (time, direction) at each change
    float t = 0;
    Vec2 previous{};
    auto run = [&](float seconds, const std::function<void()>& each = {}) {
        for (int i = 0; i < static_cast<int>(seconds / Time::FIXED_DELTA_TIME + 0.5f); ++i) {
            if (each) each();
            stepOnce();
            t += Time::FIXED_DELTA_TIME;
            Vec2 d = naive->lastDirection();
            if ((d - previous).magnitude() > 1e-3f) drags.push_back({t, d});
            previous = d;
        }
    };
    run(0.2f);
    EXPECT_EQ(naive->lastDirection(), Vec2{});
    run(0.1f);
    ASSERT_FALSE(drags.empty());
    EXPECT_GE(drags.front().first, 0.25f - 1e-3f);
    EXPECT_NEAR(naive->lastDirection().x, 1, 1e-3f);
    EXPECT_NEAR(me.player->dragDirection.x, 1, 1e-3f);

    // The near one jumps above: the drag follows only a reaction time later, and it never turns
    // more often than every 0.2 s.
    near.rb->setPosition({0, 4});
    near.root->transform.setPosition(Vec3{0, 4, 0});
    drags.clear();
    float moved = t;
    run(0.6f);
    ASSERT_FALSE(drags.empty());
    EXPECT_GE(drags.front().first - moved, 0.25f - 1e-3f);
    EXPECT_NEAR(naive->lastDirection().y, 1, 0.05f);
    for (size_t i = 1; i < drags.size(); ++i)
        EXPECT_GE(drags[i].first - drags[i - 1].first, 0.2f - 1e-3f);

    // Out of the view: the far one is ignored even when it is the only one; nobody seen, it lets go.
    near.rb->setPosition({40, 0});
    near.root->transform.setPosition(Vec3{40, 0, 0});
    far.rb->setPosition({-40, 0});
    far.root->transform.setPosition(Vec3{-40, 0, 0});
    run(0.6f);
    EXPECT_EQ(naive->lastDirection(), Vec2{});
    EXPECT_EQ(me.player->dragDirection, Vec3{});
}
