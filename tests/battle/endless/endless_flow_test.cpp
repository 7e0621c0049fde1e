// The endless flow: the kill counter, the result panel two seconds after a fall with the score
// and the relive offer, the relive itself (a fresh player, everything else kept), the second fall
// with the buttons at once, GAME_FINISH and GAME_RELIVE, and pause (also on app background).
#include "battle/endless/endless_fixture.h"

#include "core/data.h"
#include "engine/platform/prefs.h"

#include <filesystem>
#include <string>
#include <unistd.h>

using namespace flail;
using namespace flail::test;

namespace {

class EndlessFlow : public EndlessTest {};

} // namespace

TEST_F(EndlessFlow, KillsCountOnScreenAndTheFirstFallOffersTheReliveTwoSecondsLater) {
    build();
    int finishes = 0;
    struct Listener : Component {
        int* n = nullptr;
        void onFinish() { ++*n; }
    };
    auto* l = GameObject::create("Listener")->addComponent<Listener>();
    l->n = &finishes;
    EventService::Instance().GetEvent<MessageImp::GAME_FINISH>().Subscribe({l, &Listener::onFinish});

    kill(opponent());
    runGame(1.1);
    kill(opponent());
    EXPECT_EQ(flow->killCount, 2);
    EXPECT_EQ(flow->killCountTxt->text(), "2");

    kill(player());
    runGame(1.9);
    EXPECT_FALSE(resultPanel->activeSelf()) << "the fall plays out first";
    runGame(0.2);
    ASSERT_TRUE(resultPanel->activeSelf());
    EXPECT_EQ(score->text(), std::string(OneEndlessGameManager::SCORE_PREFIX) + "2");
    EXPECT_TRUE(reliveObj->activeSelf());
    EXPECT_FALSE(btns->activeSelf());
    EXPECT_EQ(finishes, 1);
    EXPECT_TRUE(gen->playerDie);
    EventService::Instance().GetEvent<MessageImp::GAME_FINISH>().Unsubscribe({l, &Listener::onFinish});
}

TEST_F(EndlessFlow, AReliveBringsAFreshPlayerAndKeepsTheKillsAndTheOpponents) {
    build();
    kill(opponent());
    runGame(1.1);
    Ref<GameObject> standing = opponent()->gameObject();
    int made = gen->AIGenCount;
    Ref<ManPlayer> fallen = player();
    kill(player());
    runGame(2.1);
    ASSERT_TRUE(reliveObj->activeSelf());

    flow->resurrection();
    ManPlayer* fresh = player();
    ASSERT_NE(fresh, fallen.get());
    EXPECT_FALSE(resultPanel->activeSelf());
    EXPECT_FALSE(gen->playerDie) << "GAME_RELIVE reached the spawner";
    EXPECT_EQ(flow->reliveCount, 1);
    EXPECT_EQ(flow->killCount, 1);
    EXPECT_EQ(gen->AIGenCount, made);
    EXPECT_TRUE(standing) << "the opponents on the field stay";
    EXPECT_FLOAT_EQ(fresh->HP, fresh->HP_BASE);
    EXPECT_LT((fresh->gameObject()->transform.position() - Vec3{-7, 0, 0}).magnitude(), 1e-4f);
    ASSERT_FALSE(opponent()->players.empty());
    EXPECT_EQ(opponent()->players.back().get(), fresh->gameObject())
        << "the opponents go for the new fighter";
    EXPECT_EQ(camera->manEntity.back().get(), fresh->gameObject());
    EXPECT_FALSE(camera->gameFinish) << "the camera frames again";

    // A second request for the same relive changes nothing: one player on the field.
    flow->resurrection();
    EXPECT_EQ(flow->reliveCount, 1);
    EXPECT_EQ(player(), fresh);
    runGame(2.5); // the fallen fighter's remains are gone
    EXPECT_EQ(playersTagged(), 1);

    // Opponents made after the relive also know the new fighter.
    kill(opponent());
    runGame(1.1);
    ASSERT_FALSE(gen->aiList.empty());
    ASSERT_EQ(gen->aiList.back()->players.size(), 1u);
    EXPECT_EQ(gen->aiList.back()->players[0].get(), fresh->gameObject());
}

