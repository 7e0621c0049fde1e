// Making clips from raw samples, with the shape checks.
#include "engine/audio/audio_clip.h"

#include "engine/base/log.h"

#include <atomic>

namespace flail {
namespace {
// Checks the shape of raw samples before a clip exists, so a clip from create has a channel count
// and rate that frames() and length() can divide by. The atomic counter gives each constructed
// clip the next serial, even when several threads make clips at once.
std::atomic<uint64_t> g_nextSerial{1};
}

AudioClip::AudioClip(std::string name, std::vector<int16_t> samples, int channels, int frequency)
    : name_(std::move(name)), samples_(std::move(samples)), channels_(channels), frequency_(frequency),
      serial_(g_nextSerial.fetch_add(1)) {}

std::shared_ptr<AudioClip> AudioClip::create(std::string name, std::vector<int16_t> samples, int channels,
                                             int frequency) {
    if (channels < 1 || channels > MAX_CHANNELS) {
        Log::error("audio clip '" + name + "': " + std::to_string(channels) +
                   " channels is not a clip shape");
        return nullptr;
    }
    if (frequency < MIN_FREQUENCY || frequency > MAX_FREQUENCY) {
        Log::error("audio clip '" + name + "': sample rate " + std::to_string(frequency) + " Hz refused");
        return nullptr;
    }
    // Seven stereo samples leave 7 % 2 = 1, so one is dropped and three frames stay.
    size_t extra = samples.size() % static_cast<size_t>(channels);
    if (extra != 0) {
        Log::warning("audio clip '" + name + "': " + std::to_string(extra) +
                     " trailing samples do not make a whole frame; dropped");
        samples.resize(samples.size() - extra);
    }
    // The constructor is private, which std::make_shared could not call.
    return std::shared_ptr<AudioClip>(
        new AudioClip(std::move(name), std::move(samples), channels, frequency));
}

} // namespace flail
