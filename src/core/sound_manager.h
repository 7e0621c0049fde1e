// SoundManager: the one owner of the game's audio, on a persistent object it makes itself the
// first time anybody asks for it. One looping music channel (a menu tune and a fight tune) and one
// channel of overlapping one-shot effects (click, coins, fighters' hit sounds, the knock-out). The "music"
// and "sound" switches live in Data; the manager copies them when made and when the options change.
//
// The collision table maps a contact's two-digit code to its clip: tens digit 1 + the smaller
// and units digit 1 + the larger position of the two touching parts' tags in the fighter code's
// tag order (head, body, bodyAttack, weaponBody, weaponAttack, bodyWeaponAttack): 11 ... 66.
#pragma once

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <set>

namespace flail {

class SoundManager : public Component {
  public:
    static constexpr const char* OBJECT_NAME = "SoundManager";
    /// The tunes sit under the effects: a hit always reads over the music.
    static constexpr float MUSIC_LEVEL = 0.55f;
    /// Resource paths of the nine clips, in the order they are loaded.
    static constexpr std::array<const char*, 9> CLIP_PATHS = {
        "sounds/click",       "sounds/bg_normal", "sounds/weaponAttack",
        "sounds/bodyAttack",  "sounds/body",      "sounds/weaponCollision",
        "sounds/coinCollect", "sounds/bg_fight",  "sounds/knockOut"};

    /// The one manager; made (with its object, sources, effect clips, table and switches) on the
    /// first call while an engine runs. Main thread. nullptr (logged) without an engine.
    static SoundManager* instance();

    AudioSource* oneShotAudio = nullptr;
    AudioSource* bgAudio = nullptr;
    /// The tunes: null until made after their first play (or by loadMusic).
    std::shared_ptr<AudioClip> bg_fight;
    std::shared_ptr<AudioClip> bg_normal;
    std::shared_ptr<AudioClip> click;
    std::shared_ptr<AudioClip> weaponCollision;
    std::shared_ptr<AudioClip> weaponAttack;
    std::shared_ptr<AudioClip> bodyAttack;
    std::shared_ptr<AudioClip> body;
    std::shared_ptr<AudioClip> coinCollect;
    std::shared_ptr<AudioClip> knockOut;
    /// Contact code -> clip, 21 entries (see above).
    std::map<int32_t, std::shared_ptr<AudioClip>> collision;
    bool soundOn = true;
    bool musicOn = true;
    /// The music last asked for: true the fight tune, false the menu tune.
    bool bgMusicFight = false;

    /// Records the kind, stops the music, and (music on) starts that tune from its beginning: at
    /// once when it is made, else once a worker has rendered it (see musicPending).
    void playBgMusic(bool fight);
    /// Whether the tune last asked for waits for its rendering, to start when done.
    bool musicPending() const;
    /// Re-reads the music switch, then playBgMusic(bgMusicFight).
    void updateMusic();
    /// Re-reads the effects switch.
    void updateSound();
    void playClick();
    void playCoinCollection();
    /// The fight's deciding death (effects switch permitting).
    void playKnockOut();
    /// Plays the clip of contact code `index` (nothing, with one warning per code, when unknown).
    void playCollision(int index);
    /// Ends every effect still sounding, whatever the switch says; never fails.
    void stopCurrentSound();
    void pauseSound();
    void resumeSound();
    void bgPause();
    /// Continues the music where bgPause held it.
    void bgResume();
    bool isBgPlaying();
    /// Puts both channels back at pitch 1.
    void noSlowdown();
    /// The fight (true) or menu tune, loaded on first use.
    const std::shared_ptr<AudioClip>& loadMusic(bool fight);
    /// Fills the collision table, codes 11..66 in order.
    void initCollisionAudios();

  protected:
    /// Starts a tune that was waiting for its rendering.
    void update() override;

  private:
    /// Starts the bgMusicFight tune if it is made (true), else has it made in the background.
    bool startTune();
    void loadClips();
    void playEffect(const std::shared_ptr<AudioClip>& clip);

    static Ref<SoundManager> _instance;
    std::set<int> warnedCodes_;
    bool musicWaiting_ = false; // the tune asked for starts when made
    bool musicHeld_ = false;    // bgPause came before it was made
};

} // namespace flail
