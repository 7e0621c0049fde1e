// Rendering cost: one frame of the "Widgets" sandbox drawn offscreen at 1280x720 (and the same
// frame with drawing off: layout, meshes and hit-test bookkeeping only), and one frame of 200
// sprites sharing one texture or alternating between four. Counters: device draw calls, every
// SDL_Render* call, triangles and texture uploads of the measured frame. With $DISPLAY set, the
// Widgets frame is also measured in a real window (vsync and frame pacing off).
#include "engine/presentation/presentation.h"
#include "engine/render/camera.h"
#include "engine/render/shape_textures.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/engine.h"
#include "engine/scene/time.h"

#include <benchmark/benchmark.h>

#include <cstdlib>

using namespace flail;

namespace {

struct Rig {
    ManualClock clock;
    std::unique_ptr<Engine> engine;
    std::unique_ptr<Presentation> presentation;
    explicit Rig(bool draw, bool window = false) {
        EngineConfig ec;
        ec.clock = &clock;
        ec.seed = 3;
        engine = std::make_unique<Engine>(ec);
        PresentationConfig pc;
        pc.headless = !window;
        pc.width = 1280;
        pc.height = 720;
        pc.draw = draw;
        pc.vsync = false;
        pc.targetFrameRate = 0;
        presentation = Presentation::create(pc);
        if (presentation) engine->addHooks(presentation.get());
    }
    ~Rig() {
        if (presentation) engine->removeHooks(presentation.get());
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
