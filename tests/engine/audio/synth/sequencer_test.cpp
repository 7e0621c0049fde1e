// Sequencer and instruments: notes land on their steps, loops wrap their tails, rendering is
// deterministic, and every voice starts from silence (so nothing clicks at a note or a seam).
#include "engine/audio/synth/instruments.h"
#include "engine/audio/synth/oscillator.h"
#include "engine/audio/synth/sequencer.h"
#include "engine/base/log.h"

#include "engine/audio/synth/audio_analysis.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace flail;

namespace {
// First frame whose left sample is louder than `threshold`, or -1.
long firstSound(const PcmBuffer& b, float threshold = 1e-3f, std::size_t from = 0) {
    for (std::size_t i = from; i < b.frames(); ++i)
        if (std::fabs(b.at(i, 0)) > threshold) return static_cast<long>(i);
    return -1;
}
} // namespace

TEST(Instruments, EveryVoiceStartsAndEndsSilentAndIsAudible) {
    for (Voice v : {Voice::Kick, Voice::Snare, Voice::Hat, Voice::OpenHat, Voice::Bass, Voice::Lead,
                    Voice::Pad, Voice::Pluck}) {
        SCOPED_TRACE(static_cast<int>(v));
        auto s = Instruments::render(v, 220.0f, 0.3f, 5);
        ASSERT_GT(s.size(), 1000u);
        EXPECT_LT(std::fabs(s.front()), 0.01f);
        EXPECT_LT(std::fabs(s.back()), 0.01f);
        float peak = 0;
        for (float x : s)
            peak = std::max(peak, std::fabs(x));
        EXPECT_GT(peak, 0.2f);
        EXPECT_LT(peak, 1.3f);
        EXPECT_EQ(s, Instruments::render(v, 220.0f, 0.3f, 5)) << "not deterministic";
    }
}

TEST(Instruments, TonalVoicesSoundAtTheirPitch) {
    for (Voice v : {Voice::Bass, Voice::Lead, Voice::Pad, Voice::Pluck}) {
        SCOPED_TRACE(static_cast<int>(v));
        auto s = Instruments::render(v, 220.0f, 1.0f, 1);
        s.resize(PcmBuffer::SAMPLE_RATE / 2);
        double at = test::toneAmplitude(s, 220.0);
        EXPECT_GT(at, 3 * test::toneAmplitude(s, 233.08)); // a semitone up
        EXPECT_GT(at, 3 * test::toneAmplitude(s, 207.65)); // a semitone down
    }
}

TEST(Sequencer, NotesLandOnTheirSteps) {
    Sequencer seq(120.0f, 4); // a step is 0.125 s = 5512.5 frames
    EXPECT_DOUBLE_EQ(seq.stepSeconds(), 0.125);
    int drums = seq.addTrack(Voice::Kick);
    seq.addPattern(drums, "....|X...", 0, 36);
    PcmBuffer out = seq.render(8, false);
    EXPECT_EQ(out.channels(), 2);
    long onset = firstSound(out);
    EXPECT_GE(onset, static_cast<long>(seq.frameOf(4)));
    EXPECT_LT(onset, static_cast<long>(seq.frameOf(4)) + 200);
    EXPECT_GE(static_cast<double>(out.frames()),
              static_cast<double>(seq.frameOf(4)) + 0.4 * PcmBuffer::SAMPLE_RATE);
}

TEST(Sequencer, PatternAccentsAndPanning) {
    Sequencer seq(120.0f);
    int left = seq.addTrack(Voice::Hat, 1.0f, -1.0f);
    seq.addPattern(left, "X...x...", 0, 60);
    PcmBuffer out = seq.render(8, true);
    ASSERT_EQ(out.frames(), seq.frameOf(8));
    EXPECT_EQ(test::channel(out, 1), std::vector<float>(out.frames(), 0.0f)) << "hard left leaks right";
    float accent = out.rms(0, 2000), soft = out.rms(seq.frameOf(4), 2000);
    EXPECT_NEAR(soft / accent, 0.6f, 0.15f);
}

TEST(Sequencer, LoopWrapsTailsToTheStartAndIsDeterministic) {
    Sequencer seq(120.0f);
    int pad = seq.addTrack(Voice::Pad, 1.0f, 0.0f, 0.5f);
    seq.addNote(pad, {6, 4.0f, 57, 1.0f}); // held past the end of an 8-step loop
    seq.setEcho(2, 0.4f);
    PcmBuffer loop = seq.render(8, true);
    ASSERT_EQ(loop.frames(), seq.frameOf(8));
    EXPECT_GT(loop.rms(0, 2000), 0.01f) << "tail did not wrap to the start";
    // The seam is continuous: the jump from the last frame to the first is like any other step.
    float seam = std::fabs(loop.at(0, 0) - loop.at(loop.frames() - 1, 0));
    float typical = 0;
    for (std::size_t i = 1; i < loop.frames(); ++i)
        typical = std::max(typical, std::fabs(loop.at(i, 0) - loop.at(i - 1, 0)));
    EXPECT_LE(seam, typical);

    PcmBuffer again = seq.render(8, true);
    EXPECT_EQ(loop.samples(), again.samples());
    PcmBuffer open = seq.render(8, false);
    EXPECT_GT(open.frames(), loop.frames());
    EXPECT_LT(open.rms(0, 2000), 1e-6f);
}

TEST(Sequencer, BadTempoAndTrackAreLoggedWithSafeDefaults) {
    LogCapture log;
    Sequencer seq(-5.0f, 0);
    EXPECT_DOUBLE_EQ(seq.stepSeconds(), 0.125);
    seq.addNote(3, {0, 1, 60, 1});
    seq.addNote(seq.addTrack(Voice::Lead), {-2, 1, 60, 1});
    EXPECT_EQ(log.count(LogLevel::Warning), 3);
    EXPECT_EQ(seq.render(4, true).peak(), 0.0f);
}
