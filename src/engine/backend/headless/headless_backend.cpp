// The headless backend: no window and no events of its own (tests inject input), a fixed screen
// size, and, when drawing is on, an offscreen software-rendered surface.
#include "engine/backend/backend.h"
#include "engine/backend/offscreen_device.h"
#include "engine/base/log.h"
#include "engine/presentation/presentation.h"

namespace flail {
namespace {

// Keeps a screen size and, while drawing is on, an offscreen device and a text rasteriser that
// callers borrow as raw pointers. The presence of the device is itself the drawing switch: there
// is no separate flag, so turning drawing on or off makes or destroys it. The size outlives the
// device, and each new device is made from it.
class HeadlessBackend final : public PlatformBackend {
  public:
    explicit HeadlessBackend(const PresentationConfig& config)
        : width_(config.width < 1 ? 1 : config.width), height_(config.height < 1 ? 1 : config.height),
          fontPath_(config.fontPath) {
        // Each side is clamped alone: 0x720 becomes 1x720.
        if (config.width < 1 || config.height < 1)
            Log::warning("headless screen size " + std::to_string(config.width) + "x" +
                         std::to_string(config.height) + " is not drawable; using " + std::to_string(width_) +
                         "x" + std::to_string(height_));
        setDrawEnabled(config.draw);
    }

    void pollEvents() override {}
    int width() const override { return width_; }
    int height() const override { return height_; }
    RenderDevice* device() override { return device_.get(); }
    TextRasterizer* text() override { return text_.get(); }
    bool savePng(const std::string& path) override {
        if (!device_ || !device_->hasFrame()) {
            Log::error("no frame was drawn; screenshot '" + path + "' not written (is drawing on?)");
            return false;
        }
        return device_->savePng(path);
    }
    void setDrawEnabled(bool enabled) override {
        // A repeated enable keeps the current device and its last frame. If making the device gave
        // nullptr, drawing stays off and the next enable tries again.
        if (enabled && !device_) {
            device_ = makeOffscreenDevice(width_, height_);
            if (!text_) text_ = makeTextRasterizer(fontPath_);
        } else if (!enabled) {
            // The last frame goes with the device, so savePng fails until a new one is drawn;
            // text_ stays for the next enable.
            device_.reset();
        }
    }
    bool drawEnabled() const override { return device_ != nullptr; }
    void resize(int w, int h) override {
        // Unlike the constructor, a bad size is refused whole: 0x720 changes neither side.
        if (w < 1 || h < 1) {
            Log::warning("headless resize to " + std::to_string(w) + "x" + std::to_string(h) + " ignored");
            return;
        }
        // Stored even with drawing off, so a later enable uses the new size.
        width_ = w;
        height_ = h;
        if (device_) device_->resizeOffscreen(w, h);
    }
    bool windowed() const override { return false; }

  private:
    int width_, height_;
    std::string fontPath_;
    std::unique_ptr<TextRasterizer> text_;
    std::unique_ptr<OffscreenDevice> device_;
};

} // namespace

std::unique_ptr<PlatformBackend> createHeadlessBackend(const PresentationConfig& config) {
    return std::make_unique<HeadlessBackend>(config);
}

} // namespace flail
