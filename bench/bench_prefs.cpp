// Settings store latency: every write and read is timed on its own, and the median, 99th
// percentile and worst case are reported (a frame has 16 ms; no call may take more than 1). Raw
// SQLite commits with synchronous=NORMAL and FULL are measured beside it, as the reason for NORMAL.
// The store lives in $FLAIL_BENCH_DIR, or the system's temporary folder.
#include "engine/platform/prefs.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

using namespace flail;
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

fs::path benchDir() {
    const char* chosen = std::getenv("FLAIL_BENCH_DIR");
    fs::path dir = fs::path(chosen ? chosen : fs::temp_directory_path().string()) / "flail-bench-prefs";
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

// Per-call latencies, reported as counters in microseconds.
class Latencies {
  public:
    explicit Latencies(size_t expected) { samples_.reserve(expected); }
    template <class F> void time(F&& call) {
        auto start = Clock::now();
        call();
        samples_.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
    }
    void report(benchmark::State& state) {
        if (samples_.empty()) return;
        std::sort(samples_.begin(), samples_.end());
        auto at = [&](double q) {
            return samples_[std::min(samples_.size() - 1,
                                     static_cast<size_t>(q * static_cast<double>(samples_.size())))];
        };
        state.counters["p50_us"] = at(0.50);
        state.counters["p99_us"] = at(0.99);
        state.counters["max_us"] = samples_.back();
        state.counters["over_1ms"] =
            double(samples_.end() - std::upper_bound(samples_.begin(), samples_.end(), 1000.0));
    }

  private:
    std::vector<double> samples_;
};

std::vector<std::string> profileKeys() {
    std::vector<std::string> keys;
    for (int i = 0; i < 64; ++i)
        keys.push_back("star_normal" + std::to_string(i));
    return keys;
}

// Many writes in a row, as a battle paying coins per hit would do; long enough for the
// background checkpoint to run dozens of times while writing.
void BM_PrefsSetInt(benchmark::State& state) {
    const fs::path dir = benchDir();
    Prefs::open(dir / "prefs.db");
    const auto keys = profileKeys();
    Latencies latencies(size_t(state.max_iterations));
    int value = 0;
    for (auto _ : state) {
        ++value;
        latencies.time([&] { Prefs::setInt(keys[size_t(value) % keys.size()], value); });
    }
    latencies.report(state);
    // With no pause the passive checkpoint never catches up; the first pause lets it, and the
    // next write starts the journal over, cut back to the size limit.
    state.counters["wal_kib"] = double(fs::file_size(dir / "prefs.db-wal")) / 1024;
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    Prefs::setInt(keys[0], -1);
    state.counters["wal_after_pause_kib"] = double(fs::file_size(dir / "prefs.db-wal")) / 1024;
    Prefs::close();
}
BENCHMARK(BM_PrefsSetInt)->Iterations(20000)->Unit(benchmark::kMicrosecond);

// Writes with idle time between them (arg: microseconds), as frames give: the background
// checkpoint catches up and the journal starts over instead of growing.
void BM_PrefsSetIntPaced(benchmark::State& state) {
    const fs::path dir = benchDir();
    Prefs::open(dir / "prefs.db");
    const auto keys = profileKeys();
    Latencies latencies(size_t(state.max_iterations));
    int value = 0;
    double walMax = 0;
    for (auto _ : state) {
        ++value;
        latencies.time([&] { Prefs::setInt(keys[size_t(value) % keys.size()], value); });
        state.PauseTiming();
        std::this_thread::sleep_for(std::chrono::microseconds(state.range(0)));
        if (value % 100 == 0) walMax = std::max(walMax, double(fs::file_size(dir / "prefs.db-wal")));
        state.ResumeTiming();
    }
    latencies.report(state);
    state.counters["wal_max_kib"] = walMax / 1024;
    Prefs::close();
}
BENCHMARK(BM_PrefsSetIntPaced)->Arg(1000)->Iterations(5000)->Unit(benchmark::kMicrosecond);

void BM_PrefsSetString(benchmark::State& state) {
    const fs::path dir = benchDir();
    Prefs::open(dir / "prefs.db");
    const auto keys = profileKeys();
    Latencies latencies(size_t(state.max_iterations));
    int value = 0;
    for (auto _ : state) {
        ++value;
        const std::string text = "0.3.5." + std::to_string(value) + std::string(32, 'x');
        latencies.time([&] { Prefs::setString(keys[size_t(value) % keys.size()], text); });
    }
    latencies.report(state);
    Prefs::close();
}
BENCHMARK(BM_PrefsSetString)->Iterations(20000)->Unit(benchmark::kMicrosecond);

void BM_PrefsGetInt(benchmark::State& state) {
    const fs::path dir = benchDir();
    Prefs::open(dir / "prefs.db");
    const auto keys = profileKeys();
    for (size_t i = 0; i < keys.size(); ++i)
        Prefs::setInt(keys[i], int(i));
    Latencies latencies(size_t(state.max_iterations));
    size_t i = 0;
    for (auto _ : state)
        latencies.time([&] { benchmark::DoNotOptimize(Prefs::getInt(keys[++i % keys.size()], 0)); });
    latencies.report(state);
    Prefs::close();
}
BENCHMARK(BM_PrefsGetInt)->Iterations(200000)->Unit(benchmark::kMicrosecond);

// What the app-background event costs: owed writes, then a full checkpoint with its syncs.
void BM_PrefsCheckpointAfter100Writes(benchmark::State& state) {
    const fs::path dir = benchDir();
    Prefs::open(dir / "prefs.db");
    const auto keys = profileKeys();
    Latencies latencies(size_t(state.max_iterations));
    int value = 0;
    for (auto _ : state) {
        state.PauseTiming();
        for (int i = 0; i < 100; ++i)
            Prefs::setInt(keys[size_t(i) % keys.size()], ++value);
        state.ResumeTiming();
        latencies.time([] { Prefs::checkpoint(); });
    }
    latencies.report(state);
    Prefs::close();
}
BENCHMARK(BM_PrefsCheckpointAfter100Writes)->Iterations(200)->Unit(benchmark::kMicrosecond);

// Start-up: opening a profile of 200 keys (integrity check, load, worker start).
void BM_PrefsOpen(benchmark::State& state) {
    const fs::path dir = benchDir();
    Prefs::open(dir / "prefs.db");
    for (int i = 0; i < 200; ++i)
        Prefs::setString("key" + std::to_string(i), std::string(40, 'v'));
    Prefs::close();
    Latencies latencies(size_t(state.max_iterations));
    for (auto _ : state) {
        latencies.time([&] { Prefs::open(dir / "prefs.db"); });
        state.PauseTiming();
        Prefs::close();
        state.ResumeTiming();
    }
    latencies.report(state);
}
BENCHMARK(BM_PrefsOpen)->Iterations(200)->Unit(benchmark::kMicrosecond);

// One raw autocommit upsert in WAL mode: arg 1 = synchronous=NORMAL, arg 2 = FULL.
void BM_SqliteCommit(benchmark::State& state) {
    const fs::path dir = benchDir();
    sqlite3* db = nullptr;
    sqlite3_open((dir / "raw.db").c_str(), &db);
    sqlite3_exec(db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
    sqlite3_exec(db, state.range(0) == 1 ? "PRAGMA synchronous=NORMAL" : "PRAGMA synchronous=FULL", nullptr,
                 nullptr, nullptr);
    sqlite3_exec(db, "CREATE TABLE t(key TEXT PRIMARY KEY, value) WITHOUT ROWID", nullptr, nullptr, nullptr);
    sqlite3_stmt* put = nullptr;
    sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO t VALUES(?1, ?2)", -1, &put, nullptr);
    Latencies latencies(size_t(state.max_iterations));
    int value = 0;
    for (auto _ : state) {
        ++value;
        latencies.time([&] {
            sqlite3_bind_text(put, 1, "coins", -1, SQLITE_STATIC);
            sqlite3_bind_int(put, 2, value);
            sqlite3_step(put);
            sqlite3_reset(put);
        });
    }
    latencies.report(state);
    sqlite3_finalize(put);
    sqlite3_close(db);
}
BENCHMARK(BM_SqliteCommit)->Arg(1)->Arg(2)->Iterations(2000)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
