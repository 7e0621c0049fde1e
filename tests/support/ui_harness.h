// UiHarness: the headless harness with a Presentation plugged in, an input driver that presses,
// drags and releases at screen points (pixels from the bottom-left, y up) through the same path
// as platform events, and readers for texts, fills and element positions. Scene-building helpers
// make canvases and elements in a line each.
#pragma once

#include "engine/base/math.h"
#include "engine/input/input.h"
#include "engine/presentation/presentation.h"
#include "engine/render/color32.h"
#include "support/harness.h"

#include <memory>
#include <string>
#include <string_view>

namespace flail {
class GameObject;
class RectTransform;
} // namespace flail

namespace flail::test {

class UiHarness {
  public:
    /// A `width` x `height` pixel screen; `draw`: draw offscreen (screenshots, pixel checks, text).
    /// `dataDir`: as for Harness (empty: a fresh temporary folder).
    explicit UiHarness(int width = 1920, int height = 1080, bool draw = false, HarnessOptions options = {},
                       std::filesystem::path dataDir = {});
    ~UiHarness();
    UiHarness(const UiHarness&) = delete;
    UiHarness& operator=(const UiHarness&) = delete;

    Harness& harness() { return harness_; }
    Engine& engine() { return harness_.engine(); }
    Presentation& presentation() { return *presentation_; }
    void frame(double seconds = -1) { harness_.frame(seconds); }
    void runFrames(int count, double secondsEach = -1) { harness_.runFrames(count, secondsEach); }
    void runSeconds(double seconds) { harness_.runSeconds(seconds); }
    bool loadScene(std::string_view name) { return harness_.loadScene(name); }

    // Input driver. Each call queues an event; the next frame applies it. Points are in the game
    // area (what screenPointOf gives).
    void press(Vec2 screen) {
        last_ = screen;
        Input::injectPress(screen);
    }
    void move(Vec2 screen) {
        last_ = screen;
        Input::injectMove(screen);
    }
    void release(Vec2 screen) {
        last_ = screen;
        Input::injectRelease(screen);
    }
    void release() { Input::injectRelease(last_); }
    /// Press, one frame, release, one frame.
    void tap(Vec2 screen);
    /// Press at `from`, then `steps` moves toward `to` with a frame of `secondsEach` after each,
    /// then release at `to` and one more frame.
    void drag(Vec2 from, Vec2 to, int steps = 10, double secondsEach = -1);

    /// The screen point (pixels, y up) of an element's centre, or of a point in its local space.
    static Vec2 screenPointOf(const GameObject* element, Vec2 local = {});
    /// Text of the Text component on the object named `name` ("" when none).
    static std::string textOf(std::string_view name);
    /// Fill amount of the Image on the object named `name` (-1 when none).
    static float fillOf(std::string_view name);
    /// The colour of the last drawn frame at a screen point (y up). Needs drawing on.
    Color32 pixelAt(Vec2 screen);

  private:
    Harness harness_;
    std::unique_ptr<Presentation> presentation_;
    Vec2 last_{};
};

/// A root object with a Canvas (1920x1080 reference).
GameObject* makeCanvas(const std::string& name = "Canvas");
/// A UI element under `parent` with the given layout.
RectTransform* makeElement(const std::string& name, GameObject* parent, Vec2 anchorMin = {0.5f, 0.5f},
                           Vec2 anchorMax = {0.5f, 0.5f}, Vec2 pivot = {0.5f, 0.5f}, Vec2 position = {},
                           Vec2 size = {100, 100});

} // namespace flail::test
