// Presentation: the frame's platform steps in one place. Step 1 polls the backend and applies
// input; step 2 delivers UI pointer events; step 6 lays out and rebuilds the UI, then draws the
// world, the canvases and the overlay in one pass through the draw list, which leaves a frame that
// looks exactly like the last one on screen instead of drawing it again; the window then paces
// itself to the target frame rate, or, once the screen has stood still for a while, to the slower
// still rate with any input waking it at once.
#include "engine/presentation/presentation.h"

#include "engine/backend/backend.h"
#include "engine/base/log.h"
#include "engine/input/input.h"
#include "engine/render/color32.h"
#include "engine/render/draw_list.h"
#include "engine/render/screen.h"
#include "engine/render/world_renderer.h"
#include "engine/scene/engine.h"
#include "engine/scene/time.h"
#include "engine/ui/event_system.h"
#include "engine/ui/frame_time_overlay.h"
#include "engine/ui/ui_renderer.h"

#include <algorithm>
#include <chrono>
#include <optional>
#include <utility>

namespace flail {
namespace {

double wallSeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

class PresentationImpl final : public Presentation {
  public:
    PresentationImpl(const PresentationConfig& config, std::unique_ptr<PlatformBackend> backend)
        : config_(config), backend_(std::move(backend)) {
        Input::reset();
        applyArea();
    }
    ~PresentationImpl() override {
        if (Engine* e = Engine::current()) e->removeHooks(this);
    }

    void pollEvents(Engine&) override {
        frameStart_ = wallSeconds();
        backend_->pollEvents();
        applyArea();
        Input::beginFrame();
        if (Input::keyDown(Key::FrameTimeOverlay)) FrameTimeOverlay::toggle();
        if (Input::keyDown(Key::Fullscreen)) backend_->toggleFullscreen();
    }

    void dispatchPointer(Engine& engine) override { events_.process(engine); }

    void render(Engine& engine) override {
        UiRenderer::layout(engine);
        UiRenderer::collect(engine, items_);
        RenderDevice* device = backend_->device();
        UiRenderer::prepare(items_, device ? backend_->text() : nullptr);
        if (device) {
            // A window the system may have painted over shows nothing of ours yet.
            if (backend_->takeRedrawRequest()) list_.forgetLastFrame();
            if (std::exchange(capture_, false)) {
                device->keepNextFrame();
                list_.forgetLastFrame(); // drawn even if unchanged, so it is the frame kept
            }
            // The world and the UI are drawn into the game area; in a narrow window the bars then
            // cover whatever reached past it, and the overlay uses the whole drawable.
            list_.begin(device, device->outputHeight());
            list_.setScreen({static_cast<float>(area_.x), static_cast<float>(area_.y)}, area_.height);
            WorldRenderer::draw(engine, list_);
            UiRenderer::draw(items_, list_, area_.height);
            list_.setScreen({}, device->outputHeight());
            if (area_.letterboxed()) drawBars(device->outputWidth(), device->outputHeight());
            overlay_.draw(list_, backend_->text(), device->outputWidth(), device->outputHeight());
            const bool drawn = list_.finish(config_.redrawUnchanged);
            workSeconds_ = wallSeconds() - frameStart_; // presenting may wait for the display
            list_.present();
            stats_ = drawn ? device->stats() : RenderStats{};
            if (!drawn) ++framesUnchanged_;
            stillFrames_ = drawn ? 0 : stillFrames_ + 1;
        } else {
            workSeconds_ = wallSeconds() - frameStart_;
            stats_ = {};
        }
        overlay_.record(Time::unscaledDeltaTime(), workSeconds_);
        items_.clear();
    }

