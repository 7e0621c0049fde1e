// Level battle benchmark: one frame of a three-opponent level in "OneLevel_gaint" at 60 frames a
// second (its fixed steps, all the game logic — steering, behaviour, hits, effects, the camera,
// the clock — and the UI's events and layout through a headless presentation that does not
// draw), against the 16.67 ms frame. Reports the median and the 99th percentile of the frame
// times. Every fighter is given a million hit points so the fight goes on for the whole run, and
// the hit slow-down is left as it comes (a frame of slow motion simply holds fewer steps).
// Three runs tell apart what the arena's look and the fight's feel cost: as played (the level's
// theme, hit shake, numbers, K.O. beat and player arrow), the themed arena alone, and the plain
// arena with none of it (the frame as it was before themes).
#include "battle/level/one_level_mode.h"
#include "battle/level/one_level_scene.h"
#include "combat/man.h"
#include "content/arenas/arena_theme.h"
#include "core/data.h"
#include "core/event_service.h"
#include "engine/scene/engine.h"
#include "engine/scene/time.h"
#include "headless_rig.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

using namespace flail;

namespace {

constexpr double FRAME = 1.0 / 60.0;

struct LevelFight : HeadlessRig {
    LevelFight(int theme, bool feel) : HeadlessRig("flail-bench-level", 5) {
        addPresentation();
        int level = 0;
        for (int i = 0; i < OneLevelMode::getLevelCount(); ++i)
            if (OneLevelMode::getConfig(i).aiConfig.size() == 3) {
                level = i;
                break;
            }
        OneLevelMode::saveLevelCurrent(level);
        Data::setUserGuideFinish();
        OneLevelScene::settings() = {};
        OneLevelScene::settings().bot = 1;
        OneLevelScene::settings().print = false;
        OneLevelScene::settings().theme = theme;
        OneLevelScene::settings().feel = feel;
        engine->loadScene(OneLevelScene::NAME);
        frame();
        for (Man* m : engine->findObjectsOfType<Man>())
            m->HP = m->HP_BASE = 1e6f;
        for (int i = 0; i < 60 * 8; ++i)
            frame(); // the countdown, then a few seconds of fighting
    }
    void frame() { HeadlessRig::frame(FRAME); }
};

void runLevelFrames(benchmark::State& state, int theme, bool feel) {
    LevelFight f(theme, feel);
    std::vector<double> ms;
    ms.reserve(static_cast<size_t>(state.max_iterations));
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        f.frame();
        ms.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    }
    std::sort(ms.begin(), ms.end());
    auto at = [&](double q) {
        return ms[std::min(ms.size() - 1, static_cast<size_t>(q * static_cast<double>(ms.size())))];
    };
    state.counters["median_ms"] = at(0.5);
    state.counters["p99_ms"] = at(0.99);
    state.counters["max_ms"] = ms.back();
    state.counters["median_frame_share_pct"] = at(0.5) / (FRAME * 1e3) * 100;
    state.counters["fighters_alive"] = static_cast<double>(f.engine->findObjectsOfType<Man>().size()) / 2;
}

void BM_LevelFrame(benchmark::State& state) {
    runLevelFrames(state, -1, true);
}
void BM_LevelFrameThemeOnly(benchmark::State& state) {
    runLevelFrames(state, -1, false);
}
void BM_LevelFramePlain(benchmark::State& state) {
    runLevelFrames(state, static_cast<int>(ArenaThemeId::Classic), false);
}

BENCHMARK(BM_LevelFrame)->Unit(benchmark::kMicrosecond)->Iterations(3600);
BENCHMARK(BM_LevelFrameThemeOnly)->Unit(benchmark::kMicrosecond)->Iterations(3600);
BENCHMARK(BM_LevelFramePlain)->Unit(benchmark::kMicrosecond)->Iterations(3600);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
