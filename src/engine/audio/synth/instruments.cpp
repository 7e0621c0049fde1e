// The instrument recipes. Every voice starts from silence with a short attack ramp and ends with
// a short fade, so notes never click when they start, stop or are wrapped around a loop seam.
#include "engine/audio/synth/instruments.h"

#include "engine/audio/synth/effects.h"
#include "engine/audio/synth/envelope.h"
#include "engine/audio/synth/filter.h"
#include "engine/audio/synth/noise.h"
#include "engine/audio/synth/oscillator.h"
#include "engine/audio/synth/pcm_buffer.h"

#include <algorithm>
#include <cmath>

namespace flail {
namespace {

// Renders each voice into its own mono vector, one sample at a time. A recipe sizes the buffer
// with blank(), sets up local oscillators, noise and filters, then multiplies their mix by an
// envelope evaluated at the sample's time. Since the generators are local, no state passes from
// one note to the next. Instruments::render cleans the arguments, picks the recipe and applies
// fadeTail to the result.
constexpr float SR = static_cast<float>(PcmBuffer::SAMPLE_RATE);

std::vector<float> blank(float seconds) {
    // The floor of 5 ms gives even a zero-length note about 220 samples, so the buffer is never
    // empty.
    return std::vector<float>(static_cast<std::size_t>(std::max(seconds, 0.005f) * SR), 0.0f);
}

// Works backwards from the end: the last sample is multiplied by 0 and earlier ones by i / n. The
// default 4 ms covers 176 samples, and a shorter buffer is faded over its whole length.
void fadeTail(std::vector<float>& s, float seconds = 0.004f) {
    std::size_t n = std::min(s.size(), static_cast<std::size_t>(seconds * SR));
    for (std::size_t i = 0; i < n; ++i)
        s[s.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(n);
}

std::vector<float> kick(float endHz, std::uint64_t seed) {
    if (endHz <= 0.0f) endHz = 48.0f;
    auto out = blank(0.42f);
    // With the default 48 Hz the pitch drops from 153.6 Hz to 48 Hz in 75 ms and then holds.
    PitchSweep sweep{endHz * 3.2f, endHz, 0.075f};
    ExpDecay body{0.0015f, 0.12f}, click{0.0005f, 0.004f};
    Oscillator osc(Waveform::Sine);
    WhiteNoise noise(seed);
    OnePole tone(OnePole::Mode::LowPass, 3500.0f);
    Distortion drive(1.8f);
    for (std::size_t i = 0; i < out.size(); ++i) {
        float t = static_cast<float>(i) / SR;
        // Only the increment changes here; the oscillator keeps its phase, so the sweep stays
        // continuous.
        osc.setFrequency(sweep.at(t));
        float s = osc.next() * body.value(t) + tone.process(noise.next()) * click.value(t) * 0.5f;
        out[i] = drive.process(s);
    }
    return out;
}

std::vector<float> snare(std::uint64_t seed) {
    auto out = blank(0.3f);
    PitchSweep sweep{250.0f, 180.0f, 0.03f};
    ExpDecay toneEnv{0.001f, 0.045f}, noiseEnv{0.0015f, 0.07f};
    Oscillator osc(Waveform::Triangle);
    WhiteNoise noise(seed);
    Biquad band(Biquad::Type::BandPass, 2600.0f, 0.7f);
    OnePole air(OnePole::Mode::HighPass, 700.0f);
    for (std::size_t i = 0; i < out.size(); ++i) {
        float t = static_cast<float>(i) / SR;
        osc.setFrequency(sweep.at(t));
        float n = noise.next();
        // Both filters must hear the same noise sample, so it is drawn once into n; a second
        // next() call would feed them different noise.
        float crack = band.process(n) * 1.3f + air.process(n) * 0.35f;
        out[i] = softClip(osc.next() * toneEnv.value(t) * 0.6f + crack * noiseEnv.value(t));
    }
    return out;
}

std::vector<float> hat(std::uint64_t seed, float decay, float seconds) {
    auto out = blank(seconds);
    ExpDecay env{0.0008f, decay};
    WhiteNoise noise(seed);
    Biquad high(Biquad::Type::HighPass, 7000.0f, 0.7f);
    Biquad shimmer(Biquad::Type::BandPass, 10500.0f, 1.2f);
    for (std::size_t i = 0; i < out.size(); ++i) {
        float t = static_cast<float>(i) / SR;
        float h = high.process(noise.next());
        // The band-pass is fed the already high-passed signal, so it adds emphasis around 10.5 kHz
        // without bringing the lows back.
        out[i] = (h + shimmer.process(h) * 1.5f) * env.value(t) * 0.45f;
    }
    return out;
}

std::vector<float> bass(float hz, float gate) {
    Adsr amp{0.003f, 0.09f, 0.75f, 0.05f};
    // The length covers gate plus release: a 0.25 s gate gives a 0.3 s buffer, just enough for the
    // envelope to come down to 0.
    auto out = blank(amp.length(gate));
    Oscillator saw(Waveform::Saw, hz), sub(Waveform::Sine, hz * 0.5f), pulse(Waveform::Square, hz * 1.004f);
    pulse.setDuty(0.35f);
    Biquad lp(Biquad::Type::LowPass, 1500.0f, 1.3f);
    // With no attack the sweep is 1 at t = 0, so the filter is at its brightest on the first
    // sample.
    ExpDecay sweep{0.0f, 0.07f};
    for (std::size_t i = 0; i < out.size(); ++i) {
        float t = static_cast<float>(i) / SR;
        // Recomputing the coefficients costs a sine and a cosine, so it is done every 16 samples,
        // about 0.36 ms. At 55 Hz the cutoff starts at 137.5 + 2200 = 2337.5 Hz and settles
        // towards 137.5 Hz. The sub oscillator is added after the filter, so the closing cutoff
        // does not thin it.
        if (i % 16 == 0) lp.setCutoff(std::min(hz * 2.5f + 2200.0f * sweep.value(t), 9000.0f));
        // A 35 % pulse averages -0.3; take that off so the bass carries no DC.
        float s = lp.process(saw.next() * 0.55f + (pulse.next() + 0.3f) * 0.3f) + sub.next() * 0.6f;
        out[i] = s * amp.value(t, gate);
    }
    return out;
}

std::vector<float> lead(float hz, float gate) {
    Adsr amp{0.008f, 0.2f, 0.6f, 0.14f};
    auto out = blank(amp.length(gate));
    // A ratio of 7 cents, a cent being 1/1200 of an octave; one saw is tuned up by it and the
    // other down.
    const float detune = std::pow(2.0f, 7.0f / 1200.0f);
    Oscillator a(Waveform::Saw, hz * detune, 0.0f), b(Waveform::Saw, hz / detune, 0.37f);
    // The vibrato oscillator is stepped once every 8 samples, so its rate is divided by 8 to come
    // out at 5.5 Hz. Change this divisor together with the i % 8 test below.
    Oscillator c(Waveform::Square, hz, 0.11f), vibrato(Waveform::Sine, 5.5f / 8.0f);
    c.setDuty(0.3f);
    Biquad lp(Biquad::Type::LowPass, std::min(hz * 6.0f, 5200.0f), 0.9f);
    for (std::size_t i = 0; i < out.size(); ++i) {
        float t = static_cast<float>(i) / SR;
        if (i % 8 == 0) { // vibrato is slow: retuning every 8 samples is smooth enough
            // Vibrato is absent for the first 0.15 s, then grows to its full 0.3 % of the pitch at
            // 0.4 s.
            float depth = std::clamp((t - 0.15f) * 4.0f, 0.0f, 1.0f) * 0.003f;
            float f = hz * (1.0f + depth * vibrato.next());
            a.setFrequency(f * detune);
            b.setFrequency(f / detune);
            c.setFrequency(f);
        }
        float pulse = c.next() + 0.4f; // a 30 % pulse averages -0.4
        out[i] = lp.process(a.next() * 0.4f + b.next() * 0.4f + pulse * 0.25f) * amp.value(t, gate);
    }
    return out;
}

std::vector<float> pad(float hz, float gate) {
    Adsr amp{0.45f, 0.6f, 0.75f, 0.8f};
    auto out = blank(amp.length(gate));
    const float cents = std::pow(2.0f, 9.0f / 1200.0f);
    // The different start phases keep the three saws from jumping at the same instant when the
    // note begins.
    Oscillator lo(Waveform::Saw, hz / cents, 0.0f), mid(Waveform::Saw, hz, 0.33f),
        hi(Waveform::Saw, hz * cents, 0.71f);
    Biquad lp(Biquad::Type::LowPass, std::min(700.0f + hz * 1.5f, 3000.0f), 0.6f);
    for (std::size_t i = 0; i < out.size(); ++i) {
        float t = static_cast<float>(i) / SR;
        float s = (lo.next() + mid.next() + hi.next()) * 0.35f;
        out[i] = lp.process(s) * amp.value(t, gate);
    }
    return out;
}

std::vector<float> pluck(float hz, float gate) {
    float release = 0.25f;
    // Capped at 2 s however long the gate is; by then env has decayed to roughly 0.0013, so little
    // is cut off.
    auto out = blank(std::min(gate + release, 2.0f));
    ExpDecay env{0.002f, 0.3f}, bright{0.0f, 0.08f};
    Oscillator tri(Waveform::Triangle, hz), overtone(Waveform::Sine, hz * 2.0f), shine(Waveform::Square, hz);
    Biquad lp(Biquad::Type::LowPass, 4000.0f, 0.7f);
    for (std::size_t i = 0; i < out.size(); ++i) {
        float t = static_cast<float>(i) / SR;
        if (i % 16 == 0) lp.setCutoff(hz * 1.5f + 4000.0f * bright.value(t));
        // Key release is a separate linear factor on top of env, which decays from the start
        // whether or not the key is held.
        float held = t < gate ? 1.0f : std::max(0.0f, 1.0f - (t - gate) / release);
        float s = tri.next() * 0.7f + overtone.next() * 0.25f + shine.next() * 0.15f;
        out[i] = lp.process(s) * env.value(t) * held;
    }
    return out;
}

} // namespace

bool Instruments::usesNoise(Voice voice) {
    return voice == Voice::Kick || voice == Voice::Snare || voice == Voice::Hat || voice == Voice::OpenHat;
}

std::vector<float> Instruments::render(Voice voice, float hz, float gate, std::uint64_t seed) {
    gate = std::max(gate, 0.0f);
    // The kick is left out because it replaces a zero or negative pitch with its own 48 Hz
    // default. The negated test also catches NaN.
    if (!(hz > 0.0f) && voice != Voice::Kick) hz = 220.0f;
    std::vector<float> out;
    switch (voice) {
    case Voice::Kick:
        out = kick(hz, seed);
        break;
    case Voice::Snare:
        out = snare(seed);
        break;
    case Voice::Hat:
        out = hat(seed, 0.022f, 0.12f);
        break;
    case Voice::OpenHat:
        out = hat(seed, 0.11f, 0.5f);
        break;
    case Voice::Bass:
        out = bass(hz, gate);
        break;
    case Voice::Lead:
        out = lead(hz, gate);
        break;
    case Voice::Pad:
        out = pad(hz, gate);
        break;
    case Voice::Pluck:
        out = pluck(hz, gate);
        break;
    }
    fadeTail(out);
    return out;
}

} // namespace flail