    void endFrame(Engine&) override {
        if (backend_->windowed())
            backend_->paceFrame(config_.targetFrameRate, pacingWakesOnInput() ? pacingRate() : 0);
    }
    bool pacingWakesOnInput() const override {
        return config_.targetFrameRate > 0 && config_.stillFrameRate > 0 && stillFrames_ >= STILL_FRAMES;
    }
    int pacingRate() const override {
        return pacingWakesOnInput() ? std::min(config_.stillFrameRate, config_.targetFrameRate)
                                    : config_.targetFrameRate;
    }

    void captureNextFrame() override { capture_ = true; }
    bool saveScreenshot(const std::string& pngPath) override { return backend_->savePng(pngPath); }
    bool readPixels(PixelImage& out) override {
        RenderDevice* d = backend_->device();
        return d && d->readPixels(out);
    }
    bool quitRequested() const override { return backend_->quitRequested(); }
    void setDrawEnabled(bool enabled) override {
        backend_->setDrawEnabled(enabled);
        list_.forgetLastFrame();
    }
    bool drawEnabled() const override { return backend_->drawEnabled(); }
    void setTargetFrameRate(int fps) override { config_.targetFrameRate = fps; }
    void resize(int width, int height) override {
        if (backend_->windowed()) {
            Log::warning("Presentation::resize is for headless runs; the window keeps its size");
            return;
        }
        backend_->resize(width, height);
        list_.forgetLastFrame(); // a new surface holds nothing yet
        applyArea();
    }
    void setSafeInsets(SafeInsets insets) override {
        safeOverride_ = insets;
        applyArea();
    }
    const GameArea& gameArea() const override { return area_; }
    bool headless() const override { return !backend_->windowed(); }
    const RenderStats& lastFrameStats() const override { return stats_; }
    int textRasterizeCount() const override {
        TextRasterizer* t = backend_->text();
        return t ? t->rasterizeCount() : 0;
    }
    double lastFrameWorkSeconds() const override { return workSeconds_; }
    int framesUnchanged() const override { return framesUnchanged_; }
    EventSystem& eventSystem() override { return events_; }

  private:
    /// The game area for the drawable's size now; Screen and Input follow it.
    void applyArea() {
        area_ = GameArea::fit(backend_->width(), backend_->height(),
                              safeOverride_ ? *safeOverride_ : backend_->safeInsets());
        Screen::setSize(area_.width, area_.height, area_.insets);
        Screen::setUpright(backend_->upright());
        Input::setAreaOrigin(area_.originFromBottomLeft());
    }

    void drawBars(int w, int h) {
        const Color32 black{0, 0, 0, 255};
        const Vec2 uv[4] = {};
        const float top = static_cast<float>(h - area_.y),
                    bottom = static_cast<float>(h - area_.y - area_.height);
        const float fw = static_cast<float>(w), fh = static_cast<float>(h);
        list_.setState(nullptr, std::nullopt);
        const Vec2 below[4] = {{0, 0}, {fw, 0}, {fw, bottom}, {0, bottom}};
        const Vec2 above[4] = {{0, top}, {fw, top}, {fw, fh}, {0, fh}};
        list_.quad(below, black, uv);
        list_.quad(above, black, uv);
    }

    PresentationConfig config_;
    GameArea area_;
    std::optional<SafeInsets> safeOverride_;
    std::unique_ptr<PlatformBackend> backend_;
    EventSystem events_;
    DrawList list_;
    FrameTimeOverlay overlay_;
    std::vector<UiDrawItem> items_ = UiRenderer::reservedItems();
    RenderStats stats_;
    int framesUnchanged_ = 0;
    int stillFrames_ = 0; // in a row, up to now
    bool capture_ = false;
    double frameStart_ = 0;
    double workSeconds_ = 0;
};

} // namespace

Presentation::~Presentation() = default;

std::unique_ptr<Presentation> Presentation::create(const PresentationConfig& config) {
    std::unique_ptr<PlatformBackend> backend =
        config.headless ? createHeadlessBackend(config) : createSdlWindowBackend(config);
    if (!backend) return nullptr;
    return std::make_unique<PresentationImpl>(config, std::move(backend));
}

} // namespace flail
