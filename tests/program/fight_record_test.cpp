// Recorded fights: a level battle played through the real input path (scripted taps on the
// guide and the pause card, the back key, drags on the battle's pad) with --record, then played
// again headless with --replay: the same result line and the same final checkpoint. Damaged
// recordings are each refused with one line and exit 2, before a frame is played.
#include "program/fight_recording.h"
#include "program/version.h"
#include "support/program_run.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

using namespace flail;
using namespace flail::test;

namespace {

// Reads the bytes unchanged. A file that cannot be opened gives an empty string, not an error,
// which is why a caller checks for empty text before building on it.
std::string slurp(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Replaces what the file held. The stream is a temporary that closes at the end of the statement,
// so the text is written out before a program is started to read it.
void spit(const std::filesystem::path& p, const std::string& text) {
    std::ofstream(p, std::ios::binary) << text;
}

// Takes the text from "result:" up to the line's end, without the line break; output with no such
// line gives "". If the last line has no break, substr stops at the end of the text.
std::string resultLine(const std::string& out) {
    size_t at = out.find("result:");
    return at == std::string::npos ? "" : out.substr(at, out.find('\n', at) - at);
}

// The fight is played once for the whole suite, and its folder and outcome are shared through
// static functions. Tests must leave fight.txt as it is and write their altered copies under other
// names, or the result would depend on test order.
class FightRecord : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        // The process id keeps test programs running at the same time out of each other's folder.
        dir() = std::filesystem::temp_directory_path() / ("flail-record-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir());
        // A player's fight: the guide's START, a pause in the countdown (back key, then RESUME),
        // then drags every 0.9 s in turning directions until the fight is decided.
        std::string script = "0.5 tap 960 794\n2.0 back\n3.2 tap 960 370\n";
        // Drags begin after the RESUME tap at 3.2 s. The last of the 130 starts at 6 + 129 * 0.9 =
        // 122.1 s, inside the run's 130 s.
        double t = 6;
        for (int i = 0; i < 130; ++i, t += 0.9) {
            // The angle is in radians, about 52 degrees further each time, and the end points lie
            // on an ellipse around (960, 650): drag 0 ends at (1410, 650), drag 1 at (1239, 884).
            double a = i * 0.9;
            char line[96];
            std::snprintf(line, sizeof line, "%.2f drag 960 650 %d %d 0.7\n", t,
                          960 + static_cast<int>(450 * std::cos(a)),
                          650 + static_cast<int>(300 * std::sin(a)));
            script += line;
        }
        spit(dir() / "fight.script", script);
        // Nothing is asserted here; the exit code and output are kept for the first test to check.
        played() = runProgram("--headless --scene OneLevel_gaint --level 1 --seed 9 --seconds 130 --script " +
                              (dir() / "fight.script").string() + " --record " + recording().string());
    }
    static void TearDownTestSuite() {
        // With an error code passed in, a folder that cannot be removed does not throw.
        std::error_code ec;
        std::filesystem::remove_all(dir(), ec);
    }
    // Empty until SetUpTestSuite assigns it through the returned reference, so paths built from it
    // mean nothing before then.
    static std::filesystem::path& dir() {
        static std::filesystem::path d;
        return d;
    }
    static std::filesystem::path recording() { return dir() / "fight.txt"; }
    static ProgramRun& played() {
        static ProgramRun r;
        return r;
    }
};

} // namespace

TEST_F(FightRecord, AFightPlayedThroughTheInputPathReplaysToTheSameResultAndPose) {
    ASSERT_EQ(played().exitCode, 0);
    const std::string result = resultLine(played().out);
    ASSERT_FALSE(result.empty()) << played().out;
    const std::string text = slurp(recording());
    // The reader is given this build's version because a recording from another version is
    // refused.
    RecordingRead read = readRecording(text, buildVersion());
    ASSERT_TRUE(read.recording) << read.error;
    const FightRecording& r = *read.recording;
    EXPECT_TRUE(r.complete);
    EXPECT_EQ(r.level, 1);
    EXPECT_EQ(r.seed, 9u);
    EXPECT_FALSE(r.guideDone);
    EXPECT_EQ(r.result, result);
    int downs = 0, backs = 0;
    for (const RecordedFrame& f : r.frames)
        for (const RecordedInput& in : f.inputs) {
            // A comparison adds 1 when true and 0 otherwise.
            downs += in.kind == RecordedInput::Kind::Down;
            backs += in.kind == RecordedInput::Kind::Back;
        }
    EXPECT_GE(downs, 30) << "the taps and drags reached the game";
    // The script presses back once, to pause; the pause is left by a tap.
    EXPECT_EQ(backs, 1);
    // Also guards the next line, where size() - 2 would wrap around with fewer than two
    // checkpoints.
    ASSERT_GE(r.checks.size(), 2u);
    // Poses of zero in both runs would match as well, so this one must hold a value.
    EXPECT_NE(r.checks[r.checks.size() - 2].pose, 0u);

    // No scene, level or seed is passed: the replay has to take them from the recording.
    ProgramRun again = runProgram("--headless --replay " + recording().string());
    EXPECT_EQ(again.exitCode, 0) << again.out;
    EXPECT_EQ(resultLine(again.out), result);
    // Every checkpoint's pose, the last ones included, was compared on the way.
    EXPECT_NE(again.out.find(std::to_string(r.checks.size()) + " checkpoints matched, the whole recording"),
              std::string::npos)
        << again.out;
}

