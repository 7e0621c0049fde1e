// The SDL_mixer path on SDL's "disk" driver (no sound card needed): the device opens, a clip
// plays, reports isPlaying while it sounds and stops by itself, and its samples reach the output.
#include "engine/audio/audio.h"
#include "engine/audio/audio_source.h"
#include "support/harness.h"
#include "support/test_clips.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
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
