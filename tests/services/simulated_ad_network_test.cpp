// The simulated ad network: its readiness rules, the interstitials' pacing, game time
// held while a card is up (and given back as other code left it), the cards taking every touch,
// the close button's delay, and the overlay's canvas above the scene's.
#include "services_fixture.h"

#include "core/event_service.h"
#include "core/message_imp.h"
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/ui_factory.h"
#include "services/ad_card_overlay.h"
#include "services/ads_control.h"
#include "support/ui_harness.h"

using namespace flail;
using namespace flail::test;

namespace {
using Card = SimulatedAdNetwork::Card;

// Sets the time scale once, from its update, when told to.
struct ScaleSetter : Component {
    // Negative means nothing is pending, since 0 is itself a scale that a case asks for.
    float scale = -1;
    // Going back to -1 after the write makes each request a single one. Updates must go on running
    // at scale 0 for this to work under a card.
    void update() override {
        if (scale >= 0) Time::setTimeScale(scale);
        scale = -1;
    }
};

struct NetworkTest : ServicesTest {
    // The one frame run here is what the callers count on to have the interstitial loaded when
    // this returns.
    SimulatedAdNetwork& started() {
        SimulatedAdNetwork& n = network();
        n.init("KEY");
        n.loadInterstitial();
        h.frame();
        return n;
    }
};

TEST_F(NetworkTest, NothingWorksBeforeTheNetworkIsStarted) {
    SimulatedAdNetwork& n = network();
    n.loadInterstitial();
    n.showInterstitial();
    n.showRewardedVideo();
    n.loadBanner(BannerSize::standard(), BannerPosition::Top);
    h.runFrames(3);
    EXPECT_EQ(n.card(), Card::None);
    EXPECT_FALSE(n.isInterstitialReady());
    EXPECT_FALSE(n.isRewardedVideoAvailable());
    EXPECT_FALSE(n.bannerVisible());
    n.init(""); // no key, no start
    EXPECT_FALSE(n.initialized(AdFormat::Interstitial));
}

TEST_F(NetworkTest, InterstitialsWaitForTwoBattlesThenComeOncePerThreeMinutesAndReloadOnlyAfterClosing) {
    SimulatedAdNetwork& n = started();
    n.settings.autoCardSeconds = 2;
    int closes = 0;
    n.onInterstitialAdClosed.addListener([&] { ++closes; });
    // Loaded, but a new run's first two battles are free of them.
    for (int ended = 0; ended < 2; ++ended) {
        EXPECT_FALSE(n.isInterstitialReady()) << ended << " battles ended";
        n.showInterstitial();
        EXPECT_EQ(n.card(), Card::None) << ended << " battles ended";
        // The network counts ended battles from this message: the checks above see 0 and 1, and
        // the second message opens the gate.
        EventService::Instance().GetEvent<MessageImp::GAME_FINISH>().Publish(); // a result comes up
    }
    EXPECT_EQ(n.battlesEnded(), 2);
    ASSERT_TRUE(n.isInterstitialReady());
    n.showInterstitial();
    EXPECT_EQ(n.card(), Card::Interstitial);
    n.loadInterstitial(); // while it is on screen: not loaded again
    h.runSeconds(2.1);
    EXPECT_EQ(n.card(), Card::None);
    EXPECT_EQ(closes, 1);
    // The request made under the card was dropped, not queued, so a new one is needed after the
    // close.
    EXPECT_FALSE(n.isInterstitialReady());
    n.loadInterstitial();
    h.frame();
    // Loaded again; the next one only three minutes of play after the last.
    h.runSeconds(175);
    // About 177 seconds have passed since the card opened and 175 since it closed, so 180 is not
    // reached by either count. The 5 seconds below cross it by both, with no further battle ended.
    n.showInterstitial();
    EXPECT_EQ(n.card(), Card::None);
    h.runSeconds(5);
    ASSERT_TRUE(n.isInterstitialReady());
    n.showInterstitial();
    EXPECT_EQ(n.card(), Card::Interstitial);
    EXPECT_EQ(n.interstitialsShown(), 2);
    // Without the pacing (the developers' demo) the one-a-minute floor still holds.
    h.runSeconds(2.1);
    n.loadInterstitial();
    // Only the three-minute wait goes. A card is still refused about 57 seconds after the last one
    // opened and allowed at about 62.
    n.settings.playSecondsPerInterstitial = 0;
    h.runSeconds(55);
    EXPECT_FALSE(n.isInterstitialReady());
    h.runSeconds(5);
    EXPECT_TRUE(n.isInterstitialReady());
}

TEST_F(NetworkTest, GameTimeStandsStillUnderACardAndComesBackAsOtherCodeLeftIt) {
    // The last case writes 0 over the 0 the card already holds. Comparing values could not tell
    // that from no write, yet 0 must come back and not the earlier 1.
    const struct {
        const char* what;
        float before;
        float setDuringCard; // < 0: nobody touches the scale while the card is up
        float after;
    } cases[] = {
        {"normal play", 1, -1, 1},
        {"a countdown or pause holds the game", 0, -1, 0},
        {"a slow-down that wears off under the card", 0.4f, 1, 1},
        {"a countdown that ends under the card", 0, 1, 1},
        {"a countdown that starts under the card", 1, 0, 0},
    };
    auto* setter = GameObject::create("Setter")->addComponent<ScaleSetter>();
    for (const auto& c : cases) {
        // A new network for each case, or the one-a-minute floor after the previous card would
        // refuse this one.
        AdService::install(nullptr);
        SimulatedAdNetwork& n = started();
        n.settings.autoCardSeconds = 1;
        n.settings.freeBattles = 0; // no pacing: the card comes at once
        Time::setTimeScale(c.before);
        h.frame();
        float gameTime = Time::time();
        n.showInterstitial();
        ASSERT_EQ(n.card(), Card::Interstitial) << c.what;
        h.runSeconds(0.3);
        if (c.setDuringCard >= 0) setter->scale = c.setDuringCard; // set in an update, as game code does
        h.runSeconds(0.3);
        // Exact equality is meant: one frame at the setter's scale of 1 would move game time, so
        // the 0 has to be back before time advances.
        EXPECT_EQ(Time::time(), gameTime) << c.what;
        EXPECT_EQ(Time::timeScale(), 0) << c.what;
        // 0.3 + 0.3 + 0.6 makes 1.2 seconds, past the card's 1, so its timer has to run on real
        // time while game time stands.
        h.runSeconds(0.6);
        EXPECT_EQ(n.card(), Card::None) << c.what;
        EXPECT_FLOAT_EQ(Time::timeScale(), c.after) << c.what;
    }
}

TEST_F(NetworkTest, PausedAppHoldsTheCard) {
    SimulatedAdNetwork& n = started();
    n.settings.autoCardSeconds = 1;
    n.settings.freeBattles = 0;
    n.showInterstitial();
    n.onApplicationPause(true);
    // Twice the card's one second: a timer running on through the pause would have closed it.
    h.runSeconds(2);
    EXPECT_EQ(n.card(), Card::Interstitial);
    n.onApplicationPause(false);
    h.runSeconds(1.1);
    EXPECT_EQ(n.card(), Card::None);
}

// The constructor body runs after ui is built, so the new network is installed with the harness
// already up. The destructor resets the scale because a test may end with its card still open,
// holding it at 0.
struct CardUiTest : ::testing::Test {
    CardUiTest() { AdService::install(nullptr); }
    ~CardUiTest() override {
        AdService::install(nullptr);
        Time::setTimeScale(1);
    }
    UiHarness ui{1920, 1080};
};

TEST_F(CardUiTest, ACardTakesEveryTouchAndItsCloseButtonComesAfterTheDelay) {
    GameObject* canvas = UiFactory::canvas("SceneCanvas");
    int sceneTaps = 0;
    Button* under = UiFactory::button("Under", canvas, UiLayout::centred({0.5f, 0.5f}, {}, {400, 200}),
                                      nullptr, Color::white(), "Play");
    under->onClick.addListener([&] { ++sceneTaps; });
    SimulatedAdNetwork& n = *SimulatedAdNetwork::active();
    n.settings.autoFinish = false; // as with a window: the player closes it
    n.settings.loadSeconds = 0;
    n.settings.freeBattles = 0;
    n.init("KEY");
    n.loadInterstitial();
    ui.runFrames(2);
    n.showInterstitial();
    ui.frame();
    ASSERT_EQ(n.card(), Card::Interstitial);
    Vec2 middle{960, 540};
    ui.tap(middle);
    EXPECT_EQ(sceneTaps, 0);
    auto* overlay = ui.harness().findComponent<AdCardOverlay>();
    ASSERT_NE(overlay, nullptr);
    EXPECT_FALSE(overlay->interstitialClose()->gameObject()->activeInHierarchy());
    ui.runSeconds(2.1);
    ASSERT_TRUE(overlay->interstitialClose()->gameObject()->activeInHierarchy());
    EXPECT_EQ(n.card(), Card::Interstitial); // it waits for the player
    ui.tap(UiHarness::screenPointOf(overlay->interstitialClose()->gameObject()));
    EXPECT_EQ(n.card(), Card::None);
    // The same tap as before now reaches the scene's button, which shows that the earlier 0 came
    // from the card and not from a point that missed.
    ui.tap(middle);
    EXPECT_EQ(sceneTaps, 1);
}

TEST_F(CardUiTest, ARewardedVideoCountsDownThenOffersItsCloseButtonAndPromisesARewardOnlyWhenOneIsDue) {
    const struct {
        bool paid;
        const char *badge, *during, *after;
    } cases[] = {{true, "REWARDED", "Reward in 3 seconds", "Reward earned!"},
                 {false, "VIDEO", "Ends in 3 seconds", "Thanks for watching"}};
    for (const auto& c : cases) {
        AdService::install(nullptr);
        SimulatedAdNetwork& n = *SimulatedAdNetwork::active();
        n.settings.autoFinish = false;
        n.settings.loadSeconds = 0;
        n.settings.rewardedSeconds = 5;
        int ended = 0, closed = 0;
        n.onRewardedVideoAdEnded.addListener([&] { ++ended; });
        n.onRewardedVideoAdClosed.addListener([&] { ++closed; });
        n.init("KEY");
        ui.runFrames(2);
        // A video for a purpose (the relive) pays; one asked for nothing (next level) does not.
        if (c.paid)
            AdsControl::Instance()->expectReward("relive");
        else
            AdsControl::Instance()->forgetReward();
        n.showRewardedVideo();
        // 5 seconds less 2.1 leaves 2.9, which the status text rounds up to 3.
        ui.runSeconds(2.1);
        auto* overlay = ui.harness().findComponent<AdCardOverlay>();
        EXPECT_EQ(UiHarness::textOf("RewardStatus"), c.during);
        EXPECT_EQ(UiHarness::textOf("BadgeLabel"), c.badge);
        EXPECT_TRUE(overlay->rewardedSkip()->gameObject()->activeInHierarchy());
        EXPECT_FALSE(overlay->rewardedClose()->gameObject()->activeInHierarchy());
        // The total is now 5.2 seconds, past the video's 5. Ending and closing are separate
        // events: the timer brings the first, the tap below the second.
        ui.runSeconds(3.1);
        EXPECT_EQ(ended, 1);
        EXPECT_EQ(closed, 0);
        EXPECT_EQ(UiHarness::textOf("RewardStatus"), c.after);
        ui.tap(UiHarness::screenPointOf(overlay->rewardedClose()->gameObject()));
        EXPECT_EQ(closed, 1);
        EXPECT_EQ(n.card(), Card::None);
        ui.frame();
    }
}

TEST_F(CardUiTest, TheAdCanvasDrawsAndTakesTouchesAboveASceneCanvasMadeAfterIt) {
    SimulatedAdNetwork& n = *SimulatedAdNetwork::active();
    // Long enough that the card cannot close itself during the checks.
    n.settings.autoCardSeconds = 10;
    n.settings.freeBattles = 0;
    n.init("KEY");
    n.loadInterstitial();
    ui.frame();
    GameObject* scene = UiFactory::canvas("LaterSceneCanvas"); // made after the overlay
    UiFactory::image("Cover", scene, UiLayout::fill(), nullptr, Color::white());
    n.showInterstitial();
    ui.frame();
    std::vector<Canvas*> order = Canvas::allSorted(ui.engine());
    ASSERT_GE(order.size(), 2u);
    EXPECT_EQ(order.back()->gameObject()->name, AdCardOverlay::OBJECT_NAME);
    // The centre lies under the full-screen Cover as well as the card, so this checks the order of
    // touches apart from the order of drawing.
    GameObject* hit = ui.presentation().eventSystem().raycast(ui.engine(), {960, 540});
    ASSERT_NE(hit, nullptr);
    EXPECT_NE(hit->name, "Cover");
}

} // namespace
