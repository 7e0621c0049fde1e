// CrowdRig: a headless rig ready to load the "Crowd" brawl, shared by the combat and crowd
// benchmarks and the allocation test.
#pragma once

#include "engine/scene/time.h"
#include "headless_rig.h"
#include "sandbox/crowd_scene.h"

#include <string>

namespace flail {

struct CrowdRig : HeadlessRig {
    explicit CrowdRig(const std::string& name) : HeadlessRig(name, 21) {}

    /// Loads "Crowd" with `fighters` (the scene spreads each team over its half).
    void loadCrowd(int fighters) {
        CrowdScene::settings() = {};
        CrowdScene::settings().fighters = fighters;
        engine->loadScene(CrowdScene::NAME);
    }
    /// One frame of `seconds` at time scale 1 (a hit's slow-down undone first, so steps keep coming).
    void frame(double seconds) {
        Time::setTimeScale(1);
        HeadlessRig::frame(seconds);
    }
};

} // namespace flail
