// Balance runs: many seeded headless duels per line-up, summed up as a table (win share, median
// fight length, hits per minute, how far the solver let the joints open) and checked against what
// the game wants: a passive player loses within 60 s, a bot's fights against a default computer
// fighter last 10 to 60 s and go either way, and the rag-dolls hold together by physics alone. Opt-in
// (FLAIL_BALANCE=1; FLAIL_BALANCE_DUELS sets the duels per row, default 50) because it plays thousands of
// simulated seconds.
#include "combat/character_manager.h"
#include "sandbox/duel_runner.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <string>
#include <vector>

using namespace flail;
using namespace flail::test;

namespace {

struct Row {
    std::string name;
    int player, opponent;
    bool bot;
};

struct Summary {
    int duels = 0, wins = 0, losses = 0, draws = 0;
    float medianSeconds = 0, minSeconds = 1e9f, maxSeconds = 0;
    float hitsPerMinute = 0, playerHitsPerMinute = 0;
    float maxStretch = 0, maxSpeed = 0, worstGap = 0, deepest = -1e9f;
    int nan = 0, outside = 0;
    long gapChecks = 0, gapsOver10 = 0, braked = 0;
};

Summary play(const Row& row, int duels, uint32_t firstSeed, int subSteps) {
    Summary s;
    std::vector<float> lengths;
    double seconds = 0;
    long hits = 0, playerHits = 0;
    for (int i = 0; i < duels; ++i) {
        DuelSettings set;
        // A negative id walks through the catalogue, a different pairing each duel.
        set.playerCharacter = row.player >= 0 ? row.player : i % 8;
        set.opponentCharacter = row.opponent >= 0 ? row.opponent : (i * 5 + 3) % 8;
        set.bot = row.bot ? DuelBot::Always : DuelBot::Never;
        DuelRun r = runDuel(set, firstSeed + static_cast<uint32_t>(i), 90, 0, subSteps);
        ++s.duels;
        switch (r.result.outcome) {
        case DuelReferee::Outcome::PlayerWins:
            ++s.wins;
            break;
        case DuelReferee::Outcome::OpponentWins:
            ++s.losses;
            break;
        default:
            ++s.draws;
            break;
        }
        lengths.push_back(r.result.seconds);
        s.minSeconds = std::min(s.minSeconds, r.result.seconds);
        s.maxSeconds = std::max(s.maxSeconds, r.result.seconds);
        seconds += r.result.seconds;
        hits += r.result.playerHits + r.result.opponentHits;
        playerHits += r.result.playerHits;
        s.maxStretch = std::max(s.maxStretch, r.maxStretchPercent);
        s.worstGap = std::max(s.worstGap, r.worstGapPercent);
        s.gapChecks += r.gapChecks;
        s.gapsOver10 += r.gapsOver10;
        s.braked += r.guardSlowed;
        s.deepest = std::max(s.deepest, r.deepest);
        s.maxSpeed = std::max(s.maxSpeed, r.maxSpeed);
        s.nan += r.nanPositions;
        s.outside += r.outsideSamples;
    }
    std::sort(lengths.begin(), lengths.end());
    size_t n = lengths.size();
    s.medianSeconds = n == 0 ? 0 : (n % 2 ? lengths[n / 2] : (lengths[n / 2 - 1] + lengths[n / 2]) / 2);
    s.hitsPerMinute = seconds > 0 ? static_cast<float>(static_cast<double>(hits) / (seconds / 60)) : 0;
    s.playerHitsPerMinute =
        seconds > 0 ? static_cast<float>(static_cast<double>(playerHits) / (seconds / 60)) : 0;
    return s;
}

} // namespace

TEST(Balance, SeededDuelTable) {
    if (!std::getenv("FLAIL_BALANCE")) GTEST_SKIP() << "set FLAIL_BALANCE=1 to play the balance duels";
    int duels = 50;
    if (const char* n = std::getenv("FLAIL_BALANCE_DUELS")) duels = std::max(1, std::atoi(n));
    // FLAIL_BALANCE_ROWS="0,3" plays only those rows (to spread a run over processes);
    // FLAIL_SUBSTEPS tries another number of physics sub-steps.
    std::string only = std::getenv("FLAIL_BALANCE_ROWS") ? std::getenv("FLAIL_BALANCE_ROWS") : "";
    int subSteps = std::getenv("FLAIL_SUBSTEPS") ? std::atoi(std::getenv("FLAIL_SUBSTEPS")) : 0;
    const Row rows[] = {
        {"bot Knight vs computer Knight", 0, 0, true},
        {"bot Smith vs computer Smith", 3, 3, true},
        {"bot Brawler vs computer Brawler", 7, 7, true},
        {"bot vs computer, mixed characters", -1, -1, true},
        {"passive Knight vs computer Knight", 0, 0, false},
    };
    std::printf(
        "| line-up | duels | player wins | opponent wins | draws | median length (s) | shortest / "
        "longest (s) | hits per minute (player) | joints > 10 %% | worst gap %% | deepest into a "
        "wall (u) | braked parts | max speed |\n|---|---|---|---|---|---|---|---|---|---|---|---|---|\n");
    for (size_t index = 0; index < std::size(rows); ++index) {
        const Row& row = rows[index];
        if (!only.empty() && ("," + only + ",").find("," + std::to_string(index) + ",") == std::string::npos)
            continue;
        Summary s = play(row, duels, 1000, subSteps);
        double over10 =
            100.0 * static_cast<double>(s.gapsOver10) / static_cast<double>(std::max(1L, s.gapChecks));
        std::printf(
            "| %s | %d | %.0f %% | %.0f %% | %.0f %% | %.1f | %.1f / %.1f | %.1f (%.1f) | %.3f %% | %.0f "
            "| %.2f | %ld | %.1f |\n",
            row.name.c_str(), s.duels, 100.0 * s.wins / s.duels, 100.0 * s.losses / s.duels,
            100.0 * s.draws / s.duels, s.medianSeconds, s.minSeconds, s.maxSeconds, s.hitsPerMinute,
            s.playerHitsPerMinute, over10, s.worstGap, std::max(0.0f, s.deepest), s.braked, s.maxSpeed);
        std::fflush(stdout);
        EXPECT_EQ(s.nan, 0) << row.name;
        EXPECT_EQ(s.outside, 0) << row.name;
        if (subSteps == 0) {
            // What the solver alone must hold, with nothing correcting it afterwards.
            EXPECT_LT(over10, 0.1) << row.name;
            EXPECT_LT(s.worstGap, 50) << row.name;
            EXPECT_LE(s.deepest, 0) << row.name << ": a part's centre went into a wall";
        }
        if (row.bot) {
            EXPECT_GT(s.wins, 0) << row.name << ": the bot never wins";
            EXPECT_GT(s.losses, 0) << row.name << ": the bot never loses";
            EXPECT_GE(s.medianSeconds, 10) << row.name;
            EXPECT_LE(s.medianSeconds, 60) << row.name;
        } else {
            EXPECT_EQ(s.losses, s.duels) << row.name << ": a passive player must lose";
            EXPECT_LE(s.maxSeconds, 60) << row.name << ": ... within 60 s";
        }
    }
}
