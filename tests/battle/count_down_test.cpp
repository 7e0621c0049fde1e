// The start countdown (numbers on real time, frozen game time, the hold while paused) and the
// battle clock (game time, rounding, the stop on GAME_FINISH).
#include "battle/count_down.h"
#include "battle/level/time_count.h"
#include "core/event_service.h"
#include "core/message_imp.h"
#include "engine/scene/time.h"
#include "engine/ui/text.h"
#include "support/harness.h"

#include <gtest/gtest.h>

using namespace flail;

namespace {

struct CountRig : ::testing::Test {
    CountRig() {
        EventService::Instance().ClearAll();
        static const char key = 0;
        EventService::Instance().GetEvent<MessageImp::COUNT_DOWN_FINISH>().Subscribe(
            EventHandler<>(this, &key, [this] { finishedAt = Time::realtimeSinceStartup(); }));
        GameObject* go = GameObject::create("CountDown");
        text = go->addComponent<Text>();
        countDown = go->addComponent<CountDown>();
        GameObject* clockObject = GameObject::create("Clock");
        clockText = clockObject->addComponent<Text>();
        clock = clockObject->addComponent<TimeCount>();
    }
    ~CountRig() override { EventService::Instance().ClearAll(); }
    std::string shown() const { return text ? text->text() : ""; }
    void pause() { EventService::Instance().GetEvent<MessageImp::PAUSE>().Publish(); }
    void resume() { EventService::Instance().GetEvent<MessageImp::UNPAUSE>().Publish(); }
    /// Runs frames until the countdown shows `what`; returns the real time it took (or -1).
    float until(const std::string& what, float limit = 10) {
        float start = Time::realtimeSinceStartup();
        while (Time::realtimeSinceStartup() - start < limit) {
            h.frame();
            if (countDown.get() && shown() == what) return Time::realtimeSinceStartup() - start;
        }
        return -1;
    }
    test::Harness h;
    Ref<Text> text;
    Ref<CountDown> countDown;
    Text* clockText = nullptr;
    TimeCount* clock = nullptr;
    float finishedAt = -1;
};

} // namespace

TEST_F(CountRig, ShowsThreeTwoOneAndTheWordOnRealTimeWhileGameTimeStands) {
    h.frame();
    EXPECT_EQ(shown(), "3");
    EXPECT_EQ(Time::timeScale(), 0);
    EXPECT_NEAR(until("2"), 1, 0.05);
    EXPECT_NEAR(until("1"), 1, 0.05);
    EXPECT_NEAR(until(CountDown::FINAL_WORD), 1, 0.05);
    EXPECT_EQ(clockText->text(), "0");
    EXPECT_EQ(Time::timeScale(), 0);
    h.runSeconds(1.1);
    EXPECT_GT(finishedAt, 3.9f);
    EXPECT_LT(finishedAt, 4.2f);
    EXPECT_EQ(Time::timeScale(), 1);
    EXPECT_FALSE(countDown.get()); // its object is gone
    h.runSeconds(2.6);
    EXPECT_EQ(clockText->text(), "3"); // about 2.6 s of fight (and a frame or two)
}

// An advert that opened before the countdown froze time closes during it and puts back the
// scale it found: the fight must still wait for the count.
TEST_F(CountRig, GameTimeGivenBackDuringTheCountIsFrozenAgainUntilItEnds) {
    h.frame();
    ASSERT_GE(until("2"), 0);
    Time::setTimeScale(1);
    h.frame();
    EXPECT_EQ(Time::timeScale(), 0);
    ASSERT_GE(until(CountDown::FINAL_WORD), 0);
    Time::setTimeScale(1);
    h.frame();
    EXPECT_EQ(Time::timeScale(), 0);
    EXPECT_EQ(clockText->text(), "0");
    h.runSeconds(1.1);
    EXPECT_FALSE(countDown.get());
    EXPECT_EQ(Time::timeScale(), 1);
}

TEST_F(CountRig, APauseWhileTwoIsShownHoldsTheNextNumberUntilTheResume) {
    h.frame();
    ASSERT_GE(until("2"), 0);
    pause();
    h.runSeconds(5);
    EXPECT_EQ(shown(), "2");
    resume();
    float after = until("1", 1);
    EXPECT_GE(after, 0);
    EXPECT_LE(after, 0.31);
}

TEST_F(CountRig, APauseDuringTheFinalWordDelaysTheStartOfTheFight) {
    h.frame();
    ASSERT_GE(until(CountDown::FINAL_WORD), 0);
    pause();
    h.runSeconds(3);
    EXPECT_LT(finishedAt, 0);
    EXPECT_EQ(Time::timeScale(), 0);
    resume();
    h.runSeconds(0.4);
    EXPECT_GT(finishedAt, 0);
    EXPECT_EQ(Time::timeScale(), 1);
}

TEST_F(CountRig, TheClockRoundsToTheNearestSecondAndKeepsItsValueAfterTheEnd) {
    h.frame();
    struct Case {
        float elapsed;
        int shown;
    } cases[] = {{12.49f, 12}, {12.5f, 13}, {30.4f, 30}, {30.5f, 31}, {0, 0}};
    for (const Case& c : cases) {
        clock->onProgress(c.elapsed / clock->seconds);
        EXPECT_EQ(clock->getTimeCount(), c.shown) << c.elapsed;
        EXPECT_EQ(clockText->text(), std::to_string(c.shown)) << c.elapsed;
    }
    clock->onProgress(7.2f / clock->seconds);
    EventService::Instance().GetEvent<MessageImp::GAME_FINISH>().Publish();
    EventService::Instance().GetEvent<MessageImp::GAME_FINISH>().Publish(); // a second one finds no timer
    Time::setTimeScale(1);
    h.runSeconds(6);
    EXPECT_EQ(clock->getTimeCount(), 7);
    EXPECT_EQ(clockText->text(), "7");
    EXPECT_FALSE(clock->timer.get());
}

// The timer reports a float fraction of ten hours (its elapsed time over the target, as Timer1
// divides); an exact half-second must still show the next second, at the start of a fight as
// after hours, and the second star's clock the same number.
TEST_F(CountRig, EveryHalfSecondShowsTheNextSecond) {
    h.frame();
    const float target = clock->seconds;
    for (int halves = 0; halves <= 120; ++halves) { // 0, 0.5, ... 60 s
        float elapsed = static_cast<float>(halves) * 0.5f;
        clock->onProgress(elapsed / target);
        int shown = (halves + 1) / 2;
        ASSERT_EQ(clock->getTimeCount(), shown) << elapsed << " s";
        ASSERT_EQ(clockText->text(), std::to_string(shown)) << elapsed << " s";
    }
    int wrong = 0;
    for (int s = 0; s < 36000; ++s) {
        clock->onProgress((static_cast<float>(s) + 0.5f) / target);
        wrong += clock->getTimeCount() != s + 1 ? 1 : 0;
    }
    EXPECT_EQ(wrong, 0) << "of the 36000 half-seconds of ten hours";
}

TEST(TimeCountLimit, StopsAtItsLongestTime) {
    test::Harness h;
    EventService::Instance().ClearAll();
    GameObject* go = GameObject::create("Clock");
    auto* t = go->addComponent<Text>();
    auto* clock = go->addComponent<TimeCount>();
    clock->seconds = 3; // the same rule as 36000 s, without simulating ten hours
    h.runSeconds(5);
    EXPECT_EQ(t->text(), "3");
    EXPECT_FALSE(clock->timer.get());
    EventService::Instance().ClearAll();
}
