// The level battle's flow: guide, kills, result, stars, buttons.
#include "battle/level/gaint_game_manager.h"

#include "battle/battle_ads.h"
#include "battle/camera_resize.h"
#include "battle/level/level_config.h"
#include "battle/level/one_level_mode.h"
#include "battle/level/time_count.h"
#include "combat/constants.h"
#include "combat/man_player.h"
#include "core/data.h"
#include "core/event_service.h"
#include "core/message_imp.h"
#include "core/scene_names.h"
#include "core/sound_manager.h"
#include "engine/base/log.h"
#include "engine/render/camera.h"
#include "engine/scene/engine.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/scene/time.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

#include <algorithm>
#include <string>

namespace flail {
namespace {

// A reference that resolves to nothing is skipped, so callers pass panels, buttons and other scene
// objects without testing them first.
void show(const Ref<GameObject>& go, bool on) {
    if (GameObject* g = go.get()) g->setActive(on);
}

// A missing object counts as not shown. The pause checks rely on this: a scene without one of the
// panels can still be paused.
bool shown(const Ref<GameObject>& go) {
    GameObject* g = go.get();
    return g && g->activeSelf();
}

void music(bool fight) {
    if (SoundManager* s = SoundManager::instance()) s->playBgMusic(fight);
}

void click() {
    if (SoundManager* s = SoundManager::instance()) s->playClick();
}

} // namespace

// The level's configuration is read before the subscriptions, so enemyCount is already set when
// the first death arrives. Each Subscribe here has its Unsubscribe in onDestroy, and the two lists
// must stay in step.
void GaintGameManager::awake() {
    music(true);
    level = OneLevelMode::getLevelCurrent();
    levelConfig = &OneLevelMode::getConfig(level);
    enemyCount = static_cast<int>(levelConfig->aiConfig.size());
    auto& bus = EventService::Instance();
    bus.GetEvent<MessageImp::DIE_MAN>().Subscribe({this, &GaintGameManager::onManEntityDie});
    bus.GetEvent<MessageImp::COIN_UPDATED>().Subscribe({this, &GaintGameManager::onCoinUpdate});
    bus.GetEvent<MessageImp::COUNT_DOWN_FINISH>().Subscribe({this, &GaintGameManager::onCountdownFinish});
    // With the guide still to be done, the fight is held at time scale 0 under it and the
    // countdown stays hidden until onUserGuideFinish shows it.
    if (!Data::isUserGuideFinish()) {
        show(userGuide, true);
        show(countDown, false);
        Time::setTimeScale(0);
    }
}

// Calling the coin handler directly fills the counter with the stored amount; otherwise it would
// keep the scene's text until the first COIN_UPDATED.
void GaintGameManager::start() {
    onCoinUpdate();
    BattleAds::hideBanner();
}

// Drops a win or fail still waiting and removes the handlers added in awake, since the bus would
// otherwise keep pointers to a destroyed component.
void GaintGameManager::onDestroy() {
    cancelInvoke();
    auto& bus = EventService::Instance();
    bus.GetEvent<MessageImp::DIE_MAN>().Unsubscribe({this, &GaintGameManager::onManEntityDie});
    bus.GetEvent<MessageImp::COIN_UPDATED>().Unsubscribe({this, &GaintGameManager::onCoinUpdate});
    bus.GetEvent<MessageImp::COUNT_DOWN_FINISH>().Unsubscribe({this, &GaintGameManager::onCountdownFinish});
}

// closedNow() stands first in the condition, so it is asked every frame, even while a panel is
// open.
void GaintGameManager::lateUpdate() {
    // Only a fight still running is paused (not one whose result came under the advert).
    if (adCover_.closedNow() && !shown(pausePanel) && !shown(resultPanel)) pause();
}

void GaintGameManager::onCountdownFinish() {
    // The ad service may have started (and shown its banner) after the first frame; the banner
    // would cover the clock and the pause button for the whole fight.
    BattleAds::hideBanner();
}

void GaintGameManager::onApplicationPause(bool paused) {
    // A phone player who takes a call comes back to the pause panel, not to a lost fight.
    if (paused && !shown(pausePanel) && !shown(resultPanel) && !shown(userGuide)) pause();
}

void GaintGameManager::onCoinUpdate() {
    if (Text* t = coins.get()) t->setText(std::to_string(Data::getCoins()));
}

// The shown() test makes a second press do nothing. Storing the finish is what lets awake skip the
// guide in later battles.
void GaintGameManager::onUserGuideFinish() {
    if (!shown(userGuide)) return;
    click();
    show(userGuide, false);
    Data::setUserGuideFinish();
    show(countDown, true);
}

// The tag decides the side: TAG_AI counts as a kill, anything else as the player's fall. With
// enemyCount 3, the first two kills return early and the third schedules win().
void GaintGameManager::onManEntityDie(Man* man) {
    if (!man) return;
    if (man->gameObject()->tag == Constants::Tag::TAG_AI) {
        ++killCount;
        if (killCount < enemyCount) return;
        invoke(&GaintGameManager::win, RESULT_DELAY);
        return;
    }
    invoke(&GaintGameManager::fail, RESULT_DELAY);
}

// Asks the pending invokes instead of keeping a flag, so there is no extra state to reset when a
// result runs or onDestroy cancels it.
bool GaintGameManager::resultPending() const {
    return isInvoking(&GaintGameManager::win) || isInvoking(&GaintGameManager::fail);
}

// Used by both results, so the targets can be read after a defeat too. A mission_time of 40 gives
// "Win in 40 s", and a mission_hp of 50 gives "50% health left".
void GaintGameManager::captions() {
    if (Text* t = starTxt2.get())
        t->setText(std::string(TIME_PREFIX) + std::to_string(levelConfig->mission_time) + TIME_SUFFIX);
    if (Text* t = starTxt3.get()) t->setText(std::to_string(levelConfig->mission_hp) + HP_SUFFIX);
}

void GaintGameManager::win() {
    show(resultPanel, true);
    if (Image* img = resultImg.get()) img->setSprite(resultTitleWin);
    if (Text* t = resultWord.get()) t->setText("VICTORY");
    // Levels count from 0. With 10 levels, level 8 still has a successor and gets successBtns;
    // level 9 is the last and gets failBtns, as nothing follows it.
    if (level < OneLevelMode::getLevelCount() - 1) {
        show(successBtns, true);
        show(failBtns, false);
    } else {
        show(failBtns, true);
        show(successBtns, false);
    }
    OneLevelMode::unlockAfterWin(level);
    EventService::Instance().GetEvent<MessageImp::GAME_FINISH>().Publish();
    captions();

    // Starts with the stars for winning and for time, then takes the second back when the clock is
    // past the target. A time exactly on the target keeps it, and so does a missing clock.
    int count = 2;
    TimeCount* clock = timeCount.get();
    if (clock && clock->getTimeCount() > levelConfig->mission_time) {
        if (Image* s = star2.get()) s->setSprite(starFail);
        if (Text* t = starTxt2.get()) t->setColor(starTxtColorFail);
        count = 1;
    }
    // The player's fighter is looked up in the camera's list of fighters. The tag has to be tested
    // as well as the component, because an opponent's object carries a ManPlayer too, only
    // disabled.
    ManPlayer* player = nullptr;
    if (Camera* cam = Camera::main())
        if (auto* framing = cam->getComponent<CameraResize>())
            for (const Ref<GameObject>& r : framing->manEntity)
                if (GameObject* go = r.get(); go && go->tag == Constants::Tag::TAG_PLAYER_1)
                    if (auto* p = go->getComponent<ManPlayer>()) player = p;
    // The HP_BASE test prevents a division by zero. The comparison is strict: with mission_hp 50,
    // 50 of 100 HP misses the star and 51 earns it. No player found also means no star.
    if (player && player->HP_BASE > 0 &&
        player->HP / player->HP_BASE > static_cast<float>(levelConfig->mission_hp) / 100.0f) {
        ++count;
    } else {
        if (Image* s = star3.get()) s->setSprite(starFail);
        if (Text* t = starTxt3.get()) t->setColor(starTxtColorFail);
    }
    OneLevelMode::saveLevelStart(level, count);
    // The text counts from 1: winning level index 4 reads "Level 5 cleared - level 6 is open".
    if (Text* t = resultInfo.get())
        t->setText(level < OneLevelMode::getLevelCount() - 1
                       ? "Level " + std::to_string(level + 1) + " cleared - level " +
                             std::to_string(level + 2) + " is open"
                       : std::string("Every level cleared - the campaign is yours!"));
    outcome_ = {true, true, count, clock ? clock->value : 0,
                player && player->HP_BASE > 0 ? std::max(0.0f, player->HP / player->HP_BASE) : 0};
    BattleAds::interstitial();
}

// Nothing is unlocked or saved here, so a defeat leaves progress as it was. All three stars are
// set to the failed look, whereas win() changes only those that were missed.
void GaintGameManager::fail() {
    show(resultPanel, true);
    if (Image* img = resultImg.get()) img->setSprite(resultTitleFail);
    if (Text* t = resultWord.get()) t->setText("DEFEAT");
    show(successBtns, false);
    show(failBtns, true);
    EventService::Instance().GetEvent<MessageImp::GAME_FINISH>().Publish();
    captions();
    for (const Ref<Image>* s : {&star1, &star2, &star3})
        if (Image* img = s->get()) img->setSprite(starFail);
    for (const Ref<Text>* c : {&starTxt1, &starTxt2, &starTxt3})
        if (Text* t = c->get()) t->setColor(starTxtColorFail);
    if (Text* t = resultInfo.get()) t->setText("Tip: sweep your weapon across them, then back off");
    TimeCount* clock = timeCount.get();
    outcome_ = {true, false, 0, clock ? clock->value : 0, 0};
    BattleAds::interstitial();
}

void GaintGameManager::pause() {
    EventService::Instance().GetEvent<MessageImp::PAUSE>().Publish();
    click();
    show(pausePanel, true);
    // The running scale is saved before it is zeroed, so a pause during a 0.25 slow motion resumes
    // at 0.25. Pausing twice in a row would save 0 and leave resume() with a stopped game, which
    // is why the automatic pauses test pausePanel first.
    lastScaleTime = Time::timeScale();
    Time::setTimeScale(0);
    BattleAds::interstitial();
}

void GaintGameManager::resume() {
    EventService::Instance().GetEvent<MessageImp::UNPAUSE>().Publish();
    click();
    show(pausePanel, false);
    Time::setTimeScale(lastScaleTime);
    BattleAds::interstitial();
    // Tells adCover_ that an advert was requested, so lateUpdate can open the pause panel again
    // once that advert has closed.
    adCover_.asked();
}

// The menu exits ask this before touching the music or the time scale, so a missing scene costs
// only a click sound and a log line.
bool GaintGameManager::canLoad(const char* scene) const {
    if (SceneRegistry::has(scene)) return true;
    Log::warning(std::string("level battle: no scene '") + scene + "' in this build; staying in the battle");
    return false;
}

void GaintGameManager::load(const char* scene) {
    Engine::get().loadScene(scene);
}

// The new level is stored before loading because the next battle's awake reads it from there.
// There is no range check: win() offers successBtns only when another level follows.
void GaintGameManager::nextLevel() {
    click();
    OneLevelMode::saveLevelCurrent(level + 1);
    BattleAds::rewarded();
    load(OneLevelMode::getSceneName());
}

// The argument is ignored. The stored level is unchanged, so the same one starts again, and the
// scale returns to 1 because a retry from the pause panel comes with time stopped.
void GaintGameManager::replay(bool) {
    click();
    load(Scene::SCENE_BATTLE_ONE_LEVEL_GAINT);
    Time::setTimeScale(1);
    BattleAds::interstitial();
}

// The scale is set back to 1 because the pause panel leaves it at 0 and the setting is global, so
// the next scene would start frozen. The other two menu exits follow the same order.
void GaintGameManager::home() {
    if (!canLoad(Scene::SCENE_HOME)) return click();
    music(false);
    click();
    Time::setTimeScale(1);
    load(Scene::SCENE_HOME);
    BattleAds::interstitial();
}

void GaintGameManager::selectLevel(bool) {
    if (!canLoad(Scene::SCENE_LEVEL_SELECT)) return click();
    music(false);
    click();
    Time::setTimeScale(1);
    load(Scene::SCENE_LEVEL_SELECT);
    BattleAds::interstitial();
}

void GaintGameManager::onSelectCharacter() {
    if (!canLoad(Scene::SCENE_CHARACTER_SELECT)) return click();
    music(false);
    click();
    Time::setTimeScale(1);
    load(Scene::SCENE_CHARACTER_SELECT);
    BattleAds::interstitial();
}

} // namespace flail
