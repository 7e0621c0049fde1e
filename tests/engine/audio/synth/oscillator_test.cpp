// Oscillators and noise: pitch, duty, band-limiting, and seeded determinism.
#include "engine/audio/synth/noise.h"
#include "engine/audio/synth/oscillator.h"

#include "engine/audio/synth/audio_analysis.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace flail;

namespace {
// Takes the oscillator by value, so the caller's copy keeps its phase while its settings, such as
// the duty, carry over.
std::vector<float> run(Oscillator osc, std::size_t n) {
    std::vector<float> s(n);
    for (float& v : s)
        v = osc.next();
    return s;
}
} // namespace

// One second of samples makes the crossing count twice the pitch: 220 for 110 Hz, give or take 3
// for the cut at either end.
TEST(Oscillator, EveryWaveformHasThePitchItIsGivenAndStaysInRange) {
    for (Waveform w : {Waveform::Sine, Waveform::Square, Waveform::Saw, Waveform::Triangle}) {
        for (float hz : {110.0f, 440.0f, 1234.0f}) {
            SCOPED_TRACE(testing::Message() << "waveform " << static_cast<int>(w) << " at " << hz);
            // Start a little into the cycle so no sample sits exactly on zero.
            auto s = run(Oscillator(w, hz, 0.1f), PcmBuffer::SAMPLE_RATE);
            EXPECT_NEAR(test::zeroCrossings(s), 2 * hz, 3);
            // The peaks must come near full scale, but may pass 1 a little, since band-limited
            // shapes can overshoot at their edges.
            auto [lo, hi] = std::minmax_element(s.begin(), s.end());
            EXPECT_GT(*hi, 0.9f);
            EXPECT_LT(*hi, 1.15f);
            EXPECT_LT(*lo, -0.9f);
            EXPECT_GT(*lo, -1.15f);
        }
    }
}

TEST(Oscillator, SineMatchesSinAndSquareHonoursDuty) {
    Oscillator sine(Waveform::Sine, 1000.0f);
    // The first sample is the one at phase 0: next() returns the current value before it advances,
    // so call i matches time i / SAMPLE_RATE.
    for (int i = 0; i < 100; ++i)
        ASSERT_NEAR(sine.next(), std::sin(2 * 3.14159265358979 * 1000.0 * i / PcmBuffer::SAMPLE_RATE), 1e-5);

    Oscillator pulse(Waveform::Square, 200.0f);
    pulse.setDuty(0.25f);
    auto s = run(pulse, PcmBuffer::SAMPLE_RATE);
    // The share of positive samples is the duty itself, as the pulse is high for a quarter of each
    // cycle.
    double high = static_cast<double>(std::count_if(s.begin(), s.end(), [](float v) { return v > 0; }));
    EXPECT_NEAR(high / static_cast<double>(s.size()), 0.25, 0.01);
}

TEST(Oscillator, SawAndSquareAreBandLimited) {
    // A 5 kHz saw's 9th harmonic (45 kHz) folds back to 900 Hz when sampled naively, at 1/9 of
    // the fundamental. The band-limited one must keep that alias far lower.
    for (Waveform w : {Waveform::Saw, Waveform::Square}) {
        auto s = run(Oscillator(w, 5000.0f), PcmBuffer::SAMPLE_RATE);
        double fundamental = test::toneAmplitude(s, 5000.0);
        // 4100 Hz is where the saw's 8th harmonic lands (44100 - 40000). A square has no even
        // harmonics, so for it the 900 Hz alias is the one that matters. Over a full second each
        // of these tones completes whole cycles, so the strong fundamental does not leak into the
        // alias readings.
        double alias = std::max(test::toneAmplitude(s, 900.0), test::toneAmplitude(s, 4100.0));
        EXPECT_GT(fundamental, 0.5);
        EXPECT_LT(alias / fundamental, 0.03) << "waveform " << static_cast<int>(w);
    }
}

// A negative pitch becomes 0 and a huge one stops at 0.45 of the sample rate, 19845 Hz, just below
// the half where aliasing begins.
TEST(Oscillator, OutOfRangeFrequencyIsClampedNotUndefined) {
    Oscillator o(Waveform::Saw, -50.0f);
    EXPECT_EQ(o.frequency(), 0.0f);
    o.setFrequency(1e9f);
    EXPECT_LE(o.frequency(), 0.45f * PcmBuffer::SAMPLE_RATE);
    // Little more than two samples make a cycle at this pitch, so the bound is looser than in the
    // range test above.
    for (int i = 0; i < 1000; ++i)
        ASSERT_LE(std::fabs(o.next()), 1.5f);
    EXPECT_NEAR(midiToHz(69), 440.0f, 1e-3f);
    // Twelve semitones up doubles the frequency.
    EXPECT_NEAR(midiToHz(81), 880.0f, 1e-3f);
}

TEST(Noise, SameSeedSameSamplesAndPinkIsDarkerThanWhite) {
    WhiteNoise a(42), b(42), c(43);
    std::vector<float> wa, wb, wc;
    for (int i = 0; i < 20000; ++i) {
        wa.push_back(a.next());
        wb.push_back(b.next());
        wc.push_back(c.next());
    }
    EXPECT_EQ(wa, wb);
    EXPECT_NE(wa, wc);
    double mean = 0;
    for (float v : wa) {
        // The range is half open: -1 may occur, 1 may not.
        ASSERT_GE(v, -1.0f);
        ASSERT_LT(v, 1.0f);
        mean += v;
    }
    EXPECT_NEAR(mean / static_cast<double>(wa.size()), 0.0, 0.02);

    // Mean squared step over mean square: 2 for white noise, much less when low frequencies dominate.
    auto roughness = [](const std::vector<float>& s) {
        // For independent samples with zero mean, the expected square of a difference is twice the
        // mean square, hence 2. Neighbours that resemble each other make the steps, and so the
        // ratio, smaller.
        double d = 0, p = 0;
        for (std::size_t i = 1; i < s.size(); ++i) {
            d += (s[i] - s[i - 1]) * (s[i] - s[i - 1]);
            p += s[i] * s[i];
        }
        return d / p;
    };
    PinkNoise p1(7), p2(7);
    std::vector<float> pink;
    for (int i = 0; i < 20000; ++i) {
        pink.push_back(p1.next());
        // Two generators with one seed are compared in lockstep, so a failure stops at the first
        // sample that differs.
        ASSERT_EQ(pink.back(), p2.next());
    }
    EXPECT_NEAR(roughness(wa), 2.0, 0.1);
    EXPECT_LT(roughness(pink), 0.6);
}
