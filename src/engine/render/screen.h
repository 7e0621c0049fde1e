// Screen: the size of the game area in pixels (high-DPI pixels on a phone or retina desktop):
// the drawable area, less the bars that keep a narrow window landscape. Set by the presentation
// layer at the start of every frame; 1280x720 until then. The safe area is the part of it no
// notch, rounded corner or system bar covers: HUD and buttons stay inside it.
#pragma once

#include "engine/base/math.h"

namespace flail {

/// Pixels cut off each edge of the game area by the device (notches, rounded corners).
struct SafeInsets {
    int left = 0, right = 0, top = 0, bottom = 0;
    constexpr bool operator==(const SafeInsets&) const = default;
};

class Screen {
  public:
    /// Width of the drawable area in pixels. Main thread.
    static int width();
    /// Height of the drawable area in pixels. Main thread.
    static int height();
    static float aspect() {
        return height() > 0 ? static_cast<float>(width()) / static_cast<float>(height()) : 1.0f;
    }
    /// The safe area within the game area: pixels from its bottom-left corner, y up.
    static Rect safeArea();
    static SafeInsets safeInsets();
    /// Presentation layer only: the current game-area size (values below 1 become 1); the
    /// insets are clamped so the safe area keeps at least one pixel.
    static void setSize(int width, int height, SafeInsets insets = {});
    /// Whether the device is held upright, against the game's landscape (a portrait window or a
    /// phone turned). Set by the presentation layer each frame.
    static bool upright();
    static void setUpright(bool upright);
};

} // namespace flail
