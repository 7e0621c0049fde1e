// Effect implementations.
#include "engine/audio/synth/effects.h"

#include "engine/audio/synth/pcm_buffer.h"

#include <algorithm>
#include <cmath>

namespace flail {

// Shapes signals one sample at a time: the clipper, limiter and Distortion depend on the current
// sample alone, while Echo carries its delay line and filter state between calls.
float softClip(float x) {
    return std::tanh(x);
}

float softLimit(float x, float knee) {
    knee = std::clamp(knee, 0.0f, 0.99f);
    float a = std::fabs(x);
    if (a <= knee) return x;
    float room = 1.0f - knee;
    // With knee 0.6 the room is 0.4, so x = 1 gives 0.6 + 0.4 * tanh(1), about 0.905.
    return std::copysign(knee + room * std::tanh((a - knee) / room), x);
}

Distortion::Distortion(float drive, float mix)
    : drive_(std::max(drive, 1.0f)), mix_(std::clamp(mix, 0.0f, 1.0f)), makeup_(1.0f / std::tanh(drive_)) {}

float Distortion::process(float x) const {
    // makeup_ cancels tanh(drive_), so an input of 1 comes out as 1.
    float wet = std::tanh(drive_ * x) * makeup_;
    return x + (wet - x) * mix_;
}

Echo::Echo(float delaySeconds, float feedback, float wet, float dampingHz, float dry)
    : feedback_(std::clamp(feedback, 0.0f, 0.95f)), wet_(wet), dry_(dry) {
    auto n = static_cast<std::size_t>(std::max(1.0f, std::round(delaySeconds * PcmBuffer::SAMPLE_RATE)));
    line_.assign(n, 0.0f);
    damping_ = 1.0f - std::exp(-6.2831853f * std::max(dampingHz, 1.0f) / PcmBuffer::SAMPLE_RATE);
}

float Echo::process(float x) {
    // Read before the slot is overwritten, so the value is line_.size() samples old.
    float delayed = line_[pos_];
    low_ += damping_ * (delayed - low_);
    line_[pos_] = x + low_ * feedback_;
    if (++pos_ == line_.size()) pos_ = 0;
    return x * dry_ + low_ * wet_;
}

void Echo::reset() {
    std::fill(line_.begin(), line_.end(), 0.0f);
    pos_ = 0;
    low_ = 0.0f;
}

} // namespace flail
