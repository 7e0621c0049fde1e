// The campaign table: seeded bot play-throughs of every level (win share, median fight time,
// mean stars, longest fight) and the goals the campaign is tuned to — the bot wins the first
// level at least 90 % of the time and about 40 % at the last, every level lies within 8 points of
// a smooth curve fitted through the shares (no walls, no walk-overs; Spearman's rank correlation
// -0.95 or stronger), at least 10 % of a level's wins take three stars and 30 % two or more, no
// fight lasts three minutes; the first-time player (NaivePlayer) wins the first level in 70 % of
// its fights and each of the first three in 50 %; a passive player loses the first level within
// 60 s, every time. Opt-in (FLAIL_CAMPAIGN=1) because it plays hours of simulated fights.
// FLAIL_CAMPAIGN_RUNS sets the runs per level (default 200: fewer cannot tell 8 points apart),
// FLAIL_CAMPAIGN_JOBS the worker processes (default 6), FLAIL_CAMPAIGN_LEVELS a range "a-b" to
// tune a few levels, FLAIL_CAMPAIGN_FILE another level file, FLAIL_CAMPAIGN_PASSIVE=1 a table of
// passive players instead of the bot. scripts/level-tune prints the same table from the program.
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
    int stars[4] = {}; // fights by stars (0: a defeat)
    std::vector<float> times, winTimes, winHealth;
    float share() const { return runs ? 100.0f * static_cast<float>(wins) / static_cast<float>(runs) : 0; }
    float starShare(int atLeast) const { // percent of the wins with at least that many stars
        int n = 0;
        for (int k = atLeast; k <= 3; ++k)
            n += stars[k];
        return wins ? 100.0f * static_cast<float>(n) / static_cast<float>(wins) : 0;
    }
};

/// One fight's numbers as a text line (the workers send these through a pipe).
std::string fight(int level, const LevelRun& r) {
    char buf[128];
    std::snprintf(buf, sizeof buf, "%d %d %d %.2f %d %.3f\n", level, r.outcome.shown ? 1 : 0,
                  r.outcome.victory ? 1 : 0, static_cast<double>(r.outcome.seconds), r.outcome.stars,
                  static_cast<double>(r.outcome.playerHealth));
    return buf;
}

