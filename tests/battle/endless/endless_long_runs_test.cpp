// Long endless runs, opt-in: the endless table (FLAIL_ENDLESS_TABLE=1: seeded bot runs with the
// relive taken, printed as a table) and the soak (FLAIL_ENDLESS_SOAK=1: 30 simulated minutes with
// an unkillable bot, live objects, bodies and the process's memory sampled every minute).
#include "battle/endless/endless_runner.h"

#include "combat/man_ai.h"
#include "engine/physics/physics_world.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

using namespace flail;
using namespace flail::test;

namespace {

// Off when the variable is unset, empty or exactly "0". Every other value turns the run on, even
// "no" or "00".
bool enabled(const char* name) {
    const char* v = std::getenv(name);
    // The null check has to come first: getenv gives null for an unset name, and neither the
    // dereference nor std::string may be handed a null pointer.
    return v && *v && std::string(v) != "0";
}

/// Resident memory of this process, MiB (0 where /proc is missing).
double residentMiB() {
    // The first two numbers of statm are the total and the resident size, both in pages. Only the
    // second is used, counted at 4096 bytes a page: 25600 pages give 100 MiB.
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    if (!(statm >> pages >> resident)) return 0;
    return static_cast<double>(resident) * 4096.0 / (1024.0 * 1024.0);
}

// An entry counts only while its reference still holds and the fighter is not dead, so the list
// may be longer than this number.
int living(const OneEndlessManGenManager* gen) {
    return static_cast<int>(std::count_if(gen->aiList.begin(), gen->aiList.end(),
                                          [](const Ref<ManAI>& a) { return a && !a->dead(); }));
}

} // namespace

TEST(EndlessLongRuns, TableOfSeededBotRuns) {
    if (!enabled("FLAIL_ENDLESS_TABLE")) GTEST_SKIP() << "set FLAIL_ENDLESS_TABLE=1 for the endless table";
    const int runs = 24;
    std::printf("seed  fighter    kills@fall1  fall1 s  relives  kills  end s   on field  top HP\n");
    std::vector<float> falls, ends;
    std::vector<int> kills;
    int reached2 = 0, reached3 = 0;
    for (int i = 0; i < runs; ++i) {
        HarnessOptions o;
        o.seed = static_cast<uint32_t>(100 + i);
        Harness h(o);
        // Characters 0 to 7 come round three times in the 24 runs: seeds 100, 108 and 116 all play
        // character 0.
        EndlessScene e = loadEndless(h, botRun(i % 8));
        ASSERT_TRUE(e.referee);
        std::string name = e.gen->manPlayer->character->name;
        int most = 0;
        // The callback only samples: runEndless calls it before each frame, and its false lets the
        // run go on to its result or to 1800 s of fight time.
        runEndless(h, e, 1800, [&] {
            most = std::max(most, living(e.gen));
            return false;
        });
        const OneEndlessReferee::Result& r = e.referee->result();
        EXPECT_TRUE(r.over) << "seed " << o.seed << " still going after 30 minutes";
        EXPECT_EQ(e.monitor->nanPositions, 0);
        EXPECT_EQ(e.monitor->outsideSamples, 0);
        // Each comparison adds 0 or 1, so a run that had three opponents at once counts in both
        // totals.
        reached2 += most >= 2;
        reached3 += most >= 3;
        falls.push_back(r.firstFall);
        ends.push_back(r.seconds);
        kills.push_back(r.kills);
        EXPECT_EQ(r.relives, 1) << "seed " << o.seed;
        std::printf("%4u  %-9s  %11d  %7.1f  %7d  %5d  %6.1f  %8d  %6.0f\n", o.seed, name.c_str(),
                    r.killsAtFirstFall, r.firstFall, r.relives, r.kills, r.seconds, r.opponentsAtEnd,
                    r.maxOpponentHP);
    }
    // Sorts its own copy, so the caller's list keeps the order of the seeds. With 24 values it
    // picks index 12, the upper of the two middle ones. The list must not be empty.
    auto median = [](auto v) {
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    };
    std::printf("median: first fall %.1f s, end %.1f s, kills %d; runs with 2 opponents at once %d, with 3 "
                "%d (of %d)\n",
                static_cast<double>(median(falls)), static_cast<double>(median(ends)), median(kills),
                reached2, reached3, runs);
}

