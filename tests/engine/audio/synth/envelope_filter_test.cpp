// Envelopes, pitch sweeps, filters and effects: shapes and responses measured on real signals.
#include "engine/audio/synth/effects.h"
#include "engine/audio/synth/envelope.h"
#include "engine/audio/synth/filter.h"
#include "engine/audio/synth/oscillator.h"

#include "engine/audio/synth/audio_analysis.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

using namespace flail;

// Each point pins one place on the curve for a gate of 1 s. At 0.2 s the decay is halfway from 1
// to 0.5, so 0.75; at 1.2 s the release has used 0.2 of its 0.4 s, so 0.5 has fallen to 0.25.
TEST(Envelope, AdsrPassesThroughEachStage) {
    const Adsr e{0.1f, 0.2f, 0.5f, 0.4f};
    const float gate = 1.0f;
    struct Point {
        float t, level;
    };
    for (Point p : {Point{-0.1f, 0},
                    {0, 0},
                    {0.05f, 0.5f},
                    {0.1f, 1},
                    {0.2f, 0.75f},
                    {0.3f, 0.5f},
                    {0.8f, 0.5f},
                    {1.2f, 0.25f},
                    {1.4f, 0},
                    {3.0f, 0}}) {
        EXPECT_NEAR(e.value(p.t, gate), p.level, 1e-4) << "t=" << p.t;
    }
    // The gate plus the release: 1 + 0.4.
    EXPECT_FLOAT_EQ(e.length(gate), 1.4f);
    // Released during the attack: the release starts from the level reached, not from 1.
    EXPECT_NEAR(e.value(0.05f, 0.05f), 0.5f, 1e-4);
    // 0.2 s into a 0.4 s release that began at 0.5, so half of that is left.
    EXPECT_NEAR(e.value(0.25f, 0.05f), 0.25f, 1e-4);
    // Zero-length stages are steps, not divisions by zero.
    const Adsr instant{0, 0, 0.3f, 0};
    EXPECT_FLOAT_EQ(instant.value(0.0f, 1.0f), 0.3f);
    // The end of the gate already counts as release, which takes no time here, so the level is 0
    // at exactly t = 1.
    EXPECT_FLOAT_EQ(instant.value(1.0f, 1.0f), 0.0f);
}

TEST(Envelope, ExpDecayAndPitchSweepFollowTheirCurves) {
    // The rise is linear over 0.01 s, and the fall is timed from the end of that rise: 0.11 s is
    // one time constant of 0.1 s after the peak, 0.21 s is two.
    const ExpDecay d{0.01f, 0.1f};
    EXPECT_FLOAT_EQ(d.value(0.005f), 0.5f);
    EXPECT_FLOAT_EQ(d.value(0.01f), 1.0f);
    EXPECT_NEAR(d.value(0.11f), std::exp(-1.0f), 1e-5);
    EXPECT_NEAR(d.value(0.21f), std::exp(-2.0f), 1e-5);

    // The sweep moves by equal ratios, not equal steps in Hz: a linear one would be at 250 Hz
    // halfway. Past its end it holds the final pitch.
    const PitchSweep s{400.0f, 100.0f, 0.2f};
    EXPECT_FLOAT_EQ(s.at(0), 400.0f);
    EXPECT_NEAR(s.at(0.1f), 200.0f, 1e-2); // half the time, half the octaves
    EXPECT_FLOAT_EQ(s.at(0.5f), 100.0f);
}

