// Presentation: the window (or the offscreen surface), input, UI events and drawing, plugged into
// the frame as FrameHooks. The program makes one, adds it to the engine and runs frames:
//
//   auto presentation = Presentation::create({.headless = false, .width = 1280, .height = 720});
//   engine.addHooks(presentation.get());
//   while (!presentation->quitRequested()) engine.frame();
//   presentation->captureNextFrame();        // before the frame a screenshot is wanted of
//   engine.frame();
//   presentation->saveScreenshot("last.png"); // that frame
//
// Headless it needs no display: layout, hit tests and input behave as with a window, and with
// `draw` on every frame is drawn into an offscreen surface through the same SDL_Renderer code.
#pragma once

#include "engine/presentation/game_area.h"
#include "engine/render/render_device.h"
#include "engine/scene/frame_hooks.h"

#include <memory>
#include <string>

namespace flail {

class EventSystem;

struct PresentationConfig {
    bool headless = true;
    int width = 1280, height = 720; // window size in screen points, or the offscreen size in pixels
    bool fullscreen = false;
    bool draw = true;         // headless: draw offscreen (needed for screenshots)
    std::string fontPath;     // empty: $FLAIL_FONT, then DejaVu Sans from the system
    bool vsync = true;        // window only
    int targetFrameRate = 60; // window only; 0 or less: no cap beyond vsync
    /// Draw and present every frame, also one that looks exactly like the last (benchmarks of the
    /// drawing itself); otherwise an unchanged frame is left on screen as it is.
    bool redrawUnchanged = false;
    /// Window only: frames per second once the screen has stood still (STILL_FRAMES frames not
    /// drawn again in a row), any input waking it at once; 0: always targetFrameRate.
    int stillFrameRate = 20;
    std::string title = "Flail";
};

class Presentation : public FrameHooks {
  public:
    /// Opens the window (or sets up headless). Returns nullptr, with an error line, when no window
    /// could be opened. One presentation at a time; main thread.
    static std::unique_ptr<Presentation> create(const PresentationConfig& config);
    ~Presentation() override;

    /// The next frame drawn is drawn (also when it looks like the last one) and kept for
    /// saveScreenshot and readPixels. A window keeps no other frame: reading one back needs an
    /// off-screen target, which costs every frame it is used. Headless, every drawn frame is kept.
    virtual void captureNextFrame() = 0;
    /// Writes the last drawn frame to `pngPath`. False (logged) when nothing was drawn yet, drawing
    /// is off, a window's last frame was not captured, or the file cannot be written.
    virtual bool saveScreenshot(const std::string& pngPath) = 0;
    /// The last drawn frame as RGBA8 pixels, top row first. False when there is none (a window:
    /// when it was not captured).
    virtual bool readPixels(PixelImage& out) = 0;
    /// The window was closed (or the platform asked the app to quit).
    virtual bool quitRequested() const = 0;
    /// Headless: start or stop drawing offscreen (layout and hit tests are the same either way).
    /// A window always draws.
    virtual void setDrawEnabled(bool enabled) = 0;
    virtual bool drawEnabled() const = 0;
    /// Frames per second the window paces itself to (0 or less: vsync only).
    virtual void setTargetFrameRate(int fps) = 0;
    /// Headless: changes the screen size (pixels) from the next frame, as a window resize would.
    virtual void resize(int width, int height) = 0;
    /// Stands in for the device's safe-area insets (drawable pixels), as a phone would report
    /// them; tests and headless runs use it. Applies from the next frame.
    virtual void setSafeInsets(SafeInsets insets) = 0;
    /// Where the game sits in the drawable area this frame (bars around it in a narrow window).
    virtual const GameArea& gameArea() const = 0;
    virtual bool headless() const = 0;
    /// What the last frame cost the device (zero when nothing was drawn, or when it looked exactly
    /// like the frame before and was left on screen).
    virtual const RenderStats& lastFrameStats() const = 0;
    /// Rasterisations of text since this presentation started.
    virtual int textRasterizeCount() const = 0;
    /// Real (wall-clock) seconds spent inside the last frame's hooks and drawing.
    virtual double lastFrameWorkSeconds() const = 0;
    /// Frames so far that looked exactly like the one before and were not drawn again.
    virtual int framesUnchanged() const = 0;
    /// Frames in a row not drawn again after which the window paces at the still frame rate.
    static constexpr int STILL_FRAMES = 30;
    /// The frame rate the window paces the next frame at (the target, or the still rate), and
    /// whether an input cuts that wait short.
    virtual int pacingRate() const = 0;
    virtual bool pacingWakesOnInput() const = 0;
    virtual EventSystem& eventSystem() = 0;

  protected:
    Presentation() = default;
};

} // namespace flail
