// Runs one headless "Duel" through the harness and reports what the referee and a fight monitor
// saw. Shared by the duel tests and the (opt-in) balance runs.
#pragma once

#include "content/fighters/ragdoll_guard.h"
#include "scenes/duel_referee.h"
#include "scenes/duel_scene.h"
#include "scenes/fight_monitor.h"
#include "support/harness.h"

#include <string>
#include <vector>

namespace flail::test {

struct DuelRun {
    DuelReferee::Result result;
    std::vector<std::string> lines;
    float maxStretchPercent = 0, maxSpeed = 0;
    int nanPositions = 0, outsideSamples = 0;
    long stretchedOver10 = 0;
    float maxRawStretchPercent = 0; // before the rag-doll guards pulled parts back
    long guardPulls = 0, guardSlowed = 0, steps = 0;
    long rawChecks = 0, rawOver10 = 0; // joints looked at after each step, and those open > 10 %
};

/// Plays a duel with `settings` and `seed` for up to `maxSeconds` of real time (60 frames a
/// second), ending `afterResult` seconds after the result. The referee prints nothing.
inline DuelRun runDuel(DuelSettings settings, uint32_t seed, double maxSeconds, double afterResult = 0) {
    HarnessOptions o;
    o.seed = seed;
    Harness h(o);
    settings.print = false;
    settings.quitAfterResult = -1;
    DuelScene::settings() = settings;
    h.loadScene(DuelScene::NAME);
    DuelScene::settings() = {};
    h.frame();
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
    run.nanPositions = monitor->nanPositions;
    run.outsideSamples = monitor->outsideSamples;
    run.stretchedOver10 = monitor->stretchedOver10;
    run.maxRawStretchPercent = monitor->maxRawStretchPercent;
    run.guardPulls = monitor->guardPulls;
    run.guardSlowed = monitor->guardSlowed;
    run.steps = monitor->samples;
    run.rawChecks = RagdollGuard::totals().checks;
    run.rawOver10 = RagdollGuard::totals().rawOver[1];
    return run;
}

} // namespace flail::test
