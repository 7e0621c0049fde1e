// Filter coefficients (transposed direct form II for the biquad).
#include "engine/audio/synth/filter.h"

#include "engine/audio/synth/pcm_buffer.h"

#include <algorithm>
#include <cmath>

namespace flail {
namespace {
// Turns cutoffs in Hz into the coefficients that the inline process() calls apply to each sample.
// Both filters pass their cutoff through clampCutoff first, and neither setter touches the filter
// memory.
constexpr float TWO_PI = 6.28318530718f;
float clampCutoff(float hz, float lowest) {
    // Written as a negated test so that NaN also ends up at the lowest cutoff.
    if (!(hz > lowest)) return lowest;
    return std::min(hz, 0.45f * PcmBuffer::SAMPLE_RATE);
}
} // namespace

OnePole::OnePole(Mode mode, float cutoffHz) : mode_(mode) {
    setCutoff(cutoffHz);
}

void OnePole::setCutoff(float hz) {
    coefficient_ = 1.0f - std::exp(-TWO_PI * clampCutoff(hz, 1.0f) / PcmBuffer::SAMPLE_RATE);
}

Biquad::Biquad(Type type, float cutoffHz, float q) : type_(type) {
    set(type, cutoffHz, q);
}

void Biquad::set(Type type, float cutoffHz, float q) {
    type_ = type;
    // Kept in a member because setCutoff() passes it back in here.
    q_ = std::max(q, 0.1f);
    float w0 = TWO_PI * clampCutoff(cutoffHz, 10.0f) / PcmBuffer::SAMPLE_RATE;
    float cw = std::cos(w0), alpha = std::sin(w0) / (2.0f * q_);
    float a0 = 1.0f + alpha;
    float b0 = 0, b1 = 0, b2 = 0;
    switch (type) {
    case Type::LowPass:
        b0 = (1.0f - cw) * 0.5f, b1 = 1.0f - cw, b2 = b0;
        break;
    case Type::HighPass:
        b0 = (1.0f + cw) * 0.5f, b1 = -(1.0f + cw), b2 = b0;
        break;
    case Type::BandPass:
        b0 = alpha, b1 = 0.0f, b2 = -alpha;
        break;
    }
    // Dividing everything by a0 makes the leading feedback coefficient 1, which is why process()
    // has no term for it.
    b0_ = b0 / a0;
    b1_ = b1 / a0;
    b2_ = b2 / a0;
    a1_ = -2.0f * cw / a0;
    a2_ = (1.0f - alpha) / a0;
}

} // namespace flail
