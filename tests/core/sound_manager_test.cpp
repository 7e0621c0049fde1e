// The sound manager on the silent device: its one-time set-up, the collision table, the music
// and effects switches, and what the menus and battles rely on. Clips are test tones registered
// under the manager's resource paths.
#include "core/data.h"
#include "core/sound_manager.h"
#include "engine/audio/audio.h"
#include "engine/base/log.h"
#include "engine/platform/prefs.h"
#include "engine/scene/resources.h"
#include "engine/scene/scene.h"
#include "support/harness.h"
#include "support/test_clips.h"

#include <gtest/gtest.h>

#include <future>

using namespace flail;
using namespace flail::test;

namespace {
// Ties the audio device to a scope, so it is shut down even when an assertion ends the test early.
struct SilentDevice {
    SilentDevice() { Audio::init(true); }
    ~SilentDevice() { Audio::shutdown(); }
};

// Replaces the real clip loader with one that returns tones, opens a store for the switches and
// puts the old loaders back at the end. The tests steer the loader through missing and gate, both
// read when a clip is loaded.
struct SoundTest : ::testing::Test {
    Resources::Registrations savedResources = Resources::registrations(); // the real clip loader
    SoundTest() {
        // Clips cached by an earlier test would otherwise be returned without asking the loader
        // registered below.
        Resources::clearCache();
        Resources::registerLoader<AudioClip>([this](std::string_view path) -> std::shared_ptr<AudioClip> {
            if (missing == path) return nullptr;
            bool music = path.find("bg_") != std::string_view::npos;
            // Without a promise behind it the gate is not valid and nothing waits. When a test
            // sets it, the wait holds up the worker that renders the tune, not the frames.
            if (music && gate.valid()) gate.wait(); // a slow render, held by the test
            // Tunes last 10 s, longer than any test plays one; effects last 0.3 s, long enough to
            // be still sounding after a few frames.
            return toneClip(std::string(path), music ? 10.0f : 0.3f);
        });
        EXPECT_TRUE(Prefs::open(h.dataDir() / "prefs.db"));
    }
    ~SoundTest() override {
        Prefs::close();
        Resources::restore(std::move(savedResources));
    }
    /// Tunes render on a worker and start on the next frame after: wait for that.
    void tuneMade() {
        Resources::waitForBackground();
        h.frame();
    }
    // Declared before the harness, so the device is ready when the harness is built and outlives
    // it on the way out.
    SilentDevice device;
    Harness h;
    std::string missing;
    std::shared_future<void> gate;
};
} // namespace

TEST_F(SoundTest, TheFirstUseMakesOnePersistentManagerThatPlaysNothingYet) {
    // Saved before the first instance() call, because the manager reads its switches while it is
    // being set up.
    Data::saveSoundOn(false);
    SoundManager* m = SoundManager::instance();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(SoundManager::instance(), m);
    EXPECT_EQ(m->gameObject()->name, SoundManager::OBJECT_NAME);
    ASSERT_NE(m->oneShotAudio, nullptr);
    ASSERT_NE(m->bgAudio, nullptr);
    EXPECT_NE(m->oneShotAudio, m->bgAudio);
    EXPECT_EQ(m->gameObject()->getComponents<AudioSource>().size(), 2u);
    // Both sides are null at this point, as the tune has not been made.
    EXPECT_EQ(m->bgAudio->clip(), m->bg_normal);
    EXPECT_TRUE(m->bgAudio->loop());
    EXPECT_FALSE(m->isBgPlaying());
    EXPECT_FALSE(m->soundOn);
    EXPECT_TRUE(m->musicOn);
    for (auto* clip :
         {&m->click, &m->weaponAttack, &m->bodyAttack, &m->body, &m->weaponCollision, &m->coinCollect})
        EXPECT_NE(*clip, nullptr);
    // The tunes are made on their first play, not with the manager.
    EXPECT_EQ(m->bg_normal, nullptr);
    EXPECT_EQ(m->bg_fight, nullptr);
    ASSERT_NE(m->loadMusic(true), nullptr);
    EXPECT_EQ(m->bg_fight->name(), "sounds/bg_fight");
    // A second request returns the clip already made and does not render another.
    EXPECT_EQ(m->loadMusic(true), m->bg_fight);

    SceneRegistry::add("SoundTestEmpty", [] {});
    m->playBgMusic(false);
    tuneMade();
    h.loadScene("SoundTestEmpty");
    h.frame();
    EXPECT_EQ(SoundManager::instance(), m);
    EXPECT_TRUE(m->isBgPlaying()); // scene loads do not touch the music
}

