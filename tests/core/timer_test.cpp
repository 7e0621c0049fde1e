// Registered timers and Timer1: the frame a timer fires in, loops, pause, cancel, owners going
// away, real versus scaled time, and Timer1's strict completion and background behaviour.
// Frames are 1/16 s so every clock reading is exact.
#include "core/timer.h"
#include "core/timer1.h"
#include "core/timer_extensions.h"
#include "core/timer_manager.h"
#include "engine/base/log.h"
#include "engine/scene/scene.h"
#include "support/harness.h"

#include <gtest/gtest.h>

using namespace flail;
using namespace flail::test;

namespace {
// Steps a harness clock frame by frame and compares callback counts and clock readings with values
// worked out from the number of frames run. The first tests register timers that wait in a queue
// until a frame hands them to a TimerManager, which then drives them. The later ones create Timer1
// objects, each on its own named object, and start them with startTiming. Both kinds report
// through the same two fixture callbacks, so a test that needs to tell two timers apart uses its
// own counters or reads the timer's state.
constexpr double FRAME = 0.0625;

// GoogleTest builds a new fixture for each test, so the counters start at zero and empty. The
// callbacks capture this fixture and write to its members.
struct TimerTest : ::testing::Test {
    Harness h{HarnessOptions{.frameSeconds = FRAME}};
    int completions = 0;
    std::vector<float> progress;
    Timer::CompleteCallback onComplete() {
        return [this] { ++completions; };
    }
    Timer::UpdateCallback onUpdate() {
        return [this](float t) { progress.push_back(t); };
    }
};

// Carries no behaviour: it only gives AttachTimer a component whose lifetime the timer can follow.
struct Owner : Component {};
} // namespace

TEST_F(TimerTest, FiresOnceInTheFirstFrameAtOrPastItsFireTime) {
    h.frame();
    auto timer = Timer::Register(1.0f, onComplete(), onUpdate());
    float start = Time::time();
    // 15 frames of 1/16 s make 0.9375 s, one frame short; the 16th lands exactly on 1.0, which is
    // enough for a registered timer.
    h.runFrames(15);
    EXPECT_EQ(completions, 0);
    EXPECT_FALSE(timer->isDone());
    EXPECT_FLOAT_EQ(timer->GetTimeElapsed(), 0.9375f);
    h.frame();
    EXPECT_EQ(completions, 1);
    EXPECT_GE(Time::time(), start + 1.0f);
    EXPECT_EQ(timer->GetTimeElapsed(), 1.0f);
    EXPECT_TRUE(timer->isCompleted());
    // The update callback ran in each of the 16 frames, the firing one included.
    EXPECT_EQ(progress.size(), 16u);
    h.runFrames(20);
    EXPECT_EQ(completions, 1);
    // A finished timer is also dropped from the manager's list, not just skipped.
    EXPECT_EQ(h.findComponent<TimerManager>()->timerCount(), 0u);
}

TEST_F(TimerTest, ALoopRestartsFromTheFiringFrameSoItsPeriodDrifts) {
    auto timer = Timer::Register(0.1f, onComplete(), nullptr, true);
    h.runFrames(16); // 1 s: each period takes two 1/16 s frames, 0.125 s, not 0.1 s
    // 16 frames at two per period give 8 firings; a schedule kept at multiples of 0.1 s would have
    // fitted in more.
    EXPECT_EQ(completions, 8);
    EXPECT_FALSE(timer->isDone());
    // Clearing the flag in mid-run does not stop the timer at once: the current period still
    // completes, as the ninth firing, and then it is done.
    timer->isLooped = false;
    h.runFrames(2);
    EXPECT_EQ(completions, 9);
    EXPECT_TRUE(timer->isCompleted());
}

TEST_F(TimerTest, PausingDelaysTheFiringByThePauseAndFreezesElapsed) {
    auto timer = Timer::Register(1.0f, onComplete());
    h.runFrames(4);
    timer->Pause();
    EXPECT_TRUE(timer->isPaused());
    h.runFrames(48); // 3 s
    EXPECT_FLOAT_EQ(timer->GetTimeElapsed(), 0.25f);
    EXPECT_EQ(completions, 0);
    Timer::Resume(timer);
    // 0.25 s before the pause plus 11 frames (0.6875 s) is 0.9375 s, so the twelfth frame after
    // resuming is the one that fires.
    h.runFrames(11);
    EXPECT_EQ(completions, 0);
    h.frame();
    EXPECT_EQ(completions, 1);
    Timer::Pause(nullptr); // none is accepted
    timer->Pause();        // done timers refuse
    EXPECT_FALSE(timer->isPaused());
}

