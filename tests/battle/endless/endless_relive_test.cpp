// The relive offer: the circle emptying over six seconds of game time, the video button halting
// it, the close button, and the ad layer's notifications: a completed relive video revives
// (whenever it arrives), a video for another purpose does nothing, a relive video closed before
// its end gives the result buttons; with no video ready there is no offer at all.
#include "battle/endless/endless_fixture.h"

#include "services/ads_control.h"
#include "services/ads_tovak.h"
#include "services/simulated_ad_network.h"
#include "support/pose_hash.h"

#include <cstdint>
#include <string>
#include <vector>

using namespace flail;
using namespace flail::test;

namespace {

class ReliveOffer : public EndlessTest {
  protected:
    /// Builds the battle and lets the player fall: the offer is up, full, and the simulated
    /// network has a rewarded video ready.
    void fallen() {
        build();
        for (int i = 0; i < 600 && !network().isRewardedVideoAvailable(); ++i)
            h->frame();
        ASSERT_TRUE(network().isRewardedVideoAvailable());
        kill(player());
        runGame(OneEndlessGameManager::FAIL_DELAY + 0.01);
        ASSERT_TRUE(reliveObj->activeInHierarchy());
    }
    void complete(const std::string& purpose) {
        AdsControl::Instance()->onRewardVideoComplete.invoke(purpose);
    }
    void closed(const std::string& purpose) { AdsControl::Instance()->onRewardVideoClose.invoke(purpose); }
    static SimulatedAdNetwork& network() { return *SimulatedAdNetwork::active(); }
    bool revived() const { return flow->reliveCount == 1 && !gen->playerDie && !resultPanel->activeSelf(); }
};

} // namespace

TEST_F(ReliveOffer, TheCircleEmptiesOverSixSecondsAndThenTheButtonsShow) {
    fallen();
    EXPECT_NEAR(circle->fillPercent, 1, 0.02);
    runGame(3);
    EXPECT_NEAR(circle->fillPercent, 0.5, 0.02);
    runGame(1.5);
    EXPECT_NEAR(circle->fillPercent, 0.25, 0.02);
    runGame(1.4);
    EXPECT_TRUE(reliveObj->activeSelf());
    EXPECT_FALSE(btns->activeSelf());
    runGame(0.2);
    EXPECT_FALSE(reliveObj->activeSelf());
    EXPECT_TRUE(btns->activeSelf());
    EXPECT_FLOAT_EQ(circle->fillPercent, 0);
    EXPECT_FALSE(revived());
}

TEST_F(ReliveOffer, ThePausedGameHoldsTheCircle) {
    fallen();
    runGame(1);
    float before = circle->fillPercent;
    flow->pause();
    h->runSeconds(5);
    EXPECT_FLOAT_EQ(circle->fillPercent, before);
    flow->resume();
    runGame(1);
    EXPECT_NEAR(circle->fillPercent, 4.0 / 6.0, 0.02);
}

TEST_F(ReliveOffer, TheVideoButtonHaltsTheCircleAndTheOfferWaits) {
    fallen();
    network().settings.autoFinish = false; // a player watching: the card stays up
    network().settings.rewardedSeconds = 60;
    runGame(4); // 2 s left
    offer->onVideo();
    EXPECT_EQ(network().card(), SimulatedAdNetwork::Card::RewardedVideo);
    EXPECT_TRUE(offer->waitingForVideo());
    EXPECT_NEAR(circle->fillPercent, 1.0 / 3.0, 0.02);
    h->runSeconds(10); // real time: the card holds game time
    EXPECT_NEAR(circle->fillPercent, 1.0 / 3.0, 0.02);
    EXPECT_TRUE(reliveObj->activeSelf()) << "waits for the reward or the close button";
    EXPECT_FALSE(btns->activeSelf());
    offer->onDismiss();
    EXPECT_FALSE(reliveObj->activeSelf());
    EXPECT_TRUE(btns->activeSelf());
}

