// CrowdRig: an engine on a manual clock with platform services on a throw-away data folder, ready
// to load the "Crowd" brawl. Shared by the combat and crowd benchmarks and the allocation test, which
// each drive the frames their own way.
#pragma once

#include "engine/platform/platform_services.h"
#include "engine/scene/engine.h"
#include "engine/scene/time.h"
#include "scenes/crowd_scene.h"

#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

namespace flail {

struct CrowdRig {
    ManualClock clock;
    std::filesystem::path data;
    std::unique_ptr<Engine> engine;
    std::unique_ptr<PlatformServices> services;

    /// `name` tells the data folders of concurrent runs apart (with the process id).
    explicit CrowdRig(const std::string& name) {
        data = std::filesystem::temp_directory_path() / (name + "-" + std::to_string(::getpid()));
        std::filesystem::create_directories(data);
        EngineConfig cfg;
        cfg.clock = &clock;
        cfg.seed = 21;
        engine = std::make_unique<Engine>(cfg);
        services = std::make_unique<PlatformServices>(*engine, data);
    }
    ~CrowdRig() {
        engine.reset();
        services.reset();
        std::error_code ec;
        std::filesystem::remove_all(data, ec);
    }
    CrowdRig(const CrowdRig&) = delete;
    CrowdRig& operator=(const CrowdRig&) = delete;

    /// Loads "Crowd" with `fighters` (the scene spreads each team over its half).
    void loadCrowd(int fighters) {
        CrowdScene::settings() = {};
        CrowdScene::settings().fighters = fighters;
        engine->loadScene(CrowdScene::NAME);
    }
    /// One frame of `seconds` at time scale 1 (a hit's slow-down undone first, so steps keep coming).
    void frame(double seconds) {
        Time::setTimeScale(1);
        clock.advance(seconds);
        engine->frame();
    }
};

} // namespace flail
