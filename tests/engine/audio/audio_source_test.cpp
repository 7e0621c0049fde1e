// AudioSource on the silent backend: the play/pause/stop state machine, one-shots that overlap,
// clips running out in real time scaled by pitch, and the clip shape checks.
#include "engine/audio/audio.h"
#include "engine/audio/audio_source.h"
#include "engine/base/log.h"
#include "support/harness.h"
#include "support/test_clips.h"

#include <gtest/gtest.h>

using namespace flail;
using namespace flail::test;

namespace {
struct SilentDevice {
    SilentDevice() { Audio::init(true); }
    ~SilentDevice() { Audio::shutdown(); }
};
struct SilentAudioTest : ::testing::Test {
    AudioSource* makeSource() { return GameObject::create("speaker")->addComponent<AudioSource>(); }
    SilentDevice device; // outlives the harness, so sources stop on the device they played on
    Harness h;
};
} // namespace

TEST(AudioClipShape, RefusesBadShapesAndDropsPartialFrames) {
    LogCapture log;
    EXPECT_EQ(AudioClip::create("a", {1, 2}, 0, 44100), nullptr);
    EXPECT_EQ(AudioClip::create("b", {1, 2}, 9, 44100), nullptr);
    EXPECT_EQ(AudioClip::create("c", {1, 2}, 1, 0), nullptr);
    EXPECT_EQ(log.count(LogLevel::Error), 3);
    auto odd = AudioClip::create("d", std::vector<int16_t>(8001, 0), 2, 8000);
    ASSERT_NE(odd, nullptr);
    EXPECT_TRUE(log.has(LogLevel::Warning, "trailing"));
    EXPECT_EQ(odd->frames(), 4000);
    EXPECT_FLOAT_EQ(odd->length(), 0.5f);
    EXPECT_NE(odd->serial(), toneClip("e", 0.1f)->serial());
}

TEST_F(SilentAudioTest, APitchChangeReachesVoicesAlreadyPlaying) {
    AudioSource* s = makeSource();
    s->setClip(toneClip("tune", 1.0f));
    s->play();
    s->playOneShot(toneClip("hit", 1.0f));
    h.frame(0.25);
    s->setPitch(2.0f); // the rest plays twice as fast: 0.75 s of clip in 0.375 s
    h.frame(0.25);
    EXPECT_NEAR(s->time(), 0.75f, 1e-3f);
    h.frame(0.1);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_EQ(s->oneShotCount(), 1);
    h.frame(0.05); // 0.65 s in: both ended (they would have had 0.35 s to go at pitch 1)
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(s->oneShotCount(), 0);
    // A paused voice keeps its place and takes the new rate when it goes on.
    s->setPitch(1.0f);
    s->play();
    h.frame(0.5);
    s->pause();
    s->setPitch(0.5f);
    h.frame(1.0);
    EXPECT_NEAR(s->time(), 0.5f, 1e-3f);
    s->unPause();
    h.frame(0.5);
    EXPECT_NEAR(s->time(), 0.75f, 1e-3f);
}

TEST_F(SilentAudioTest, ClipRunsOutAfterItsLengthInRealTimeScaledByPitch) {
    AudioSource* normal = makeSource();
    AudioSource* fast = makeSource();
    normal->setClip(toneClip("tone", 1.0f));
    fast->setClip(toneClip("tone", 1.0f));
    fast->setPitch(2.0f);
    normal->play();
    fast->play();
    Time::setTimeScale(0); // audio follows real time, not game time
    h.frame(0.25);
    EXPECT_TRUE(normal->isPlaying());
    EXPECT_NEAR(normal->time(), 0.25f, 1e-4f);
    EXPECT_NEAR(fast->time(), 0.5f, 1e-4f);
    h.frame(0.3);
    EXPECT_FALSE(fast->isPlaying());
    EXPECT_TRUE(normal->isPlaying());
    h.frame(0.5);
    EXPECT_FALSE(normal->isPlaying());
    EXPECT_EQ(normal->time(), 0.0f);
    EXPECT_EQ(Audio::backend().liveVoices(), 0);
}

