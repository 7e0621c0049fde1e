// The nine game clips: present, audible, never clipping, the right lengths, loops that repeat
// without a seam, and three impact sounds that are measurably different from one another.
// FLAIL_WAV_OUT=folder also writes every clip there as a WAV, for listening and for sox.
#include "content/sounds/sound_bank.h"
#include "engine/base/log.h"

#include "engine/audio/synth/audio_analysis.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>

using namespace flail;

namespace {

class SoundBankTest : public testing::Test {
  protected:
    static void SetUpTestSuite() {
        clips_ = new std::map<std::string, PcmBuffer, std::less<>>;
        for (std::string_view n : SoundBank::names())
            clips_->emplace(std::string(n), SoundBank::makeClip(n));
    }
    static void TearDownTestSuite() {
        delete clips_;
        clips_ = nullptr;
    }
    static const PcmBuffer& clip(std::string_view name) { return clips_->find(name)->second; }
    static std::map<std::string, PcmBuffer, std::less<>>* clips_;
};
std::map<std::string, PcmBuffer, std::less<>>* SoundBankTest::clips_ = nullptr;

constexpr std::size_t MS50 = PcmBuffer::SAMPLE_RATE / 20;

} // namespace

TEST_F(SoundBankTest, TheNineClipsExistAreAudibleAndNeverClip) {
    const std::vector<std::string_view> expected{"click",    "weaponAttack",    "bodyAttack",
                                                 "body",     "weaponCollision", "coinCollect",
                                                 "knockOut", "bg_normal",       "bg_fight"};
    ASSERT_EQ(std::vector<std::string_view>(SoundBank::names().begin(), SoundBank::names().end()), expected);
    for (std::string_view name : expected) {
        SCOPED_TRACE(std::string(name));
        const PcmBuffer& c = clip(name);
        ASSERT_FALSE(c.empty());
        EXPECT_EQ(c.channels(), SoundBank::isLoop(name) ? 2 : 1);
        for (float s : c.samples())
            ASSERT_TRUE(std::isfinite(s));
        EXPECT_LE(c.peak(), 0.95f);
        EXPECT_GE(c.peak(), 0.6f);
        EXPECT_GT(c.rms(), 0.04f);
        EXPECT_EQ(c.wavBytes().size(), 44 + c.samples().size() * 2);
    }
}

TEST_F(SoundBankTest, DurationsFitTheirUse) {
    struct Range {
        const char* name;
        double min, max;
    };
    for (Range r : {Range{"click", 0.01, 0.1},
                    {"weaponAttack", 0.15, 0.6},
                    {"bodyAttack", 0.15, 0.6},
                    {"body", 0.15, 0.6},
                    {"weaponCollision", 0.15, 0.6},
                    {"coinCollect", 0.15, 0.8},
                    {"knockOut", 0.8, 1.5},
                    {"bg_normal", 15, 40},
                    {"bg_fight", 15, 40}}) {
        EXPECT_GE(clip(r.name).seconds(), r.min) << r.name;
        EXPECT_LE(clip(r.name).seconds(), r.max) << r.name;
    }
}

TEST_F(SoundBankTest, EffectsStartAndEndWithoutAClick) {
    for (std::string_view name : SoundBank::names()) {
        if (SoundBank::isLoop(name)) continue;
        const PcmBuffer& c = clip(name);
        EXPECT_LT(std::fabs(c.at(0)), 0.05f) << name;
        EXPECT_LT(std::fabs(c.at(c.frames() - 1)), 1e-3f) << name;
    }
}

TEST_F(SoundBankTest, LoopsJoinEndToStartWithoutASeam) {
    for (std::string_view name : {"bg_normal", "bg_fight"}) {
        const PcmBuffer& c = clip(name);
        const std::size_t n = c.frames();
        for (int ch = 0; ch < 2; ++ch) {
            SCOPED_TRACE(testing::Message() << name << " channel " << ch);
            std::vector<float> s = test::channel(c, ch);
            // The step across the seam and the curvature there are within what the music does
            // from one sample to the next anyway; a click would stand far above both.
            std::vector<float> step, curve;
            for (std::size_t i = 1; i < n; ++i)
                step.push_back(std::fabs(s[i] - s[i - 1]));
            for (std::size_t i = 1; i + 1 < n; ++i)
                curve.push_back(std::fabs(s[i + 1] - 2 * s[i] + s[i - 1]));
            std::sort(step.begin(), step.end());
            std::sort(curve.begin(), curve.end());
            const float stepP99 = step[step.size() * 99 / 100], curveP999 = curve[curve.size() * 999 / 1000];
            const float seamStep = std::fabs(s[0] - s[n - 1]);
            const float seamCurve =
                std::max(std::fabs(s[0] - 2 * s[n - 1] + s[n - 2]), std::fabs(s[1] - 2 * s[0] + s[n - 1]));
            std::printf("%s ch%d: seam step %.4f (p50 %.4f, p99 %.4f), seam curvature %.4f (p99.9 %.4f)\n",
                        std::string(name).c_str(), ch, seamStep, step[step.size() / 2], stepP99, seamCurve,
                        curveP999);
            EXPECT_LE(seamStep, stepP99);
            EXPECT_LT(seamStep, 0.1f);
            EXPECT_LE(seamCurve, curveP999);
        }
        float head = c.rms(0, MS50), tail = c.rms(n - MS50, MS50);
        EXPECT_GT(head, 0.02f) << name;
        EXPECT_GT(tail, 0.02f) << name;
        std::printf("%s: RMS first 50 ms %.3f, last 50 ms %.3f\n", std::string(name).c_str(), head, tail);
        EXPECT_LT(std::max(head, tail) / std::min(head, tail), 2.0f) << name;
    }
}