TEST_F(EndlessFlow, TheSecondFallShowsTheButtonsAtOnceWithoutAnOffer) {
    build();
    kill(player());
    runGame(2.1);
    flow->resurrection();
    kill(player());
    runGame(2.1);
    EXPECT_TRUE(resultPanel->activeSelf());
    EXPECT_FALSE(reliveObj->activeSelf());
    EXPECT_TRUE(btns->activeSelf());
    EXPECT_EQ(flow->reliveCount, 1);
}

TEST_F(EndlessFlow, TheRecordIsKeptAcrossRunsAndARelivedRunCanBeatIt) {
    const std::string newBest = OneEndlessGameManager::NEW_BEST;
    const std::string bestOf = OneEndlessGameManager::BEST_PREFIX;
    auto fall = [&] {
        kill(player());
        runGame(2.1);
    };
    auto killOpponents = [&](int n) {
        for (int i = 0; i < n; ++i) {
            kill(opponent());
            runGame(1.1); // the next one comes a second later
        }
    };
    // Two launches on one profile, in a folder of this process's own (runs of the suite side by
    // side on one machine must not share it).
    const std::filesystem::path profile =
        std::filesystem::path(::testing::TempDir()) / ("flail-endless-best-" + std::to_string(::getpid()));
    std::filesystem::remove_all(profile);
    auto launch = [&] {
        h.reset();
        resetProcessState();
        h = std::make_unique<Harness>(HarnessOptions{}, profile);
        build();
    };
    // A first run: nothing stored yet, so its 2 kills are a record.
    launch();
    EXPECT_EQ(Data::getEndlessBest(), 0);
    killOpponents(2);
    fall();
    EXPECT_EQ(best->text(), newBest);
    EXPECT_EQ(Data::getEndlessBest(), 2);
    // Relived, it goes on to 3 and falls again: a record again, over its own first fall.
    flow->resurrection();
    runGame(0.5);
    killOpponents(1);
    fall();
    EXPECT_EQ(best->text(), newBest);
    EXPECT_EQ(Data::getEndlessBest(), 3);

    // The next run on the same profile does worse: the record shows and stays. A stored value no
    // record can be (a damaged store) reads as none.
    launch();
    killOpponents(1);
    fall();
    EXPECT_EQ(best->text(), bestOf + "3");
    EXPECT_EQ(Data::getEndlessBest(), 3);
    Prefs::setInt(Data::ENDLESS_BEST, -5);
    EXPECT_EQ(Data::getEndlessBest(), 0);
    EXPECT_TRUE(Data::offerEndlessBest(1));
    h.reset();
    std::filesystem::remove_all(profile);
}

TEST_F(EndlessFlow, OpponentsMadeWhileThePlayerIsDownHaveNoTarget) {
    build();
    kill(player());
    kill(opponent());
    runGame(1.1);
    ASSERT_EQ(gen->aiList.size(), 1u);
    EXPECT_TRUE(opponent()->players.empty());
}

TEST_F(EndlessFlow, PauseFreezesTheGameAndResumeRestoresTheScaleInForce) {
    build();
    Time::setTimeScale(0.4f); // a hit slow-down
    h->frame();
    flow->pause();
    EXPECT_TRUE(pausePanel->activeSelf());
    EXPECT_FLOAT_EQ(Time::timeScale(), 0);
    flow->resume();
    EXPECT_FALSE(pausePanel->activeSelf());
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.4f);
}

TEST_F(EndlessFlow, GoingToTheBackgroundMidFightOpensThePauseScreenOnce) {
    build();
    h->engine().broadcastApplicationPause(true);
    EXPECT_TRUE(pausePanel->activeSelf());
    EXPECT_FLOAT_EQ(Time::timeScale(), 0);
    h->engine().broadcastApplicationPause(false);
    EXPECT_TRUE(pausePanel->activeSelf()) << "the player resumes by hand";
    h->engine().broadcastApplicationPause(true); // already paused: the scale to restore stays 1
    flow->resume();
    EXPECT_FLOAT_EQ(Time::timeScale(), 1);

    // Over the result panel (the relive video may be playing) the background opens nothing.
    kill(player());
    runGame(2.1);
    ASSERT_TRUE(resultPanel->activeSelf());
    h->engine().broadcastApplicationPause(true);
    EXPECT_FALSE(pausePanel->activeSelf());
    h->engine().broadcastApplicationPause(false);
}