TEST_F(TimerTest, CancellingFreezesElapsedAndNeverCompletes) {
    auto timer = Timer::Register(1.0f, onComplete());
    h.runFrames(4, 0.1);
    timer->Cancel();
    EXPECT_TRUE(timer->isCancelled());
    EXPECT_TRUE(timer->isDone());
    h.runFrames(20);
    EXPECT_NEAR(timer->GetTimeElapsed(), 0.4f, 1e-5f);
    EXPECT_EQ(completions, 0);
    Timer::Cancel(nullptr);
}

TEST_F(TimerTest, DestroyingTheOwnerEndsAnAttachedTimerSilently) {
    auto* owner = GameObject::create("owner")->addComponent<Owner>();
    auto timer = TimerExtensions::AttachTimer(owner, 1.0f, onComplete(), onUpdate());
    h.runFrames(2);
    destroy(owner->gameObject());
    h.frame(); // the owner is gone at the end of this frame
    // Counted only after the frame that removes the owner, since updates may still arrive while it
    // exists.
    size_t updates = progress.size();
    h.runFrames(32);
    EXPECT_EQ(progress.size(), updates);
    EXPECT_EQ(completions, 0);
    EXPECT_TRUE(timer->isOwnerDestroyed());
    EXPECT_TRUE(timer->isDone());
    EXPECT_FALSE(timer->isCancelled());
}

TEST_F(TimerTest, RealTimeTimersRunAtTimeScaleZeroScaledOnesStandStill) {
    int real = 0, scaled = 0;
    // The last two arguments are the loop flag (off) and the real-time flag (on).
    Timer::Register(
        0.5f, [&] { ++real; }, nullptr, false, true);
    auto game = Timer::Register(0.5f, [&] { ++scaled; });
    Time::setTimeScale(0);
    h.runFrames(16);
    EXPECT_EQ(real, 1);
    EXPECT_EQ(scaled, 0);
    EXPECT_EQ(game->GetTimeElapsed(), 0.0f);
    Time::setTimeScale(1);
    // Eight frames are the full 0.5 s, so nothing was credited for the time spent at scale zero.
    h.runFrames(8);
    EXPECT_EQ(scaled, 1);
}

TEST_F(TimerTest, CancelAllCancelsDrivenTimersAndDropsQueuedOnes) {
    auto driven = Timer::Register(1.0f, onComplete());
    // This frame moves the first timer from the queue to the manager; the one registered after it
    // is still queued when everything is cancelled.
    h.frame();
    auto queued = Timer::Register(1.0f, onComplete());
    Timer::CancelAllRegisteredTimers();
    EXPECT_TRUE(driven->isCancelled());
    EXPECT_FALSE(queued->isCancelled()); // dropped unseen: it simply never runs
    h.runFrames(32);
    EXPECT_EQ(completions, 0);
}

TEST_F(TimerTest, TheManagerSurvivesSceneLoadsAndIsRemadeAfterDestruction) {
    SceneRegistry::add("TimerTestEmpty", [] {});
    auto a = Timer::Register(0.5f, onComplete());
    h.frame();
    h.loadScene("TimerTestEmpty");
    h.runFrames(8);
    EXPECT_EQ(completions, 1);
    auto* manager = h.findComponent<TimerManager>();
    ASSERT_NE(manager, nullptr);
    auto b = Timer::Register(5.0f, onComplete());
    // Lets the manager take over b first; a timer still in the queue would not be cancelled along
    // with it.
    h.frame();
    destroy(manager->gameObject());
    h.frame();
    EXPECT_TRUE(b->isCancelled()); // a manager going away cancels what it drove
    auto c = Timer::Register(0.25f, onComplete());
    h.runFrames(5);
    // One from a and one from c, which needs four of the five frames and a new manager to run at
    // all.
    EXPECT_EQ(completions, 2);
}

// ---- Timer1 ---------------------------------------------------------------------------------

TEST_F(TimerTest, Timer1CompletesOnlyOnceStrictlyPastItsTarget) {
    Timer1* t = Timer1::createTimer("clock");
    // After the callbacks come three flags: ignore the time scale, repeat, and destroy the object
    // at the end.
    t->startTiming(2.0f, onComplete(), onUpdate(), true, false, true);
    h.runFrames(32); // exactly 2.0 s elapsed: not yet
    EXPECT_EQ(completions, 0);
    EXPECT_FLOAT_EQ(progress.back(), 1.0f);
    EXPECT_FLOAT_EQ(t->GetLeftTime(), 0.0f);
    h.frame();
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(h.find("clock"), nullptr); // isDestory: its object went at the end of the frame
}

