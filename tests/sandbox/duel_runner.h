// Runs one headless "Duel" through the harness and reports what the referee and a fight monitor
// saw. Shared by the duel tests and the (opt-in) balance runs.
#pragma once

#include "content/fighters/ragdoll_guard.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/engine.h"
#include "sandbox/duel_referee.h"
#include "sandbox/duel_scene.h"
#include "sandbox/fight_monitor.h"
#include "support/clean_process.h"
#include "support/harness.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace flail::test {

struct DuelRun {
    DuelReferee::Result result;
    std::vector<std::string> lines;
    float maxStretchPercent = 0, maxSpeed = 0, deepest = 0;
    int nanPositions = 0, outsideSamples = 0;
    long stretchedOver10 = 0;
    long guardSlowed = 0, steps = 0;
    // The builder's joint checks (one per joint and physics step): worst share of the span,
    // how many there were and how many were open by more than 10 % of it.
    float worstGapPercent = 0;
    long gapChecks = 0, gapsOver10 = 0;
};

/// Loads "Duel" into `h` with `settings` (for this load only) and runs its first frame.
inline void loadDuel(Harness& h, const DuelSettings& settings) {
    DuelScene::settings() = settings;
    h.loadScene(DuelScene::NAME);
    DuelScene::settings() = {};
    h.frame();
}

/// Plays a duel with `settings` and `seed` for up to `maxSeconds` of real time (60 frames a
/// second), ending `afterResult` seconds after the result. The referee prints nothing.
/// `subSteps` > 0 overrides the physics sub-steps (tuning runs).
inline DuelRun runDuel(DuelSettings settings, uint32_t seed, double maxSeconds, double afterResult = 0,
                       int subSteps = 0) {
    resetProcessState();
    HarnessOptions o;
    o.seed = seed;
    Harness h(o);
    if (subSteps > 0) Engine::get().physics().setSubSteps(subSteps);
    if (const char* it = std::getenv("FLAIL_ITERATIONS")) { // "velocity,position", for tuning runs
        int v = 0, p = 0;
        if (std::sscanf(it, "%d,%d", &v, &p) == 2) Engine::get().physics().setIterations(v, p);
    }
    settings.print = false;
    settings.quit = DuelQuit::Never;
    loadDuel(h, settings);
    auto* referee = h.findComponent<DuelReferee>();
    DuelRun run;
    if (!referee) return run;
    GameObject* watcher = GameObject::create("Monitor");
    auto* monitor = watcher->addComponent<FightMonitor>();
    monitor->arena = {Arena::halfWidthFor(DuelScene::CAMERA_SIZE), DuelScene::FLOOR_HALF_HEIGHT};
    int frames = static_cast<int>(maxSeconds * 60);
    int after = -1;
    for (int i = 0; i < frames && after != 0; ++i) {
        h.frame();
        if (after < 0 && referee->result().outcome != DuelReferee::Outcome::Undecided)
            after = static_cast<int>(afterResult * 60);
        else if (after > 0)
            --after;
    }
    referee->stopped();
    run.result = referee->result();
    run.lines = referee->lines();
    run.maxStretchPercent = monitor->maxStretchPercent;
    run.maxSpeed = monitor->maxSpeed;
    run.deepest = monitor->deepest;
    run.nanPositions = monitor->nanPositions;
    run.outsideSamples = monitor->outsideSamples;
    run.stretchedOver10 = monitor->stretchedOver10;
    run.guardSlowed = monitor->guardSlowed;
    run.steps = monitor->samples;
    const RagdollGuard::Totals& g = RagdollGuard::totals();
    run.worstGapPercent = g.worstGap * 100;
    run.gapChecks = g.checks;
    run.gapsOver10 = g.over[1];
    return run;
}

} // namespace flail::test
