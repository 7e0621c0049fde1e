// The program's run loop. Headless runs use a manual clock at 60 frames a second so that
// `--seconds 5` means five seconds of game and finishes as fast as the machine allows; in a
// browser the same frames run from the page's frame callback instead of a loop.
#include "program/program.h"

#include "battle/level/one_level_mode.h"
#include "content/art/ui_icon_art.h"
#include "content/effects/effect_art.h"
#include "content/sounds/sound_clips.h"
#include "core/game_options.h"
#include "core/main_thread_dispatcher.h"
#include "core/sound_manager.h"
#include "engine/audio/audio.h"
#include "engine/backend/backend.h"
#include "engine/base/log.h"
#include "engine/platform/app.h"
#include "engine/platform/platform_services.h"
#include "engine/presentation/presentation.h"
#include "engine/scene/asset_folder.h"
#include "engine/scene/engine.h"
#include "engine/scene/resources.h"
#include "engine/scene/scene.h"
#include "engine/scene/time.h"
#include "engine/ui/text.h"
#include "program/boot_timeline.h"
#include "program/demo_profile.h"
#include "program/input_script.h"
#include "program/run_stats.h"
#include "program/version.h"
#ifdef __EMSCRIPTEN__
#include "program/browser_loop.h"
#endif
#include "battle/battle_back_key.h"
#include "engine/base/background.h"
#include "engine/input/input.h"
#include "engine/render/screen.h"
#include "services/ads_tovak.h"
#include "services/cache_clear.h"
#include "services/services_look.h"

#include <atomic>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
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
void onSignal(int) {
    g_stop = true;
}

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

/// The app's home-screen icon (the browser build's manifest icons are made with this).
int writeIcon(const ProgramOptions& options) {
    if (options.width != options.height) {
        std::fprintf(stderr, "flail: --icon wants a square --size, not %dx%d\n", options.width,
                     options.height);
        return 2;
    }
    PixelBuffer art = ui_art::appIcon(options.width);
    PixelImage image{art.width(), art.height(),
                     std::vector<uint8_t>(art.bytes(), art.bytes() + art.pitch() * art.height())};
    if (!platform::writePng(image, options.icon)) return 1;
    std::printf("flail: icon written to %s\n", options.icon.c_str());
    return 0;
}

/// Everything one run keeps between frames. It lives on the heap, not in runProgram's frame,
/// so a browser that calls us once per frame (and never returns to a loop) can reach it.
class ProgramRun {
  public:
    ProgramRun(const ProgramOptions& options, std::vector<ScriptAction> script)
        : options_(options), script_(std::move(script)),
          scriptEnd_(script_.empty() ? 0 : InputScript::length(script_) + 0.5) {}