TEST_F(SoundTest, TheCollisionTableHasTwentyOneCodesWithTheirClips) {
    SoundManager* m = SoundManager::instance();
    const std::map<int, std::shared_ptr<AudioClip>> expected = {
        {11, m->body},
        {12, m->body},
        {13, m->bodyAttack},
        {14, m->bodyAttack},
        {15, m->weaponAttack},
        {16, m->bodyAttack},
        {22, m->body},
        {23, m->bodyAttack},
        {24, m->bodyAttack},
        {25, m->weaponAttack},
        {26, m->bodyAttack},
        {33, m->bodyAttack},
        {34, m->weaponAttack},
        {35, m->weaponAttack},
        {36, m->bodyAttack},
        {44, m->weaponCollision},
        {45, m->weaponCollision},
        {46, m->weaponCollision},
        {55, m->weaponCollision},
        {56, m->weaponCollision},
        {66, m->bodyAttack},
    };
    // Six kinds give 6 * 7 / 2 = 21 unordered pairs. The lower number always comes first, so kinds
    // 2 and 5 have code 25 and there is no entry for 52.
    EXPECT_EQ(m->collision.size(), 21u);
    for (int low = 1; low <= 6; ++low)
        for (int high = low; high <= 6; ++high) {
            int code = 10 * low + high;
            ASSERT_TRUE(m->collision.count(code)) << code;
            EXPECT_EQ(m->collision.at(code), expected.at(code)) << "code " << code;
        }
}

TEST_F(SoundTest, MusicOffRecordsTheFightKindAndSwitchingOnStartsItFromTheBeginning) {
    SoundManager* m = SoundManager::instance();
    m->playBgMusic(false);
    tuneMade();
    h.runFrames(30);
    Data::saveMusicOn(false);
    // Saving the setting only changes the store; the manager acts on it when updateMusic is
    // called.
    m->updateMusic();
    EXPECT_FALSE(m->isBgPlaying());
    // With music off the request only records which kind is wanted. That record decides which tune
    // starts when music comes back on.
    m->playBgMusic(true);
    EXPECT_FALSE(m->isBgPlaying());
    EXPECT_FALSE(m->musicPending()); // music off: nothing is even made
    EXPECT_TRUE(m->bgMusicFight);
    h.runFrames(30);
    Data::saveMusicOn(true);
    m->updateMusic();
    tuneMade();
    EXPECT_TRUE(m->isBgPlaying());
    EXPECT_EQ(m->bgAudio->clip(), m->bg_fight);
    EXPECT_FLOAT_EQ(m->bgAudio->time(), 0.0f);
}

TEST_F(SoundTest, SoundOffSilencesEffectsButStopStillEndsOneAlreadySounding) {
    SoundManager* m = SoundManager::instance();
    m->playClick();
    m->playCollision(45);
    EXPECT_EQ(m->oneShotAudio->oneShotCount(), 2); // they overlap
    Data::saveSoundOn(false);
    m->updateSound();
    m->playClick();
    m->playCoinCollection();
    m->playCollision(15);
    // Switching sound off blocks new effects, but the two already sounding are left to play until
    // stopCurrentSound.
    EXPECT_EQ(m->oneShotAudio->oneShotCount(), 2);
    m->stopCurrentSound();
    EXPECT_FALSE(m->oneShotAudio->isPlaying());
    EXPECT_EQ(m->oneShotAudio->oneShotCount(), 0);
}

TEST_F(SoundTest, TheMenuTuneGoesOnWhenTheStartScreenReturnsAndRestartsAfterABattle) {
    SoundManager* m = SoundManager::instance();
    // Starts the tune only when nothing plays, so calling it again does not send the music back to
    // the beginning.
    auto startScreen = [m] {
        if (!m->isBgPlaying()) m->playBgMusic(false);
    };
    startScreen();
    tuneMade();
    h.runFrames(60);
    startScreen(); // back from another menu: no restart
    // 60 frames are one second of play; a restart would show 0 here.
    EXPECT_NEAR(m->bgAudio->time(), 1.0f, 0.03f);
    m->playBgMusic(true); // a battle
    tuneMade();
    h.runFrames(60);
    // This tune was made earlier, so the change happens at once. startScreen then finds music
    // playing and leaves it alone, which is why the time is still 0.
    m->playBgMusic(false); // its exit button
    startScreen();
    EXPECT_EQ(m->bgAudio->clip(), m->bg_normal);
    EXPECT_FLOAT_EQ(m->bgAudio->time(), 0.0f);
}

