// The event bus: handler equality by receiver and operation, call order, channel identity,
// payloads, and what happens when a handler misbehaves.
#include "core/event_service.h"
#include "core/message_imp.h"
#include "core/messages.h"
#include "engine/base/log.h"
#include "support/harness.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace flail;
using namespace flail::test;

namespace {
using Calls = std::vector<std::string>;

// Writes its name into a list shared by several listeners, with a suffix for the operation, so one
// comparison checks who was called, through which method and in what order.
struct Listener {
    Calls* calls;
    std::string name;
    void onEvent() { calls->push_back(name); }
    void onOther() { calls->push_back(name + ".other"); }
    void onDie(Man* who) { calls->push_back(name + (who ? ".die" : ".die(null)")); }
    void onClick(const std::string& text) { calls->push_back(name + ":" + text); }
};

// Clears the process-wide bus on both sides of a test. Handlers hold plain pointers to listeners
// on the test's stack, so none may stay subscribed for the next test to publish to.
struct BusTest : ::testing::Test {
    BusTest() { EventService::Instance().ClearAll(); }
    ~BusTest() override { EventService::Instance().ClearAll(); }
    EventService& bus = EventService::Instance();
    Calls calls;
};

using Finish = MessageImp::GAME_FINISH;
} // namespace

TEST_F(BusTest, PublishWithoutSubscribersDoesNothingButMakesTheChannel) {
    size_t before = bus.channelCount();
    bus.GetEvent<MessageImp::COUNT_DOWN_FINISH>().Publish();
    bus.GetEvent<MessageImp::DIE_MAN>().Publish(nullptr);
    // Asking for a channel is what creates it, so two event types add two channels even though
    // nobody subscribed.
    EXPECT_EQ(bus.channelCount(), before + 2);
    EXPECT_EQ(bus.GetEvent<MessageImp::COUNT_DOWN_FINISH>().subscriberCount(), 0u);
}

TEST_F(BusTest, HandlersAreEqualByReceiverAndOperation) {
    Listener a{&calls, "a"}, b{&calls, "b"};
    auto& ch = bus.GetEvent<Finish>();
    ch.Subscribe(EventBase::Handler(&a, &Listener::onEvent));
    ch.Subscribe(EventBase::Handler(&a, &Listener::onEvent)); // same pair: ignored
    ch.Subscribe(EventBase::Handler(&a, &Listener::onOther)); // another operation
    ch.Subscribe(EventBase::Handler(&b, &Listener::onEvent)); // another receiver
    ch.Publish();
    // Four subscriptions leave three handlers, called in the order in which they were first added.
    EXPECT_EQ(calls, (Calls{"a", "a.other", "b"}));

    calls.clear();
    // Removal compares receiver and operation, so a subscriber need not keep the handler object it
    // subscribed with.
    ch.Unsubscribe(EventBase::Handler(&a, &Listener::onEvent)); // a fresh handler removes it
    ch.Unsubscribe(EventBase::Handler(&b, &Listener::onOther)); // never subscribed: no change
    ch.Publish();
    EXPECT_EQ(calls, (Calls{"a.other", "b"}));
}

TEST_F(BusTest, ResubscribingMovesAHandlerToTheEnd) {
    Listener a{&calls, "a"}, b{&calls, "b"}, c{&calls, "c"};
    auto sub = [&](Listener& l) { bus.GetEvent<Finish>().Subscribe({&l, &Listener::onEvent}); };
    sub(a);
    sub(b);
    sub(c);
    // Dropping b leaves a, c; adding it again puts it behind c, since its old place is not
    // remembered.
    bus.GetEvent<Finish>().Unsubscribe({&b, &Listener::onEvent});
    sub(b);
    bus.GetEvent<Finish>().Publish();
    EXPECT_EQ(calls, (Calls{"a", "c", "b"}));
}

TEST_F(BusTest, GetEventGivesOneChannelPerTypeUntilClearAll) {
    Listener a{&calls, "a"};
    EventBase* first = &bus.GetEvent<Finish>();
    EXPECT_EQ(first, &bus.GetEvent<Finish>());
    // The two channels have different types, so one is converted to the common base to make the
    // addresses comparable.
    EXPECT_NE(first, static_cast<EventBase*>(&bus.GetEvent<MessageImp::GAME_RELIVE>()));
    bus.GetEvent<Finish>().Subscribe({&a, &Listener::onEvent});
    bus.ClearAll();
    EXPECT_EQ(bus.channelCount(), 0u);
    // The channel is fetched anew because the old one went with ClearAll. Code that keeps a
    // channel reference across ClearAll cannot count on it.
    auto& fresh = bus.GetEvent<Finish>();
    EXPECT_EQ(fresh.subscriberCount(), 0u);
    fresh.Publish();
    EXPECT_TRUE(calls.empty());
}

