// The main-thread dispatcher: order of work from worker threads, re-entrant enqueue, work that
// waits for a dispatcher, routines across frames, and a failing item.
#include "core/main_thread_dispatcher.h"
#include "engine/base/log.h"
#include "support/harness.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <thread>

using namespace flail;
using namespace flail::test;

namespace {
// The queue belongs to the class, not to one dispatcher, so leftover work would run in a later
// test. The constructor therefore checks that it starts empty.
struct DispatcherTest : ::testing::Test {
    DispatcherTest() {
        EXPECT_EQ(MainThreadDispatcher::pendingCount(), 0u) << "an earlier test left work queued";
    }
    Harness h;
    std::vector<std::string> ran;
    const std::thread::id mainThread = std::this_thread::get_id();
};
} // namespace

TEST_F(DispatcherTest, WorkFromAWorkerRunsInTheNextDrainInOrderOnTheMainThread) {
    MainThreadDispatcher* d = MainThreadDispatcher::install();
    h.frame();
    bool allOnMain = true;
    std::thread worker([&] {
        for (const char* name : {"a", "b", "c"})
            MainThreadDispatcher::EnqueueAction([&, name] {
                // name is captured by copy, since the loop variable is gone by the time the item
                // runs. ran needs no lock, because the items run on the main thread and the worker
                // only queues them.
                ran.push_back(name);
                allOnMain = allOnMain && std::this_thread::get_id() == mainThread;
            });
    });
    worker.join();
    // The worker has finished, yet nothing has run: enqueuing never executes the item itself.
    EXPECT_TRUE(ran.empty());
    h.frame();
    EXPECT_EQ(ran, (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_TRUE(allOnMain);
    EXPECT_EQ(MainThreadDispatcher::install(), d); // one live dispatcher is reused
}

TEST_F(DispatcherTest, AnItemThatEnqueuesRunsTheNewItemInTheSameDrainAfterThoseBefore) {
    MainThreadDispatcher::install();
    MainThreadDispatcher::EnqueueAction([&] {
        ran.push_back("first");
        // The new item joins the back of the queue, behind "second", and the running drain goes on
        // until it has run that one too.
        MainThreadDispatcher::EnqueueAction([&] { ran.push_back("added"); });
    });
    MainThreadDispatcher::EnqueueAction([&] { ran.push_back("second"); });
    h.frame();
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "second", "added"}));
    EXPECT_EQ(MainThreadDispatcher::pendingCount(), 0u);
}

TEST_F(DispatcherTest, WorkWaitsUntilADispatcherIsActive) {
    EXPECT_FALSE(MainThreadDispatcher::Exists());
    // Enqueuing is static and works with no dispatcher present; the items stay queued in order.
    MainThreadDispatcher::EnqueueAction([&] { ran.push_back("1"); });
    MainThreadDispatcher::EnqueueAction([&] { ran.push_back("2"); });
    h.runFrames(3);
    EXPECT_TRUE(ran.empty());
    MainThreadDispatcher* d = MainThreadDispatcher::install();
    EXPECT_TRUE(MainThreadDispatcher::Exists());
    // An inactive dispatcher still exists, but the work stays in the queue until it is active
    // again.
    d->gameObject()->setActive(false);
    h.runFrames(2);
    EXPECT_TRUE(ran.empty()); // an inactive dispatcher drains nothing
    d->gameObject()->setActive(true);
    h.frame();
    EXPECT_EQ(ran, (std::vector<std::string>{"1", "2"}));
    destroy(d->gameObject());
    h.frame();
    EXPECT_FALSE(MainThreadDispatcher::Exists());
}

namespace {
// Takes a pointer to the fixture's vector, which must outlive the frames over which the routine is
// suspended.
Routine twoSteps(std::vector<std::string>* ran) {
    ran->push_back("step1");
    co_await nextFrame();
    ran->push_back("step2");
}
} // namespace