    /// Builds the engine, the services and the window and loads the first scene. Nonzero when
    /// the run cannot start (the exit code).
    int start(const std::string& scene, const std::string& assetsSource) {
        EngineConfig cfg;
        cfg.headless = options_.headless;
        cfg.seed = options_.seed;
        if (options_.headless) cfg.clock = &manual_;
        engine_ = std::make_unique<Engine>(cfg);
        phases_.attachFirst(*engine_);
        BootTimeline::mark("loading");
        services_ = std::make_unique<PlatformServices>(*engine_, options_.dataDir);
        phases_.attachMiddle(*engine_);
        // The command line counts levels as the level screen does, from 1; the store from 0.
        if (options_.level) OneLevelMode::saveLevelCurrent(*options_.level - 1);
        AdsTovak::setDefaultUrl(options_.statusUrl);
        BootTimeline::mark("store");
        SoundClips::startBootSynthesis(); // effects ready before the first hit, off this thread
        services_look::prepareArt();      // and the ad overlay's pictures
        prepareEffectArt();               // and the hit effects'
        MainThreadDispatcher::install();

        PresentationConfig pc;
        pc.headless = options_.headless;
        pc.width = options_.width;
        pc.height = options_.height;
        pc.fullscreen = options_.fullscreen;
        pc.draw = !options_.headless; // headless draws only the frame a screenshot needs
        pc.targetFrameRate = App::targetFrameRate();
        presentation_ = Presentation::create(pc);
        if (!presentation_) {
            std::fprintf(stderr, "flail: no window could be opened (try --headless)\n");
            engine_.reset();
            Audio::shutdown();
            services_.reset();
            return 1;
        }
        engine_->addHooks(presentation_.get());
        phases_.attachLast(*engine_);
        BootTimeline::mark("window and renderer");
        // The sound device opens on a worker while the first frame is made; what first plays a
        // sound waits for it then. After the window, so that SDL's video is up before it.
        Audio::initInBackground(options_.headless);
        BootTimeline::mark("audio");
        Log::info(std::string("flail ") + buildVersion() + (options_.headless ? " headless" : "") +
                  ", scene '" + scene + "', seed " + std::to_string(options_.seed) + ", assets " +
                  Resources::assetsDir() + assetsSource);
        // The sound manager (and with it the effects the boot worker has been rendering meanwhile)
        // is ready before the first frame; its first use inside a fight would stall that frame.
        SoundManager::instance();
        // What the boot scene would have put in place, for a run that starts elsewhere.
        BattleBackKey::install();
        engine_->loadScene(scene);
        BootTimeline::mark("scene");
        if (options_.headless && !options_.frames && !options_.seconds && script_.empty())
            Log::info("headless run without --frames or --seconds: running until stopped");
        return 0;
    }

    /// Runs one frame (with the script's actions that are due); false, and nothing run, once
    /// the run is over. A script without a length of its own ends half a second after its last
    /// action.
    bool step() {
        if (g_stop || App::quitRequested() || presentation_->quitRequested()) return false;
        if (options_.frames && frames_ >= *options_.frames) return false;
        if (options_.seconds && elapsed_ >= *options_.seconds - 1e-9) return false;
        if (!script_.empty() && !options_.frames && !options_.seconds && elapsed_ >= scriptEnd_ + waited_)
            return false;
        std::vector<std::string> shots;
        for (; next_ < script_.size() && script_[next_].time + waited_ <= elapsed_ + 1e-9; ++next_) {
            const ScriptAction& a = script_[next_];
            if (a.kind == ScriptAction::Kind::Wait && !holds(a, nullptr)) {
                if (elapsed_ - (a.time + waited_) < a.limit) {
                    waited_ += options_.headless ? FRAME_SECONDS : Time::unscaledDeltaTime();
                    break; // this frame runs, the script holds
                }
                check(a); // waited long enough: logged as not met
                continue;
            }
            // Script points are in the game area; the platform reports window points (bars and all).
            Vec2 at = InputScript::toScreen(a.point, Screen::width(), Screen::height()) +
                      presentation_->gameArea().originFromBottomLeft();
            switch (a.kind) {
            case ScriptAction::Kind::Press:
                Input::submitPointer(PointerPhase::Down, 0, at);
                break;
            case ScriptAction::Kind::Move:
                Input::submitPointer(PointerPhase::Move, 0, at);
                break;
            case ScriptAction::Kind::Release:
                Input::submitPointer(PointerPhase::Up, 0, at);
                break;
            case ScriptAction::Kind::Back:
                Input::submitKey(Key::Back);
                break;
            case ScriptAction::Kind::Shot:
                shots.push_back(a.name);
                break;
            case ScriptAction::Kind::Expect:
            case ScriptAction::Kind::Wait:
                check(a);
                break;
            }
        }
        bool drawForShot = options_.headless && !shots.empty() && !presentation_->drawEnabled();
        if (drawForShot) presentation_->setDrawEnabled(true);
        const bool lastShot = !options_.screenshot.empty() && lastFrame();
        if (options_.headless && lastShot) presentation_->setDrawEnabled(true);
        captured_ = lastShot || !shots.empty();
        if (captured_) presentation_->captureNextFrame();
        if (!options_.headless) presentation_->setTargetFrameRate(App::targetFrameRate());
        if (options_.headless) manual_.advance(FRAME_SECONDS);
        // A headless frame is drawn only for a picture, by the offscreen rasteriser (a quarter
        // of a second at 1920x1080): not a game frame, so it is not timed.
        bool timeIt = timed_ && !(options_.headless && presentation_->drawEnabled());
        if (timeIt) stats_.beginFrame();
        engine_->frame();
        if (timeIt) stats_.endFrame(&phases_);
        if (options_.stats) stats_.countDrawCalls(presentation_->lastFrameStats().drawCalls);
        if (frames_ == 0) firstFrameDone();
        ++frames_;
        elapsed_ += options_.headless ? FRAME_SECONDS : Time::unscaledDeltaTime();
        for (const std::string& name : shots) {
            std::string file = (std::filesystem::path(options_.shotsDir) / (name + ".png")).string();
            if (presentation_->saveScreenshot(file))
                Log::info("script: screenshot '" + name + "' written to " + file);
            else
                Log::error("script: screenshot '" + name + "' could not be written to " + file);
        }
        if (drawForShot && !(options_.headless && !options_.screenshot.empty() && lastFrame()))
            presentation_->setDrawEnabled(false);
        return true;
    }

