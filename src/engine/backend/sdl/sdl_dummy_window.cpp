// The dummy-driver window: SDL's video started with the dummy driver for as long as the device
// lives, the window made hidden, and the device on it as for any window.
#include "engine/backend/sdl/sdl_dummy_window.h"

#include "engine/backend/sdl/sdl_render_device.h"
#include "engine/base/log.h"

#include <SDL.h>

#include <string>

namespace flail {
namespace {

// Wraps an SdlRenderDevice together with the window it draws on and SDL's video subsystem, so that
// one object owns all three. makeDummyWindowDevice builds the wrapper and calls open, which starts
// video, makes the window and then the device; when any step fails the wrapper is destroyed and
// the caller gets nullptr. After a successful open, drawing and reading calls go straight to the
// inner device. Calls other than open need that device, because they use it without a check.
class DummyWindowDevice final : public OffscreenDevice {
  public:
    ~DummyWindowDevice() override {
        // The renderer draws on the window and the window needs the video subsystem, so they go in
        // the reverse of the order open made them.
        device_.reset();
        if (window_) SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    bool open(int width, int height) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        const bool started = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
        // SDL reads the hint while video starts. Clearing it straight after lets a later start
        // choose its driver normally.
        SDL_ResetHint(SDL_HINT_VIDEODRIVER);
        if (!started) {
            Log::error(std::string("cannot start SDL's dummy video driver: ") + SDL_GetError());
            return false;
        }
        // If video was already running, SDL_InitSubSystem just adds a reference and ignores the
        // hint, so success alone does not prove the dummy driver is in use.
        const char* driver = SDL_GetCurrentVideoDriver();
        if (!driver || std::string(driver) != "dummy") {
            Log::error("SDL video already runs on another driver");
            return false;
        }
        window_ = SDL_CreateWindow("flail test", 0, 0, width, height, SDL_WINDOW_HIDDEN);
        if (!window_) {
            Log::error(std::string("cannot open a dummy window: ") + SDL_GetError());
            return false;
        }
        device_ = SdlRenderDevice::forWindow(window_, false);
        return device_ != nullptr;
    }

    int outputWidth() const override { return device_->outputWidth(); }
    int outputHeight() const override { return device_->outputHeight(); }
    void beginFrame(Color background) override { device_->beginFrame(background); }
    void drawTriangles(const Texture* texture, const ClipRect* clip, const RenderVertex* vertices,
                       int vertexCount, const int* indices, int indexCount) override {
        device_->drawTriangles(texture, clip, vertices, vertexCount, indices, indexCount);
    }
    void endFrame() override { device_->endFrame(); }
    void keepNextFrame() override { device_->keepNextFrame(); }
    bool readPixels(PixelImage& out) override { return device_->readPixels(out); }
    const RenderStats& stats() const override { return device_->stats(); }
    bool hasFrame() const override { return device_->hasFrame(); }
    bool savePng(const std::string& path) override { return device_->savePng(path); }
    // The inner device refuses to resize when it draws on a window, so the answer is false for
    // every size.
    bool resizeOffscreen(int, int) override { return false; }

  private:
    SDL_Window* window_ = nullptr;
    std::unique_ptr<SdlRenderDevice> device_;
};

} // namespace

std::unique_ptr<OffscreenDevice> makeDummyWindowDevice(int width, int height) {
    auto d = std::make_unique<DummyWindowDevice>();
    if (!d->open(width, height)) return nullptr;
    return d;
}

} // namespace flail
