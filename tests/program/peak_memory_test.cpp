// The program's peak memory in each scene a player plays, as `flail --stats` reports it (the
// kernel's count of the process's resident set at its largest): a headless demo of a duel, level
// 38 (three opponents), an endless run (its relive included) and the start screen, on three seeds
// each, stays within the phone budget of 40 MB. A count, not a time: the same run reads the same
// figure on a loaded machine. Sanitizer builds add their own shadow memory, so they skip it.
#include "support/program_run.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <regex>
#include <string>

namespace {

constexpr double BUDGET_MB = 40.0;

/// The "stats: peak memory N MB" figure of a run's output; -1 when it printed none.
double peakOf(const std::string& out) {
    std::smatch m;
    static const std::regex line(R"(stats: peak memory ([0-9.]+) MB)");
    return std::regex_search(out, m, line) ? std::stod(m[1]) : -1;
}

} // namespace

TEST(PeakMemory, EveryScenePlayedStaysWithinTheBudget) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "a sanitizer's shadow memory is not the game's";
#endif
    struct Scene {
        const char* name;
        const char* args;
    };
    const Scene scenes[] = {{"duel", "--scene Duel"},
                            {"level 38", "--level 38"},
                            {"endless", "--scene OneEndless"},
                            {"start screen", "--scene Start"}};
    for (const Scene& s : scenes)
        for (int seed = 1; seed <= 3; ++seed) {
            const std::string args = std::string("--headless --demo --seconds 70 --stats --seed ") +
                                     std::to_string(seed) + " " + s.args;
            const flail::test::ProgramRun run = flail::test::runProgram(args);
            ASSERT_EQ(run.exitCode, 0) << s.name << ", seed " << seed << ":\n" << run.out;
            const double peak = peakOf(run.out);
            ASSERT_GT(peak, 0) << s.name << ": no peak figure in\n" << run.out;
            std::printf("%s, seed %d: peak %.1f MB\n", s.name, seed, peak);
            EXPECT_LE(peak, BUDGET_MB) << s.name << ", seed " << seed;
        }
}