TEST_F(SilentAudioTest, PauseHoldsPositionAndUnPauseContinues) {
    AudioSource* s = makeSource();
    s->setClip(toneClip("tone", 1.0f));
    s->play();
    h.frame(0.4);
    s->pause();
    h.frame(3.0);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_NEAR(s->time(), 0.4f, 1e-4f);
    s->unPause();
    EXPECT_TRUE(s->isPlaying());
    h.frame(0.5);
    EXPECT_NEAR(s->time(), 0.9f, 1e-4f);
    h.frame(0.2);
    EXPECT_FALSE(s->isPlaying());
    s->unPause(); // nothing left to continue
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(SilentAudioTest, LoopKeepsPlayingAndWrapsTimeUntilStopped) {
    AudioSource* s = makeSource();
    s->setClip(toneClip("loop", 0.5f));
    s->setLoop(true);
    s->play();
    h.frame(1.2);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_NEAR(s->time(), 0.2f, 1e-3f);
    s->play(); // restarts from the beginning
    EXPECT_NEAR(s->time(), 0.0f, 1e-6f);
    s->stop();
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(s->time(), 0.0f);
}

TEST_F(SilentAudioTest, OneShotsOverlapAndFollowPauseAndStop) {
    AudioSource* s = makeSource();
    auto hit = toneClip("hit", 0.5f);
    s->playOneShot(hit);
    h.frame(0.2);
    s->playOneShot(hit);
    s->playOneShot(hit, 0.5f);
    EXPECT_EQ(s->oneShotCount(), 3);
    EXPECT_TRUE(s->isPlaying());
    h.frame(0.4); // the first has run out, the later two go on
    EXPECT_EQ(s->oneShotCount(), 2);
    s->pause();
    EXPECT_FALSE(s->isPlaying());
    h.frame(1.0);
    EXPECT_EQ(s->oneShotCount(), 2);
    s->unPause();
    EXPECT_TRUE(s->isPlaying());
    s->stop();
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(s->oneShotCount(), 0);
    EXPECT_EQ(Audio::backend().liveVoices(), 0);
}

TEST_F(SilentAudioTest, NoClipPlaysNothingAndNewClipOrDestructionStopsTheVoice) {
    AudioSource* s = makeSource();
    s->play();
    EXPECT_FALSE(s->isPlaying());
    s->setClip(toneClip("a", 2.0f));
    s->play();
    s->playOneShot(toneClip("b", 2.0f));
    s->setClip(toneClip("c", 2.0f)); // main voice stops, the one-shot goes on
    EXPECT_EQ(Audio::backend().liveVoices(), 1);
    EXPECT_EQ(s->time(), 0.0f);
    s->play();
    destroy(s->gameObject());
    h.frame();
    EXPECT_EQ(Audio::backend().liveVoices(), 0);
}

TEST_F(SilentAudioTest, BadPitchAndVolumeAreClampedWithAWarning) {
    LogCapture log;
    AudioSource* s = makeSource();
    s->setPitch(-1.0f);
    EXPECT_FLOAT_EQ(s->pitch(), AudioSource::MIN_PITCH);
    s->setPitch(10.0f);
    EXPECT_FLOAT_EQ(s->pitch(), AudioSource::MAX_PITCH);
    EXPECT_EQ(log.count(LogLevel::Warning, "pitch"), 2);
    s->setVolume(4.0f);
    EXPECT_FLOAT_EQ(s->volume(), 1.0f);
}

TEST(AudioDevice, WithoutADeviceFallsBackToSilentWithOnePlainLine) {
    // A driver that does not exist, and SDL's dummy driver, which opens but plays nothing.
    for (const char* driver : {"no_such_driver", "dummy"}) {
        ::setenv("SDL_AUDIODRIVER", driver, 1);
        LogCapture log;
        Audio::init(false);
        EXPECT_TRUE(Audio::isSilent()) << driver;
        EXPECT_EQ(log.count(LogLevel::Info, "audio: no sound device: playing silently"), 1) << driver;
        EXPECT_EQ(log.count(LogLevel::Info, "audio"), 1) << driver << ": one line, nothing more";
        EXPECT_EQ(log.count(LogLevel::Warning, ""), 0) << driver << ": nothing alarming";
        Audio::shutdown();
        ::unsetenv("SDL_AUDIODRIVER");
    }
}
