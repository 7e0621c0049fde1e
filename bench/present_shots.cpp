// present_shots: a development helper (not a benchmark) that runs a scene through Presentation and
// saves PNG screenshots, headless at any size, or in a real window to check the SDL window path.
//
//   present_shots [--scene NAME] [--out DIR] [--size WxH]... [--interact] [--window] [--frames N]
//                 [--seconds S]
//
// --seconds keeps a window open for S real seconds before the shot (to drive it by hand or with
// xdotool).
// Headless is the default (no display needed). --interact holds the Play button down, drags the
// joystick and turns a page before the last frame, so the shot shows those states.
#include "engine/base/log.h"
#include "engine/input/input.h"
#include "engine/presentation/presentation.h"
#include "engine/render/screen.h"
#include "engine/scene/engine.h"
#include "engine/scene/time.h"
#include "engine/ui/rect_transform.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

using namespace flail;

namespace {

Vec2 centreOf(const char* name, Vec2 offset = {}) {
    GameObject* go = GameObject::find(name);
    auto* rt = go ? go->getComponent<RectTransform>() : nullptr;
    if (!rt) return {};
    return RectTransformUtility::localPointToScreenPoint(*rt, rt->rect().center() + offset);
}

void interact(Engine& engine, ManualClock* clock) {
    auto step = [&](int frames) {
        for (int i = 0; i < frames; ++i) {
            if (clock) clock->advance(1.0 / 60);
            engine.frame();
        }
    };
    // Turn to page 2 with the next arrow, let the glide finish.
    Vec2 next = centreOf("NextButton");
    Input::injectPress(next);
    step(1);
    Input::injectRelease(next);
    step(70);
    // Drag the joystick up and to the right and hold it there.
    Vec2 base = centreOf("JoystickBase");
    Input::injectPress(base);
    step(1);
    for (int i = 1; i <= 12; ++i) {
        Input::injectMove(base + Vec2{9.0f * static_cast<float>(i), 6.0f * static_cast<float>(i)} *
                                     (static_cast<float>(Screen::height()) / 1080.0f));
        step(1);
    }
    step(5);
}

bool shoot(const std::string& scene, int w, int h, bool window, bool doInteract, int frames, double seconds,
           const std::string& out) {
    ManualClock clock;
    EngineConfig ec;
    ec.clock = window ? nullptr : &clock;
    ec.seed = 7;
    ec.headless = !window;
    Engine engine(ec);
    PresentationConfig pc;
    pc.headless = !window;
    pc.width = w;
    pc.height = h;
    auto presentation = Presentation::create(pc);
    if (!presentation) return false;
    engine.addHooks(presentation.get());
    if (!engine.loadScene(scene)) return false;
    for (int i = 0; i < frames && !presentation->quitRequested(); ++i) {
        if (!window) clock.advance(1.0 / 60);
        engine.frame();
    }
    while (window && seconds > 0 && Time::realtimeSinceStartup() < seconds && !presentation->quitRequested())
        engine.frame();
    if (doInteract) interact(engine, window ? nullptr : &clock);
    bool ok = presentation->saveScreenshot(out);
    std::printf("%s %dx%d (%s): %s  draw calls %d, triangles %d, work %.2f ms\n", scene.c_str(),
                Screen::width(), Screen::height(), window ? "window" : "headless",
                ok ? out.c_str() : "FAILED", presentation->lastFrameStats().drawCalls,
                presentation->lastFrameStats().triangles, presentation->lastFrameWorkSeconds() * 1000);
    engine.removeHooks(presentation.get());
    return ok;
}

} // namespace

int main(int argc, char** argv) {
    std::string scene = "Widgets", out = "/tmp";
    std::vector<std::pair<int, int>> sizes;
    bool window = false, doInteract = false;
    int frames = 90;
    double seconds = 0;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto value = [&]() -> std::string { return i + 1 < argc ? argv[++i] : ""; };
        if (a == "--scene")
            scene = value();
        else if (a == "--out")
            out = value();
        else if (a == "--window")
            window = true;
        else if (a == "--interact")
            doInteract = true;
        else if (a == "--frames")
            frames = std::atoi(value().c_str());
        else if (a == "--seconds")
            seconds = std::atof(value().c_str());
        else if (a == "--size") {
            int w = 0, h = 0;
            if (std::sscanf(value().c_str(), "%dx%d", &w, &h) == 2 && w > 0 && h > 0)
                sizes.emplace_back(w, h);
            else {
                std::fprintf(stderr, "present_shots: --size takes WxH\n");
                return 2;
            }
        } else {
            std::fprintf(stderr, "present_shots: unknown option %s\n", a.c_str());
            return 2;
        }
    }
    if (sizes.empty()) sizes = {{1920, 1080}, {2400, 1080}};
    bool ok = true;
    for (auto [w, h] : sizes) {
        std::string file = out + "/flail-" + scene + "-" + std::to_string(w) + "x" + std::to_string(h) +
                           (doInteract ? "-interact" : "") + (window ? "-window" : "") + ".png";
        ok = shoot(scene, w, h, window, doInteract, frames, seconds, file) && ok;
    }
    return ok ? 0 : 1;
}
