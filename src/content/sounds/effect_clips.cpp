// Effect recipes. The three impacts are built to be told apart at once: the punch is a pitched
// low thump with a short smack, the body bump is soft filtered noise with no snap at all, and the
// weapon hit adds a falling noise "slash" over a heavier thud. The clash is inharmonic ringing.
#include "content/sounds/effect_clips.h"

#include "engine/audio/synth/effects.h"
#include "engine/audio/synth/envelope.h"
#include "engine/audio/synth/filter.h"
#include "engine/audio/synth/noise.h"
#include "engine/audio/synth/oscillator.h"

#include <array>
#include <cmath>

namespace flail {
namespace {

// Renders each sound effect into a new mono buffer: a loop mixes oscillators and filtered noise,
// shaped by envelopes, one sample at a time, and finish() then fades the end and sets the level.
// Oscillators, noise sources and filters carry state from sample to sample, so each loop must run
// forwards and step them once per sample. Envelopes and pitch sweeps are read from the time in
// seconds instead. The noise seeds are fixed, which keeps every render the same.
constexpr float SR = static_cast<float>(PcmBuffer::SAMPLE_RATE);

// Shapes the clip's end: a linear fade over `seconds`, so the last sample is silence.
void fadeOut(PcmBuffer& b, float seconds) {
    // The fade never covers more than the clip. An empty clip gives n = 0, and the loop that
    // divides by n does not run.
    std::size_t n = std::min(b.frames(), static_cast<std::size_t>(seconds * SR));
    // Runs backwards from the last sample: with n = 4 the final four gains are 0.75, 0.5, 0.25 and
    // 0.
    for (std::size_t i = 0; i < n; ++i)
        b.at(b.frames() - 1 - i) *= static_cast<float>(i) / static_cast<float>(n);
}

// The fade must come first: it can lower the loudest sample, and normalising afterwards measures
// the clip as it will be heard. Because of this the recipes need not keep their own sums within
// range.
PcmBuffer finish(PcmBuffer b, float fadeSeconds, float peak) {
    fadeOut(b, fadeSeconds);
    b.normalize(peak);
    return b;
}

float time(std::size_t i) {
    return static_cast<float>(i) / SR;
}

} // namespace

PcmBuffer EffectClips::click() {
    PcmBuffer b = PcmBuffer::ofSeconds(1, 0.045);
    Oscillator tone(Waveform::Sine);
    PitchSweep sweep{1900.0f, 1100.0f, 0.012f};
    ExpDecay toneEnv{0.0005f, 0.006f}, tick{0.0002f, 0.0015f};
    WhiteNoise noise(11);
    Biquad band(Biquad::Type::BandPass, 4500.0f, 1.2f);
    for (std::size_t i = 0; i < b.frames(); ++i) {
        float t = time(i);
        // Retuned before next(), so each sample is made at its own point of the sweep.
        tone.setFrequency(sweep.at(t));
        b.at(i) = tone.next() * toneEnv.value(t) + band.process(noise.next()) * tick.value(t) * 1.5f;
    }
    return finish(std::move(b), 0.01f, 0.7f);
}

PcmBuffer EffectClips::bodyAttack() {
    PcmBuffer b = PcmBuffer::ofSeconds(1, 0.28);
    Oscillator thump(Waveform::Sine), knock(Waveform::Triangle);
    PitchSweep low{190.0f, 55.0f, 0.06f}, mid{340.0f, 210.0f, 0.03f};
    ExpDecay thumpEnv{0.001f, 0.07f}, smackEnv{0.0005f, 0.022f}, knockEnv{0.001f, 0.02f};
    WhiteNoise noise(23);
    Biquad smackLp(Biquad::Type::LowPass, 2500.0f, 0.7f), smackBand(Biquad::Type::BandPass, 1300.0f, 0.8f);
    Distortion drive(2.0f);
    for (std::size_t i = 0; i < b.frames(); ++i) {
        float t = time(i);
        thump.setFrequency(low.at(t));
        knock.setFrequency(mid.at(t));
        // Drawn once and given to both filters, so they colour the same noise; a second next()
        // would feed them unrelated samples and change the rest of the sequence.
        float n = noise.next();
        float smack = (smackLp.process(n) * 0.6f + smackBand.process(n)) * smackEnv.value(t);
        // The layers are summed before the drive, so the loud thump also bends the smack and the
        // knock, which separate distortion would not do.
        b.at(i) = drive.process(thump.next() * thumpEnv.value(t) + smack * 1.6f +
                                knock.next() * knockEnv.value(t) * 0.3f);
    }
    return finish(std::move(b), 0.05f, 0.9f);
}

PcmBuffer EffectClips::body() {
    PcmBuffer b = PcmBuffer::ofSeconds(1, 0.22);
    PinkNoise noise(31);
    // Two equal low-passes in series make the cut above 350 Hz steeper. Each holds its own state,
    // so one object cannot serve both stages.
    Biquad lp1(Biquad::Type::LowPass, 350.0f, 0.7f), lp2(Biquad::Type::LowPass, 350.0f, 0.7f);
    Oscillator tone(Waveform::Sine);
    PitchSweep sweep{95.0f, 70.0f, 0.1f};
    OnePole noDc(OnePole::Mode::HighPass, 40.0f); // filtered pink noise drifts; keep the bump centred
    ExpDecay noiseEnv{0.006f, 0.045f}, toneEnv{0.005f, 0.06f};
    for (std::size_t i = 0; i < b.frames(); ++i) {
        float t = time(i);
        tone.setFrequency(sweep.at(t));
        float thud = noDc.process(lp2.process(lp1.process(noise.next()))) * 4.0f * noiseEnv.value(t);
        b.at(i) = thud + tone.next() * toneEnv.value(t) * 0.7f;
    }
    return finish(std::move(b), 0.06f, 0.7f);
}

PcmBuffer EffectClips::weaponAttack() {
    PcmBuffer b = PcmBuffer::ofSeconds(1, 0.4);
    WhiteNoise white(47);
    PinkNoise pink(53);
    Biquad slashBand(Biquad::Type::BandPass, 4500.0f, 1.5f);
    Biquad fleshLp(Biquad::Type::LowPass, 1200.0f, 0.7f);
    PitchSweep slashSweep{5000.0f, 900.0f, 0.1f}, thudSweep{130.0f, 50.0f, 0.08f};
    ExpDecay slashEnv{0.004f, 0.07f}, thudEnv{0.002f, 0.09f}, fleshEnv{0.003f, 0.05f};
    Oscillator thud(Waveform::Sine);
    Distortion drive(1.6f);
    OnePole noDc(OnePole::Mode::HighPass, 30.0f);
    const float impact = 0.008f; // the blade's swish leads the impact by a few milliseconds
    for (std::size_t i = 0; i < b.frames(); ++i) {
        float t = time(i), ti = t - impact;
        // The cutoff moves in steps of 16 samples, which spares resetting the filter for each one.
        // Sample 0 is included, so the sweep's start replaces the constructor's 4500 Hz before any
        // noise passes.
        if (i % 16 == 0) slashBand.setCutoff(slashSweep.at(t));
        // ti is negative until the impact; the clamp holds the thud at its starting pitch until
        // then.
        thud.setFrequency(thudSweep.at(std::max(ti, 0.0f)));
        float slash = slashBand.process(white.next()) * slashEnv.value(t) * 2.2f;
        float flesh = fleshLp.process(pink.next()) * fleshEnv.value(ti) * 1.2f;
        // The oscillator is not stepped before the impact, so its wave begins there and not
        // partway through a cycle.
        float body = ti > 0.0f ? thud.next() * thudEnv.value(ti) * 0.9f : 0.0f;
        b.at(i) = noDc.process(drive.process(slash + flesh + body));
    }
    return finish(std::move(b), 0.08f, 0.9f);
}

PcmBuffer EffectClips::weaponCollision() {
    PcmBuffer b = PcmBuffer::ofSeconds(1, 0.58);
    // Inharmonic partials of a struck bar, each as a slightly detuned pair so it shimmers.
    struct Partial {
        float ratio, level, decay;
    };
    constexpr std::array<Partial, 7> partials{{{1.0f, 1.0f, 0.30f},
                                               {2.32f, 0.7f, 0.22f},
                                               {2.81f, 0.6f, 0.19f},
                                               {4.17f, 0.45f, 0.12f},
                                               {5.43f, 0.35f, 0.09f},
                                               {6.79f, 0.25f, 0.07f},
                                               {8.21f, 0.2f, 0.05f}}};
    const float base = 910.0f;
    std::array<Oscillator, partials.size() * 2> osc;
    for (std::size_t k = 0; k < partials.size(); ++k) {
        const float kf = static_cast<float>(k);
        // Partial k owns slots 2k and 2k + 1. The second is 3 + k Hz higher, so the pairs beat
        // from 3 times a second for the lowest up to 9 for the highest.
        osc[2 * k] = Oscillator(Waveform::Sine, base * partials[k].ratio, 0.13f * kf);
        osc[2 * k + 1] = Oscillator(Waveform::Sine, base * partials[k].ratio + 3.0f + kf, 0.41f * kf);
    }
    WhiteNoise noise(61);
    Biquad hp(Biquad::Type::HighPass, 3000.0f, 0.7f);
    ExpDecay strike{0.0003f, 0.006f};
    for (std::size_t i = 0; i < b.frames(); ++i) {
        float t = time(i);
        float ring = 0.0f;
        for (std::size_t k = 0; k < partials.size(); ++k) {
            // Can be built anew for every sample because its value depends on t alone. Higher
            // partials get shorter decays, so the ring darkens as it fades.
            float env = ExpDecay{0.0008f, partials[k].decay}.value(t);
            ring += (osc[2 * k].next() + osc[2 * k + 1].next()) * 0.5f * partials[k].level * env;
        }
        b.at(i) = ring * 0.5f + hp.process(noise.next()) * strike.value(t) * 1.2f;
    }
    return finish(std::move(b), 0.12f, 0.85f);
}

PcmBuffer EffectClips::coinCollect() {
    PcmBuffer b = PcmBuffer::ofSeconds(1, 0.45);
    struct Note {
        float start, hz, decay, stop;
    };
    // B5 then E6: the classic rising fourth of a pick-up.
    const std::array<Note, 2> notes{{{0.0f, 987.77f, 0.12f, 0.08f}, {0.075f, 1318.51f, 0.16f, 1.0f}}};
    // Notes are added into the buffer, not written over it, since the second starts at 0.075 s
    // while the first still sounds.
    for (const Note& n : notes) {
        Oscillator sq(Waveform::Square, n.hz), sine(Waveform::Sine, n.hz), bell(Waveform::Sine, n.hz * 2.0f);
        ExpDecay env{0.002f, n.decay};
        for (std::size_t i = static_cast<std::size_t>(n.start * SR); i < b.frames(); ++i) {
            float t = time(i) - n.start;
            // Full level until stop, then a 6 ms ramp to zero: the first note is at half level at
            // t = 0.083 and gone at 0.086. The second note's stop of 1 s lies past the clip's end,
            // so it is never cut.
            float cut = t < n.stop ? 1.0f : std::max(0.0f, 1.0f - (t - n.stop) / 0.006f);
            // cut never rises again, so the rest of the note would be silent.
            if (cut <= 0.0f) break;
            b.at(i) += (sq.next() * 0.3f + sine.next() * 0.6f + bell.next() * 0.2f) * env.value(t) * cut;
        }
    }
    return finish(std::move(b), 0.05f, 0.8f);
}

} // namespace flail

