// AudioClip: a sound held in memory as interleaved 16-bit samples, with its channel count and
// sample rate. Clips are immutable once made and shared by the sources that play them.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace flail {

class AudioClip {
  public:
    static constexpr int MAX_CHANNELS = 8;
    static constexpr int MIN_FREQUENCY = 1000;
    static constexpr int MAX_FREQUENCY = 192000;

    /// Makes a clip from interleaved int16 samples (`channels` per frame, `frequency` frames a
    /// second). Any thread. A bad shape (channels outside 1..8, a rate outside 1 kHz..192 kHz)
    /// logs an error and gives nullptr; a trailing partial frame is dropped with a warning.
    static std::shared_ptr<AudioClip> create(std::string name, std::vector<int16_t> samples, int channels,
                                             int frequency);

    const std::string& name() const { return name_; }
    /// Interleaved samples, channels() per frame.
    const std::vector<int16_t>& samples() const { return samples_; }
    int channels() const { return channels_; }
    /// Sample rate, frames per second.
    int frequency() const { return frequency_; }
    /// Number of frames (samples per channel).
    int frames() const { return static_cast<int>(samples_.size() / static_cast<size_t>(channels_)); }
    /// Length in seconds at pitch 1.
    float length() const { return static_cast<float>(frames()) / static_cast<float>(frequency_); }
    /// A number no other clip of this process carries; caches key on it.
    uint64_t serial() const { return serial_; }

    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

  private:
    AudioClip(std::string name, std::vector<int16_t> samples, int channels, int frequency);

    std::string name_;
    std::vector<int16_t> samples_;
    int channels_;
    int frequency_;
    uint64_t serial_;
};

} // namespace flail
