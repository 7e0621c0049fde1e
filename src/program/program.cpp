// The program's run loop. Headless runs use a manual clock at 60 frames a second so that
// `--seconds 5` means five seconds of game and finishes as fast as the machine allows.
#include "program/program.h"

#include "core/game_options.h"
#include "engine/scene/engine.h"
#include "core/main_thread_dispatcher.h"
#include "engine/platform/app.h"
#include "engine/audio/audio.h"
#include "engine/base/log.h"
#include "engine/platform/platform_services.h"
#include "engine/presentation/presentation.h"
#include "engine/scene/asset_folder.h"
#include "engine/scene/resources.h"
#include "engine/scene/scene.h"
#include "program/demo_profile.h"
#include "program/version.h"

#include <atomic>
#include <csignal>
#include <cstdlib>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace flail {
namespace {
ProgramOptions g_options;
std::atomic<bool> g_stop{false};
void onSignal(int) { g_stop = true; }

/// The first scene of a normal start: the boot flow when it exists, else a duel, else the sandbox.
std::string defaultScene() {
    for (const char* name : {"Welcome", "Duel", "Sandbox"})
        if (SceneRegistry::has(name)) return name;
    auto names = SceneRegistry::names();
    return names.empty() ? std::string() : names.front();
}
} // namespace

const ProgramOptions& programOptions() { return g_options; }
void setProgramOptions(const ProgramOptions& options) {
    g_options = options;
    setGameOptions(GameOptions{options.demo});
}

int runProgram(const ProgramOptions& options) {
    if (options.showHelp) {
        std::fputs(usageText().c_str(), stdout);
        return 0;
    }
    if (options.showVersion) {
        std::printf("flail %s\n", buildVersion());
        return 0;
    }
    setProgramOptions(options);
    std::string scene = options.scene.empty() ? defaultScene() : options.scene;
    if (!SceneRegistry::has(scene)) {
        std::string known;
        for (const auto& n : SceneRegistry::names()) known += (known.empty() ? "" : ", ") + n;
        std::fprintf(stderr, "flail: no scene named '%s' (known: %s)\n", scene.c_str(), known.c_str());
        return 2;
    }

    std::vector<std::string> tried;
    std::optional<AssetFolder> assets = AssetFolder::find(options.assetsDir, &tried);
    std::string triedText;
    for (const auto& t : tried) triedText += (triedText.empty() ? "" : ", ") + t;
    if (!assets && (!options.assetsDir.empty() || std::getenv("FLAIL_ASSETS"))) {
        std::fprintf(stderr, "flail: the assets folder %s is not a folder\n", triedText.c_str());
        return 2;
    }
    if (assets) Resources::setAssetsDir(assets->dir.string());
    else Log::warning("no assets folder found (looked in " + triedText + "); set --assets or FLAIL_ASSETS");

    // A demo without --data-dir must not pay its coins into the player's own profile.
    if (options.demo && options.dataDir.empty() && !useThrowAwayProfile()) return 1;

    std::signal(SIGINT, onSignal);
    std::signal(SIGTERM, onSignal);

    ManualClock manual;
    EngineConfig cfg;
    cfg.headless = options.headless;
    cfg.seed = options.seed;
    if (options.headless) cfg.clock = &manual;
    auto enginePtr = std::make_unique<Engine>(cfg);
    Engine& engine = *enginePtr;
    auto services = std::make_unique<PlatformServices>(engine, options.dataDir);
    Audio::init(options.headless);
    MainThreadDispatcher::install();

    PresentationConfig pc;
    pc.headless = options.headless;
    pc.width = options.width;
    pc.height = options.height;
    pc.fullscreen = options.fullscreen;
    pc.draw = !options.headless; // headless draws only the frame a screenshot needs
    pc.targetFrameRate = App::targetFrameRate();
    auto presentation = Presentation::create(pc);
    if (!presentation) {
        std::fprintf(stderr, "flail: no window could be opened (try --headless)\n");
        enginePtr.reset();
        Audio::shutdown();
        return 1;
    }
    engine.addHooks(presentation.get());
    Log::info(std::string("flail ") + buildVersion() + (options.headless ? " headless" : "") + ", scene '" + scene +
              "', seed " + std::to_string(options.seed) + ", assets " + Resources::assetsDir() +
              (assets ? " (" + assets->source + ")" : ""));
    engine.loadScene(scene);

    const double frameSeconds = 1.0 / 60.0;
    double elapsed = 0;
    int frames = 0;
    if (options.headless && !options.frames && !options.seconds)
        Log::info("headless run without --frames or --seconds: running until stopped");
    auto lastFrame = [&] {
        return (options.frames && frames + 1 >= *options.frames) ||
               (options.seconds && elapsed + frameSeconds >= *options.seconds - 1e-9);
    };
    while (!g_stop && !App::quitRequested() && !presentation->quitRequested()) {
        if (options.frames && frames >= *options.frames) break;
        if (options.seconds && elapsed >= *options.seconds - 1e-9) break;
        if (options.headless && !options.screenshot.empty() && lastFrame()) presentation->setDrawEnabled(true);
        if (!options.headless) presentation->setTargetFrameRate(App::targetFrameRate());
        if (options.headless) manual.advance(frameSeconds);
        engine.frame();
        ++frames;
        elapsed += options.headless ? frameSeconds : Time::unscaledDeltaTime();
    }
    Log::info("stopped after " + std::to_string(frames) + " frames");
    int code = 0;
    if (!options.screenshot.empty()) {
        if (!presentation->drawEnabled()) {
            // Stopped early (quit or signal): draw one more frame for the picture.
            presentation->setDrawEnabled(true);
            if (options.headless) manual.advance(frameSeconds);
            engine.frame();
        }
        if (presentation->saveScreenshot(options.screenshot)) Log::info("screenshot written to " + options.screenshot);
        else code = 1;
    }
    enginePtr.reset(); // components' onDestroy may still write to the store
    presentation.reset();
    Audio::shutdown();
    services.reset();
    return code;
}

} // namespace flail
