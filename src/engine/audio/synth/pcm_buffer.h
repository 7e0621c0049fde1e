// PcmBuffer: a clip of float samples at 44100 Hz, mono or stereo (interleaved), as the synth
// makes them; converts to 16-bit PCM and to WAV bytes for the audio backend or a file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace flail {

class PcmBuffer {
  public:
    static constexpr int SAMPLE_RATE = 44100;

    PcmBuffer() = default;
    /// A silent clip of `frames` frames; `channels` is 1 or 2 (anything else is logged, becomes 1).
    PcmBuffer(int channels, std::size_t frames);
    /// A silent clip lasting `seconds` (negative counts as 0).
    static PcmBuffer ofSeconds(int channels, double seconds);

    int channels() const { return channels_; }
    int sampleRate() const { return SAMPLE_RATE; }
    std::size_t frames() const { return samples_.size() / static_cast<std::size_t>(channels_); }
    double seconds() const { return static_cast<double>(frames()) / SAMPLE_RATE; }
    bool empty() const { return samples_.empty(); }

    /// Sample of `channel` at `frame`; the caller keeps both in range.
    float& at(std::size_t frame, int channel = 0) { return samples_[index(frame, channel)]; }
    float at(std::size_t frame, int channel = 0) const { return samples_[index(frame, channel)]; }
    /// Interleaved samples (L R L R ... for stereo), nominally in -1..1.
    std::vector<float>& samples() { return samples_; }
    const std::vector<float>& samples() const { return samples_; }

    /// Largest absolute sample.
    float peak() const;
    /// Root mean square over all channels of `count` frames from `first` (clipped to the clip).
    float rms(std::size_t first = 0, std::size_t count = SIZE_MAX) const;
    void scale(float gain);
    /// Scales so the peak is `targetPeak`; a silent clip is left alone. Returns the gain used.
    float normalize(float targetPeak);

    /// Interleaved 16-bit samples, clamped to -1..1 first (so overs never wrap around).
    std::vector<std::int16_t> toInt16() const;
    /// A complete RIFF/WAVE file (16-bit PCM) in memory, e.g. for SDL_RWFromMem.
    std::vector<std::uint8_t> wavBytes() const;
    /// Writes wavBytes() to `path`; on failure logs an error and returns false.
    bool writeWav(const std::string& path) const;

  private:
    std::size_t index(std::size_t frame, int channel) const {
        return frame * static_cast<std::size_t>(channels_) + static_cast<std::size_t>(channel);
    }

    int channels_ = 1;
    std::vector<float> samples_;
};

} // namespace flail
