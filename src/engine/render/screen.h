// Screen: the size of the drawable area in pixels (high-DPI pixels on a phone or retina
// desktop). Set by the presentation layer at the start of every frame; 1280x720 until then.
#pragma once

namespace flail {

class Screen {
public:
    /// Width of the drawable area in pixels. Main thread.
    static int width();
    /// Height of the drawable area in pixels. Main thread.
    static int height();
    static float aspect() { return height() > 0 ? static_cast<float>(width()) / static_cast<float>(height()) : 1.0f; }
    /// Presentation layer only: the current drawable size (values below 1 become 1).
    static void setSize(int width, int height);
};

} // namespace flail