/// Plays levels first..last `runs` times each on `jobs` worker processes, seeds from `seed0`
/// (level * 200 + run: with 200 runs, 8000 seeds from seed0 for 40 levels); rows by level.
std::vector<Row> play(int first, int last, int runs, int jobs, uint32_t seed0, const LevelRunOptions& base) {
    std::vector<std::pair<int, int>> items; // (level, run), dealt round-robin to the workers
    for (int l = first; l <= last; ++l)
        for (int i = 0; i < runs; ++i)
            items.push_back({l, i});
    std::vector<Row> rows(static_cast<size_t>(last + 1));
    std::vector<pid_t> pids;
    std::vector<FILE*> pipes;
    std::fflush(stdout);
    for (int j = 0; j < jobs; ++j) {
        int fd[2];
        if (::pipe(fd) != 0) break;
        pid_t pid = ::fork();
        if (pid < 0) break;
        if (pid == 0) {
            ::close(fd[0]);
            for (size_t k = static_cast<size_t>(j); k < items.size(); k += static_cast<size_t>(jobs)) {
                auto [level, i] = items[k];
                std::string line =
                    fight(level, runLevel(level, seed0 + static_cast<uint32_t>(level * 200 + i), base));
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
            r.stars[std::clamp(stars, 0, 3)] += 1;
            r.times.push_back(seconds);
            if (victory) {
                r.winTimes.push_back(seconds);
                r.winHealth.push_back(health);
            }
        }
        std::fclose(f);
    }
    for (pid_t p : pids)
        ::waitpid(p, nullptr, 0);
    return rows;
}

float median(std::vector<float> v) {
    if (v.empty()) return 0.0f;
    std::sort(v.begin(), v.end());
    return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

/// The least-squares curve a + b t + c t^2 through the points: the smooth fall the shares follow.
std::vector<float> quadraticFit(const std::vector<float>& t, const std::vector<float>& y) {
    double m[3][4] = {};
    for (size_t i = 0; i < t.size(); ++i) {
        double p[3] = {1, t[i], static_cast<double>(t[i]) * t[i]};
        for (int r = 0; r < 3; ++r) {
            for (int c = 0; c < 3; ++c)
                m[r][c] += p[r] * p[c];
            m[r][3] += p[r] * y[i];
        }
    }
    for (int i = 0; i < 3; ++i) {
        if (std::abs(m[i][i]) < 1e-12) return std::vector<float>(t.size(), 0);
        for (int k = 0; k < 3; ++k) {
            if (k == i) continue;
            double f = m[k][i] / m[i][i];
            for (int c = 0; c < 4; ++c)
                m[k][c] -= f * m[i][c];
        }
    }
    std::vector<float> out;
    for (float x : t)
        out.push_back(
            static_cast<float>(m[0][3] / m[0][0] + m[1][3] / m[1][1] * x + m[2][3] / m[2][2] * x * x));
    return out;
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
    const int runs = std::max(1, envInt("FLAIL_CAMPAIGN_RUNS", 200));
    const int jobs = std::max(1, envInt("FLAIL_CAMPAIGN_JOBS", 6));
    int first = 0, last = count - 1;
    if (const char* range = std::getenv("FLAIL_CAMPAIGN_LEVELS")) std::sscanf(range, "%d-%d", &first, &last);
    last = std::min(last, count - 1);
    const bool passive = std::getenv("FLAIL_CAMPAIGN_PASSIVE") != nullptr; // nobody steers (tuning)

    LevelRunOptions o;
    o.bot = !passive;
    o.levelText = levelText;
    std::vector<Row> rows = play(first, last, runs, jobs, 1000, o);
    std::vector<float> levels, shares, place;
    for (int l = first; l <= last; ++l) {
        levels.push_back(static_cast<float>(l));
        shares.push_back(rows[static_cast<size_t>(l)].share());
        place.push_back(count > 1 ? static_cast<float>(l) / static_cast<float>(count - 1) : 0);
    }
    std::vector<float> curve = quadraticFit(place, shares);
    std::printf(
        "level  opponents  win%%  fit%%  median s  max s  2*+ %%  3* %%  win median s  win median hp%%\n");
    for (int l = first; l <= last; ++l) {
        const Row& r = rows[static_cast<size_t>(l)];
        float fitted = curve[static_cast<size_t>(l - first)];
        std::printf(
            "%5d  %9zu  %4.0f  %4.0f  %8.1f  %5.1f  %5.0f  %4.0f  %12.1f  %15.0f\n", l + 1,
            OneLevelMode::getConfig(l).aiConfig.size(), static_cast<double>(r.share()),
            static_cast<double>(fitted), static_cast<double>(median(r.times)),
            static_cast<double>(r.times.empty() ? 0 : *std::max_element(r.times.begin(), r.times.end())),
            static_cast<double>(r.starShare(2)), static_cast<double>(r.starShare(3)),
            static_cast<double>(median(r.winTimes)), static_cast<double>(100 * median(r.winHealth)));
        EXPECT_EQ(r.runs, runs) << "level " << l + 1;
        EXPECT_EQ(r.unfinished, 0) << "level " << l + 1;
        EXPECT_GT(r.wins, 0) << "the bot never wins level " << l + 1;
        for (float t : r.times)
            EXPECT_LT(t, 180) << "level " << l + 1;
        if (passive) continue;
        if (last - first >= 4) { // a curve needs a few levels to lie on
            EXPECT_NEAR(r.share(), fitted, 8) << "level " << l + 1 << " is off the curve";
        }
        if (r.wins > 0) {
            EXPECT_GE(r.starShare(3), 10) << "level " << l + 1 << ": three stars too rare";
            EXPECT_GE(r.starShare(2), 30) << "level " << l + 1 << ": two stars too rare";
        }
    }
    if (passive) {
        OneLevelMode::reset();
        return; // a tuning table of passive players: no goals
    }
    if (first == 0) {
        EXPECT_GE(shares.front(), 90) << "level 1";
    }
    if (last == count - 1 && first == 0) {
        EXPECT_NEAR(shares.back(), 40, 8) << "the last level";
        float rho = spearman(levels, shares);
        std::printf("rank correlation of win share with level: %.3f\n", static_cast<double>(rho));
        EXPECT_LE(rho, -0.95f);
    }

    if (first == 0) {
        // The first-time player wins the first levels.
        LevelRunOptions n = o;
        n.naive = true;
        n.maxSeconds = 180;
        std::vector<Row> naive = play(0, std::min(2, count - 1), runs, jobs, 60000, n);
        for (int l = 0; l <= std::min(2, count - 1); ++l) {
            const Row& r = naive[static_cast<size_t>(l)];
            std::printf("first-time player on level %d: won %d of %d (%d without a result)\n", l + 1, r.wins,
                        r.runs, r.unfinished);
            EXPECT_GE(r.share(), l == 0 ? 70 : 50) << "the first-time player on level " << l + 1;
        }

        // A passive player loses the first level within a minute, every time.
        LevelRunOptions still = o;
        still.bot = false;
        still.maxSeconds = 120;
        Row r = play(0, 0, runs, jobs, 500, still)[0];
        float longest = r.times.empty() ? 0 : *std::max_element(r.times.begin(), r.times.end());
        std::printf("passive player on level 1: lost %d of %d, longest %.1f s\n",
                    r.runs - r.wins - r.unfinished, r.runs, static_cast<double>(longest));
        EXPECT_EQ(r.wins + r.unfinished, 0);
        EXPECT_LE(longest, 60);
    }
    OneLevelMode::reset();
}
