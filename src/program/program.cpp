// The program's run loop. Headless runs use a manual clock at 60 frames a second so that
// `--seconds 5` means five seconds of game and finishes as fast as the machine allows.
#include "program/program.h"

#include "battle/one_level_mode.h"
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
#include "program/input_script.h"
#include "program/version.h"
#include "engine/input/input.h"
#include "engine/render/screen.h"
#include "services/ads_tovak.h"
#include "services/cache_clear.h"

#include <atomic>
#include <csignal>
#include <cstdlib>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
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

/// The developers' maintenance command: the store and the caches of the data folder are wiped.
int resetProfile(const ProgramOptions& options) {
    EngineConfig cfg;
    cfg.headless = true;
    Engine engine(cfg);
    {
        PlatformServices services(engine, options.dataDir);
        CacheClear::ClearPref();
        CacheClear::ClearCachesLevelData();
    }
    std::printf("flail: profile and caches cleared\n");
    return 0;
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
    if (options.resetProfile) return resetProfile(options);
    std::string scene = options.scene.empty() ? defaultScene() : options.scene;
    if (!SceneRegistry::has(scene)) {
        std::string known;
        for (const auto& n : SceneRegistry::names()) known += (known.empty() ? "" : ", ") + n;
        std::fprintf(stderr, "flail: no scene named '%s' (known: %s)\n", scene.c_str(), known.c_str());
        return 2;
    }

    std::vector<ScriptAction> script;
    if (!options.script.empty()) {
        std::ifstream in(options.script);
        if (!in) {
            std::fprintf(stderr, "flail: cannot read the script '%s'\n", options.script.c_str());
            return 2;
        }
        std::stringstream text;
        text << in.rdbuf();
        ParsedScript parsed = InputScript::parse(text.str());
        if (!parsed.error.empty()) {
            std::fprintf(stderr, "flail: %s: %s\n", options.script.c_str(), parsed.error.c_str());
            return 2;
        }
        script = std::move(parsed.actions);
        std::error_code ec;
        std::filesystem::create_directories(options.shotsDir, ec);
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
    if (options.level) OneLevelMode::saveLevelCurrent(*options.level);
    AdsTovak::setDefaultUrl(options.statusUrl);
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
    if (options.headless && !options.frames && !options.seconds && script.empty())
        Log::info("headless run without --frames or --seconds: running until stopped");
    auto lastFrame = [&] {
        return (options.frames && frames + 1 >= *options.frames) ||
               (options.seconds && elapsed + frameSeconds >= *options.seconds - 1e-9);
    };
    // A script without a length of its own ends half a second after its last action.
    size_t next = 0;
    const double scriptEnd = script.empty() ? 0 : InputScript::length(script) + 0.5;
    while (!g_stop && !App::quitRequested() && !presentation->quitRequested()) {
        if (options.frames && frames >= *options.frames) break;
        if (options.seconds && elapsed >= *options.seconds - 1e-9) break;
        if (!script.empty() && !options.frames && !options.seconds && elapsed >= scriptEnd) break;
        std::vector<std::string> shots;
        for (; next < script.size() && script[next].time <= elapsed + 1e-9; ++next) {
            const ScriptAction& a = script[next];
            // Script points are in the game area; the platform reports window points (bars and all).
            Vec2 at = InputScript::toScreen(a.point, Screen::width(), Screen::height()) +
                      presentation->gameArea().originFromBottomLeft();
            switch (a.kind) {
            case ScriptAction::Kind::Press: Input::submitPointer(PointerPhase::Down, 0, at); break;
            case ScriptAction::Kind::Move: Input::submitPointer(PointerPhase::Move, 0, at); break;
            case ScriptAction::Kind::Release: Input::submitPointer(PointerPhase::Up, 0, at); break;
            case ScriptAction::Kind::Back: Input::submitKey(Key::Back); break;
            case ScriptAction::Kind::Shot: shots.push_back(a.name); break;
            }
        }
        bool drawForShot = options.headless && !shots.empty() && !presentation->drawEnabled();
        if (drawForShot) presentation->setDrawEnabled(true);
        if (options.headless && !options.screenshot.empty() && lastFrame()) presentation->setDrawEnabled(true);
        if (!options.headless) presentation->setTargetFrameRate(App::targetFrameRate());
        if (options.headless) manual.advance(frameSeconds);
        engine.frame();
        ++frames;
        elapsed += options.headless ? frameSeconds : Time::unscaledDeltaTime();
        for (const std::string& name : shots) {
            std::string file = (std::filesystem::path(options.shotsDir) / (name + ".png")).string();
            if (presentation->saveScreenshot(file)) Log::info("script: screenshot '" + name + "' written to " + file);
            else Log::error("script: screenshot '" + name + "' could not be written to " + file);
        }
        if (drawForShot && !(options.headless && !options.screenshot.empty() && lastFrame()))
            presentation->setDrawEnabled(false);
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
