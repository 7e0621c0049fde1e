// Effects on whole signals: soft clipping, drive, a damped feedback echo, and a helper that runs
// any stateful effect over a loop as if the loop had already been playing, so its tail wraps.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

namespace flail {

/// Smooth saturation: about x for small x, approaching +-1 for large |x|.
float softClip(float x);
/// A soft-knee limiter: unchanged up to `knee` (0..1), then bending smoothly towards +-1.
/// Cheap where most samples sit below the knee, which is why the music master uses it.
float softLimit(float x, float knee);

/// Overdrive: gain into a soft clip, scaled back so a full-scale input stays near full scale.
class Distortion {
  public:
    /// `drive` >= 1 (1 = almost clean); `mix` 0..1 of distorted signal.
    explicit Distortion(float drive = 2.0f, float mix = 1.0f);
    float process(float x) const;

  private:
    float drive_;
    float mix_;
    float makeup_;
};

/// A feedback delay whose repeats get darker (a one-pole low-pass in the loop).
class Echo {
  public:
    /// `delaySeconds` > 0 (at least one sample); `feedback` 0..0.95; output = `dry` x input +
    /// `wet` x repeats; `dampingHz` is the low-pass cutoff inside the feedback path.
    Echo(float delaySeconds, float feedback, float wet, float dampingHz = 4000.0f, float dry = 1.0f);
    float process(float x);
    void reset();

  private:
    std::vector<float> line_;
    std::size_t pos_ = 0;
    float feedback_;
    float wet_;
    float dry_;
    float damping_;
    float low_ = 0.0f;
};

/// Runs `effect.process(x) -> y` over `samples` (a mono loop) in place, after first feeding it the
/// loop's last `warmupFrames` (all of it by default): the state at the loop's start is then the
/// state its end leaves behind. A warm-up as long as the effect's memory gives the same result.
template <class Effect>
void processLooped(std::vector<float>& samples, Effect& effect, std::size_t warmupFrames = SIZE_MAX) {
    std::size_t from = samples.size() - std::min(warmupFrames, samples.size());
    for (std::size_t i = from; i < samples.size(); ++i)
        effect.process(samples[i]);
    for (float& s : samples)
        s = effect.process(s);
}

} // namespace flail