    /// Writes the screenshot, closes everything in order and returns the exit code.
    int finish() {
        Log::info("stopped after " + std::to_string(frames_) + " frames");
        if (options_.stats) stats_.print(stdout);
        int code = 0;
        if (unmet_ > 0) {
            Log::error("script: " + std::to_string(unmet_) + " expectation(s) did not hold");
            code = 1;
        }
        if (!options_.screenshot.empty()) {
            if (!presentation_->drawEnabled() || (!options_.headless && !captured_)) {
                // Stopped early (quit or signal): draw one more frame for the picture.
                presentation_->setDrawEnabled(true);
                presentation_->captureNextFrame();
                if (options_.headless) manual_.advance(FRAME_SECONDS);
                engine_->frame();
            }
            if (presentation_->saveScreenshot(options_.screenshot))
                Log::info("screenshot written to " + options_.screenshot);
            else
                code = 1;
        }
        Resources::waitForBackground(); // a tune still rendering finishes before anything goes
        engine_.reset();                // components' onDestroy may still write to the store
        presentation_.reset();
        Audio::shutdown();
        services_.reset();
        return code;
    }

  private:
    static constexpr double FRAME_SECONDS = 1.0 / 60.0;

    /// A script's expectation, against what the last frame left on screen; logged either way.
    void check(const ScriptAction& a) {
        const std::string at = "script: at " + std::to_string(a.time) + " s, ";
        std::string found;
        if (holds(a, &found)) {
            Log::info(at + "as expected: " + a.name);
        } else {
            ++unmet_;
            Log::error(at + "expected " + a.name + ", found " + (found.empty() ? "nothing" : found));
        }
    }

    /// Whether the expectation holds now; `found` (when given) gets what there was instead.
    bool holds(const ScriptAction& a, std::string* shown) {
        std::string found;
        bool held = false;
        switch (a.check) {
        case ScriptAction::Check::Text:
            for (Text* t : engine_->findObjectsOfType<Text>()) {
                if (!t->enabled() || !t->gameObject()->activeInHierarchy() || t->color().a < 0.05f) continue;
                if (t->text().find(a.name) != std::string::npos) held = true;
                if (shown && !t->text().empty() && found.size() < 400)
                    found += (found.empty() ? "'" : ", '") + t->text() + "'";
            }
            break;
        case ScriptAction::Check::Scene:
            found = engine_->sceneName();
            held = found == a.name;
            break;
        case ScriptAction::Check::TimeScale:
            found = std::to_string(Time::timeScale());
            held = std::abs(Time::timeScale() - std::strtof(a.name.c_str(), nullptr)) < 1e-4f;
            break;
        }
        if (shown) *shown = found;
        return held;
    }

