// The sound manager's one-time set-up, its music and effect operations, and the collision table.
#include "core/sound_manager.h"

#include "core/data.h"
#include "engine/base/log.h"
#include "engine/scene/engine.h"
#include "engine/scene/resources.h"

namespace flail {

Ref<SoundManager> SoundManager::_instance;

SoundManager* SoundManager::instance() {
    if (SoundManager* live = _instance.get()) return live;
    if (!Engine::current()) {
        Log::error("SoundManager used without a running engine");
        return nullptr;
    }
    GameObject* go = GameObject::create(OBJECT_NAME);
    dontDestroyOnLoad(go);
    SoundManager* m = go->addComponent<SoundManager>();
    _instance = m;
    m->oneShotAudio = go->addComponent<AudioSource>();
    m->bgAudio = go->addComponent<AudioSource>();
    m->loadClips();
    m->bgAudio->setClip(m->bg_normal);
    m->bgAudio->setLoop(true);
    m->bgAudio->setVolume(MUSIC_LEVEL);
    m->initCollisionAudios();
    m->soundOn = Data::getSoundOn();
    m->musicOn = Data::getMusicOn();
    return m;
}

void SoundManager::loadClips() {
    // The two tunes wait for their first play (loadMusic): rendering them is most of the work.
    std::shared_ptr<AudioClip>* fields[] = {&click,           nullptr,      &weaponAttack, &bodyAttack, &body,
                                            &weaponCollision, &coinCollect, nullptr,       &knockOut};
    for (size_t i = 0; i < CLIP_PATHS.size(); ++i)
        if (fields[i]) *fields[i] = Resources::load<AudioClip>(CLIP_PATHS[i]);
}

const std::shared_ptr<AudioClip>& SoundManager::loadMusic(bool fight) {
    std::shared_ptr<AudioClip>& tune = fight ? bg_fight : bg_normal;
    if (!tune) tune = Resources::load<AudioClip>(fight ? CLIP_PATHS[7] : CLIP_PATHS[1]);
    return tune;
}

void SoundManager::initCollisionAudios() {
    const std::pair<int32_t, std::shared_ptr<AudioClip>> table[] = {
        {11, body},
        {12, body},
        {13, bodyAttack},
        {14, bodyAttack},
        {15, weaponAttack},
        {16, bodyAttack},
        {22, body},
        {23, bodyAttack},
        {24, bodyAttack},
        {25, weaponAttack},
        {26, bodyAttack},
        {33, bodyAttack},
        {34, weaponAttack},
        {35, weaponAttack},
        {36, bodyAttack},
        {44, weaponCollision},
        {45, weaponCollision},
        {46, weaponCollision},
        {55, weaponCollision},
        {56, weaponCollision},
        {66, bodyAttack},
    };
    for (const auto& [code, clip] : table)
        collision[code] = clip;
}

void SoundManager::playBgMusic(bool fight) {
    bgMusicFight = fight;
    bgAudio->stop();
    musicWaiting_ = false;
    musicHeld_ = false;
    if (!musicOn) return;
    // A tune takes longer to render than a frame lasts: it is made on a worker and starts from
    // update() once made. A short silence before it beats a stalled frame.
    if (!startTune()) musicWaiting_ = true;
}

bool SoundManager::startTune() {
    std::shared_ptr<AudioClip>& tune = bgMusicFight ? bg_fight : bg_normal;
    if (!tune) {
        bool failed = false;
        tune = Resources::loadInBackground<AudioClip>(bgMusicFight ? CLIP_PATHS[7] : CLIP_PATHS[1], &failed);
        if (!tune && !failed) return false;
    }
    bgAudio->setClip(tune); // a tune that could not be made plays as nothing
    bgAudio->play();
    if (musicHeld_) bgAudio->pause();
    return true;
}

bool SoundManager::musicPending() const {
    return musicWaiting_;
}

void SoundManager::update() {
    if (musicWaiting_ && startTune()) musicWaiting_ = false;
}

void SoundManager::updateMusic() {
    musicOn = Data::getMusicOn();
    playBgMusic(bgMusicFight);
}

void SoundManager::updateSound() {
    soundOn = Data::getSoundOn();
}

void SoundManager::playEffect(const std::shared_ptr<AudioClip>& clip) {
    if (soundOn) oneShotAudio->playOneShot(clip); // an empty clip plays nothing
}

void SoundManager::playClick() {
    playEffect(click);
}
void SoundManager::playCoinCollection() {
    playEffect(coinCollect);
}

void SoundManager::playKnockOut() {
    playEffect(knockOut);
}

void SoundManager::playCollision(int index) {
    auto it = collision.find(index);
    if (it == collision.end()) {
        if (warnedCodes_.insert(index).second)
            Log::warning("SoundManager: no collision sound for code " + std::to_string(index));
        return;
    }
    playEffect(it->second);
}

void SoundManager::stopCurrentSound() {
    try {
        if (oneShotAudio) oneShotAudio->stop();
    } catch (...) {
        // stopping must never end a scene change; nothing to report
    }
}

void SoundManager::pauseSound() {
    oneShotAudio->pause();
}
void SoundManager::resumeSound() {
    oneShotAudio->unPause();
}
void SoundManager::bgPause() {
    musicHeld_ = true; // a tune still being made starts paused
    bgAudio->pause();
}
void SoundManager::bgResume() {
    musicHeld_ = false;
    bgAudio->unPause();
}
bool SoundManager::isBgPlaying() {
    return bgAudio->isPlaying();
}

void SoundManager::noSlowdown() {
    bgAudio->setPitch(1.0f);
    oneShotAudio->setPitch(1.0f);
}

} // namespace flail
