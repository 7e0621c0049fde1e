// The program's run loop. Headless runs use a manual clock at 60 frames a second so that
// `--seconds 5` means five seconds of game and finishes as fast as the machine allows; in a
// browser the same frames run from the page's frame callback instead of a loop.
#include "program/program.h"

#include "battle/framing_monitor.h"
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
#include "engine/base/text_util.h"
#include "engine/platform/app.h"
#include "engine/platform/files.h"
#include "engine/platform/platform_services.h"
#include "engine/platform/prefs.h"
#include "engine/presentation/presentation.h"
#include "engine/render/texture.h"
#include "engine/scene/asset_folder.h"
#include "engine/scene/engine.h"
#include "engine/scene/resources.h"
#include "engine/scene/scene.h"
#include "engine/scene/time.h"
#include "engine/ui/text.h"
#include "program/boot_timeline.h"
#include "program/demo_profile.h"
#include "program/fight_recorder.h"
#include "program/input_script.h"
#include "program/run_stats.h"
#include "program/version.h"
#ifdef __EMSCRIPTEN__
#include "program/browser_loop.h"
#endif
#include "battle/battle_back_key.h"
#include "core/data.h"
#include "engine/base/background.h"
#include "engine/input/input.h"
#include "engine/platform/files.h"
#include "engine/render/screen.h"
#include "services/ads_tovak.h"
#include "services/cache_clear.h"
#include "services/path_helper.h"
#include "services/services_look.h"
#include "services/storage_notice.h"

