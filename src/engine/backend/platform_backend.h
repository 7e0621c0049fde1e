// PlatformBackend: what Presentation needs from a platform (a window with its events, or
// nothing at all) plus the render device and fonts it draws with. Two implementations: the SDL
// window and the headless one; both draw through the same SDL_Renderer device.
#pragma once

#include "engine/presentation/presentation.h"
#include "engine/render/render_device.h"

#include <memory>
#include <string>

namespace flail {

class PlatformBackend {
public:
    virtual ~PlatformBackend() = default;
    /// Feeds the platform's events into Input (and the app pause broadcast). Main thread.
    virtual void pollEvents() = 0;
    /// Drawable size in pixels.
    virtual int width() const = 0;
    virtual int height() const = 0;
    /// The device to draw with this frame, or nullptr when drawing is off.
    virtual RenderDevice* device() = 0;
    virtual TextRasterizer* text() = 0;
    virtual bool savePng(const std::string& path) = 0;
    virtual bool quitRequested() const { return false; }
    virtual void toggleFullscreen() {}
    virtual void setDrawEnabled(bool) {}
    virtual bool drawEnabled() const = 0;
    virtual void resize(int, int) {}
    virtual bool windowed() const = 0;
    /// Sleeps until the next frame is due at `fps` (window only; nothing headless).
    virtual void paceFrame(int) {}
};

/// nullptr (logged) when no window could be opened.
std::unique_ptr<PlatformBackend> createSdlWindowBackend(const PresentationConfig& config);
std::unique_ptr<PlatformBackend> createHeadlessBackend(const PresentationConfig& config);

} // namespace flail
