// Oscillator sample generation; PolyBLEP smooths each waveform step over one sample either side.
#include "engine/audio/synth/oscillator.h"

#include "engine/audio/synth/pcm_buffer.h"

#include <algorithm>
#include <cmath>

namespace flail {
namespace {
constexpr double TWO_PI = 6.283185307179586;

// Residual of a band-limited step at phase t (cycles) for a phase increment dt.
float polyBlep(float t, float dt) {
    if (dt <= 0.0f) return 0.0f;
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0f;
    }
    if (t > 1.0f - dt) {
        t = (t - 1.0f) / dt;
        return t * t + t + t + 1.0f;
    }
    return 0.0f;
}
} // namespace

float midiToHz(float note) { return 440.0f * std::pow(2.0f, (note - 69.0f) / 12.0f); }

Oscillator::Oscillator(Waveform waveform, float frequencyHz, float phase) : waveform_(waveform) {
    setFrequency(frequencyHz);
    setPhase(phase);
}

void Oscillator::setFrequency(float hz) {
    if (!(hz > 0.0f)) hz = 0.0f;
    frequency_ = std::min(hz, 0.45f * PcmBuffer::SAMPLE_RATE);
    increment_ = frequency_ / PcmBuffer::SAMPLE_RATE;
}

void Oscillator::setDuty(float duty) { duty_ = std::clamp(duty, 0.01f, 0.99f); }

void Oscillator::setPhase(float cycles) {
    double p = std::fmod(static_cast<double>(cycles), 1.0);
    phase_ = p < 0.0 ? p + 1.0 : p;
}

float Oscillator::next() {
    const float t = static_cast<float>(phase_);
    const float dt = increment_;
    float out = 0.0f;
    switch (waveform_) {
    case Waveform::Sine: out = static_cast<float>(std::sin(TWO_PI * phase_)); break;
    case Waveform::Saw: out = 2.0f * t - 1.0f - polyBlep(t, dt); break;
    case Waveform::Square: {
        out = t < duty_ ? 1.0f : -1.0f;
        out += polyBlep(t, dt);
        float fall = t - duty_;
        if (fall < 0.0f) fall += 1.0f;
        out -= polyBlep(fall, dt);
        break;
    }
    case Waveform::Triangle: {
        float x = t + 0.25f;
        if (x >= 1.0f) x -= 1.0f;
        out = 1.0f - 4.0f * std::fabs(x - 0.5f);
        break;
    }
    }
    phase_ += increment_;
    if (phase_ >= 1.0) phase_ -= 1.0;
    return out;
}

} // namespace flail
