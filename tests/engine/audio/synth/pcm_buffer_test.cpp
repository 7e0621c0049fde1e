// PcmBuffer: 16-bit conversion with clamping, the WAV header fields and sample bytes, levels.
#include "engine/audio/synth/pcm_buffer.h"
#include "engine/base/log.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>

using namespace flail;

namespace {
// Each byte is widened before the shift: a plain byte would be promoted to a signed int, and a top
// byte of 0x80 or more would reach its sign bit. None of these readers checks bounds, so callers
// must know the size first.
std::uint32_t le32(const std::vector<std::uint8_t>& b, std::size_t at) {
    return std::uint32_t{b[at]} | (std::uint32_t{b[at + 1]} << 8) | (std::uint32_t{b[at + 2]} << 16) |
           (std::uint32_t{b[at + 3]} << 24);
}
std::uint16_t le16(const std::vector<std::uint8_t>& b, std::size_t at) {
    return static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8));
}
std::string tag(const std::vector<std::uint8_t>& b, std::size_t at) {
    const auto from = b.begin() + static_cast<std::ptrdiff_t>(at);
    return {from, from + 4};
}
} // namespace

// Samples scale by 32767 and round: 0.5 gives 16383.5, stored as 16384. The clamp is symmetric, so
// -3 ends at -32767 and not at -32768, and NaN becomes silence.
TEST(PcmBuffer, Int16ConversionClampsInsteadOfWrapping) {
    PcmBuffer b(1, 7);
    const float in[] = {0.0f, 0.5f, -0.5f, 1.0f, 2.0f, -3.0f, std::nanf("")};
    std::copy(std::begin(in), std::end(in), b.samples().begin());
    const std::vector<std::int16_t> expected{0, 16384, -16384, 32767, 32767, -32767, 0};
    EXPECT_EQ(b.toInt16(), expected);
}

TEST(PcmBuffer, WavHeaderDescribesTheSamples) {
    for (int channels : {1, 2}) {
        SCOPED_TRACE(channels);
        PcmBuffer b(channels, 3);
        b.samples()[0] = 1.0f;
        b.samples().back() = -0.25f;
        auto w = b.wavBytes();
        const auto channelCount = static_cast<std::uint32_t>(channels);
        // Three frames of two bytes per channel: 6 bytes in mono, 12 in stereo.
        const std::uint32_t data = 3u * channelCount * 2u;
        // Has to stop the test on a mismatch, because the reads below index the bytes unchecked.
        ASSERT_EQ(w.size(), 44u + data);
        EXPECT_EQ(tag(w, 0), "RIFF");
        // The RIFF size leaves out its own first 8 bytes: the 44 byte header counts as 36.
        EXPECT_EQ(le32(w, 4), 36u + data);
        EXPECT_EQ(tag(w, 8), "WAVE");
        EXPECT_EQ(tag(w, 12), "fmt ");
        EXPECT_EQ(le32(w, 16), 16u);
        EXPECT_EQ(le16(w, 20), 1);                          // PCM
        EXPECT_EQ(le16(w, 22), channels);                   // channels
        EXPECT_EQ(le32(w, 24), 44100u);                     // sample rate
        EXPECT_EQ(le32(w, 28), 44100u * channelCount * 2u); // byte rate
        EXPECT_EQ(le16(w, 32), channels * 2);               // block align
        EXPECT_EQ(le16(w, 34), 16);                         // bits per sample
        EXPECT_EQ(tag(w, 36), "data");
        EXPECT_EQ(le32(w, 40), data);
        EXPECT_EQ(static_cast<std::int16_t>(le16(w, 44)), 32767);
        // The last sample, -0.25 * 32767 = -8191.75, rounds to -8192. Checking both ends shows
        // that the samples fill the data part exactly.
        EXPECT_EQ(static_cast<std::int16_t>(le16(w, w.size() - 2)), -8192);
    }
}

TEST(PcmBuffer, WritesTheSameBytesToAFileAndReportsABadPath) {
    PcmBuffer b = PcmBuffer::ofSeconds(2, 0.01);
    EXPECT_EQ(b.frames(), 441u);
    b.at(10, 1) = 0.3f;
    // The process id keeps test processes running at the same time from writing to one another's
    // file.
    auto path =
        std::filesystem::path(testing::TempDir()) / ("flail_pcm_test-" + std::to_string(::getpid()) + ".wav");
    ASSERT_TRUE(b.writeWav(path.string()));
    std::ifstream f(path, std::ios::binary);
    // The extra parentheses keep this from being parsed as a function declaration.
    std::vector<std::uint8_t> back((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    EXPECT_EQ(back, b.wavBytes());
    std::filesystem::remove(path);

    // Created before the failing write so that its error line is caught.
    LogCapture log;
    EXPECT_FALSE(b.writeWav("/nonexistent-dir/clip.wav"));
    EXPECT_TRUE(log.has(LogLevel::Error, "clip.wav"));
}

TEST(PcmBuffer, LevelsNormaliseAndBadChannelCount) {
    PcmBuffer b(2, 4);
    b.samples() = {0.1f, -0.2f, 0.4f, 0.0f, 0.0f, 0.0f, -0.1f, 0.2f};
    EXPECT_FLOAT_EQ(b.peak(), 0.4f);
    EXPECT_NEAR(b.rms(), std::sqrt((0.01 + 0.04 + 0.16 + 0.01 + 0.04) / 8), 1e-6);
    // Samples are interleaved, so frame 1 holds the third and fourth values, 0.4 and 0.
    EXPECT_NEAR(b.rms(1, 1), std::sqrt(0.16 / 2), 1e-6); // frame 1 only
    // A range that begins past the last of the 4 frames gives 0 instead of reading outside the
    // buffer.
    EXPECT_EQ(b.rms(9, 3), 0.0f);
    // Returns the gain it applied: 0.8 / 0.4 = 2.
    EXPECT_FLOAT_EQ(b.normalize(0.8f), 2.0f);
    EXPECT_FLOAT_EQ(b.peak(), 0.8f);
    PcmBuffer silent(1, 10);
    // Silence has no peak to divide by, so the gain is 1 and the samples stay at 0.
    EXPECT_EQ(silent.normalize(0.9f), 1.0f);
    EXPECT_EQ(silent.peak(), 0.0f);

    LogCapture log;
    // An unsupported channel count falls back to mono with a warning and keeps the frame count.
    PcmBuffer odd(5, 10);
    EXPECT_EQ(odd.channels(), 1);
    EXPECT_EQ(odd.frames(), 10u);
    EXPECT_TRUE(log.has(LogLevel::Warning));
}
