// Rewarded videos through AdsTovak: the counter, the restart for rewarded videos after a close,
// and a video asked for a purpose reporting back through AdsControl exactly once.
#include "services_fixture.h"

using namespace flail;
using namespace flail::test;

namespace {

// Plays rewarded videos on the simulated network and checks who hears of their end. Showrewarded()
// on the manager takes the purpose, the network's card runs in harness time, and AdsControl
// reports the purpose through its complete or close event, which the constructor's listeners
// collect in completed and closed. The stored video count is checked beside them.
struct RewardedVideoTest : ServicesTest {
    RewardedVideoTest() {
        control = AdsControl::Instance();
        control->onRewardVideoComplete.addListener([this](std::string p) { completed.push_back(p); });
        control->onRewardVideoClose.addListener([this](std::string p) { closed.push_back(p); });
    }
    AdsTovak* ready() {
        AdsTovak* ads = startManager(statusFile(FULL_STATUS));
        // The finished status request does not yet mean that a video is loaded, so this waits for
        // one.
        EXPECT_TRUE(runUntil([this] { return network().isRewardedVideoAvailable(); }));
        return ads;
    }
    AdsControl* control = nullptr;
    std::vector<std::string> completed, closed;
};

TEST_F(RewardedVideoTest, AVideoForAPurposeThatPlaysToItsEndRewardsThatPurposeOnce) {
    AdsTovak* ads = ready();
    // With a card of 1 second, the check at 0.5 seconds falls before the end and the one at 1.5
    // seconds after it.
    network().settings.autoCardSeconds = 1.0f;
    ads->Showrewarded("relive");
    EXPECT_EQ(network().card(), SimulatedAdNetwork::Card::RewardedVideo);
    h.runSeconds(0.5);
    EXPECT_TRUE(completed.empty());
    h.runSeconds(1.0);
    EXPECT_EQ(network().card(), SimulatedAdNetwork::Card::None);
    EXPECT_EQ(completed, std::vector<std::string>{"relive"});
    EXPECT_TRUE(closed.empty());
    EXPECT_EQ(Prefs::getInt(Data::REWARDED_VIDEO_COUNT), 2);
    // The next video, shown without a purpose, pays no purpose again.
    ASSERT_TRUE(runUntil([this] { return network().isRewardedVideoAvailable(); }));
    ads->Showrewarded();
    h.runSeconds(2);
    EXPECT_EQ(completed.size(), 1u);
    // The count goes from 2 to 4: a video without a purpose adds to it as well, though completed
    // stays at one entry.
    EXPECT_EQ(Prefs::getInt(Data::REWARDED_VIDEO_COUNT), 4);
}

TEST_F(RewardedVideoTest, AVideoClosedBeforeItsEndReportsTheCloseAndNoReward) {
    const struct {
        const char* how;
        bool skipByHand;
    } cases[] = {{"skipped by the player", true}, {"closed half-way by the network", false}};
    for (const auto& c : cases) {
        completed.clear();
        closed.clear();
        // The second round goes on with the manager of the first, whose request is done.
        AdsTovak* ads =
            AdsTovak::Instence() && AdsTovak::Instence()->statusDone() ? AdsTovak::Instence() : ready();
        ASSERT_TRUE(runUntil([this] { return network().isRewardedVideoAvailable(); }));
        network().settings.autoCardSeconds = 2.0f;
        // In the round skipped by hand the video would pay if left to run its 2 seconds, so it is
        // closeCard() at 0.3 seconds that prevents the reward. In the other round the card ends by
        // itself without completing.
        network().settings.autoCompleteRewarded = c.skipByHand;
        // Both rounds share one stored count, so each compares with its own starting value.
        int before = Prefs::getInt(Data::REWARDED_VIDEO_COUNT);
        ads->Showrewarded("relive");
        h.runSeconds(0.3);
        if (c.skipByHand) network().closeCard();
        h.runSeconds(3);
        EXPECT_TRUE(completed.empty()) << c.how;
        EXPECT_EQ(closed, std::vector<std::string>{"relive"}) << c.how;
        EXPECT_EQ(Prefs::getInt(Data::REWARDED_VIDEO_COUNT), before) << c.how;
        // Closing restarts the network for rewarded videos, so another one comes.
        EXPECT_TRUE(runUntil([this] { return network().isRewardedVideoAvailable(); })) << c.how;
    }
}

TEST_F(RewardedVideoTest, AVideoThatCannotBeShownReportsTheCloseAtOnce) {
    AdsTovak::setDefaultUrl(statusFile(FULL_STATUS));
    AdsTovak* ads = AdsTovak::Instence(); // the network has not been started yet
    ads->Showrewarded("relive");
    // Checked without running a frame: the close has to be reported inside Showrewarded() itself,
    // or the caller would wait for a video that never comes.
    EXPECT_EQ(closed, std::vector<std::string>{"relive"});
    EXPECT_FALSE(control->awaitingReward());
    EXPECT_EQ(network().card(), SimulatedAdNetwork::Card::None);
}

TEST_F(RewardedVideoTest, AControlMadeBeforeTheNetworkWasReplacedStillHearsTheVideo) {
    AdService::install(nullptr); // a fresh network after AdsControl subscribed
    AdsTovak* ads = ready();
    ads->Showrewarded("coins");
    // The card's length is left at the network's default here, which has to end within half a
    // second.
    h.runSeconds(0.5);
    EXPECT_EQ(completed, std::vector<std::string>{"coins"});
}

} // namespace
