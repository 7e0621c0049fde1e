// HeadlessRig: an engine on a manual clock with platform services on a throw-away data folder,
// and, when asked for, a headless presentation that runs the UI's events and layout. The base of
// the benchmarks' and the allocation test's set-ups, which each load their scene and drive the
// frames their own way.
#pragma once

#include "engine/platform/platform_services.h"
#include "engine/presentation/presentation.h"
#include "engine/scene/engine.h"

#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

namespace flail {

struct HeadlessRig {
    ManualClock clock;
    std::filesystem::path data;
    std::unique_ptr<Engine> engine;
    std::unique_ptr<PlatformServices> services;
    std::unique_ptr<Presentation> presentation;

    /// `name` tells the data folders of concurrent runs apart (with the process id).
    HeadlessRig(const std::string& name, uint32_t seed) {
        data = std::filesystem::temp_directory_path() / (name + "-" + std::to_string(::getpid()));
        std::filesystem::create_directories(data);
        EngineConfig cfg;
        cfg.clock = &clock;
        cfg.seed = seed;
        engine = std::make_unique<Engine>(cfg);
        services = std::make_unique<PlatformServices>(*engine, data);
    }
    ~HeadlessRig() {
        if (presentation) engine->removeHooks(presentation.get());
        engine.reset(); // before the presentation it drew through
        presentation.reset();
        services.reset();
        std::error_code ec;
        std::filesystem::remove_all(data, ec);
    }
    HeadlessRig(const HeadlessRig&) = delete;
    HeadlessRig& operator=(const HeadlessRig&) = delete;

    /// A 1920x1080 headless presentation that does not draw (setDrawEnabled turns drawing on).
    void addPresentation() {
        PresentationConfig pc;
        pc.headless = true;
        pc.draw = false;
        pc.width = 1920;
        pc.height = 1080;
        presentation = Presentation::create(pc);
        if (presentation) engine->addHooks(presentation.get());
    }
    /// One frame of `seconds`.
    void frame(double seconds) {
        clock.advance(seconds);
        engine->frame();
    }
};

} // namespace flail