TEST_F(ReliveOffer, AReliveVideoWatchedToItsEndRevivesThePlayer) {
    fallen();
    network().settings.autoCardSeconds = 1; // the network finishes the card by itself
    runGame(1);
    offer->onVideo();
    h->runSeconds(0.5);
    EXPECT_FALSE(revived()) << "not before the video has played";
    h->runSeconds(1);
    EXPECT_TRUE(revived());
    EXPECT_EQ(playersTagged(), 1);
    EXPECT_EQ(network().card(), SimulatedAdNetwork::Card::None);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f) << "the card gave the game its time back";
}

// The fall waits for the network's first rewarded video, which comes after the status file is
// read: that wait, and so the whole fight, must be the same in every run.
TEST_F(ReliveOffer, TheSameFallAndReliveReplayFrameForFrame) {
    std::vector<uint64_t> runs[2];
    for (std::vector<uint64_t>& hashes : runs) {
        fresh();
        fallen();
        offer->onVideo();
        for (int i = 0; i < 180; ++i) {
            h->frame();
            hashes.push_back(poseHash());
        }
        EXPECT_TRUE(revived());
    }
    EXPECT_EQ(runs[0], runs[1]);
}

// What the ad layer says, in each state of the offer.
TEST_F(ReliveOffer, OnlyACompletedReliveVideoRevivesAndItDoesSoInEveryState) {
    enum class State { Counting, VideoAsked, Expired, Dismissed };
    struct Case {
        const char* what;
        State state;
        bool reliveNotice; // the notification names the relive (otherwise another purpose)
        bool revives;
    } cases[] = {
        {"counting, relive", State::Counting, true, true},
        {"video asked, relive", State::VideoAsked, true, true},
        {"expired, relive", State::Expired, true, true},
        {"dismissed, relive", State::Dismissed, true, true},
        {"counting, other purpose", State::Counting, false, false},
        {"video asked, other purpose", State::VideoAsked, false, false},
        {"dismissed, other purpose", State::Dismissed, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fresh();
        fallen();
        if (c.state == State::VideoAsked) offer->onVideo();
        if (c.state == State::Expired) runGame(6.2);
        if (c.state == State::Dismissed) offer->onDismiss();
        complete(c.reliveNotice ? VideoTimeLimit::RELIVE_SOURCE : "coins_double");
        EXPECT_EQ(revived(), c.revives);
        EXPECT_EQ(playersTagged(), c.revives ? 1 : 0) << "the fallen fighter is gone; a fresh one or none";
    }
}

TEST_F(ReliveOffer, AReliveVideoClosedBeforeItsEndGivesTheButtons) {
    fallen();
    network().settings.autoFinish = false;
    offer->onVideo();
    closed("coins_double");
    h->frame();
    EXPECT_TRUE(reliveObj->activeSelf()) << "another purpose's video changes nothing";
    network().closeCard(); // the player skips the video
    h->frame();
    EXPECT_FALSE(reliveObj->activeSelf());
    EXPECT_TRUE(btns->activeSelf());
    EXPECT_TRUE(resultPanel->activeSelf());
    EXPECT_FALSE(revived());
}

TEST_F(ReliveOffer, AVideoThatCannotBeShownGivesTheButtons) {
    fallen();
    AdService::install(nullptr); // a network that has not started: no video to show
    offer->onVideo();
    h->frame();
    EXPECT_FALSE(reliveObj->activeSelf());
    EXPECT_TRUE(btns->activeSelf());
    EXPECT_FALSE(revived());
}

TEST_F(ReliveOffer, WithNoVideoReadyTheResultOffersItsButtonsAndNoRelive) {
    build();
    for (int i = 0; i < 600 && !network().isRewardedVideoAvailable(); ++i)
        h->frame();              // the ad manager has started its network
    AdService::install(nullptr); // a fresh one that has not: no rewarded video ready
    kill(player());
    runGame(OneEndlessGameManager::FAIL_DELAY + 0.01);
    ASSERT_TRUE(resultPanel->activeSelf());
    EXPECT_FALSE(reliveObj->activeSelf());
    EXPECT_TRUE(btns->activeSelf());
}
