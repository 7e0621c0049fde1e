// The endless flow: kills, the result panel and relive offer, the relive, pause and the buttons.
#include "battle/endless/one_endless_game_manager.h"

#include "battle/battle_ads.h"
#include "battle/endless/one_endless_man_gen_manager.h"
#include "combat/constants.h"
#include "combat/man.h"
#include "core/data.h"
#include "core/event_service.h"
#include "core/message_imp.h"
#include "core/sound_manager.h"
#include "engine/base/log.h"
#include "engine/base/text_line.h"
#include "engine/scene/engine.h"
#include "engine/scene/game_object.h"
#include "engine/scene/time.h"
#include "engine/ui/text.h"
#include "services/ads_tovak.h"
#include "services/fb_analytics.h"

#include <string>

namespace flail {

void OneEndlessGameManager::awake() {
    if (SoundManager* s = SoundManager::instance()) s->playBgMusic(true);
    auto& bus = EventService::Instance();
    bus.GetEvent<MessageImp::DIE_MAN>().Subscribe({this, &OneEndlessGameManager::onManEntityDie});
    bus.GetEvent<MessageImp::COIN_UPDATED>().Subscribe({this, &OneEndlessGameManager::onCoinUpdate});
    bus.GetEvent<MessageImp::COUNT_DOWN_FINISH>().Subscribe(
        {this, &OneEndlessGameManager::onCountdownFinish});
}

void OneEndlessGameManager::start() {
    onCoinUpdate();
    if (AdsTovak* ads = AdsTovak::Instence()) ads->hideBanner();
}

void OneEndlessGameManager::onDestroy() {
    cancelInvoke();
    auto& bus = EventService::Instance();
    bus.GetEvent<MessageImp::DIE_MAN>().Unsubscribe({this, &OneEndlessGameManager::onManEntityDie});
    bus.GetEvent<MessageImp::COIN_UPDATED>().Unsubscribe({this, &OneEndlessGameManager::onCoinUpdate});
    bus.GetEvent<MessageImp::COUNT_DOWN_FINISH>().Unsubscribe(
        {this, &OneEndlessGameManager::onCountdownFinish});
}

void OneEndlessGameManager::onCountdownFinish() {
    // A battle opened before the ad service had started gets its banner only after the first
    // frame's hide; the fight itself is never covered.
    if (AdsTovak* ads = AdsTovak::Instence()) ads->hideBanner();
}

OneEndlessManGenManager* OneEndlessGameManager::gen() {
    if (!spawner) spawner = gameObject()->getComponent<OneEndlessManGenManager>();
    return spawner.get();
}

void OneEndlessGameManager::show(const Ref<GameObject>& go, bool visible) {
    if (GameObject* g = go.get()) g->setActive(visible);
}

bool OneEndlessGameManager::paused() const {
    GameObject* p = pausePanel.get();
    return p && p->activeSelf();
}

void OneEndlessGameManager::onCoinUpdate() {
    if (Text* t = coins.get()) t->setText(std::to_string(Data::getCoins()));
}

void OneEndlessGameManager::onManEntityDie(Man* man) {
    if (!man) return;
    if (man->gameObject()->tag == Constants::Tag::TAG_PLAYER_1) {
        invoke(&OneEndlessGameManager::fail, FAIL_DELAY);
        return;
    }
    ++killCount;
    if (Text* t = killCountTxt.get()) t->setText(std::to_string(killCount));
}

void OneEndlessGameManager::fail() {
    show(resultPanel, true);
    if (Text* t = score.get()) t->setText(TextLine<32>(SCORE_PREFIX) << killCount);
    // A relived run falls again with more kills, and may beat the record it set the first time.
    const bool record = Data::offerEndlessBest(killCount);
    if (Text* t = best.get())
        t->setText(record ? TextLine<32>(NEW_BEST) : TextLine<32>(BEST_PREFIX) << Data::getEndlessBest());
    EventService::Instance().GetEvent<MessageImp::GAME_FINISH>().Publish();
    // The relive is a rewarded video: with none ready the result offers what it can (the buttons).
    const bool ready = BattleAds::rewardedReady();
    bool offer = reliveCount <= 0 && ready;
    if (reliveCount <= 0 && !ready) Log::info("OneEndless: no rewarded video ready; no relive offer");
    show(relive, offer);
    show(btns, !offer);
    defeatParameters_[FbAnalytics::PARAM_KILLS] = std::to_string(killCount); // fits the string's own room
    FbAnalytics::LogAppEvent(FbAnalytics::EVENT_ENDLESS_DEFEAT, std::nullopt, defeatParameters_);
    Log::info(TextLine<>("OneEndless: the player fell with ")
              << killCount << " kills" << (record ? " (a new best)" : "")
              << (offer ? "; relive offered" : ""));
}

void OneEndlessGameManager::resurrection() {
    OneEndlessManGenManager* g = gen();
    if (!g) {
        Log::error("OneEndless: no spawner for the relive");
        return;
    }
    // A second reward for the same fall (or one while the fighter still stands) would put two
    // player fighters on the field.
    if (!g->playerDie) {
        Log::warning("OneEndless: relive asked for while the player is up; ignored");
        return;
    }
    ++reliveCount;
    g->genPlayer();
    show(resultPanel, false);
    EventService::Instance().GetEvent<MessageImp::GAME_RELIVE>().Publish();
    Log::info(TextLine<>("OneEndless: relive ") << reliveCount << " at " << killCount << " kills");
}

void OneEndlessGameManager::pause() {
    EventService::Instance().GetEvent<MessageImp::PAUSE>().Publish();
    if (SoundManager* s = SoundManager::instance()) s->playClick();
    show(pausePanel, true);
    lastScaleTime = Time::timeScale();
    Time::setTimeScale(0);
}

void OneEndlessGameManager::resume() {
    EventService::Instance().GetEvent<MessageImp::UNPAUSE>().Publish();
    if (SoundManager* s = SoundManager::instance()) s->playClick();
    show(pausePanel, false);
    Time::setTimeScale(lastScaleTime);
}

void OneEndlessGameManager::replay(bool) {
    if (SoundManager* s = SoundManager::instance()) s->playClick();
    Engine::get().loadScene("OneEndless");
    Time::setTimeScale(1);
}

void OneEndlessGameManager::home() {
    if (SoundManager* s = SoundManager::instance()) {
        s->playBgMusic(false);
        s->playClick();
    }
    Time::setTimeScale(1);
    Engine::get().loadScene("Start");
}

void OneEndlessGameManager::onSelectCharacter() {
    if (SoundManager* s = SoundManager::instance()) {
        s->playBgMusic(false);
        s->playClick();
    }
    Time::setTimeScale(1);
    Engine::get().loadScene("CharacterSelect");
}

void OneEndlessGameManager::onApplicationPause(bool pausing) {
    // Leaving the app mid-fight opens the pause screen, so the fight waits for the player's return.
    // Not over the result panel: nothing is at stake there, and a relive video playing under it
    // keeps game time itself (a pause taken then would restore the video's frozen time).
    GameObject* result = resultPanel.get();
    if (pausing && !paused() && !(result && result->activeSelf())) pause();
}

} // namespace flail
