// Rendering cost: one frame of the "Widgets" sandbox drawn offscreen at 1280x720 (and the same
// frame with drawing off: layout, meshes and hit-test bookkeeping only), the options screen
// standing still, drawn every frame and as the game runs it (a frame that looks like the last is
// collected and compared, not drawn), and one frame of 200
// sprites sharing one texture or alternating between four. Counters: device draw calls, every
// SDL_Render* call, triangles and texture uploads of the measured frame. Two battle frames drawn
// at 1920x1080 as the game is played: a duel and a three-opponent level (level 26), the bot on
// the player's side and every fighter given a million hit points, with the median frame time and
// the draw calls per frame (mean and max over the measured frames). With $DISPLAY set, the
// Widgets frame is also measured in a real window (vsync and frame pacing off).
#include "battle/level/one_level_mode.h"
#include "battle/level/one_level_scene.h"
#include "combat/man.h"
#include "core/data.h"
#include "engine/platform/platform_services.h"
#include "engine/presentation/presentation.h"
#include "engine/render/camera.h"
#include "engine/render/shape_textures.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/engine.h"
#include "engine/scene/time.h"
#include "sandbox/duel_scene.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <unistd.h>

using namespace flail;

namespace {

struct Rig {
    ManualClock clock;
    std::unique_ptr<Engine> engine;
    std::unique_ptr<Presentation> presentation;
    /// `redraw`: every frame is drawn, also one that looks like the last (what these benchmarks
    /// measure); false: as the game runs.
    explicit Rig(bool draw, bool window = false, int width = 1280, int height = 720, bool redraw = true) {
        EngineConfig ec;
        ec.clock = &clock;
        ec.seed = 3;
        engine = std::make_unique<Engine>(ec);
        PresentationConfig pc;
        pc.headless = !window;
        pc.width = width;
        pc.height = height;
        pc.draw = draw;
        pc.vsync = false;
        pc.targetFrameRate = 0;
        pc.redrawUnchanged = redraw;
        presentation = Presentation::create(pc);
        if (presentation) engine->addHooks(presentation.get());
    }
    ~Rig() {
        if (presentation && engine) engine->removeHooks(presentation.get());
        presentation.reset();
        engine.reset();
    }
    void frame() {
        clock.advance(1.0 / 60);
        engine->frame();
    }
    void report(benchmark::State& state) {
        const RenderStats& s = presentation->lastFrameStats();
        state.counters["drawCalls"] = s.drawCalls;
        state.counters["sdlCalls"] = s.sdlRenderCalls;
        state.counters["triangles"] = s.triangles;
        state.counters["uploads"] = s.textureUploads;
    }
};

void widgetsFrame(benchmark::State& state, Rig& rig) {
    if (!rig.presentation) {
        state.SkipWithError("no presentation");
        return;
    }
    rig.engine->loadScene("Widgets");
    for (int i = 0; i < 30; ++i)
        rig.frame(); // textures uploaded, texts rasterised
    int rasterBefore = rig.presentation->textRasterizeCount();
    for (auto _ : state)
        rig.frame();
    rig.report(state);
    state.counters["textRasters/frame"] = benchmark::Counter(
        rig.presentation->textRasterizeCount() - rasterBefore, benchmark::Counter::kAvgIterations);
}

void BM_WidgetsFrame(benchmark::State& state) {
    Rig rig(state.range(0) != 0);
    widgetsFrame(state, rig);
}
BENCHMARK(BM_WidgetsFrame)->Arg(1)->Arg(0)->ArgName("draw")->Unit(benchmark::kMillisecond);

void BM_Sprites(benchmark::State& state) {
    Rig rig(true);
    GameObject::create("camera")->addComponent<Camera>();
    std::vector<std::shared_ptr<Sprite>> sprites;
    for (int t = 0; t < state.range(0); ++t)
        sprites.push_back(ShapeTextures::sprite(ShapeTextures::disc(48 + t * 8), 64));
    for (int i = 0; i < 200; ++i) {
        GameObject* go = GameObject::create("s");
        auto* r = go->addComponent<SpriteRenderer>();
        r->sprite = sprites[static_cast<size_t>(i) % sprites.size()];
        r->color = Color::hex(static_cast<unsigned>(0x3070F0 + i * 97));
        go->transform.setPosition(
            {-8.5f + static_cast<float>(i % 20) * 0.9f, -4.5f + static_cast<float>(i / 20) * 0.9f, 0});
        go->transform.setRotation(static_cast<float>(i) * 7.0f);
    }
    for (int i = 0; i < 3; ++i)
        rig.frame();
    for (auto _ : state)
        rig.frame();
    rig.report(state);
}
BENCHMARK(BM_Sprites)->Arg(1)->Arg(4)->ArgName("textures")->Unit(benchmark::kMillisecond);

// A game scene with the profile on a throw-away data folder.
struct BattleRig : Rig {
    std::filesystem::path data;
    std::unique_ptr<PlatformServices> services;
    explicit BattleRig(bool draw = false, bool redraw = true) : Rig(draw, false, 1920, 1080, redraw) {
        data = std::filesystem::temp_directory_path() / ("flail-bench-render-" + std::to_string(::getpid()));
        std::filesystem::create_directories(data);
        services = std::make_unique<PlatformServices>(*engine, data);
        Data::setUserGuideFinish();
    }
    ~BattleRig() {
        engine->removeHooks(presentation.get());
        engine.reset(); // components may still write to the store
        presentation.reset();
        services.reset();
        std::error_code ec;
        std::filesystem::remove_all(data, ec);
    }
};

// Plays `scene` for 8 s undrawn (countdown, then fighting), then times drawn frames.
void battleFrames(benchmark::State& state, BattleRig& rig, const char* scene) {
    rig.engine->loadScene(scene);
    rig.frame();
    for (Man* m : rig.engine->findObjectsOfType<Man>())
        m->HP = m->HP_BASE = 1e6f;
    for (int i = 0; i < 60 * 8; ++i)
        rig.frame();
    rig.presentation->setDrawEnabled(true);
    for (int i = 0; i < 3; ++i)
        rig.frame(); // textures uploaded, texts rasterised
    std::vector<double> ms;
    double calls = 0, maxCalls = 0;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        rig.frame();
        ms.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
        double c = rig.presentation->lastFrameStats().drawCalls;
        calls += c;
        maxCalls = std::max(maxCalls, c);
    }
    rig.report(state);
    std::sort(ms.begin(), ms.end());
    state.counters["median_ms"] = ms[ms.size() / 2];
    state.counters["drawCalls_mean"] = calls / static_cast<double>(ms.size());
    state.counters["drawCalls_max"] = maxCalls;
}

