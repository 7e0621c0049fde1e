// The port contract: everything a platform (desktop SDL today, a phone or a browser next)
// supplies to the engine, and nothing else. A port implements:
//   - PlatformBackend: the window (or none) with its events, its RenderDevice and TextRasterizer
//     (both in engine/render/render_device.h);
//   - an AudioBackend (engine/audio/audio_backend.h) for the sound device;
//   - platform::systemOpenUrl and platform::userDataDir for the operating system's services.
// The desktop port is backend/sdl; backend/headless is the no-window one tests and tools run on.
// The clipboard is a platform facility (engine/platform/clipboard.h) whose writer the window
// backend installs while it is open; a port without one leaves it unset and sharing logs instead.
// The browser build also swaps forms outside this contract (no threads there): web requests
// (platform/web_browser.cpp), the store's checkpoints, the frame loop the page owns, the storage
// flush and the assets location (backend/web, program/).
#pragma once

#include "engine/audio/audio_backend.h"
#include "engine/render/render_device.h"
#include "engine/render/screen.h"

#include <filesystem>
#include <memory>
#include <string>

namespace flail {

struct PresentationConfig;

class PlatformBackend {
  public:
    virtual ~PlatformBackend() = default;
    /// Feeds the platform's events into Input (and the app pause broadcast). Main thread.
    virtual void pollEvents() = 0;
    /// Drawable size in pixels.
    virtual int width() const = 0;
    virtual int height() const = 0;
    /// The drawable's edges a notch, rounded corner or system bar covers (none on a desktop).
    virtual SafeInsets safeInsets() const { return {}; }
    /// Whether the device is held upright (the game is landscape): by default a drawable taller
    /// than wide; a page that keeps its canvas landscape in portrait says so itself.
    virtual bool upright() const { return height() > width(); }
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
    /// True once after the platform may have lost what was on screen (a window shown, restored,
    /// exposed or resized): the next frame is drawn even when it has not changed.
    virtual bool takeRedrawRequest() { return false; }
    /// Sleeps until the next frame is due at `fps` (window only; nothing headless). With a
    /// `stillFps` below it (a still screen), waits on to that slower rate's time, but any event
    /// the platform queues ends that longer wait at once: a touch never waits for it, and frames
    /// never come faster than `fps`.
    virtual void paceFrame(int /*fps*/, int /*stillFps*/) {}
};

/// The window backend; nullptr (logged) when no window could be opened.
std::unique_ptr<PlatformBackend> createSdlWindowBackend(const PresentationConfig& config);
/// No window, no events of its own; draws offscreen when drawing is on.
std::unique_ptr<PlatformBackend> createHeadlessBackend(const PresentationConfig& config);

/// The sound device, or nullptr (with the reason logged) when none can be opened.
std::unique_ptr<AudioBackend> makeSdlAudioBackend();
/// The same on a worker thread that ends afterwards: SDL's per-thread data made on the way
/// (its error text) is freed before the thread goes.
std::unique_ptr<AudioBackend> makeSdlAudioBackendOnWorker();
/// No device, same voice state, on the engine's real-time clock (backend/headless).
std::unique_ptr<AudioBackend> makeSilentAudioBackend();

namespace platform {
/// Opens `url` with the system's browser or handler. Main thread.
bool systemOpenUrl(const std::string& url);
/// The per-user data folder the operating system gives this game. Empty when it has none.
/// Main thread; may create the folder.
std::filesystem::path userDataDir();
/// Writes `image` to `path` as a compressed PNG (the port's image library). False, logged, when
/// it cannot (the browser build has no PNG writer). Any thread.
bool writePng(const PixelImage& image, const std::string& path);
} // namespace platform

} // namespace flail