#include <atomic>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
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
/// What the store could not empty is removed as files; whatever is left after that is named
/// with the system's reason, and the exit code is 1.
int resetProfile(const ProgramOptions& options) {
    EngineConfig cfg;
    cfg.headless = true;
    Engine engine(cfg);
    std::filesystem::path store, cache;
    bool storeCleared = false, cacheCleared = false;
    {
        PlatformServices services(engine, options.dataDir);
        store = Prefs::path();
        cache = PathHelper::CACHE_REMOTE_CONFIG_FILE();
        storeCleared = CacheClear::ClearPref();
        cacheCleared = CacheClear::ClearCachesLevelData();
    }
    std::vector<std::filesystem::path> left;
    if (!storeCleared)
        for (const char* suffix : {"", "-wal", "-shm"})
            left.push_back(store.string() + suffix);
    if (!cacheCleared) left.push_back(cache);
    int code = 0;
    for (const std::filesystem::path& file : left) {
        std::error_code ec;
        std::filesystem::remove(file, ec); // false without an error: it was not there
        if (!ec) continue;
        std::fprintf(stderr, "flail: could not remove %s: %s\n", file.string().c_str(), ec.message().c_str());
        code = 1;
    }
    if (code == 0)
        std::printf("flail: profile and caches cleared\n");
    else
        std::fprintf(stderr, "flail: the profile was not fully cleared\n");
    return code;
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

/// The level --level asks for (counted from 1), or none with an exit code when it names no
/// level. In a browser the page's query cannot be answered with an exit: level 1 is played.
std::optional<int> commandLineLevel(int asked, int& exitCode) {
    const int count = OneLevelMode::getLevelCount();
    if (asked >= 1 && asked <= count) return asked;
#ifdef __EMSCRIPTEN__
    Log::warning("level " + std::to_string(asked) + " is not a level (1 to " + std::to_string(count) +
                 "); playing level 1");
    exitCode = 0;
    return 1;
#else
    std::fprintf(stderr, "flail: --level wants a level from 1 to %d, not %d\n", count, asked);
    exitCode = 2;
    return std::nullopt;
#endif
}

/// The desktop's clock, in whole microseconds: a recorded frame's length is then exact, and a
/// replay that advances by it reads the same clock the fight did.
class MicrosecondClock final : public Clock {
  public:
    double now() override { return static_cast<double>(std::llround(real_.now() * 1e6)) * 1e-6; }

  private:
    RealClock real_;
};

/// Everything one run keeps between frames. It lives on the heap, not in runProgram's frame,
/// so a browser that calls us once per frame (and never returns to a loop) can reach it.
class ProgramRun {
  public:
    ProgramRun(const ProgramOptions& options, std::vector<ScriptAction> script,
               std::unique_ptr<FightReplayer> replayer = {})
        : options_(options), script_(std::move(script)),
          scriptEnd_(script_.empty() ? 0 : InputScript::length(script_) + 0.5),
          replayer_(std::move(replayer)) {}

    /// Builds the engine, the services and the window and loads the first scene. Nonzero when
    /// the run cannot start (the exit code).
    int start(const std::string& scene, const std::string& assetsSource) {
        // A headless run that takes no picture draws nothing: atlas pages need not keep their art.
        Texture::setNothingDrawn(options_.headless && options_.screenshot.empty() && script_.empty());
        EngineConfig cfg;
        cfg.headless = options_.headless;
        cfg.seed = options_.seed;
        // A replay runs on the recording's frames, in a window too.
        cfg.clock = options_.headless || replayer_ ? static_cast<Clock*>(&manual_) : &micro_;
        engine_ = std::make_unique<Engine>(cfg);
        phases_.attachFirst(*engine_);
        BootTimeline::mark("loading");
        services_ = std::make_unique<PlatformServices>(*engine_, options_.dataDir);
        phases_.attachMiddle(*engine_);
        // The command line counts levels as the level screen does, from 1; the store from 0.
        if (options_.level) OneLevelMode::saveLevelCurrent(*options_.level - 1);
        if (replayer_) {
            // The throw-away profile as the recorded battle found the player's.
            if (replayer_->recording().guideDone) Data::setUserGuideFinish();
            Data::saveCharacterPlayer1(replayer_->recording().character);
        }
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
        if (const auto& in = options_.safeArea) // left, top, right, bottom
            presentation_->setSafeInsets({(*in)[0], (*in)[2], (*in)[1], (*in)[3]});
        if (replayer_) {
            engine_->addHooks(replayer_.get()); // before the presentation: its input is this frame's
            FightSession::setWatcher(replayer_.get());
        }
        engine_->addHooks(presentation_.get());
        if (replayer_) {
            Input::holdPlatformInput(true);
        } else {
            recorder_ = std::make_unique<FightRecorder>(Files::dataDir(), options_.record, options_.headless);
            engine_->addHooks(recorder_.get()); // after the presentation: it reads what came in
            FightSession::setWatcher(recorder_.get());
            FightRecorder* r = recorder_.get();
            engine_->addPauseListener([r](bool paused) { r->appPaused(paused); });
        }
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
        StorageNotice::install(); // "Storage full" when the profile cannot be written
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
        double seconds = FRAME_SECONDS;
        if (replayer_ && !replayer_->nextFrame(seconds)) return false;
        if (!options_.headless) presentation_->setTargetFrameRate(App::targetFrameRate());
        if (options_.headless || replayer_) manual_.advance(seconds);
        // A headless frame is drawn only for a picture, by the offscreen rasteriser (a quarter
        // of a second at 1920x1080): not a game frame, so it is not timed.
        bool timeIt = timed_ && !(options_.headless && presentation_->drawEnabled());
        if (timeIt) stats_.beginFrame();
        engine_->frame();
        if (timeIt) stats_.endFrame(&phases_);
#ifdef __EMSCRIPTEN__
        if (options_.stats) {
            const auto split = phases_.lastFrame();
            tellPageFramePhases(split.data(), FramePhases::Pace); // a page's frame waits for nothing
        }
#endif
        if (options_.stats) stats_.countDrawCalls(presentation_->lastFrameStats().drawCalls);
        if (frames_ == 0) firstFrameDone();
        ++frames_;
        elapsed_ += options_.headless || replayer_ ? seconds : Time::unscaledDeltaTime();
        for (const std::string& name : shots) {
            std::string file = (std::filesystem::path(options_.shotsDir) / (name + ".png")).string();
            if (saveShot(file))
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
        if (options_.stats && FramingTally::process().frames > 0) FramingTally::process().print(stdout);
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
            if (saveShot(options_.screenshot))
                Log::info("screenshot written to " + options_.screenshot);
            else
                code = 1;
        }
        Resources::waitForBackground(); // a tune still rendering finishes before anything goes
        engine_.reset();                // components' onDestroy may still write to the store
        FightSession::setWatcher(nullptr);
        if (replayer_) {
            int replayed = replayer_->finish();
            if (code == 0) code = replayed;
        } else if (!options_.record.empty() && recorder_ && recorder_->written() == 0) {
            Log::warning("record: no battle was played; " + options_.record + " holds nothing");
        }
        presentation_.reset();
        Audio::shutdown();
        services_.reset();
        return code;
    }

  private:
    static constexpr double FRAME_SECONDS = 1.0 / 60.0;

    /// Writes the last frame to `file` unless something other than a regular file took its
    /// place meanwhile (the PNG writer's open would wait on a FIFO for ever).
    bool saveShot(const std::string& file) {
        std::error_code ec;
        if (std::string why = Files::notWritableReason(std::filesystem::absolute(file, ec)); !why.empty()) {
            Log::error("screenshot: not writing '" + printableForLog(file, 300) + "': " + why);
            return false;
        }
        return presentation_->saveScreenshot(file);
    }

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
    MicrosecondClock micro_;
    std::unique_ptr<FightReplayer> replayer_;
    std::unique_ptr<FightRecorder> recorder_;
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
    GameOptions game;
    game.demo = options.demo;
    game.replay = !options.replay.empty();
    game.demoAgain = options.demoAgain;
    game.demoPlayer = options.demoPlayer == "naive"   ? DemoPlayer::Naive
                      : options.demoPlayer == "still" ? DemoPlayer::Still
                                                      : DemoPlayer::Bot;
    setGameOptions(game);
}

namespace {
/// Reads the recording --replay names and sets the run up as it was recorded; nonzero (the
/// exit code) when it is refused, with one line on stderr.
int prepareReplay(ProgramOptions& o, std::unique_ptr<FightReplayer>& replayer) {
    if (!o.dataDir.empty()) Files::setDataDir(o.dataDir);
    std::filesystem::path file = o.replay;
    if (o.replay == "last") {
        std::vector<std::filesystem::path> kept = FightArchive::list(Files::dataDir());
        if (kept.empty()) {
            std::fprintf(stderr, "flail: replay last: no battle has been recorded in %s\n",
                         FightArchive::folder(Files::dataDir()).string().c_str());
            return 2;
        }
        file = kept.back();
    }
    const std::string name = file.string();
    // A recording is read like any file a user names: a regular file only, never a FIFO or a
    // device that could hold the start, and no larger than a recording can be.
    constexpr size_t MAX_BYTES = size_t{64} << 20;
    std::error_code absent;
    std::optional<std::string> text = Files::readText(std::filesystem::absolute(file, absent), MAX_BYTES);
    if (!text) {
        std::fprintf(stderr, "flail: replay %s: cannot be read (a regular file of at most 64 MiB)\n",
                     printableForLog(name, 300).c_str());
        return 2;
    }
    RecordingRead read = readRecording(*text, buildVersion());
    if (!read.recording) {
        std::fprintf(stderr, "flail: replay %s: %s\n", printableForLog(name, 300).c_str(),
                     read.error.c_str());
        return 2;
    }
    const FightRecording& r = *read.recording;
    if (r.droppedLines > 0)
        Log::warning("replay: " + name + " was cut off; it plays up to its last checkpoint");
    o.scene = r.endless ? "OneEndless" : "OneLevel_gaint";
    o.seed = r.seed;
    o.width = r.width;
    o.height = r.height;
    o.demo = r.demo;
    if (!r.endless) o.level = r.level;
    o.script.clear();
    o.record.clear();
    // Never the player's own profile: a replay pays coins and unlocks like the battle did.
    o.dataDir.clear();
    if (!useThrowAwayProfile()) return 1;
    replayer = std::make_unique<FightReplayer>(std::move(*read.recording), name);
    return 0;
}
} // namespace

int runProgram(const ProgramOptions& given) {
    ProgramOptions options = given;
    std::unique_ptr<FightReplayer> replayer;
    if (!options.replay.empty() && !options.showHelp && !options.showVersion && !options.resetProfile)
        if (int refused = prepareReplay(options, replayer)) return refused;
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
        std::fprintf(stderr, "flail: no scene named '%s' (known: %s)\n", printableForLog(scene, 80).c_str(),
                     known.c_str());
        return 2;
    }

    // The recording goes where a plain file can be written: opening a FIFO there would hold the start.
    if (!options.record.empty()) {
        if (std::string why = Files::notWritableReason(std::filesystem::absolute(options.record));
            !why.empty()) {
            std::fprintf(stderr, "flail: cannot record to '%s': %s\n",
                         printableForLog(options.record, 300).c_str(), why.c_str());
            return 2;
        }
    }
    // The picture goes where a plain file can be written: a FIFO there would hold the exit.
    if (!options.screenshot.empty()) {
        if (std::string why = Files::notWritableReason(std::filesystem::absolute(options.screenshot));
            !why.empty()) {
            std::fprintf(stderr, "flail: cannot write the screenshot to '%s': %s\n",
                         printableForLog(options.screenshot, 300).c_str(), why.c_str());
            return 2;
        }
    }

    std::vector<ScriptAction> script;
    if (!options.script.empty()) {
        // Only a regular file, read without waiting (a FIFO) and within the script's size cap.
        std::error_code ec;
        std::filesystem::path file = std::filesystem::absolute(options.script, ec);
        std::optional<std::string> text = Files::readText(file, InputScript::MAX_BYTES);
        if (!text) {
            std::fprintf(stderr, "flail: cannot read the script '%s' (a regular file of at most %zu bytes)\n",
                         printableForLog(options.script, 300).c_str(), InputScript::MAX_BYTES);
            return 2;
        }
        ParsedScript parsed = InputScript::parse(*text);
        if (!parsed.error.empty()) {
            std::fprintf(stderr, "flail: %s: %s\n", printableForLog(options.script, 300).c_str(),
                         printableForLog(parsed.error, 300).c_str());
            return 2;
        }
        if (parsed.actions.empty()) { // a run waiting on it would never end
            std::fprintf(stderr, "flail: the script '%s' has no actions\n",
                         printableForLog(options.script, 300).c_str());
            return 2;
        }
        script = std::move(parsed.actions);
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

    // The level catalogue is read from the assets; a --level outside it is refused before
    // anything is stored.
    ProgramOptions checked = options;
    if (options.level) {
        int code = 0;
        checked.level = commandLineLevel(*options.level, code);
        if (!checked.level) return code;
    }

    // A demo without --data-dir must not pay its coins into the player's own profile.
    if (options.demo && options.dataDir.empty() && !replayer && !useThrowAwayProfile()) return 1;

    std::signal(SIGINT, onSignal);
    std::signal(SIGTERM, onSignal);

    auto run = std::make_unique<ProgramRun>(checked, std::move(script), std::move(replayer));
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