    /// The launch ends when the first frame is on screen; the rest of that frame (a scene the
    /// first one asked for, built after drawing) is reported on its own.
    void firstFrameDone() {
        double presented = phases_.presentedAtMs();
        BootTimeline::markAt("first frame", presented > 0 ? presented : BootTimeline::nowMs());
        if (!options_.bootStats) return;
        std::printf("%s\n", BootTimeline::line().c_str());
        std::printf("boot: the rest of the first frame (a scene it loads) %.1f ms\n",
                    presented > 0 ? BootTimeline::nowMs() - presented : 0.0);
        std::fflush(stdout);
    }

    bool lastFrame() const {
        return (options_.frames && frames_ + 1 >= *options_.frames) ||
               (options_.seconds && elapsed_ + FRAME_SECONDS >= *options_.seconds - 1e-9);
    }

    ProgramOptions options_;
    std::vector<ScriptAction> script_;
    double scriptEnd_ = 0;
    size_t next_ = 0;
    ManualClock manual_;
    FramePhases phases_; // before the engine: its hooks must outlive the engine's frames
    std::unique_ptr<Engine> engine_;
    std::unique_ptr<PlatformServices> services_;
    std::unique_ptr<Presentation> presentation_;
    RunStats stats_;
    bool timed_ = options_.stats || RunStats::traceThreshold().has_value(); // FLAIL_FRAME_TRACE alone too
    double elapsed_ = 0;
    bool captured_ = false; // the last frame run was captured for a screenshot
    int frames_ = 0;
    int unmet_ = 0;     // the script's expectations that did not hold
    double waited_ = 0; // seconds the script's waits have held it so far
};
} // namespace

const ProgramOptions& programOptions() {
    return g_options;
}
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
    BootTimeline::mark("static");
#ifdef __EMSCRIPTEN__
    Background::setThreads(false); // the page has one thread: background work waits for its first use
#endif
    setProgramOptions(options);
    if (options.resetProfile) return resetProfile(options);
    if (!options.icon.empty()) return writeIcon(options);
    std::string scene = options.scene.empty() ? defaultScene() : options.scene;
    if (!SceneRegistry::has(scene)) {
        std::string known;
        for (const auto& n : SceneRegistry::names())
            known += (known.empty() ? "" : ", ") + n;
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
    for (const auto& t : tried)
        triedText += (triedText.empty() ? "" : ", ") + t;
    if (!assets && (!options.assetsDir.empty() || std::getenv("FLAIL_ASSETS"))) {
        std::fprintf(stderr, "flail: the assets folder %s is not a folder\n", triedText.c_str());
        return 2;
    }
    if (assets)
        Resources::setAssetsDir(assets->dir.string());
    else
        Log::warning("no assets folder found (looked in " + triedText + "); set --assets or FLAIL_ASSETS");

    // A demo without --data-dir must not pay its coins into the player's own profile.
    if (options.demo && options.dataDir.empty() && !useThrowAwayProfile()) return 1;

    std::signal(SIGINT, onSignal);
    std::signal(SIGTERM, onSignal);

    auto run = std::make_unique<ProgramRun>(options, std::move(script));
    if (int failed = run->start(scene, assets ? " (" + assets->source + ")" : "")) return failed;
#ifdef __EMSCRIPTEN__
    if (!options.headless) {
        // The browser owns the loop: it calls back once per display frame, and main returns now.
        ProgramRun* live = run.release(); // the loop's until it ends
        runInBrowser([live] { return live->step(); },
                     [live] {
                         int code = live->finish();
                         delete live;
                         return code;
                     });
        return 0;
    }
#endif
    while (run->step()) {
    }
    return run->finish();
}

} // namespace flail