TEST_F(DispatcherTest, RoutinesStartInsideTheDrainAndContinueInLaterFrames) {
    MainThreadDispatcher* d = MainThreadDispatcher::install();
    d->Enqueue(twoSteps(&ran));
    d->Enqueue([&] { ran.push_back("wrapped"); });
    h.frame();
    // The drain does not wait for a routine to finish. It runs twoSteps up to its first co_await
    // and goes on to the next item.
    EXPECT_EQ(ran, (std::vector<std::string>{"step1", "wrapped"}));
    h.frame();
    EXPECT_EQ(ran, (std::vector<std::string>{"step1", "wrapped", "step2"}));
    // Further frames show that a finished routine is not resumed again.
    h.runFrames(3);
    EXPECT_EQ(ran.size(), 3u);
}

namespace {
Routine failingRoutine() {
    throw std::runtime_error("bad routine");
    // Never reached, but its presence makes the function a coroutine. Without it the exception
    // would be thrown at the call, before Enqueue had anything to queue.
    co_return;
}
} // namespace

TEST_F(DispatcherTest, AFailingItemOfAnyFormEndsTheDrainAndLeavesTheRestForTheNextFrame) {
    MainThreadDispatcher* d = MainThreadDispatcher::install();
    // Each entry queues one failing item in a different way, so all three go through the same
    // checks. "bad" in the log check matches both "bad item" and "bad routine".
    const struct {
        const char* form;
        std::function<void()> enqueueFailing;
    } forms[] = {
        {"EnqueueAction",
         [] { MainThreadDispatcher::EnqueueAction([] { throw std::runtime_error("bad item"); }); }},
        {"Enqueue(action)", [d] { d->Enqueue([] { throw std::runtime_error("bad item"); }); }},
        {"Enqueue(routine)", [d] { d->Enqueue(failingRoutine()); }},
    };
    for (const auto& f : forms) {
        ran.clear();
        LogCapture log;
        f.enqueueFailing();
        MainThreadDispatcher::EnqueueAction([&] { ran.push_back("after"); });
        // The failure ends this drain but removes only the failing item; "after" keeps its place
        // and runs in the next frame.
        h.frame();
        EXPECT_TRUE(log.has(LogLevel::Error, "bad")) << f.form;
        EXPECT_TRUE(ran.empty()) << f.form << ": the item behind the failing one waits";
        h.frame();
        EXPECT_EQ(ran, (std::vector<std::string>{"after"})) << f.form;
        h.runFrames(2);
    }
}

TEST_F(DispatcherTest, ManyWorkersEnqueueWhileFramesRunAndNothingIsLostOrReordered) {
    MainThreadDispatcher::install();
    constexpr int WORKERS = 4, EACH = 2000;
    // Written only by items running on the main thread, so the vectors need no lock although four
    // workers queue the work.
    std::vector<std::vector<int>> seen(WORKERS);
    std::atomic<int> finished{0};
    std::vector<std::thread> workers;
    for (int w = 0; w < WORKERS; ++w)
        workers.emplace_back([&, w] {
            // Each worker numbers its own items from 0 to 1999. Order is promised only within a
            // worker; items from different workers may interleave freely.
            for (int i = 0; i < EACH; ++i)
                MainThreadDispatcher::EnqueueAction([&, w, i] { seen[static_cast<size_t>(w)].push_back(i); });
            ++finished;
        });
    while (finished < WORKERS)
        h.frame();
    for (auto& t : workers)
        t.join();
    // A worker may have queued its last items after the final drain in the loop and then raised
    // finished, so one more frame is needed to run them.
    h.frame();
    for (size_t w = 0; w < seen.size(); ++w) {
        ASSERT_EQ(seen[w].size(), static_cast<size_t>(EACH)) << "worker " << w;
        for (size_t i = 0; i < seen[w].size(); ++i)
            ASSERT_EQ(seen[w][i], static_cast<int>(i)) << "worker " << w;
    }
}
