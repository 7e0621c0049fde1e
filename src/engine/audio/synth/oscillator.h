// Oscillator: sine, pulse, saw and triangle at 44100 Hz. Pulse and saw are band-limited with
// PolyBLEP so that high notes do not alias into harsh noise.
#pragma once

#include <cmath>
#include <cstdint>

namespace flail {

enum class Waveform { Sine, Square, Saw, Triangle };

class Oscillator {
  public:
    /// `phase` is in cycles (0..1); sine and triangle start at 0 and rise, like sin().
    explicit Oscillator(Waveform waveform = Waveform::Sine, float frequencyHz = 440.0f, float phase = 0.0f);

    /// Hz; clamped to 0..0.45 x sample rate (a negative or NaN value becomes 0).
    void setFrequency(float hz);
    float frequency() const { return frequency_; }
    /// Fraction of the cycle a square spends high, clamped to 0.01..0.99 (0.5 = square).
    void setDuty(float duty);
    void setPhase(float cycles);

    /// The next sample in -1..1, then advances one sample period.
    float next() {
        float out = sample(static_cast<float>(phase_));
        phase_ += increment_;
        if (phase_ >= 1.0) phase_ -= 1.0;
        return out;
    }

  private:
    // Residual of a band-limited step at phase t (cycles) for a phase increment dt.
    static float polyBlep(float t, float dt) {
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

    float sample(float t) const {
        const float dt = increment_;
        switch (waveform_) {
        case Waveform::Sine: { // table lookup with linear interpolation: error below 3e-7
            float x = t * SINE_TABLE_SIZE;
            int i = static_cast<int>(x);
            float f = x - static_cast<float>(i);
            i &= SINE_TABLE_SIZE - 1; // a phase just below 1 can round to 1.0f as a float
            return sine_[i] + (sine_[i + 1] - sine_[i]) * f;
        }
        case Waveform::Saw:
            return 2.0f * t - 1.0f - polyBlep(t, dt);
        case Waveform::Square: {
            float out = t < duty_ ? 1.0f : -1.0f;
            out += polyBlep(t, dt);
            float fall = t - duty_;
            if (fall < 0.0f) fall += 1.0f;
            return out - polyBlep(fall, dt);
        }
        case Waveform::Triangle: {
            float x = t + 0.25f;
            if (x >= 1.0f) x -= 1.0f;
            return 1.0f - 4.0f * std::fabs(x - 0.5f);
        }
        }
        return 0.0f;
    }

    static constexpr int SINE_TABLE_SIZE = 4096;
    /// One cycle of sin(2 pi x) in SINE_TABLE_SIZE + 1 entries (the last repeats the first).
    static const float* sineTable();

    const float* sine_ = sineTable();
    Waveform waveform_;
    float frequency_ = 0.0f;
    float increment_ = 0.0f;
    float duty_ = 0.5f;
    double phase_ = 0.0;
};

/// Frequency of MIDI note `note` (69 = A4 = 440 Hz), equal temperament.
float midiToHz(float note);

} // namespace flail
