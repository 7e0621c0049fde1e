// Slow motion against the other owners of the time scale: a hit never lifts a freeze (pause,
// countdown, guide), a pause pressed in a frame already holds that frame's physics steps, and a
// slow-down never outlives the fighter that started it nor carries into the next scene.
#include "combat_fixture.h"

#include "engine/scene/engine.h"
#include "engine/scene/frame_hooks.h"

using namespace flail;
using namespace flail::test;

namespace {

struct SlowMotion : CombatTest {
    TestFighter p, v;
    FightCollider* fist = nullptr;
    FightCollider* torso = nullptr;

    SlowMotion() {
        p = makeFighter("p", true, {0, 0});
        fist = addPart<BodyAttack>(p, "fist", Constants::Tag::TAG_BODY_ATTACK, {1, 0});
        v = makeFighter("v", false, {3, 0});
        torso = addPart<Body>(v, "torso", Constants::Tag::TAG_BODY, {0, 0});
        h.frame();
    }
    void hit() { p.player->onAttack(v.man(), torso, fist, {}); }
};

/// Presses "pause" (time scale 0) in the UI step of the next frame, as a pause button does.
struct PauseButton : FrameHooks {
    bool pressNext = false;
    void dispatchPointer(Engine&) override {
        if (pressNext) Time::setTimeScale(0);
        pressNext = false;
    }
};

/// Lands a hit from inside every physics step it sees, as a clash during the fight would.
class HitEveryStep : public Component {
  public:
    std::function<void()> hit;
    int steps = 0;

  protected:
    void fixedUpdate() override {
        ++steps;
        if (hit) hit();
    }
};

} // namespace

TEST_F(SlowMotion, AHitNeverLiftsAFreezeAndAPendingResetLeavesAPauseAlone) {
    Time::setTimeScale(0); // the countdown or the guide
    hit();
    EXPECT_FLOAT_EQ(Time::timeScale(), 0);
    h.runSeconds(1);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0) << "no reset was left behind to lift it later";

    Time::setTimeScale(1);
    hit();
    ASSERT_FLOAT_EQ(Time::timeScale(), Man::SLOW_MOTION_SCALE);
    Time::setTimeScale(0); // paused during the slow-down
    p.player->resetTimeScale();
    EXPECT_FLOAT_EQ(Time::timeScale(), 0) << "the reset undoes only its own slow-down";
    Time::setTimeScale(1); // resumed
    h.runSeconds(1);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1);
}

TEST_F(SlowMotion, APausePressedInAFrameHoldsThatFramesSteps) {
    auto* fight = GameObject::create("fight")->addComponent<HitEveryStep>();
    fight->hit = [this] { hit(); };
    PauseButton button;
    h.engine().addHooks(&button);
    h.frame();
    Time::setTimeScale(1);
    h.runSeconds(0.5); // the slow-downs and their resets come and go while the fight runs
    ASSERT_GT(fight->steps, 0);
    Time::setTimeScale(1);
    int steps = fight->steps;
    int64_t physicsSteps = h.engine().physics().stepCount();
    double gameTime = Time::timeAsDouble();
    p.rb->setVelocity({5, 0});
    Vec2 at = p.rb->position();

    button.pressNext = true;
    h.frame(0.1); // a long frame that owes five steps
    EXPECT_EQ(fight->steps, steps) << "no step ran behind the pause panel";
    EXPECT_EQ(h.engine().physics().stepCount(), physicsSteps);
    EXPECT_DOUBLE_EQ(Time::timeAsDouble(), gameTime);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0);
    h.runSeconds(2);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0) << "nothing lifted the pause";
    EXPECT_EQ(fight->steps, steps);
    EXPECT_EQ(p.rb->position(), at) << "the fight stood still";
    h.engine().removeHooks(&button);
}

TEST_F(SlowMotion, AFighterDestroyedWhileItsResetIsPendingEndsTheSlowDown) {
    hit();
    ASSERT_FLOAT_EQ(Time::timeScale(), Man::SLOW_MOTION_SCALE);
    destroy(p.root);
    h.frame();
    EXPECT_FLOAT_EQ(Time::timeScale(), 1);

    // A fighter that goes while the game is paused leaves the pause as it is.
    TestFighter q = makeFighter("q", true, {0, 3});
    auto* qFist = addPart<BodyAttack>(q, "qFist", Constants::Tag::TAG_BODY_ATTACK, {1, 0});
    h.frame();
    q.player->onAttack(v.man(), torso, qFist, {});
    Time::setTimeScale(0);
    destroy(q.root);
    h.frame();
    EXPECT_FLOAT_EQ(Time::timeScale(), 0);
}

TEST_F(SlowMotion, ASceneLoadDoesNotInheritTheSlowDown) {
    hit();
    ASSERT_FLOAT_EQ(Time::timeScale(), Man::SLOW_MOTION_SCALE);
    ASSERT_TRUE(h.loadScene("Sandbox"));
    h.frame();
    EXPECT_FLOAT_EQ(Time::timeScale(), 1);
    h.runSeconds(1);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1);
}