TEST_F(SoundBankTest, TheThreeImpactsAreClearlyDifferent) {
    struct Measure {
        std::string_view name;
        double centroid, crossingsPerSecond;
    };
    std::vector<Measure> m;
    for (std::string_view name : {"body", "bodyAttack", "weaponAttack", "weaponCollision"}) {
        std::vector<float> s = test::channel(clip(name));
        m.push_back({name, test::spectralCentroid(s), test::zeroCrossings(s) / clip(name).seconds()});
        std::printf("%-16s centroid %7.0f Hz, %7.0f zero crossings/s\n", std::string(name).c_str(),
                    m.back().centroid, m.back().crossingsPerSecond);
    }
    // From dullest to brightest: body bump, punch, weapon hit, clash; each clearly apart.
    for (std::size_t i = 1; i < m.size(); ++i) {
        EXPECT_GT(m[i].centroid, 1.4 * m[i - 1].centroid) << m[i].name << " vs " << m[i - 1].name;
        EXPECT_GT(m[i].crossingsPerSecond, 1.2 * m[i - 1].crossingsPerSecond)
            << m[i].name << " vs " << m[i - 1].name;
    }
}

// The knock-out must read as the end of a fight, not one more hit: longer and louder for longer
// than any hit, a deep boom in its first tenth of a second, and still ringing half a second on.
TEST_F(SoundBankTest, TheKnockOutIsLongDeepAndStillRingingAtTheEnd) {
    const PcmBuffer& ko = clip("knockOut");
    std::vector<float> s = test::channel(ko);
    const std::size_t tenth = PcmBuffer::SAMPLE_RATE / 10;
    std::vector<float> head(s.begin(), s.begin() + static_cast<std::ptrdiff_t>(tenth));
    std::vector<float> later(s.begin() + static_cast<std::ptrdiff_t>(5 * tenth),
                             s.begin() + static_cast<std::ptrdiff_t>(6 * tenth));
    auto rms = [](const std::vector<float>& v) {
        double sum = 0;
        for (float x : v)
            sum += static_cast<double>(x) * x;
        return std::sqrt(sum / static_cast<double>(v.size()));
    };
    double koCentroid = test::spectralCentroid(s);
    std::printf("knockOut: %.2f s, peak %.2f, centroid %.0f Hz, RMS first 0.1 s %.3f, at 0.5 s %.3f\n",
                ko.seconds(), static_cast<double>(ko.peak()), koCentroid, rms(head), rms(later));
    for (std::string_view hit : {"body", "bodyAttack", "weaponAttack", "weaponCollision"})
        EXPECT_GT(ko.seconds(), 1.5 * clip(hit).seconds()) << hit;
    EXPECT_GT(rms(head), 0.15);
    EXPECT_GT(rms(later), 0.03); // the ring carries on
    EXPECT_LT(rms(later), rms(head));
    // Darker than the clash, brighter than the dull body bump: a boom with a bell over it.
    EXPECT_LT(koCentroid, test::spectralCentroid(test::channel(clip("weaponCollision"))));
}

TEST_F(SoundBankTest, ClipsAreDeterministicAndUnknownNamesAreEmpty) {
    EXPECT_EQ(SoundBank::makeClip("weaponCollision").samples(), clip("weaponCollision").samples());
    EXPECT_EQ(SoundBank::makeClip("click").samples(), clip("click").samples());
    LogCapture log;
    EXPECT_TRUE(SoundBank::makeClip("explosion").empty());
    EXPECT_FALSE(SoundBank::has("explosion"));
    EXPECT_TRUE(log.has(LogLevel::Warning, "explosion"));
}

// The game plays the loops mixed a block at a time straight to 16 bits: the very samples the
// whole float mix gives once quantised, so the tunes sound as they always did. Effects go
// through the float clip as before.
TEST_F(SoundBankTest, SixteenBitClipsAreTheFloatClipsQuantised) {
    for (std::string_view name : SoundBank::names()) {
        SoundBank::Clip16 c = SoundBank::makeClip16(name);
        EXPECT_EQ(c.channels, clip(name).channels()) << name;
        EXPECT_TRUE(c.samples == clip(name).toInt16()) << name << ": the 16-bit clip differs";
    }
}

TEST_F(SoundBankTest, WritesWavFilesWhenAskedTo) {
    const char* dir = std::getenv("FLAIL_WAV_OUT");
    if (!dir) GTEST_SKIP() << "set FLAIL_WAV_OUT to a folder to write the clips";
    std::filesystem::create_directories(dir);
    for (std::string_view name : SoundBank::names()) {
        auto path = std::filesystem::path(dir) / (std::string(name) + ".wav");
        ASSERT_TRUE(clip(name).writeWav(path.string()));
        EXPECT_EQ(std::filesystem::file_size(path), clip(name).wavBytes().size());
    }
}
