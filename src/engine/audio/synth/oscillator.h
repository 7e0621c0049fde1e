// Oscillator: sine, pulse, saw and triangle at 44100 Hz. Pulse and saw are band-limited with
// PolyBLEP so that high notes do not alias into harsh noise.
#pragma once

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
    void setWaveform(Waveform w) { waveform_ = w; }

    /// The next sample in -1..1, then advances one sample period.
    float next();

private:
    Waveform waveform_;
    float frequency_ = 0.0f;
    float increment_ = 0.0f;
    float duty_ = 0.5f;
    double phase_ = 0.0;
};

/// Frequency of MIDI note `note` (69 = A4 = 440 Hz), equal temperament.
float midiToHz(float note);

} // namespace flail
