// The browser frame loop: emscripten's main loop on requestAnimationFrame, its state on the heap.
// Frames are paced by the display; a page in the background gets none, so nothing runs there.
#ifdef __EMSCRIPTEN__
#include "program/browser_loop.h"

#include "engine/base/log.h"
#include "engine/scene/engine.h"
#include "engine/scene/time.h"

#include <emscripten.h>

#include <memory>
#include <string>
#include <utility>

namespace flail {
namespace {

struct BrowserLoop {
    std::function<bool()> frame;
    std::function<int()> finish;
};

BrowserLoop* g_loop = nullptr;

EM_JS(void, flail_tell_page_stopped, (int code), {
    if (typeof Module.flailStopped == "function") Module.flailStopped(code);
});

// Frames run and the milliseconds they took, for the page (and the browser test's frame rate):
// the count, their sum, the last 600 one by one with the fixed steps each ran (a slow display
// rate means more steps a frame), and when the first one ended (page time, ms).
EM_JS(void, flail_tell_page_frame, (double frameMs, int steps), {
    if (!Module.flailFrames) {
        Module.flailFrames = 0;
        Module.flailFrameMs = 0;
        Module.flailFrameTimes = [];
        Module.flailFrameSteps = [];
        Module.flailFirstFrameAt = performance.now();
        if (typeof Module.flailFirstFrame == "function") Module.flailFirstFrame();
    }
    Module.flailFrames++;
    Module.flailFrameMs += frameMs;
    if (Module.flailFrameTimes.push(frameMs) > 600) Module.flailFrameTimes.shift();
    if (Module.flailFrameSteps.push(steps) > 600) Module.flailFrameSteps.shift();
});

EM_JS(void, flail_tell_page_phases, (const double* ms, int count), {
    if (!Module.flailPhaseTimes) Module.flailPhaseTimes = [];
    if (Module.flailPhaseTimes.push(Array.from(HEAPF64.subarray(ms >> 3, (ms >> 3) + count))) > 600)
        Module.flailPhaseTimes.shift();
});

// The scene now showing, whenever it changes (the page's back key handling depends on it).
EM_JS(void, flail_tell_page_scene, (const char* name), {
    if (typeof Module.flailSceneChanged == "function") Module.flailSceneChanged(UTF8ToString(name));
});

void onFrame() {
    if (!g_loop) return;
    const double started = emscripten_get_now();
    const long long stepsBefore = Time::fixedStepCount();
    const bool more = g_loop->frame();
    flail_tell_page_frame(emscripten_get_now() - started,
                          static_cast<int>(Time::fixedStepCount() - stepsBefore));
    static std::string shown;
    if (Engine* e = Engine::current(); e && e->sceneName() != shown) {
        shown = e->sceneName();
        flail_tell_page_scene(shown.c_str());
    }
    if (more) return;
    emscripten_cancel_main_loop();
    std::unique_ptr<BrowserLoop> loop(std::exchange(g_loop, nullptr));
    int code = loop->finish();
    Log::info("the game has stopped (exit code " + std::to_string(code) + ")");
    flail_tell_page_stopped(code);
}

} // namespace

void tellPageFramePhases(const double* ms, int count) {
    flail_tell_page_phases(ms, count);
}

void runInBrowser(std::function<bool()> frame, std::function<int()> finish) {
    g_loop = new BrowserLoop{std::move(frame), std::move(finish)};
    // 0 frames per second: the display's rate; false: main returns instead of unwinding.
    emscripten_set_main_loop(onFrame, 0, false);
}

} // namespace flail
#endif
