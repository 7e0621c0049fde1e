// The game's own clips through the sound manager: all eight load (the effects from the boot
// worker, the music on its first play), the effects are short, the music loops and keeps looping
// past its length.
#include "content/sounds/sound_clips.h"
#include "core/sound_manager.h"
#include "engine/audio/audio.h"
#include "engine/platform/prefs.h"
#include "engine/scene/resources.h"
#include "support/harness.h"

#include <gtest/gtest.h>

using namespace flail;
using namespace flail::test;

// Follows the clips from loading to playback, moving the harness clock by hand so that whole tunes
// pass without waiting.
TEST(GameClips, EveryClipResolvesAndTheMusicLoops) {
    Audio::init(true);
    {
        // The inner block destroys the harness before the audio is shut down.
        Harness h;
        ASSERT_TRUE(Prefs::open(h.dataDir() / "prefs.db"));
        // Emptying the cache first makes the loads below go through the loader registered next,
        // not find clips left by an earlier test.
        Resources::clearCache();
        SoundClips::registerLoader();
        SoundClips::startBootSynthesis();
        SoundManager* m = SoundManager::instance();
        EXPECT_TRUE(SoundClips::bootSynthesisDone()); // the manager waited for the worker
        // Both tunes stay null until loadMusic is called for them.
        EXPECT_EQ(m->bg_normal, nullptr);
        EXPECT_EQ(m->bg_fight, nullptr);
        m->loadMusic(false);
        m->loadMusic(true);
        // The table holds the addresses of the manager's fields, so the checks read the fields
        // themselves.
        const std::pair<const char*, std::shared_ptr<AudioClip>*> clips[] = {
            {"click", &m->click},
            {"bg_normal", &m->bg_normal},
            {"weaponAttack", &m->weaponAttack},
            {"bodyAttack", &m->bodyAttack},
            {"body", &m->body},
            {"weaponCollision", &m->weaponCollision},
            {"coinCollect", &m->coinCollect},
            {"bg_fight", &m->bg_fight},
        };
        for (const auto& [name, field] : clips) {
            ASSERT_NE(*field, nullptr) << name;
            EXPECT_EQ((*field)->name(), name);
            EXPECT_EQ((*field)->frequency(), 44100) << name;
            EXPECT_GT((*field)->length(), 0.0f) << name;
        }
        for (auto* effect :
             {&m->click, &m->weaponAttack, &m->bodyAttack, &m->body, &m->weaponCollision, &m->coinCollect})
            EXPECT_LT((*effect)->length(), 2.0f) << (*effect)->name();
        // Comparing shared pointers compares addresses, so an equal clip rendered a second time
        // would fail here.
        EXPECT_EQ(Resources::load<AudioClip>("sounds/click"), m->click); // cached, not rendered again
        EXPECT_EQ(Resources::load<AudioClip>("sounds/no_such_clip"), nullptr);

        for (bool fight : {false, true}) {
            m->playBgMusic(fight);
            const auto& tune = fight ? m->bg_fight : m->bg_normal;
            EXPECT_EQ(m->bgAudio->clip(), tune);
            // After 2.5 lengths a looping tune is halfway through its third pass: a 20 s tune has
            // run 50 s and stands at 10 s.
            h.clock().advance(tune->length() * 2.5);
            h.frame();
            EXPECT_TRUE(m->isBgPlaying()) << tune->name() << " stopped after its length";
            EXPECT_NEAR(m->bgAudio->time(), tune->length() * 0.5f, 0.05f);
        }
        m->playClick();
        EXPECT_TRUE(m->oneShotAudio->isPlaying());
        // No frame is run here, so the one-shot's end has to follow from the clock alone.
        h.clock().advance(m->click->length() + 0.01);
        EXPECT_FALSE(m->oneShotAudio->isPlaying());
        // The preferences file lies in the harness's data folder, so it is closed while the
        // harness still exists.
        Prefs::close();
    }
    Audio::shutdown();
}