TEST_F(BusTest, ArgumentChannelsHandEveryHandlerTheSamePayload) {
    Listener a{&calls, "a"}, b{&calls, "b"};
    std::vector<Man*> seen;
    struct Recorder {
        std::vector<Man*>* seen;
        void onDie(Man* m) { seen->push_back(m); }
    } r1{&seen}, r2{&seen};
    // Only the address matters here. The handlers store and compare the pointer and never look
    // behind it, so no real Man has to be built.
    alignas(16) unsigned char fighter[16];
    Man* who = reinterpret_cast<Man*>(fighter);
    auto& die = bus.GetEvent<MessageImp::DIE_MAN>();
    die.Subscribe({&r1, &Recorder::onDie});
    die.Subscribe({&r2, &Recorder::onDie});
    die.Publish(who);
    EXPECT_EQ(seen, (std::vector<Man*>{who, who}));

    auto& click = bus.GetEvent<Messages::PROMOTION_CLICK>();
    click.Subscribe({&a, &Listener::onClick});
    click.Subscribe({&b, &Listener::onClick});
    click.Publish("more games");
    EXPECT_EQ(calls, (Calls{"a:more games", "b:more games"}));
    // Clear empties this one channel, whereas ClearAll above also removed the channels themselves.
    click.Clear();
    EXPECT_EQ(click.subscriberCount(), 0u);
}

TEST_F(BusTest, NestedPublishRunsToCompletionBeforeTheOuterContinues) {
    Listener tail{&calls, "tail"}, inner{&calls, "inner"};
    // Publishes a second channel from inside a handler of the first. "inner" has to appear between
    // "relay" and "tail", which shows that a publish calls its handlers at once and does not queue
    // them.
    struct Relay {
        Calls* calls;
        void onFinish() {
            calls->push_back("relay");
            EventService::Instance().GetEvent<MessageImp::GAME_RELIVE>().Publish();
        }
    } relay{&calls};
    bus.GetEvent<MessageImp::GAME_RELIVE>().Subscribe({&inner, &Listener::onEvent});
    bus.GetEvent<Finish>().Subscribe({&relay, &Relay::onFinish});
    bus.GetEvent<Finish>().Subscribe({&tail, &Listener::onEvent});
    bus.GetEvent<Finish>().Publish();
    EXPECT_EQ(calls, (Calls{"relay", "inner", "tail"}));
}

TEST_F(BusTest, AHandlerChangingItsOwnChannelEndsThatPublishWithAnError) {
    LogCapture log;
    Listener late{&calls, "late"};
    struct Quitter {
        Calls* calls;
        void onFinish() {
            calls->push_back("quitter");
            // This alters the subscriber list while Publish is walking it. The walk stops there
            // and logs an error, so "late" misses this round, but the removal itself holds and the
            // second publish reaches only "late".
            EventService::Instance().GetEvent<Finish>().Unsubscribe({this, &Quitter::onFinish});
        }
    } quitter{&calls};
    bus.GetEvent<Finish>().Subscribe({&quitter, &Quitter::onFinish});
    bus.GetEvent<Finish>().Subscribe({&late, &Listener::onEvent});
    bus.GetEvent<Finish>().Publish();
    EXPECT_EQ(calls, (Calls{"quitter"}));
    EXPECT_TRUE(log.has(LogLevel::Error, "while publishing"));
    calls.clear();
    bus.GetEvent<Finish>().Publish();
    EXPECT_EQ(calls, (Calls{"late"}));
}

TEST_F(BusTest, AnExceptionFromAHandlerReachesThePublisherAndSkipsTheRest) {
    Listener after{&calls, "after"};
    struct Thrower {
        // Lets the same subscribed object throw on the first publish and behave on the second.
        bool armed = true;
        void onFinish() {
            if (armed) throw std::runtime_error("boom");
        }
    } thrower;
    bus.GetEvent<Finish>().Subscribe({&thrower, &Thrower::onFinish});
    bus.GetEvent<Finish>().Subscribe({&after, &Listener::onEvent});
    // Unlike a changed subscriber list, which is only logged, a handler's exception passes through
    // Publish to the caller.
    EXPECT_THROW(bus.GetEvent<Finish>().Publish(), std::runtime_error);
    EXPECT_TRUE(calls.empty());
    thrower.armed = false;
    // The throw must leave nothing behind: both handlers are still subscribed and the channel
    // publishes normally again.
    bus.GetEvent<Finish>().Publish();
    EXPECT_EQ(calls, (Calls{"after"}));
}

namespace {
// Subscribes in awake and never unsubscribes, which sets up the destroyed-subscriber test below.
struct CoinLabel : Component {
    int updates = 0;
    void onCoinUpdate() { ++updates; }
    void awake() override {
        EventService::Instance().GetEvent<MessageImp::COIN_UPDATED>().Subscribe(
            {this, &CoinLabel::onCoinUpdate});
    }
};
} // namespace

