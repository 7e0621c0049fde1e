// FrameTimeOverlay: a small readout in the top-left corner with the frame time and the time the
// frame's own work took, toggled by F3 in any scene (or by code). The text is rasterised a few
// times a second, not every frame.
#pragma once

#include "engine/render/texture.h"

#include <memory>
#include <string>

namespace flail {

class DrawList;
class TextRasterizer;

class FrameTimeOverlay {
  public:
    /// Whether the overlay shows (process-wide). Main thread.
    static bool visible();
    static void setVisible(bool visible);
    static void toggle() { setVisible(!visible()); }
    /// Mean frame time (real seconds between frames) over the last half second, milliseconds.
    static double averageFrameMs();
    /// Mean time of the frames' own work (hooks and drawing), milliseconds.
    static double averageWorkMs();

    /// Presentation only: one frame's figures.
    void record(double frameSeconds, double workSeconds);
    /// Presentation only: draws the readout when visible.
    void draw(DrawList& list, TextRasterizer* text, int screenWidth, int screenHeight);

    static std::string label();

  private:
    std::shared_ptr<Texture> texture_ = std::make_shared<Texture>(0, 0, std::vector<uint8_t>{});
    std::string shown_;
    int shownPixelSize_ = 0;
    double sinceRaster_ = 1e9;
};

} // namespace flail
