// Oscillator set-up; the per-sample code is inline in the header so voice loops can inline it.
#include "engine/audio/synth/oscillator.h"

#include "engine/audio/synth/pcm_buffer.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace flail {

// Sets up what the inline per-sample code relies on: a shared sine table, a phase within one cycle
// and an increment in cycles per sample. The setters clamp their input, so next() needs no checks
// of its own.
float midiToHz(float note) {
    return 440.0f * std::pow(2.0f, (note - 69.0f) / 12.0f);
}

const float* Oscillator::sineTable() {
    static const std::array<float, SINE_TABLE_SIZE + 1> table = [] {
        std::array<float, SINE_TABLE_SIZE + 1> t{};
        for (int i = 0; i <= SINE_TABLE_SIZE; ++i)
            t[static_cast<std::size_t>(i)] =
                static_cast<float>(std::sin(6.283185307179586 * i / SINE_TABLE_SIZE));
        // The computed sine of a full turn is not exactly 0; copying the first entry makes
        // interpolation across the wrap seamless.
        t[SINE_TABLE_SIZE] = t[0];
        return t;
    }();
    return table.data();
}

Oscillator::Oscillator(Waveform waveform, float frequencyHz, float phase) : waveform_(waveform) {
    setFrequency(frequencyHz);
    setPhase(phase);
}

void Oscillator::setFrequency(float hz) {
    if (!(hz > 0.0f)) hz = 0.0f;
    frequency_ = std::min(hz, 0.45f * PcmBuffer::SAMPLE_RATE);
    increment_ = frequency_ / PcmBuffer::SAMPLE_RATE;
}

void Oscillator::setDuty(float duty) {
    duty_ = std::clamp(duty, 0.01f, 0.99f);
}

void Oscillator::setPhase(float cycles) {
    // fmod keeps the sign of its input, so -0.25 must be shifted up to 0.75.
    double p = std::fmod(static_cast<double>(cycles), 1.0);
    phase_ = p < 0.0 ? p + 1.0 : p;
}

} // namespace flail