TEST(Filter, ResponsesPassAndStopTheRightBands) {
    struct Case {
        const char* name;
        std::function<float(float)> filter;
        float hz;
        double minGain, maxGain;
    };
    Biquad lp(Biquad::Type::LowPass, 1000, 0.7071f), hp(Biquad::Type::HighPass, 1000, 0.7071f);
    Biquad bp(Biquad::Type::BandPass, 2000, 2.0f);
    OnePole lp1(OnePole::Mode::LowPass, 500), hp1(OnePole::Mode::HighPass, 500);
    // The lambda holds a reference, so the filter a case runs is the same object that the loop
    // resets.
    auto use = [](auto& f) { return [&f](float x) { return f.process(x); }; };
    const Case cases[] = {
        {"lowpass passes", use(lp), 100, 0.97, 1.03},
        {"lowpass at cutoff", use(lp), 1000, 0.67, 0.74},
        {"lowpass stops", use(lp), 8000, 0.0, 0.02},
        {"highpass passes", use(hp), 10000, 0.97, 1.03},
        {"highpass stops", use(hp), 100, 0.0, 0.02},
        {"bandpass centre", use(bp), 2000, 0.95, 1.05},
        {"bandpass below", use(bp), 300, 0.0, 0.1},
        {"bandpass above", use(bp), 12000, 0.0, 0.1},
        {"one-pole lowpass", use(lp1), 500, 0.65, 0.76},
        {"one-pole lowpass stops", use(lp1), 10000, 0.0, 0.08},
        {"one-pole highpass", use(hp1), 10000, 0.9, 1.05},
        {"one-pole highpass stops", use(hp1), 30, 0.0, 0.1},
    };
    // Several cases share one filter, so all are cleared first; otherwise the ringing of the
    // previous tone would leak into this measurement.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (auto* f : {&lp, &hp, &bp})
            f->reset();
        lp1.reset();
        hp1.reset();
        Oscillator osc(Waveform::Sine, c.hz);
        std::vector<float> out;
        // Half a second is 22050 samples. Dropping 4410 leaves 0.4 s, which is a whole number of
        // cycles for every frequency in the table (12 at 30 Hz), so the amplitude reading is not
        // skewed by a partial cycle. The input sine has amplitude 1, so the output amplitude is
        // the gain itself.
        for (int i = 0; i < PcmBuffer::SAMPLE_RATE / 2; ++i)
            out.push_back(c.filter(osc.next()));
        out.erase(out.begin(), out.begin() + 4410); // skip the settling
        double gain = test::toneAmplitude(out, c.hz);
        EXPECT_GE(gain, c.minGain);
        EXPECT_LE(gain, c.maxGain);
    }
}

TEST(Effects, EchoRepeatsAtTheDelayAndFadesByTheFeedback) {
    Echo echo(0.01f, 0.5f, 1.0f, 20000.0f, 1.0f);
    std::vector<float> out;
    for (int i = 0; i < 2000; ++i)
        out.push_back(echo.process(i == 0 ? 1.0f : 0.0f));
    EXPECT_FLOAT_EQ(out[0], 1.0f);
    // 0.01 s at 44100 Hz.
    const int d = 441;
    // Sums a window instead of reading one sample, so an echo that is smeared over its neighbours
    // still counts in full.
    auto around = [&](int at) {
        double s = 0;
        for (int i = at - 3; i <= at + 60; ++i)
            s += out[static_cast<std::size_t>(i)];
        return s;
    };
    EXPECT_NEAR(around(d), 1.0, 0.05);
    EXPECT_NEAR(around(2 * d), 0.5, 0.05);
    EXPECT_NEAR(around(3 * d), 0.25, 0.05);
    // Nothing may sound between the dry impulse and the window where the first echo is summed,
    // which opens at d - 3.
    for (int i = 1; i < d - 3; ++i)
        ASSERT_EQ(out[static_cast<std::size_t>(i)], 0.0f);
}

TEST(Effects, LoopedEchoWrapsTheTailToTheStart) {
    std::vector<float> loop(4410, 0.0f);
    loop[4000] = 1.0f; // the 0.02 s (882 sample) echo falls past the end, at 4882 - 4410 = 472
    // With no feedback there is a single repeat, so the wrapped part should sum to 1.
    Echo echo(0.02f, 0.0f, 1.0f, 20000.0f, 1.0f);
    processLooped(loop, echo);
    double head = 0;
    for (int i = 0; i < 800; ++i)
        head += loop[static_cast<std::size_t>(i)];
    EXPECT_NEAR(head, 1.0, 0.05);
    // The dry impulse must stay at its own level: wrapping adds the tail, not a second copy of the
    // input.
    EXPECT_FLOAT_EQ(loop[4000], 1.0f);
}

TEST(Effects, SoftClipAndDistortionStayBounded) {
    EXPECT_NEAR(softClip(0.01f), 0.01f, 1e-5);
    EXPECT_LE(softClip(10.0f), 1.0f);
    EXPECT_GT(softClip(10.0f), 0.99f);
    // A hard clamp would already give 1 here; the curve has to approach its limit gradually.
    EXPECT_LT(softClip(2.0f), 0.97f);
    Distortion d(4.0f);
    EXPECT_NEAR(d.process(1.0f), 1.0f, 1e-5);
    EXPECT_NEAR(d.process(-1.0f), -1.0f, 1e-5);
    EXPECT_GT(d.process(0.25f), 0.5f); // drives small signals up
    // Full scale maps to exactly 1, so the curve is scaled by 1 / tanh(4), and input beyond full
    // scale may pass 1 by that factor, about 1.0007.
    EXPECT_LE(std::fabs(d.process(5.0f)), 1.0f / std::tanh(4.0f) + 1e-4);
}