TEST_F(FightRecord, DamagedRecordingsAreRefusedWithOneLineEach) {
    const std::string good = slurp(recording());
    ASSERT_FALSE(good.empty());
    // Keeps what stands before the marker. A marker that is not found leaves the recording whole,
    // which would then play and fail its case.
    auto cut = [&](const std::string& marker) { return good.substr(0, good.find(marker)); };
    // Text that is not found gives an empty string, so the program would answer "the file is
    // empty" and the case would fail instead of passing unchanged.
    auto replaceFirst = [&](const std::string& from, const std::string& to) {
        std::string s = good;
        size_t at = s.find(from);
        return at == std::string::npos ? std::string() : s.replace(at, from.size(), to);
    };
    // An edited drag: one move's x nudged by a pixel.
    std::string edited = good;
    size_t move = edited.find("\nm ");
    ASSERT_NE(move, std::string::npos);
    // Position move + 3 is just behind "\nm ", so the digit goes in front of the first number
    // there: 960 would become 1960. The line still reads as a valid move, which leaves the
    // checksum to catch it.
    edited.insert(move + 3, "1");
    // The field says is a part of the expected message, not all of it. In the garbage case the
    // literal is split after \x7f because E is a hex digit too and would be read into the escape.
    struct Case {
        const char* name;
        std::string text;
        const char* says;
    } cases[] = {
        {"empty", "", "the file is empty"},
        {"garbage",
         "\x7f"
         "ELF\x02\x01 not a recording at all\n",
         "not a fight recording"},
        {"cut in the header", cut("demo "), "it ends inside its header"},
        {"cut before the first checkpoint", cut("\nc 0 ") + "\n", "it ends before its first checkpoint"},
        {"another version", replaceFirst(std::string("version ") + buildVersion(), "version 0.0.1"),
         "recorded by flail 0.0.1"},
        {"an edited input", edited, "the checksum does not match"},
        {"a line it cannot read", replaceFirst("\nf 1/60", "\nzap 1 2"), "not understood"},
        {"a result line with no text", replaceFirst("\nf 1/60", "\nr"), "the checksum does not match"},
        {"more frames than any battle (hours of idle frames)",
         replaceFirst("\nf 1/60 x59", "\nf 1/60 x999999"), "too many frames"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::path file = dir() / "damaged.txt";
        spit(file, c.text);
        // Errors are merged into the captured output, and the closing # makes the shell ignore
        // anything that follows on the command line.
        ProgramRun run = runProgram("--headless --replay " + file.string() + " 2>&1 #"); // stderr wanted
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_NE(run.out.find(c.says), std::string::npos) << run.out;
        EXPECT_EQ(run.out.find("result:"), std::string::npos) << "nothing was played";
        // Both streams are counted together, so the reason must be the only line printed.
        EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), 1) << run.out;
    }
    // A crash's cut-off tail is not damage: the prefix up to its last checkpoint plays.
    std::string prefix = good.substr(0, good.size() * 2 / 3);
    spit(dir() / "prefix.txt", prefix);
    ProgramRun part = runProgram("--headless --replay " + (dir() / "prefix.txt").string());
    EXPECT_EQ(part.exitCode, 0) << part.out;
    EXPECT_NE(part.out.find("it was cut off"), std::string::npos) << part.out;
}

TEST(FightArchive, TheDataFolderKeepsTheLastFiveBattlesAndReplayLastPlaysTheNewest) {
    std::filesystem::path data =
        std::filesystem::temp_directory_path() / ("flail-archive-" + std::to_string(::getpid()));
    std::error_code ec;
    // A folder left by an earlier process with the same id would upset the file numbers expected
    // below.
    std::filesystem::remove_all(data, ec);
    auto flail = [&](const std::string& args) {
        return runProgram(args + " --data-dir " + data.string() + " 2>/dev/null #"); // this profile
    };
    // Seed and file number run together: battle 3 has seed 3 and becomes fight-000003.txt. Seven
    // battles with five kept leave 3 to 7.
    for (int seed = 1; seed <= 7; ++seed)
        ASSERT_EQ(flail("--headless --demo --scene OneLevel_gaint --level 2 --seconds 1 --seed " +
                        std::to_string(seed))
                      .exitCode,
                  0);
    // The list runs from oldest to newest; numbers are not reused when old files go.
    std::vector<std::filesystem::path> kept = FightArchive::list(data);
    ASSERT_EQ(kept.size(), static_cast<size_t>(FightArchive::KEPT));
    EXPECT_EQ(kept.front().filename(), "fight-000003.txt") << "the two oldest went";
    EXPECT_EQ(kept.back().filename(), "fight-000007.txt");
    RecordingRead newest = readRecording(slurp(kept.back()), buildVersion());
    ASSERT_TRUE(newest.recording) << newest.error;
    EXPECT_EQ(newest.recording->seed, 7u);
    // The newest recording must be complete or hold at least one checkpoint, since one that ends
    // before its first checkpoint is refused.
    EXPECT_FALSE(newest.recording->complete == false && newest.recording->checks.empty());

    ProgramRun last = flail("--headless --replay last");
    EXPECT_EQ(last.exitCode, 0) << last.out;
    EXPECT_NE(last.out.find("level: 2"), std::string::npos) << last.out;
    EXPECT_NE(last.out.find("the whole recording"), std::string::npos) << last.out;
    EXPECT_EQ(FightArchive::list(data).size(), kept.size()) << "a replay adds no recording of its own";
    std::filesystem::remove_all(data, ec);

    // With the folder gone there is no last fight, and the exit code is the same 2 as for a
    // damaged recording.
    ProgramRun none = flail("--headless --replay last");
    EXPECT_EQ(none.exitCode, 2);
}
