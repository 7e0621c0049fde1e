// Delayed calls and routines: game time versus real time, cancelling, owners going away.
#include "engine/scene/engine.h"
#include "support/harness.h"
#include "support/probe.h"

#include <gtest/gtest.h>

using namespace flail;
using namespace flail::test;

TEST(DelayedCalls, StandStillAtTimeScaleZeroWhileRealTimeWaitsRun) {
    Journal j; // outlives the harness, whose shutdown still journals
    Harness h;
    auto* p = GameObject::create("p")->addComponent<Probe>(&j, "p");
    h.frame();
    // Three waits of equal length start together: a delayed call and a routine on game time, and a
    // routine on real time.
    p->invoke(&Probe::tick, 0.5f);
    p->startRoutine(p->waitGame(0.5f));
    p->startRoutine(p->waitReal(0.5f));
    Time::setTimeScale(0);
    h.runSeconds(1.0);
    EXPECT_EQ(countOf(j, "p.invoke"), 0);
    EXPECT_EQ(countOf(j, "p.routine-game"), 0);
    EXPECT_EQ(countOf(j, "p.routine-real"), 1);
    EXPECT_TRUE(p->isInvoking(&Probe::tick));
    Time::setTimeScale(1);
    // The frozen second counted nothing towards the two game-time waits, so they still need their
    // full 0.5 s, which 0.55 s just covers.
    h.runSeconds(0.55);
    EXPECT_EQ(countOf(j, "p.invoke"), 1);
    EXPECT_EQ(countOf(j, "p.routine-game"), 1);
    // Without an argument this asks about any pending call of the component, not one method.
    EXPECT_FALSE(p->isInvoking());
}

TEST(DelayedCalls, FireOnTheFirstFrameAtOrPastTheirTime) {
    Journal j; // outlives the harness, whose shutdown still journals
    Harness h;
    auto* p = GameObject::create("p")->addComponent<Probe>(&j, "p");
    h.frame(0.1);
    // Counted from now, the frames reach 0.1, 0.2 and 0.3 s. The call is due at 0.25, so it runs
    // in the third frame and not between frames.
    p->invoke(&Probe::tick, 0.25f);
    h.frame(0.1);
    h.frame(0.1);
    EXPECT_EQ(countOf(j, "p.invoke"), 0);
    h.frame(0.1);
    EXPECT_EQ(countOf(j, "p.invoke"), 1);
    // The first number is the delay before the first call and the second the interval. With both
    // equal to the frame time, each of the five frames runs one call.
    p->invokeRepeating(&Probe::tock, 0.1f, 0.1f);
    h.runFrames(5, 0.1);
    EXPECT_EQ(countOf(j, "p.invoke2"), 5);
}

TEST(DelayedCalls, CancellingOneLeavesTheOthers) {
    Journal j; // outlives the harness, whose shutdown still journals
    Harness h;
    auto* p = GameObject::create("p")->addComponent<Probe>(&j, "p");
    auto* q = GameObject::create("q")->addComponent<Probe>(&j, "q");
    p->invoke(&Probe::tick, 0.1f);
    p->invoke(&Probe::tock, 0.1f);
    q->invoke(&Probe::tick, 0.1f);
    // A call is identified by its owner and its method together: p's tock and q's tick, due at the
    // same moment, must survive.
    p->cancelInvoke(&Probe::tick);
    EXPECT_FALSE(p->isInvoking(&Probe::tick));
    EXPECT_TRUE(p->isInvoking(&Probe::tock));
    EXPECT_TRUE(q->isInvoking(&Probe::tick));
    h.runSeconds(0.2);
    EXPECT_EQ(countOf(j, "p.invoke"), 0);
    EXPECT_EQ(countOf(j, "p.invoke2"), 1);
    EXPECT_EQ(countOf(j, "q.invoke"), 1);
    p->invoke(&Probe::tick, 0.1f);
    p->invoke(&Probe::tock, 0.1f);
    // Without an argument every pending call of p is dropped, so the counts below stay where the
    // first half left them.
    p->cancelInvoke();
    h.runSeconds(0.2);
    EXPECT_EQ(countOf(j, "p.invoke"), 0);
    EXPECT_EQ(countOf(j, "p.invoke2"), 1);
}