namespace flail {

// The K.O.: a deep falling boom under a struck-bell ring (inharmonic partials that fade slowly),
// opened by a short bright crack, so it reads as the end of a fight and not as one more hit.
PcmBuffer EffectClips::knockOut() {
    PcmBuffer b = PcmBuffer::ofSeconds(1, 1.1);
    WhiteNoise noise(77);
    Biquad hp(Biquad::Type::HighPass, 1800.0f, 0.7f);
    Oscillator boom(Waveform::Sine);
    PitchSweep sweep{110.0f, 42.0f, 0.35f};
    std::array<Oscillator, 3> bell{Oscillator(Waveform::Sine), Oscillator(Waveform::Sine),
                                   Oscillator(Waveform::Sine)};
    // The weights add up to 1, which keeps the summed ring within the range of a single sine.
    const std::array<float, 3> partials{392.0f, 1043.0f, 1577.0f}, weights{0.55f, 0.3f, 0.15f};
    // Set once, as the bell's pitches stay fixed; only the boom is retuned in the loop.
    for (std::size_t k = 0; k < bell.size(); ++k)
        bell[k].setFrequency(partials[k]);
    ExpDecay crackEnv{0.002f, 0.03f}, boomEnv{0.008f, 0.28f}, bellEnv{0.004f, 0.35f};
    for (std::size_t i = 0; i < b.frames(); ++i) {
        float t = time(i);
        boom.setFrequency(sweep.at(t));
        float ring = 0;
        for (std::size_t k = 0; k < bell.size(); ++k)
            ring += bell[k].next() * weights[k];
        b.at(i) = hp.process(noise.next()) * crackEnv.value(t) * 0.8f + boom.next() * boomEnv.value(t) +
                  ring * bellEnv.value(t) * 0.6f;
    }
    // The fade takes the last 0.25 s, from 0.85 s on, easing out the slow bell and boom.
    return finish(std::move(b), 0.25f, 0.85f);
}

} // namespace flail