TEST(EndlessLongRuns, ThirtyMinuteSoakStaysFlat) {
    if (!enabled("FLAIL_ENDLESS_SOAK")) GTEST_SKIP() << "set FLAIL_ENDLESS_SOAK=1 for the 30-minute soak";
    HarnessOptions o;
    o.seed = 2024;
    Harness h(o);
    EndlessScene e = loadEndless(h, botRun(3));
    ASSERT_TRUE(e.referee);
    struct Sample {
        int minute, objects, bodies, opponents, kills;
        double mib;
    };
    std::vector<Sample> samples;
    int minute = 0;
    // The sample of minute 30 is due at 1800 s of fight time, one second inside this limit.
    runEndless(h, e, 30 * 60 + 1, [&] {
        // Unkillable: the bot's fighter is topped up before any run of hits could finish it.
        if (ManPlayer* p = e.gen->manPlayer.get()) p->HP = p->HP_BASE;
        // `minute` is the next sample due and moves on by one each time, so a minute is recorded
        // once, on the first call at or after it: minute 2 at 120 s of fight time.
        if (e.referee->fightTime() >= static_cast<float>(minute * 60)) {
            samples.push_back({minute, static_cast<int>(h.engine().objects().size()),
                               h.engine().physics().bodyCount(), living(e.gen), e.flow->killCount,
                               residentMiB()});
            const Sample& s = samples.back();
            std::printf("minute %2d: %5d objects, %4d bodies, %d opponents, %3d kills, %.1f MiB\n", s.minute,
                        s.objects, s.bodies, s.opponents, s.kills, s.mib);
            // Flushed so that each line shows as it is sampled, also when the output goes to a
            // pipe or a file.
            std::fflush(stdout);
            ++minute;
        }
        return false;
    });
    // Minutes 0 to 30 make 31 samples. With fewer, the late window could be short or empty, and an
    // empty one peaks at 0 and would pass the comparisons below.
    ASSERT_GE(samples.size(), 31u);
    EXPECT_FALSE(e.referee->result().over) << "the unkillable bot never falls";
    EXPECT_EQ(e.monitor->nanPositions, 0);
    EXPECT_EQ(e.monitor->outsideSamples, 0);
    // Flat: the last ten minutes hold no more objects, bodies or memory than the field's size
    // explains (three opponents at most, each briefly joined by the remains of the last one).
    auto peak = [&](int from, int to, auto field) {
        // Both ends of the range are included, so minutes 5 to 15 are eleven samples.
        double m = 0;
        for (const Sample& s : samples)
            if (s.minute >= from && s.minute <= to) m = std::max(m, static_cast<double>(field(s)));
        return m;
    };
    double objectsEarly = peak(5, 15, [](const Sample& s) { return s.objects; });
    double objectsLate = peak(20, 30, [](const Sample& s) { return s.objects; });
    double bodiesEarly = peak(5, 15, [](const Sample& s) { return s.bodies; });
    double bodiesLate = peak(20, 30, [](const Sample& s) { return s.bodies; });
    double memEarly = peak(5, 15, [](const Sample& s) { return s.mib; });
    double memLate = peak(20, 30, [](const Sample& s) { return s.mib; });
    std::printf(
        "peaks, minutes 5-15 / 20-30: objects %.0f / %.0f, bodies %.0f / %.0f, memory %.1f / %.1f MiB\n",
        objectsEarly, objectsLate, bodiesEarly, bodiesLate, memEarly, memLate);
    // Counts are held to a ratio: an early peak of 200 objects allows 300 late.
    EXPECT_LE(objectsLate, objectsEarly * 1.5);
    EXPECT_LE(bodiesLate, bodiesEarly * 1.5);
    // Memory is held to a fixed margin in MiB instead. Where residentMiB cannot read its file both
    // peaks are 0 and this holds trivially.
    EXPECT_LE(memLate, memEarly + 16);
}
