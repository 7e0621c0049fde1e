// MasterLimiter: the last stage of the mix. Voices are mixed at VOICE_GAIN (headroom, so a
// handful of overlapping hits and the music add up without reaching full scale inside the
// mixer), then the limiter brings the level back up by MAKEUP and holds every sample under
// CEILING: a frame that would pass it lowers the gain at once for exactly that much, and the gain
// comes back over RELEASE seconds. Plain arithmetic over interleaved 16-bit frames; the SDL
// backend runs it on its audio thread as the mixer's post-mix step, and it counts what it saw
// (the peak out, frames it held down, samples that reached full scale in the mixer before it).
#pragma once

#include <cstddef>
#include <cstdint>

namespace flail {

class MasterLimiter {
  public:
    static constexpr float VOICE_GAIN = 0.2f; // each voice's level into the mixer
    static constexpr float MAKEUP = 3.0f;     // the gain after the mixer, before limiting
    static constexpr float CEILING = 0.94f;   // of full scale: -0.54 dBFS
    static constexpr float RELEASE = 0.12f;   // seconds for the gain to come most of the way back

    MasterLimiter(int sampleRate, int channels);

    /// Limits `frames` interleaved frames of `channels()` samples in place.
    void process(int16_t* samples, size_t frames);

    int channels() const { return channels_; }
    /// The highest output sample so far, as a share of full scale.
    float peak() const { return peak_; }
    /// Frames in which the gain was below MAKEUP (the limiter at work), and all frames.
    long long limitedFrames() const { return limited_; }
    long long frames() const { return frames_; }
    /// Input samples at full scale: where the mixer's own sum had already clipped.
    long long clippedIn() const { return clippedIn_; }

  private:
    int channels_;
    float release_;  // per-frame approach of the gain back towards 1
    float gain_ = 1; // the limiter's own gain, times MAKEUP
    float peak_ = 0;
    long long limited_ = 0, frames_ = 0, clippedIn_ = 0;
};

} // namespace flail