TEST_F(BusTest, AComponentDestroyedWhileSubscribedIsSkippedNotCalled) {
    Harness h;
    LogCapture log;
    auto* label = GameObject::create("label")->addComponent<CoinLabel>();
    auto& coins = bus.GetEvent<MessageImp::COIN_UPDATED>();
    coins.Publish();
    // No frame has run yet, so the subscription was already made while the component was being
    // added.
    EXPECT_EQ(label->updates, 1);
    destroy(label->gameObject()); // forgets to unsubscribe
    // The frame lets the destruction take effect before the next publish. From here on label must
    // not be read, so the test looks only at the log and the subscriber count.
    h.frame();
    coins.Publish();
    EXPECT_TRUE(log.has(LogLevel::Error, "destroyed object"));
    // The publish that met the destroyed receiver also removed its handler.
    EXPECT_EQ(coins.subscriberCount(), 0u);
}

TEST_F(BusTest, CallableHandlersAreEqualByTheirChosenKey) {
    // Lambdas cannot be compared, so a callable handler is identified by its receiver and the
    // address of this key. The value 0 plays no part.
    static const char key = 0;
    int n = 0;
    auto& ch = bus.GetEvent<Finish>();
    ch.Subscribe(EventBase::Handler(this, &key, [&n] { ++n; }));
    // Equal to the first despite its different body, so the first stays in force and n becomes 1,
    // not 101.
    ch.Subscribe(EventBase::Handler(this, &key, [&n] { n += 100; })); // equal: ignored
    ch.Publish();
    EXPECT_EQ(n, 1);
    // Only receiver and key are compared, so removal needs no callable at all.
    ch.Unsubscribe(EventBase::Handler(this, &key, nullptr));
    ch.Publish();
    EXPECT_EQ(n, 1);
}

namespace {
struct BaseListener {
    virtual ~BaseListener() = default;
    int calls = 0;
    void onEvent() { ++calls; }
};
// Adds nothing of its own, so the same inherited onEvent can be named through either class.
struct DerivedListener : BaseListener {};
} // namespace

TEST_F(BusTest, OneObjectAndOperationIsOneHandlerThroughADerivedOrABasePointer) {
    DerivedListener d;
    BaseListener* asBase = &d;
    auto& ch = bus.GetEvent<Finish>();
    ch.Subscribe(EventBase::Handler(&d, &DerivedListener::onEvent));
    ch.Subscribe(EventBase::Handler(asBase, &BaseListener::onEvent)); // the same pair: ignored
    ch.Publish();
    EXPECT_EQ(d.calls, 1);
    // The handler was added through the derived pointer; removing it through the base pointer must
    // find the same entry.
    ch.Unsubscribe(EventBase::Handler(asBase, &BaseListener::onEvent));
    EXPECT_EQ(ch.subscriberCount(), 0u);
}

namespace {
// Publishes the same channel again from inside its handler, once.
struct Republisher : Component {
    int calls = 0;
    void awake() override {
        EventService::Instance().GetEvent<Finish>().Subscribe({this, &Republisher::onFinish});
    }
    void onFinish() {
        // The guard stops the recursion after one level, since the nested publish calls this
        // handler again.
        if (++calls == 1) EventService::Instance().GetEvent<Finish>().Publish();
    }
};
// A passive subscriber. It serves once as the component that is destroyed and once as the last one
// in line.
struct Counter : Component {
    int calls = 0;
    void awake() override {
        EventService::Instance().GetEvent<Finish>().Subscribe({this, &Counter::onFinish});
    }
    void onFinish() { ++calls; }
};
} // namespace

TEST_F(BusTest, ANestedPublishThatSweepsADestroyedSubscriberDoesNotCutTheOuterOneShort) {
    Harness h;
    LogCapture log;
    auto* gone = GameObject::create("gone")->addComponent<Counter>();
    auto* again = GameObject::create("again")->addComponent<Republisher>();
    auto* last = GameObject::create("last")->addComponent<Counter>();
    destroy(gone->gameObject()); // forgets to unsubscribe
    h.frame();
    // The order is gone, again, last. The outer publish calls again, whose nested publish calls
    // again and last and sweeps gone; then the outer one must still reach last. That makes two
    // calls for each live component.
    bus.GetEvent<Finish>().Publish();
    EXPECT_EQ(again->calls, 2);
    EXPECT_EQ(last->calls, 2) << "the outer publish reached its last live handler";
    // Sweeping a dead entry shortens the list too, but must not be reported as a handler changing
    // its own channel.
    EXPECT_FALSE(log.has(LogLevel::Error, "changed")) << "nobody changed their subscriptions";
    EXPECT_EQ(bus.GetEvent<Finish>().subscriberCount(), 2u) << "the destroyed one was swept";
    destroy(again->gameObject());
    destroy(last->gameObject());
    h.frame();
}
