// Filters for shaping synth voices: a cheap one-pole low/high-pass and an RBJ-cookbook biquad
// (low-pass, high-pass, band-pass). Cutoffs in Hz at 44100 Hz; each instance keeps its own state.
#pragma once

namespace flail {

class OnePole {
  public:
    enum class Mode { LowPass, HighPass };
    /// Cutoff clamped to 1 Hz .. 0.45 x sample rate.
    explicit OnePole(Mode mode = Mode::LowPass, float cutoffHz = 1000.0f);
    void setCutoff(float hz);
    float process(float x) {
        low_ += coefficient_ * (x - low_);
        return mode_ == Mode::LowPass ? low_ : x - low_;
    }
    void reset() { low_ = 0.0f; }

  private:
    Mode mode_;
    float coefficient_ = 0.0f;
    float low_ = 0.0f;
};

class Biquad {
  public:
    enum class Type { LowPass, HighPass, BandPass };
    /// Cutoff (or centre) clamped to 10 Hz .. 0.45 x sample rate; q to at least 0.1.
    /// Band-pass has 0 dB gain at its centre.
    explicit Biquad(Type type = Type::LowPass, float cutoffHz = 1000.0f, float q = 0.7071f);
    /// Changes the response keeping the state, so it can sweep while a note sounds.
    void set(Type type, float cutoffHz, float q);
    void setCutoff(float hz) { set(type_, hz, q_); }
    float process(float x) {
        float y = b0_ * x + z1_;
        z1_ = b1_ * x - a1_ * y + z2_;
        z2_ = b2_ * x - a2_ * y;
        return y;
    }
    void reset() { z1_ = z2_ = 0.0f; }

  private:
    Type type_;
    float q_ = 0.7071f;
    float b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
    float z1_ = 0, z2_ = 0;
};

} // namespace flail
