// Combat benchmark: one physics step with all the game logic around it (steering, behaviour,
// rag-doll guards, hit detection, effects, the crowd's director) for 2, 4 and 16 fighters brawling
// in the "Crowd" arena (and for 4 at 2, 4 and 8 physics sub-steps), per step and as a share of a
// 60 fps frame (16.67 ms), and the heap
// allocations per step once the fight is under way (counted by this program's own operator new).
// Each measured frame is 0.02 s of game time at time scale 1, so it holds exactly one step; the
// hit slow-down is undone before every frame so that the steps keep coming.
#include "battle/arena.h"
#include "combat/man_ai.h"
#include "combat/man_player.h"
#include "crowd_rig.h"
#include "engine/physics/physics_world.h"
#include "engine/platform/platform_services.h"
#include "engine/scene/engine.h"
#include "engine/scene/time.h"
#include "program/allocation_counter.h" // counts every heap allocation of this program
#include "sandbox/crowd_scene.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <unistd.h>

using namespace flail;

namespace {

constexpr double STEP = Time::FIXED_DELTA_TIME;
constexpr double FRAME_BUDGET = 1.0 / 60.0;

/// A crowd of `fighters`, fought for a while.
struct Brawl : CrowdRig {
    /// `warmUp` fixed steps first: five seconds puts everyone in the fight; a count of
    /// allocations waits until the fallen have come back often enough to fill every pool (as the
    /// allocation test does: 500 steps a fighter).
    explicit Brawl(int fighters, int warmUp = 250) : CrowdRig("flail-bench-combat") {
        loadCrowd(fighters);
        for (int i = 0; i < warmUp; ++i)
            step();
    }
    void step() { frame(STEP); }
};

void BM_CombatStep(benchmark::State& state) {
    const int fighters = static_cast<int>(state.range(0));
    Brawl b(fighters, std::max(250, 500 * fighters));
    int64_t stepsBefore = b.engine->physics().stepCount();
    long allocations = 0;
    double seconds = 0;
    for (auto _ : state) {
        long before = allocation_counter::total();
        auto t0 = std::chrono::steady_clock::now();
        b.step();
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        allocations += allocation_counter::total() - before;
    }
    double steps = static_cast<double>(b.engine->physics().stepCount() - stepsBefore);
    state.counters["fighters"] = static_cast<double>(state.range(0));
    state.counters["bodies"] = b.engine->physics().rigidbodyCount();
    state.counters["steps_per_frame"] = steps / static_cast<double>(state.iterations());
    state.counters["ms_per_step"] = seconds / steps * 1e3;
    state.counters["frame_share_pct"] = seconds / steps / FRAME_BUDGET * 100;
    state.counters["allocs_per_step"] = static_cast<double>(allocations) / steps;
}

BENCHMARK(BM_CombatStep)->Arg(2)->Arg(4)->Arg(16)->Unit(benchmark::kMicrosecond)->Iterations(3000);

/// The four-fighter brawl again with 2, 4 and 8 physics sub-steps per step (the game uses
/// PhysicsWorld::SUB_STEPS): what each sub-step costs.
void BM_CombatStepSubSteps(benchmark::State& state) {
    Brawl b(4);
    b.engine->physics().setSubSteps(static_cast<int>(state.range(0)));
    for (int i = 0; i < 50; ++i)
        b.step();
    int64_t stepsBefore = b.engine->physics().stepCount();
    double seconds = 0;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        b.step();
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    }
    double steps = static_cast<double>(b.engine->physics().stepCount() - stepsBefore);
    state.counters["sub_steps"] = static_cast<double>(state.range(0));
    state.counters["ms_per_step"] = seconds / steps * 1e3;
}

BENCHMARK(BM_CombatStepSubSteps)->Arg(2)->Arg(4)->Arg(8)->Unit(benchmark::kMicrosecond)->Iterations(3000);

/// Steering without fighting: one player fighter dragged round in circles and one computer
/// fighter chasing a point across the arena, never meeting. What a step costs, and allocates,
/// when no hit or clash makes effects; with argument 1 the fighters' unused halves are removed.
void BM_SteeringStep(benchmark::State& state) {
    Brawl b(0);
    Arena::build(20, 12);
    auto* player = static_cast<ManPlayer*>(Arena::spawn(0, {-10, 0}, true, "Player1", 100));
    auto* ai = static_cast<ManAI*>(Arena::spawn(3, {10, 0}, false, "AI", 100));
    GameObject* goal = GameObject::create("Goal");
    ai->players = {goal};
    if (state.range(0) == 1) {
        // The engine keeps components that never started (each fighter's disabled half) in its
        // start queue and re-queues them into a fresh list at every safe point; without them the
        // count shows what the game's own steering costs.
        destroy(player->gameObject()->getComponent<ManAI>());
        destroy(ai->gameObject()->getComponent<ManPlayer>());
    }
    int n = 0;
    auto move = [&] {
        float a = static_cast<float>(n++) * 0.05f;
        player->drag({std::cos(a), std::sin(a), 0});
        goal->transform.setPosition({10 + 6 * std::cos(a * 0.3f), 6 * std::sin(a * 0.3f), 0});
    };
    for (int i = 0; i < 250; ++i) {
        move();
        b.step();
    }
    int64_t stepsBefore = b.engine->physics().stepCount();
    long allocations = 0;
    for (auto _ : state) {
        move();
        long before = allocation_counter::total();
        b.step();
        allocations += allocation_counter::total() - before;
    }
    double steps = static_cast<double>(b.engine->physics().stepCount() - stepsBefore);
    state.counters["allocs_per_step"] = static_cast<double>(allocations) / steps;
}

BENCHMARK(BM_SteeringStep)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->Iterations(3000);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
