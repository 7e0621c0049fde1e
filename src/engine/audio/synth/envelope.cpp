// Envelope arithmetic; zero or negative segment times collapse to instant steps, never divide by zero.
#include "engine/audio/synth/envelope.h"

#include <algorithm>
#include <cmath>

namespace flail {
namespace {
// Each curve here is a stateless function of time. heldLevel gives the ADSR level while the key is
// down, and Adsr::value calls it again at the gate time to find where the release starts.
float heldLevel(const Adsr& e, float t) {
    float a = std::max(e.attack, 0.0f), d = std::max(e.decay, 0.0f);
    float s = std::clamp(e.sustain, 0.0f, 1.0f);
    if (t < a) return t / a;
    if (t < a + d) return 1.0f - (1.0f - s) * (t - a) / d;
    return s;
}
} // namespace

float Adsr::value(float t, float gate) const {
    if (t < 0.0f) return 0.0f;
    gate = std::max(gate, 0.0f);
    if (t < gate) return heldLevel(*this, t);
    float r = std::max(release, 0.0f);
    float since = t - gate;
    if (since >= r) return 0.0f;
    // The release scales the level reached at the gate, so an early key-up causes no jump: with
    // attack 0.01 and gate 0.005 it falls from 0.5.
    return heldLevel(*this, gate) * (1.0f - since / r);
}

float Adsr::length(float gate) const {
    return std::max(gate, 0.0f) + std::max(release, 0.0f);
}

float ExpDecay::value(float t) const {
    if (t < 0.0f) return 0.0f;
    float a = std::max(attack, 0.0f);
    if (t < a) return t / a;
    if (decay <= 0.0f) return 0.0f;
    return std::exp(-(t - a) / decay);
}

float PitchSweep::at(float t) const {
    if (t <= 0.0f || seconds <= 0.0f) return t <= 0.0f ? startHz : endHz;
    if (t >= seconds || startHz <= 0.0f || endHz <= 0.0f) return endHz;
    // Halfway from 400 to 100 Hz this gives 400 * 0.25^0.5 = 200 Hz.
    return startHz * std::pow(endHz / startHz, t / seconds);
}

} // namespace flail