TEST_F(SoundTest, PauseAndResumeHoldEachChannelWhereItWas) {
    SoundManager* m = SoundManager::instance();
    m->playBgMusic(false);
    tuneMade();
    m->playClick();
    // Six frames are 0.1 s, so the 0.3 s click still has sound left when it is paused. The 60
    // frames that follow would outlast it if the pause did not hold.
    h.runFrames(6);
    m->bgPause();
    m->pauseSound();
    float held = m->bgAudio->time();
    h.runFrames(60);
    EXPECT_FALSE(m->isBgPlaying());
    EXPECT_FALSE(m->oneShotAudio->isPlaying());
    m->bgResume();
    m->resumeSound();
    EXPECT_TRUE(m->isBgPlaying());
    EXPECT_TRUE(m->oneShotAudio->isPlaying());
    EXPECT_FLOAT_EQ(m->bgAudio->time(), held);
}

TEST_F(SoundTest, TheTuneAlreadyPlayingSlowsDownAndComesBackToSpeed) {
    SoundManager* m = SoundManager::instance();
    m->playBgMusic(false);
    tuneMade();
    h.runFrames(30);
    // The hit slow-down, then back: what the playing tune plays follows at once.
    m->bgAudio->setPitch(0.4f);
    m->oneShotAudio->setPitch(0.4f);
    float before = m->bgAudio->time();
    // In total the tune plays about 0.5 + 0.4 + 1.0 = 1.9 s, well short of its 10 s, so it never
    // loops and the differences in time stay meaningful.
    h.runFrames(60); // one second
    float slowed = m->bgAudio->time() - before;
    // Brings both sources back to a pitch of 1, not just the music.
    m->noSlowdown();
    before = m->bgAudio->time();
    h.runFrames(60);
    float restored = m->bgAudio->time() - before;
    EXPECT_NEAR(slowed, 0.4f, 0.02f) << "a second of slow-down plays 0.4 s of the tune";
    EXPECT_NEAR(restored, 1.0f, 0.02f) << "the same tune back at full speed";
    EXPECT_FLOAT_EQ(m->oneShotAudio->pitch(), 1.0f);
}

TEST_F(SoundTest, AMissingClipOrAnUnknownCodePlaysNothing) {
    // Set before the first instance() call, which is when the effect clips are loaded.
    missing = "sounds/click";
    SoundManager* m = SoundManager::instance();
    EXPECT_EQ(m->click, nullptr);
    m->playClick();
    EXPECT_EQ(m->oneShotAudio->oneShotCount(), 0);
    LogCapture log;
    m->playCollision(77);
    m->playCollision(77);
    m->playCollision(-1);
    // The code 77 was played twice but warns once; -1 adds the second warning.
    EXPECT_EQ(log.count(LogLevel::Warning, "no collision sound"), 2); // once per code
    EXPECT_EQ(m->oneShotAudio->oneShotCount(), 0);
}

TEST_F(SoundTest, ATuneStillRenderingStartsWhenMadeAsLastAskedAndHeldIfPaused) {
    SoundManager* m = SoundManager::instance();
    std::promise<void> release;
    // Shared, because the loader may wait on it for more than one tune.
    gate = release.get_future().share();
    m->playBgMusic(true);
    EXPECT_TRUE(m->musicPending());
    h.runFrames(10); // the frames go on; the tune is not there yet
    EXPECT_FALSE(m->isBgPlaying());
    // The fight tune is still held at the gate. This request replaces it as the one to start, and
    // the pause on the next line is remembered for that tune as well.
    m->playBgMusic(false); // left the battle before its tune was made
    m->bgPause();          // and the app went to the background
    release.set_value();
    tuneMade();
    EXPECT_FALSE(m->musicPending());
    EXPECT_EQ(m->bgAudio->clip(), m->bg_normal) << "the menu tune, asked last, is the one set";
    // The comparison above would also hold if both clips were null, so the tune itself has to be
    // checked.
    ASSERT_NE(m->bg_normal, nullptr);
    EXPECT_FALSE(m->isBgPlaying()) << "paused before it was made: it waits for bgResume";
    m->bgResume();
    EXPECT_TRUE(m->isBgPlaying());
    EXPECT_FLOAT_EQ(m->bgAudio->time(), 0.0f);
    h.runFrames(30);
    // The fight tune finished rendering although it was no longer wanted, and it was kept, so this
    // battle starts without waiting.
    m->playBgMusic(true); // the next battle: its tune was made meanwhile
    EXPECT_FALSE(m->musicPending()) << "a tune already made starts at once";
    EXPECT_TRUE(m->isBgPlaying());
}
