// The campaign table: seeded bot play-throughs of every level (win share, median fight time,
// mean stars, longest fight) and the goals the campaign is tuned to — the bot wins the first
// level at least 90 % of the time and about 40 % at the last, the share falls with the level
// (Spearman's rank correlation -0.8 or stronger), every level can be won, no fight lasts three
// minutes, and a passive player loses the first level within 60 s. Opt-in (FLAIL_CAMPAIGN=1)
// because it plays hours of simulated fights. FLAIL_CAMPAIGN_RUNS sets the runs per level
// (default 20), FLAIL_CAMPAIGN_JOBS the worker processes (default 6, at most 6),
// FLAIL_CAMPAIGN_LEVELS a range "a-b" to tune a few levels, FLAIL_CAMPAIGN_FILE another level file,
// FLAIL_CAMPAIGN_PASSIVE=1 a table of passive players instead of the bot.
#include "battle/level/level_runner.h"

#include "engine/scene/resources.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <numeric>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

using namespace flail;
using namespace flail::test;

namespace {

int envInt(const char* name, int fallback) {
    const char* v = std::getenv(name);
    return v && *v ? std::atoi(v) : fallback;
}

struct Row {
    int level = 0, runs = 0, wins = 0, unfinished = 0;
    float medianSeconds = 0, maxSeconds = 0, meanStars = 0;
};

/// One fight's numbers as a text line (the workers send these through a pipe).
std::string fight(int level, const LevelRun& r) {
    char buf[128];
    std::snprintf(buf, sizeof buf, "%d %d %d %.2f %d %.3f\n", level, r.outcome.shown ? 1 : 0,
                  r.outcome.victory ? 1 : 0, static_cast<double>(r.outcome.seconds), r.outcome.stars,
                  static_cast<double>(r.outcome.playerHealth));
    return buf;
}

/// The level file a tuning run plays instead of the shipped one ("" for the shipped file). Every
/// run starts on a clean process, so each run loads it again (LevelRunOptions::levelText).
std::string tuningLevels() {
    const char* file = std::getenv("FLAIL_CAMPAIGN_FILE");
    if (!file) return {};
    std::ifstream in(file);
    std::stringstream ss;
    ss << in.rdbuf();
    OneLevelMode::loadFrom(ss.str(), file);
    return ss.str();
}

float spearman(const std::vector<float>& x, const std::vector<float>& y) {
    auto ranks = [](const std::vector<float>& v) {
        std::vector<size_t> idx(v.size());
        std::iota(idx.begin(), idx.end(), 0);
        std::sort(idx.begin(), idx.end(), [&](size_t a, size_t b) { return v[a] < v[b]; });
        std::vector<float> r(v.size());
        for (size_t i = 0; i < idx.size();) {
            size_t j = i;
            while (j + 1 < idx.size() && v[idx[j + 1]] == v[idx[i]])
                ++j;
            float mean = static_cast<float>(i + j) / 2 + 1;
            for (size_t k = i; k <= j; ++k)
                r[idx[k]] = mean;
            i = j + 1;
        }
        return r;
    };
    std::vector<float> rx = ranks(x), ry = ranks(y);
    float mx = std::accumulate(rx.begin(), rx.end(), 0.0f) / static_cast<float>(rx.size());
    float my = std::accumulate(ry.begin(), ry.end(), 0.0f) / static_cast<float>(ry.size());
    float sxy = 0, sxx = 0, syy = 0;
    for (size_t i = 0; i < rx.size(); ++i) {
        sxy += (rx[i] - mx) * (ry[i] - my);
        sxx += (rx[i] - mx) * (rx[i] - mx);
        syy += (ry[i] - my) * (ry[i] - my);
    }
    return sxx > 0 && syy > 0 ? sxy / std::sqrt(sxx * syy) : 0;
}

} // namespace

