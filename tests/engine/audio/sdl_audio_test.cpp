// The SDL_mixer path on SDL's "disk" driver (no sound card needed): the device opens, a clip
// plays, reports isPlaying while it sounds and stops by itself, and its samples reach the output.
#include "engine/audio/audio.h"
#include "engine/audio/audio_source.h"
#include "support/harness.h"
#include "support/test_clips.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <thread>
#include <unistd.h>

using namespace flail;
using namespace flail::test;

namespace {
/// Polls `done` for up to `seconds` of wall time.
template <class F> bool waitFor(F done, double seconds) {
    auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < end) {
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return done();
}
} // namespace

TEST(SdlAudio, DiskDriverPlaysAClipAndReportsIsPlaying) {
    std::filesystem::path out =
        std::filesystem::temp_directory_path() / ("flail-disk-audio-" + std::to_string(::getpid()) + ".raw");
    auto h = std::make_unique<Harness>();
    ::setenv("SDL_AUDIODRIVER", "disk", 1);
    ::setenv("SDL_DISKAUDIOFILE", out.c_str(), 1);
    Audio::init(false);
    ASSERT_FALSE(Audio::isSilent()) << Audio::backendName();
    EXPECT_NE(Audio::backendName().find("disk"), std::string_view::npos);

    auto* src = GameObject::create("speaker")->addComponent<AudioSource>();
    src->setClip(toneClip("tone", 0.3f, 22050));
    src->play();
    EXPECT_TRUE(src->isPlaying());
    EXPECT_TRUE(waitFor([&] { return !src->isPlaying(); }, 5.0)) << "a 0.3 s clip never ended";

    auto* fast = GameObject::create("fast")->addComponent<AudioSource>();
    fast->setPitch(1.5f); // the resampled path
    fast->playOneShot(toneClip("hit", 0.2f, 44100, 2));
    EXPECT_TRUE(fast->isPlaying());

    auto* music = GameObject::create("music")->addComponent<AudioSource>();
    music->setClip(toneClip("loop", 0.1f));
    music->setLoop(true);
    music->play();
    EXPECT_TRUE(waitFor([&] { return !fast->isPlaying(); }, 5.0));
    EXPECT_TRUE(music->isPlaying()) << "a looping clip ended";
    music->pause();
    EXPECT_FALSE(music->isPlaying());
    music->unPause();
    EXPECT_TRUE(music->isPlaying());
    music->stop();
    EXPECT_FALSE(music->isPlaying());
    h.reset();
    Audio::shutdown();
    ::unsetenv("SDL_AUDIODRIVER");
    ::unsetenv("SDL_DISKAUDIOFILE");

    std::ifstream in(out, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::filesystem::remove(out);
    ASSERT_GT(bytes.size(), 0u) << "the disk driver wrote nothing";
    size_t loud = 0;
    for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
        int16_t s =
            static_cast<int16_t>((static_cast<uint8_t>(bytes[i + 1]) << 8) | static_cast<uint8_t>(bytes[i]));
        if (s > 4000 || s < -4000) ++loud;
    }
    EXPECT_GT(loud, 1000u) << "the tone did not reach the device";
}

namespace {
/// Upward zero crossings per second of the left channel over [from, to) frames of a stereo
/// S16 recording: the tone's frequency.
double toneHz(const std::vector<int16_t>& stereo, size_t from, size_t to, int rate) {
    int crossings = 0;
    for (size_t f = from + 1; f < to; ++f)
        if (stereo[2 * (f - 1)] < 0 && stereo[2 * f] >= 0) ++crossings;
    return crossings * static_cast<double>(rate) / static_cast<double>(to - from);
}
} // namespace

TEST(SdlAudio, APitchChangeReachesTheToneAlreadyPlaying) {
    std::filesystem::path out =
        std::filesystem::temp_directory_path() / ("flail-disk-pitch-" + std::to_string(::getpid()) + ".raw");
    auto h = std::make_unique<Harness>();
    ::setenv("SDL_AUDIODRIVER", "disk", 1);
    ::setenv("SDL_DISKAUDIOFILE", out.c_str(), 1);
    Audio::init(false);
    ASSERT_FALSE(Audio::isSilent()) << Audio::backendName();
    auto* src = GameObject::create("tune")->addComponent<AudioSource>();
    src->setClip(toneClip("tune", 1.2f, 44100, 1, 441.0f));
    src->play();
    std::this_thread::sleep_for(std::chrono::milliseconds(350));
    ASSERT_TRUE(src->isPlaying());
    src->setPitch(2.0f); // the rest of the tune an octave up, and over in half the time
    auto changed = std::chrono::steady_clock::now();
    EXPECT_TRUE(waitFor([&] { return !src->isPlaying(); }, 5.0));
    double rest = std::chrono::duration<double>(std::chrono::steady_clock::now() - changed).count();
    h.reset();
    Audio::shutdown();
    ::unsetenv("SDL_AUDIODRIVER");
    ::unsetenv("SDL_DISKAUDIOFILE");

    std::ifstream in(out, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::filesystem::remove(out);
    std::vector<int16_t> pcm(bytes.size() / 2);
    std::memcpy(pcm.data(), bytes.data(), pcm.size() * 2);
    // The sounding stretch of the recording: from the first loud sample to the last.
    size_t first = pcm.size(), last = 0;
    for (size_t i = 0; i < pcm.size(); i += 2)
        if (pcm[i] > 4000 || pcm[i] < -4000) {
            first = std::min(first, i / 2);
            last = i / 2;
        }
    ASSERT_LT(first, last) << "the tone did not reach the device";
    size_t span = last - first;
    double early = toneHz(pcm, first, first + span / 5, 44100);
    double late = toneHz(pcm, last - span / 5, last, 44100);
    std::printf("tone %.0f Hz before the change, %.0f Hz after; %.2f s from the change to the end\n", early,
                late, rest);
    EXPECT_NEAR(early, 441, 20) << "the tune starts at its own pitch";
    EXPECT_NEAR(late, 882, 40) << "and ends an octave up";
    // 1.2 s of tune at pitch 1 throughout; changed at t (0.35 s or a little later) it lasts
    // t + (1.2 - t) / 2.
    EXPECT_LT(static_cast<double>(span) / 44100, 0.95) << "the rest played in half the time";
}

TEST(SdlAudio, ADeviceOpenedInTheBackgroundIsTheOneTheFirstSoundPlaysOn) {
    std::filesystem::path out = std::filesystem::temp_directory_path() /
                                ("flail-disk-audio-bg-" + std::to_string(::getpid()) + ".raw");
    ::setenv("SDL_AUDIODRIVER", "disk", 1);
    ::setenv("SDL_DISKAUDIOFILE", out.c_str(), 1);
    {
        auto h = std::make_unique<Harness>();
        Audio::initInBackground(false);
        // No waiting here: the first use of the device waits for the worker.
        auto* src = GameObject::create("speaker")->addComponent<AudioSource>();
        src->setClip(toneClip("tone", 0.3f, 22050));
        src->play();
        EXPECT_TRUE(src->isPlaying());
        EXPECT_NE(Audio::backendName().find("disk"), std::string_view::npos) << Audio::backendName();
        h.reset();
        Audio::shutdown();
    }
    // Shut down while the device may still be opening: it is closed like an open one.
    Audio::initInBackground(false);
    Audio::shutdown();
    Audio::initInBackground(true); // silent opens at once
    EXPECT_TRUE(Audio::isSilent());
    Audio::shutdown();
    ::unsetenv("SDL_AUDIODRIVER");
    ::unsetenv("SDL_DISKAUDIOFILE");
    std::filesystem::remove(out);
}