void BM_DuelFrame(benchmark::State& state) {
    DuelScene::settings() = {};
    DuelScene::settings().playerCharacter = 0;
    DuelScene::settings().opponentCharacter = 3;
    DuelScene::settings().bot = DuelBot::Always;
    DuelScene::settings().print = false;
    DuelScene::settings().quit = DuelQuit::Never;
    BattleRig rig;
    battleFrames(state, rig, DuelScene::NAME);
}
BENCHMARK(BM_DuelFrame)->Unit(benchmark::kMillisecond)->Iterations(600);

void BM_LevelFrame(benchmark::State& state) {
    BattleRig rig;
    OneLevelMode::saveLevelCurrent(26);
    OneLevelScene::settings() = {};
    OneLevelScene::settings().bot = 1;
    OneLevelScene::settings().print = false;
    OneLevelScene::settings().quitAfterResult = -1;
    battleFrames(state, rig, OneLevelScene::NAME);
}
BENCHMARK(BM_LevelFrame)->Unit(benchmark::kMillisecond)->Iterations(600);

/// The options screen standing still at 1920x1080: redraw 1 draws every frame, 0 as the game runs
/// (collected and compared, left on screen).
void BM_StillMenuFrame(benchmark::State& state) {
    BattleRig rig(true, state.range(0) != 0);
    rig.engine->loadScene("Options");
    for (int i = 0; i < 30; ++i)
        rig.frame(); // textures uploaded, texts rasterised, the screen settled
    const int unchangedBefore = rig.presentation->framesUnchanged();
    for (auto _ : state)
        rig.frame();
    rig.report(state);
    state.counters["unchanged"] = benchmark::Counter(rig.presentation->framesUnchanged() - unchangedBefore,
                                                     benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_StillMenuFrame)->Arg(1)->Arg(0)->ArgName("redraw")->Unit(benchmark::kMillisecond);

void BM_WidgetsFrameWindow(benchmark::State& state) {
    Rig rig(true, true);
    widgetsFrame(state, rig);
}

} // namespace

int main(int argc, char** argv) {
    if (std::getenv("DISPLAY"))
        benchmark::RegisterBenchmark("BM_WidgetsFrameWindow", BM_WidgetsFrameWindow)
            ->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
