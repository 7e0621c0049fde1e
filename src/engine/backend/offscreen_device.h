// OffscreenDevice: a render device that draws into memory with no display and keeps the last
// frame for screenshots. The headless backend draws on one; the desktop port supplies it (its
// software renderer) through makeOffscreenDevice, so headless code never sees SDL.
#pragma once

#include "engine/render/render_device.h"

#include <memory>
#include <string>

namespace flail {

class OffscreenDevice : public RenderDevice {
  public:
    /// True once a frame has been finished.
    virtual bool hasFrame() const = 0;
    virtual bool savePng(const std::string& path) = 0;
    virtual bool resizeOffscreen(int width, int height) = 0;
};

/// nullptr (logged) when no offscreen surface can be made.
std::unique_ptr<OffscreenDevice> makeOffscreenDevice(int width, int height);
/// The text rasteriser over the font at `fontPath` (a missing font rasterises nothing, logged).
std::unique_ptr<TextRasterizer> makeTextRasterizer(const std::string& fontPath);

} // namespace flail