TEST_F(TimerTest, Timer1ProgressForZeroAndNegativeTargets) {
    // A zero target counts as reached (1); a negative one is clamped like any division below 0.
    const struct {
        float target;
        float progress;
    } cases[] = {{0.0f, 1.0f}, {-1.0f, 0.0f}, {-0.01f, 0.0f}};
    for (const auto& c : cases) {
        progress.clear();
        Timer1* t = Timer1::createTimer("odd");
        // The object must outlive its own completion here, because the loop still calls destory on
        // it after two frames.
        t->startTiming(c.target, nullptr, onUpdate(), true, false, false);
        h.runFrames(2);
        ASSERT_FALSE(progress.empty()) << c.target;
        EXPECT_FLOAT_EQ(progress.front(), c.progress) << "target " << c.target;
        t->destory();
        // Removes this object before the next case creates another with the same name.
        h.frame();
    }
}

TEST_F(TimerTest, Timer1ChangeTargetTimeExtendsTheRun) {
    Timer1* t = Timer1::createTimer("clock");
    t->startTiming(10.0f, onComplete(), nullptr, true, false, false);
    h.runFrames(4, 0.5);
    // Adds to the target instead of replacing it: 10 + 5 = 15 s. The 2 s already run plus 26
    // half-second frames reach exactly 15, so completion waits for one more frame.
    t->changeTargetTime(5.0f);
    h.runFrames(26, 0.5); // 15.0 s
    EXPECT_EQ(completions, 0);
    h.frame(0.5);
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(t->isEnd);
    EXPECT_NE(h.find("clock"), nullptr); // isDestory false keeps the object
}

TEST_F(TimerTest, Timer1RepeatsAndAScaledOneFollowsTheTimeScale) {
    Timer1* t = Timer1::createTimer("clock");
    t->startTiming(0.25f, onComplete(), nullptr, false, true, true);
    // Four frames equal the 0.25 s target and the fifth passes it. The timer repeats, so it
    // neither ends nor destroys its object.
    h.runFrames(5);
    EXPECT_EQ(completions, 1);
    Time::setTimeScale(0);
    h.runFrames(40);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(t->isEnd);
}

TEST_F(TimerTest, Timer1DoesNotAdvanceWhileTheAppIsInTheBackground) {
    Timer1* t = Timer1::createTimer("clock");
    t->startTiming(20.0f, nullptr, nullptr, true, false, true);
    h.runFrames(16);
    h.engine().broadcastApplicationPause(true);
    h.clock().advance(10.0);
    h.engine().broadcastApplicationPause(false);
    h.frame();
    // 16 frames before and one after make 1.0625 s; the 10 s the clock moved in between are left
    // out.
    EXPECT_FLOAT_EQ(t->now, 1.0625f);
}

TEST_F(TimerTest, Timer1NotRunningButNotEndedStartsWhenTheAppReturns) {
    Timer1* paused = Timer1::createTimer("paused");
    paused->startTiming(20.0f, nullptr, nullptr, true, false, false);
    h.runFrames(16);
    paused->pauseTimer();
    h.runFrames(16);
    Timer1* idle = Timer1::createTimer("idle");
    // Keeps the object after it ends, so isEnd can still be read below.
    idle->isDestory = false;
    h.engine().broadcastApplicationPause(true);
    h.clock().advance(5.0);
    h.engine().broadcastApplicationPause(false);
    EXPECT_TRUE(paused->isTimer);
    EXPECT_TRUE(idle->isTimer);
    h.frame();
    EXPECT_FLOAT_EQ(paused->now, 1.0625f); // the user's pause and the background both left out
    EXPECT_TRUE(idle->isEnd);              // a target of 0 is passed at once
}

TEST_F(TimerTest, Timer1WarnsOnPauseOrContinueOfAnEndedTimerWhenLogging) {
    Timer1* t = Timer1::createTimer("clock");
    t->startTiming(0.1f, nullptr, nullptr, true, false, false);
    h.runFrames(3);
    ASSERT_TRUE(t->isEnd);
    // Capturing starts after the timer has ended, so just the two calls below are counted.
    LogCapture log;
    t->pauseTimer();
    t->connitueTimer();
    EXPECT_EQ(log.count(LogLevel::Warning, "ended timer"), 2);
    t->isLog = false;
    t->pauseTimer();
    t->connitueTimer();
    EXPECT_EQ(log.count(LogLevel::Warning), 2);
    // Continuing an ended timer does not set it running again.
    EXPECT_FALSE(t->isTimer);
}