TEST(DelayedCalls, DestroyedOwnerNeverRunsItsCallsOrRoutines) {
    Journal j; // outlives the harness, whose shutdown still journals
    Harness h;
    GameObject* go = GameObject::create("p");
    auto* p = go->addComponent<Probe>(&j, "p");
    h.frame();
    p->invoke(&Probe::tick, 0.1f);
    p->startRoutine(p->waitGame(0.1f));
    p->startRoutine(p->waitReal(0.1f));
    p->startRoutine(p->everyFrame());
    // The object is only queued here and goes at the end of the next frame. The everyFrame routine
    // would write its line within that frame, so a count of 0 shows that routines stop as soon as
    // their owner is queued.
    destroy(go);
    h.runSeconds(0.5);
    for (const char* line : {"p.invoke", "p.routine-game", "p.routine-real", "p.routine-frame"})
        EXPECT_EQ(countOf(j, line), 0) << line;
    // The entries must be gone from both schedulers, not merely skipped when they come due.
    EXPECT_EQ(h.engine().routines().count(), 0);
    EXPECT_EQ(h.engine().invokes().count(), 0);
}

TEST(Routines, DeactivatingTheObjectEndsThemAndReactivatingDoesNotRevive) {
    Journal j; // outlives the harness, whose shutdown still journals
    Harness h;
    GameObject* parent = GameObject::create("parent");
    GameObject* child = GameObject::create("child", parent);
    auto* p = child->addComponent<Probe>(&j, "p");
    h.frame();
    p->startRoutine(p->everyFrame());
    // Due while the parent is inactive, to contrast with the routine, which ends there.
    p->invoke(&Probe::tick, 0.2f);
    h.frame();
    EXPECT_EQ(countOf(j, "p.routine-frame"), 1);
    parent->setActive(false); // the parent: ends the child's routines too
    h.runSeconds(0.5);
    parent->setActive(true);
    h.runFrames(3);
    // Still the single line from before: a routine ended by deactivation has to be started again
    // by hand.
    EXPECT_EQ(countOf(j, "p.routine-frame"), 1);
    EXPECT_EQ(countOf(j, "p.invoke"), 1) << "delayed calls keep running on inactive objects";
}

TEST(Routines, RunAtOnceUntilTheirFirstWaitAndResumeOnlyInLaterFrames) {
    struct Counter : Component {
        int steps = 0;
        bool flag = false;
        Routine run() {
            ++steps;
            co_await nextFrame();
            ++steps;
            // The condition is kept across frames and reads the member through this, so it sees
            // the flag change made later by the test.
            co_await waitUntil([this] { return flag; });
            ++steps;
        }
    };
    Harness h;
    auto* c = GameObject::create("c")->addComponent<Counter>();
    // The body runs inside startRoutine up to nextFrame(), so the first step is counted before any
    // frame has passed.
    c->startRoutine(c->run());
    EXPECT_EQ(c->steps, 1);
    h.frame();
    EXPECT_EQ(c->steps, 2);
    h.runFrames(3);
    EXPECT_EQ(c->steps, 2);
    // The condition is looked at again in the next frame. The routine then runs off its end, and
    // the scheduler forgets it.
    c->flag = true;
    h.frame();
    EXPECT_EQ(c->steps, 3);
    EXPECT_EQ(h.engine().routines().count(), 0);
}

TEST(Routines, StoppingOneLeavesTheOthers) {
    Journal j; // outlives the harness, whose shutdown still journals
    Harness h;
    auto* p = GameObject::create("p")->addComponent<Probe>(&j, "p");
    // The handle names this one routine, so stopping it leaves the waitGame routine of the same
    // component running.
    RoutineHandle frameRoutine = p->startRoutine(p->everyFrame());
    p->startRoutine(p->waitGame(0.1f));
    p->stopRoutine(frameRoutine);
    h.runSeconds(0.2);
    EXPECT_EQ(countOf(j, "p.routine-frame"), 0);
    EXPECT_EQ(countOf(j, "p.routine-game"), 1);
}