TEST(Campaign, BotPlayThroughsOfEveryLevelMeetTheGoals) {
    if (!std::getenv("FLAIL_CAMPAIGN")) GTEST_SKIP() << "set FLAIL_CAMPAIGN=1 to play the campaign table";
    const std::string levelText = tuningLevels();
    const int count = OneLevelMode::getLevelCount();
    const int runs = std::max(1, envInt("FLAIL_CAMPAIGN_RUNS", 20));
    const int jobs = std::clamp(envInt("FLAIL_CAMPAIGN_JOBS", 6), 1, 6);
    int first = 0, last = count - 1;
    if (const char* range = std::getenv("FLAIL_CAMPAIGN_LEVELS")) std::sscanf(range, "%d-%d", &first, &last);
    last = std::min(last, count - 1);
    const bool passive = std::getenv("FLAIL_CAMPAIGN_PASSIVE") != nullptr; // nobody steers (tuning)

    // Work items (level, run) dealt round-robin to the workers; each writes its fights to a pipe.
    std::vector<std::pair<int, int>> items;
    for (int l = first; l <= last; ++l)
        for (int i = 0; i < runs; ++i)
            items.push_back({l, i});
    std::vector<Row> rows(static_cast<size_t>(count));
    std::vector<std::vector<float>> times(static_cast<size_t>(count));
    std::vector<int> starSums(static_cast<size_t>(count));
    std::vector<std::vector<float>> winTimes(static_cast<size_t>(count)),
        winHealth(static_cast<size_t>(count));
    std::vector<pid_t> pids;
    std::vector<FILE*> pipes;
    std::fflush(stdout);
    for (int j = 0; j < jobs; ++j) {
        int fd[2];
        ASSERT_EQ(::pipe(fd), 0);
        pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            ::close(fd[0]);
            for (size_t k = static_cast<size_t>(j); k < items.size(); k += static_cast<size_t>(jobs)) {
                auto [level, i] = items[k];
                LevelRunOptions o;
                o.bot = !passive;
                o.levelText = levelText;
                std::string line =
                    fight(level, runLevel(level, 1000u + static_cast<uint32_t>(level * 97 + i), o));
                if (::write(fd[1], line.data(), line.size()) < 0) break;
            }
            ::close(fd[1]);
            std::_Exit(0);
        }
        ::close(fd[1]);
        pids.push_back(pid);
        pipes.push_back(::fdopen(fd[0], "r"));
    }
    for (FILE* f : pipes) {
        int level, shown, victory, stars;
        float seconds, health;
        while (std::fscanf(f, "%d %d %d %f %d %f", &level, &shown, &victory, &seconds, &stars, &health) ==
               6) {
            Row& r = rows[static_cast<size_t>(level)];
            r.level = level;
            ++r.runs;
            r.wins += victory;
            r.unfinished += shown ? 0 : 1;
            r.maxSeconds = std::max(r.maxSeconds, seconds);
            times[static_cast<size_t>(level)].push_back(seconds);
            starSums[static_cast<size_t>(level)] += stars;
            if (victory) {
                winTimes[static_cast<size_t>(level)].push_back(seconds);
                winHealth[static_cast<size_t>(level)].push_back(health);
            }
        }
        std::fclose(f);
    }
    for (pid_t p : pids)
        ::waitpid(p, nullptr, 0);

    auto median = [](std::vector<float> v) {
        if (v.empty()) return 0.0f;
        std::sort(v.begin(), v.end());
        return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
    };
    std::printf("level  opponents  win%%  median s  max s  stars  win median s  win median hp%%\n");
    std::vector<float> levels, shares;
    for (int l = first; l <= last; ++l) {
        Row& r = rows[static_cast<size_t>(l)];
        auto& t = times[static_cast<size_t>(l)];
        std::sort(t.begin(), t.end());
        r.medianSeconds =
            t.empty() ? 0 : (t.size() % 2 ? t[t.size() / 2] : (t[t.size() / 2 - 1] + t[t.size() / 2]) / 2);
        r.meanStars =
            r.runs ? static_cast<float>(starSums[static_cast<size_t>(l)]) / static_cast<float>(r.runs) : 0;
        float share = r.runs ? 100.0f * static_cast<float>(r.wins) / static_cast<float>(r.runs) : 0;
        std::printf("%5d  %9zu  %4.0f  %8.1f  %5.1f  %5.2f  %12.1f  %15.0f\n", l,
                    OneLevelMode::getConfig(l).aiConfig.size(), static_cast<double>(share),
                    static_cast<double>(r.medianSeconds), static_cast<double>(r.maxSeconds),
                    static_cast<double>(r.meanStars),
                    static_cast<double>(median(winTimes[static_cast<size_t>(l)])),
                    static_cast<double>(100 * median(winHealth[static_cast<size_t>(l)])));
        levels.push_back(static_cast<float>(l));
        shares.push_back(share);
        EXPECT_EQ(r.runs, runs) << "level " << l;
        EXPECT_EQ(r.unfinished, 0) << "level " << l;
        EXPECT_GT(r.wins, 0) << "the bot never wins level " << l;
        EXPECT_LT(r.maxSeconds, 180) << "level " << l;
    }
    if (passive) {
        OneLevelMode::reset();
        return; // a tuning table of passive players: no goals
    }
    if (first == 0) {
        EXPECT_GE(shares.front(), 90) << "level 0";
    }
    if (last == count - 1 && first == 0) {
        EXPECT_NEAR(shares.back(), 40, 15) << "the last level";
        float rho = spearman(levels, shares);
        std::printf("rank correlation of win share with level: %.2f\n", static_cast<double>(rho));
        EXPECT_LE(rho, -0.8f);
    }

    // A passive player (nobody steers) loses the first level within a minute, every time.
    if (first == 0) {
        int lost = 0;
        float longest = 0;
        for (int i = 0; i < 10; ++i) {
            LevelRunOptions o;
            o.bot = false;
            o.maxSeconds = 120;
            o.levelText = levelText;
            LevelRun r = runLevel(0, 500u + static_cast<uint32_t>(i), o);
            lost += r.outcome.shown && !r.outcome.victory ? 1 : 0;
            longest = std::max(longest, r.outcome.seconds);
        }
        std::printf("passive player on level 0: lost %d of 10, longest %.1f s\n", lost,
                    static_cast<double>(longest));
        EXPECT_EQ(lost, 10);
        EXPECT_LE(longest, 60);
    }
    OneLevelMode::reset();
}
