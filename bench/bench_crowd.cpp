// Crowd benchmark: whole 60 fps frames of 16, 64 and 128 computer fighters brawling in the "Crowd"
// arena, which spreads each team over its half of the floor, with and without the UI pass: a
// battle HUD (panels, HP bars, a live counter, the drag controller) updated, laid out and collected
// by a headless presentation at 1920x1080 (ui 1), and once also drawn with the world by the
// headless software device (ui 2: the CPU rasteriser, far slower than a phone's GPU). Reports the median and
// the 99th percentile of the frame times and the time per fixed step, beside the figures they replace. The
// fallen are replaced as in the scene, so deaths and arrivals are in the sample; the hit slow-down
// is undone before every frame so that the steps keep coming.
#include "battle/battle_hud.h"
#include "combat/character_manager.h"
#include "combat/man_ai.h"
#include "crowd_rig.h"
#include "engine/physics/physics_world.h"
#include "engine/presentation/presentation.h"
#include "engine/scene/engine.h"
#include "engine/scene/game_object.h"
#include "engine/scene/time.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "sandbox/crowd_scene.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

using namespace flail;

namespace {

constexpr double FRAME = 1.0 / 60.0;
constexpr int WARM_UP_FRAMES = 300; // five seconds: the teams have met
constexpr int FRAMES = 1800;        // thirty seconds of play

/// What a battle screen shows of the crowd, kept current every frame as a battle's HUD is.
class CrowdHud : public Component {
  public:
    CrowdDirector* director = nullptr;
    FighterPanel panels[2];
    CenterCounter alive;

  protected:
    void update() override {
        alive.value->setText(std::to_string(director->alive()));
        for (int t = 0; t < 2; ++t) {
            float hp = 0;
            for (const Ref<ManAI>& f : director->teams[t].fighters)
                if (f && f->isAlive()) {
                    hp = f->HP / f->HP_BASE;
                    break;
                }
            panels[t].hp->setFillAmount(hp);
        }
    }
};

struct CrowdFight : CrowdRig {
    CrowdDirector* director = nullptr;

    CrowdFight(int fighters, int ui) : CrowdRig("flail-bench-crowd") {
        if (ui) addPresentation(); // drawing, when asked for, starts after the warm-up
        loadCrowd(fighters);
        frame(); // the scene is built at the next frame's end
        director = engine->findObjectOfType<CrowdDirector>();
        if (ui) hud();
        for (int i = 0; i < WARM_UP_FRAMES; ++i)
            frame();
        if (ui == 2 && presentation) presentation->setDrawEnabled(true);
    }
    void hud() {
        GameObject* canvas = BattleHud::canvas();
        auto* h = canvas->addComponent<CrowdHud>();
        h->director = director;
        for (int t = 0; t < 2; ++t) {
            h->panels[t] =
                BattleHud::fighterPanel(canvas, t == 0, t == 0 ? Color::hex(0x4FD16B) : Color::hex(0xE8524A));
            BattleHud::showCharacter(h->panels[t], CharacterManager::characters()[static_cast<size_t>(t)]);
        }
        h->alive = BattleHud::centerCounter(canvas, "ALIVE");
        BattleHud::comboText(canvas);
        BattleHud::coinCounter(canvas);
        BattleHud::pauseButton(canvas);
        BattleHud::dragControl(canvas);
    }
    void frame() { CrowdRig::frame(FRAME); }
};

double percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    size_t i = static_cast<size_t>(std::ceil(p * static_cast<double>(v.size()))) - 1;
    return v[std::min(i, v.size() - 1)];
}

struct Figures {
    double median = 0, p99 = 0, perStep = 0, alive = 0;
};
std::map<std::pair<int, int>, Figures> g_figures;

void BM_CrowdFrame(benchmark::State& state) {
    const int fighters = static_cast<int>(state.range(0));
    const int ui = static_cast<int>(state.range(1));
    CrowdFight f(fighters, ui);
    if (ui && !f.presentation) {
        state.SkipWithError("no headless presentation");
        return;
    }
    std::vector<double> times;
    times.reserve(FRAMES);
    int64_t stepsBefore = f.engine->physics().stepCount();
    double total = 0, aliveSum = 0;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        f.frame();
        double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        times.push_back(ms);
        total += ms;
        aliveSum += f.director->alive();
    }
    double steps = static_cast<double>(f.engine->physics().stepCount() - stepsBefore);
    Figures fig;
    fig.median = percentile(times, 0.5);
    fig.p99 = percentile(times, 0.99);
    fig.perStep = steps > 0 ? total / steps : 0;
    fig.alive = aliveSum / static_cast<double>(times.size());
    g_figures[{fighters, ui}] = fig;
    state.counters["median_ms"] = fig.median;
    state.counters["p99_ms"] = fig.p99;
    state.counters["ms_per_step"] = fig.perStep;
    state.counters["alive"] = fig.alive;
    state.counters["bodies"] = f.engine->physics().rigidbodyCount();
    state.counters["contacts"] = f.engine->physics().contactCount();
    state.counters["deaths"] = f.director->deaths;
}

BENCHMARK(BM_CrowdFrame)
    ->ArgNames({"fighters", "ui"})
    ->Args({16, 0})
    ->Args({16, 1})
    ->Args({64, 0})
    ->Args({64, 1})
    ->Args({128, 0})
    ->Args({128, 1})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(FRAMES);
BENCHMARK(BM_CrowdFrame)
    ->ArgNames({"fighters", "ui"})
    ->Args({64, 2})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(300);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::printf("\ncrowd frames at 60 fps, spread spawns (%d sub-steps per fixed step):\n",
                PhysicsWorld::SUB_STEPS);
    std::printf("  fighters  UI pass      median ms  p99 ms  ms/step  alive\n");
    const char* passes[] = {"none", "HUD", "HUD + draw"};
    for (const auto& [key, f] : g_figures)
        std::printf("  %8d  %-11s  %9.2f  %6.2f  %7.2f  %5.1f\n", key.first, passes[key.second], f.median,
                    f.p99, f.perStep, f.alive);
    std::printf(
        "  goal at 64 with the UI pass: median < 4 ms, p99 < 8.3 ms\n"
        "  before sub-steps, 64 spread: 5.2-6.3 ms median per step (p95 9-10), 7.5-8.8 with the UI pass;\n"
        "  the Crowd scene's eight stacked spawn spots: 45.7 ms at 64\n"
        "  with the system's Box2D (its step timer reading the clock), two cores, the UI pass: 16: 1.49-1.65 "
        "ms\n"
        "  median; 64: 9.60-9.70 median, p99 12.5-12.7; 128: 26.9-27.6 median, p99 57.1-57.2\n");
    return 0;
}
