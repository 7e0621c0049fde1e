// The master limiter: a quiet mix comes out raised by the make-up gain and otherwise untouched;
// a pile of loud overlapping hits never reaches the ceiling (so never full scale) and both
// channels are held down together; once the loud part is over the gain comes back within the
// release time.
#include "engine/audio/master_limiter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

using namespace flail;

namespace {
constexpr int RATE = 44100;

/// Stereo frames of a sine of `amplitude` (share of full scale), the right channel at half.
std::vector<int16_t> tone(float amplitude, float hz, int frames, int hits = 1) {
    std::vector<int16_t> out(static_cast<size_t>(frames) * 2);
    for (int f = 0; f < frames; ++f) {
        // `hits` copies slightly out of tune, summed and clamped as the mixer's 16-bit sum does.
        float v = 0;
        for (int h = 0; h < hits; ++h)
            v += amplitude * std::sin(2 * 3.14159265f * hz * (1 + 0.013f * static_cast<float>(h)) *
                                      static_cast<float>(f) / RATE);
        float l = std::clamp(v * 32767.0f, -32768.0f, 32767.0f);
        out[static_cast<size_t>(f) * 2] = static_cast<int16_t>(l);
        out[static_cast<size_t>(f) * 2 + 1] = static_cast<int16_t>(l / 2);
    }
    return out;
}
} // namespace

TEST(MasterLimiter, AQuietMixIsOnlyRaisedByTheMakeUpGain) {
    const float level = MasterLimiter::CEILING / MasterLimiter::MAKEUP * 0.8f;
    std::vector<int16_t> in = tone(level, 440, RATE / 10), out = in;
    MasterLimiter lim(RATE, 2);
    lim.process(out.data(), out.size() / 2);
    EXPECT_EQ(lim.limitedFrames(), 0);
    for (size_t i = 0; i < in.size(); ++i)
        ASSERT_NEAR(out[i], in[i] * MasterLimiter::MAKEUP, 1.0f) << i;
}

TEST(MasterLimiter, OverlappingLoudHitsStayUnderTheCeilingAndTheGainComesBack) {
    MasterLimiter lim(RATE, 2);
    // Six hits at 0.3 of full scale each: their sum passes full scale before the limiter.
    std::vector<int16_t> loud = tone(0.3f, 220, RATE / 2, 6);
    lim.process(loud.data(), loud.size() / 2);
    EXPECT_GT(lim.clippedIn(), 0) << "the fixture must overload the mix";
    EXPECT_GT(lim.limitedFrames(), 0);
    EXPECT_LE(lim.peak(), MasterLimiter::CEILING + 1e-4f);
    const int16_t ceiling = static_cast<int16_t>(std::lround(MasterLimiter::CEILING * 32768));
    for (size_t i = 0; i < loud.size(); i += 2) {
        ASSERT_LE(std::abs(loud[i]), ceiling) << i;
        // Both channels take the same gain: the right stays half the left.
        if (std::abs(loud[i]) > 2000) {
            ASSERT_NEAR(loud[i + 1] * 2.0f / loud[i], 1.0f, 0.01f) << i;
        }
    }
    // A quiet tail: after the release time it comes out at the full make-up gain again.
    const float level = 0.05f;
    std::vector<int16_t> tail = tone(level, 440, RATE), in = tail;
    lim.process(tail.data(), tail.size() / 2);
    const size_t after = static_cast<size_t>(MasterLimiter::RELEASE * 1.5f * RATE) * 2;
    for (size_t i = after; i < tail.size(); i += 2)
        ASSERT_NEAR(tail[i], in[i] * MasterLimiter::MAKEUP,
                    0.06f * std::abs(in[i] * MasterLimiter::MAKEUP) + 2)
            << i;
}
