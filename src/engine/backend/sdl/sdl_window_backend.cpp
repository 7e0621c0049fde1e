// The SDL window backend: a resizable, high-DPI aware window with a vsynced renderer; SDL's
// mouse, finger and key events become Input events (arrows and WASD steer), game controllers go
// through SdlGamepads; background/foreground (and, on desktop, minimise/restore) become the
// engine's application pause broadcast.
#include "engine/backend/backend.h"
#include "engine/backend/sdl/sdl_gamepads.h"
#include "engine/backend/sdl/sdl_render_device.h"
#include "engine/backend/sdl/sdl_text_rasterizer.h"
#include "engine/base/log.h"
#include "engine/input/input.h"
#include "engine/platform/clipboard.h"
#include "engine/presentation/presentation.h"
#include "engine/scene/engine.h"

#include <SDL.h>
#ifdef __EMSCRIPTEN__
#include "engine/backend/web/web_page.h"
#endif

#include <algorithm>
#include <atomic>
#include <map>
#include <string>
#include <utility>

namespace flail {
namespace {

// Runs the game in an SDL window: it owns the window, the render device and the text rasteriser,
// and turns SDL events into engine input. open() must succeed before the other methods are used,
// since they reach through the window and the device without checking. Events take two paths:
// filter() sees them as SDL queues them and handles going to the background at once, while
// pollEvents() drains the queue for the rest. Both paths meet in setPaused(), which broadcasts
// only real changes. paceFrame() keeps the frame rate through one shared due time, and
// takeRedrawRequest() hands on that the window's content may be lost.
class SdlWindowBackend final : public PlatformBackend {
  public:
    ~SdlWindowBackend() override {
        if (clipboardInstalled_) Clipboard::setWriter(nullptr);
        // The filter holds a raw pointer to this object, so it goes before any member does.
        SDL_SetEventFilter(nullptr, nullptr);
        // The device draws into the window and so is released before it; the video subsystem is
        // shut down after both.
        device_.reset();
        text_.reset();
        if (window_) SDL_DestroyWindow(window_);
        if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    }

    bool open(const PresentationConfig& config) {
        // Android's back button then arrives as the key SDL_SCANCODE_AC_BACK, which pollEvents()
        // turns into Key::Back, instead of leaving the app.
        SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
        // Keeps SDL from making finger events out of mouse events, which would report one click as
        // two pointers.
        SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
            Log::error(std::string("cannot start SDL video (no display?): ") + SDL_GetError());
            return false;
        }
        // Set before the checks below, so that when one of them fails the destructor still shuts
        // the subsystem down.
        videoStarted_ = true;
        // Without a display SDL may fall back to a driver that draws nowhere; a window nobody can
        // see would run unseen until killed, so that counts as no window at all.
        const char* driver = SDL_GetCurrentVideoDriver();
        std::string name = driver ? driver : "";
        if (name.empty() || name == "offscreen" || name == "dummy") {
            Log::error("the video driver '" + name + "' shows no window (no display?)");
            return false;
        }
        Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
        if (config.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
        int w = config.width > 0 ? config.width : 1280, h = config.height > 0 ? config.height : 720;
        window_ = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                                   flags);
        if (!window_) {
            Log::error(std::string("cannot open the window: ") + SDL_GetError());
            return false;
        }
        device_ = SdlRenderDevice::forWindow(window_, config.vsync);
        if (!device_) return false;
        text_ = std::make_unique<SdlTextRasterizer>(config.fontPath);
        SDL_SetEventFilter(&SdlWindowBackend::filter, this);
        gamepads_.start(); // optional: the game plays without one
        return true;
    }

    void pollEvents() override {
        int pw = 0, ph = 0, ww = 1, wh = 1;
        device_->currentOutputSize(pw, ph);
        SDL_GetWindowSize(window_, &ww, &wh);
        // Mouse positions come in window units but the engine gets drawable pixels with y pointing
        // up. With a 1280x720 window on a 2560x1440 drawable both scales are 2, so a click at
        // (100, 50) becomes (200, 1440 - 100) = (200, 1340). A window size of zero falls back to a
        // scale of 1 rather than dividing by it.
        float sx = ww > 0 ? static_cast<float>(pw) / static_cast<float>(ww) : 1.0f,
              sy = wh > 0 ? static_cast<float>(ph) / static_cast<float>(wh) : 1.0f;
        auto fromWindow = [&](int x, int y) {
            return Vec2{static_cast<float>(x) * sx, static_cast<float>(ph) - static_cast<float>(y) * sy};
        };
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            // An event the gamepads claim goes no further.
            if (gamepads_.handle(e)) continue;
            switch (e.type) {
            case SDL_QUIT:
                quit_ = true;
                break;
            case SDL_KEYUP:
                steerKey(e.key.keysym.scancode, false);
                break;
            case SDL_KEYDOWN:
                // A held key sends repeats; only the first press counts, so holding F11 doesn't
                // flip fullscreen back and forth.
                if (e.key.repeat) break;
                if (steerKey(e.key.keysym.scancode, true)) break;
                if (e.key.keysym.scancode == SDL_SCANCODE_ESCAPE ||
                    e.key.keysym.scancode == SDL_SCANCODE_AC_BACK)
                    Input::submitKey(Key::Back);
                else if (e.key.keysym.scancode == SDL_SCANCODE_F3)
                    Input::submitKey(Key::FrameTimeOverlay);
                else if (e.key.keysym.scancode == SDL_SCANCODE_F11)
                    Input::submitKey(Key::Fullscreen);
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                // SDL also makes mouse events out of touches; they are skipped because finger()
                // already reports those touches.
                if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
                Input::submitPointer(e.type == SDL_MOUSEBUTTONDOWN ? PointerPhase::Down : PointerPhase::Up,
                                     MOUSE_POINTER_ID, fromWindow(e.button.x, e.button.y));
                break;
            case SDL_MOUSEMOTION:
                // Movement counts only as a drag, with the left button held, so hovering sends
                // nothing.
                if (e.motion.which == SDL_TOUCH_MOUSEID || !(e.motion.state & SDL_BUTTON_LMASK)) break;
                Input::submitPointer(PointerPhase::Move, MOUSE_POINTER_ID,
                                     fromWindow(e.motion.x, e.motion.y));
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP:
                finger(e.tfinger, pw, ph);
                break;
            case SDL_WINDOWEVENT:
                switch (e.window.event) {
                case SDL_WINDOWEVENT_SHOWN:
                case SDL_WINDOWEVENT_EXPOSED:
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_MAXIMIZED:
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    redraw_ = true; // what was on screen may be gone
                    break;
                default:
                    break;
                }
                if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) {
                    minimised_ = true;
                    setPaused(true);
                } else if (e.window.event == SDL_WINDOWEVENT_RESTORED && minimised_) {
                    minimised_ = false;
                    setPaused(false);
                }
                break;
            default:
                break;
            }
        }
    }

    int width() const override {
        // Asked of the device each time rather than remembered, so a resize shows at once, before
        // the next frame begins.
        int w = 0, h = 0;
        device_->currentOutputSize(w, h);
        return w;
    }
    int height() const override {
        int w = 0, h = 0;
        device_->currentOutputSize(w, h);
        return h;
    }
    RenderDevice* device() override { return device_.get(); }
    TextRasterizer* text() override { return text_.get(); }
    bool savePng(const std::string& path) override {
        if (!device_->hasFrame()) {
            Log::error("no frame was kept for a screenshot; '" + path + "' not written");
            return false;
        }
        return device_->savePng(path);
    }
    bool quitRequested() const override { return quit_; }
    void toggleFullscreen() override {
        // The desktop fullscreen value contains the plain fullscreen bit, so this is true for
        // either kind.
        bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
        if (SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0)
            Log::warning(std::string("cannot change fullscreen: ") + SDL_GetError());
    }
    bool drawEnabled() const override { return true; }
    bool windowed() const override { return true; }
#ifdef __EMSCRIPTEN__
    SafeInsets safeInsets() const override {
        return webpage::safeInsets();
    } // a phone's notch
    bool upright() const override {
        return webpage::upright();
    }
#endif

    bool takeRedrawRequest() override {
        // Reading clears the flag, so one exposure asks for one redraw. It starts out true, which
        // makes the first call ask too.
        return std::exchange(redraw_, false);
    }

    void paceFrame(int fps, int stillFps) override {
#ifdef __EMSCRIPTEN__
        (void)fps; // the browser paces frames by the display; waiting here would block the page
        (void)stillFps;
        return;
#endif
        // A rate of zero or less means no pacing at all.
        if (fps <= 0) return;
        const Uint64 freq = SDL_GetPerformanceFrequency();
        const Uint64 period = freq / static_cast<Uint64>(fps);
        Uint64 now = SDL_GetPerformanceCounter();
        // Being late by up to one period keeps the old schedule, so the next wait is shorter and
        // the average rate holds. Later than that, the schedule restarts from now instead of
        // rushing out frames to catch up.
        if (nextFrame_ == 0 || now > nextFrame_ + period) nextFrame_ = now; // first frame, or fell behind
        const bool still = stillFps > 0 && stillFps < fps;
        // Never sooner than the target rate allows, still screen or not. A moving screen sleeps to
        // a millisecond short and spins the rest, to keep its frames even; a still one waits on
        // anyway and need not be exact here.
        while (now < nextFrame_) {
            // Rounded down to whole milliseconds: 16.6 ms left gives 16, so a moving screen sleeps
            // 15 and spins through the remainder. A still one sleeps at least 1, so it never spins
            // on a zero delay.
            Uint32 ms = static_cast<Uint32>((nextFrame_ - now) * 1000 / freq);
            if (still)
                SDL_Delay(std::max<Uint32>(ms, 1));
            else if (ms > 1)
                SDL_Delay(ms - 1);
            now = SDL_GetPerformanceCounter();
        }
        if (still) {
            // A still screen waits on to the slower rate's time unless an event comes, which stays
            // queued for the next frame's poll.
            const Uint64 stillEnd = nextFrame_ + freq / static_cast<Uint64>(stillFps) - period;
            // One period is taken off stillEnd because it is added back at the end. At 60 and 10
            // fps the wait runs about 83.3 ms past the due time, and the period of 16.7 ms brings
            // the next frame to 100 ms after this one.
            while (now < stillEnd) {
                Uint32 ms = static_cast<Uint32>((stillEnd - now) * 1000 / freq);
                if (SDL_WaitEventTimeout(nullptr, static_cast<int>(std::max<Uint32>(ms, 1))) == 1) break;
                now = SDL_GetPerformanceCounter();
            }
            // An event may have ended the wait early; counting from now puts the next frame one
            // full period later, not at the end of the slow interval.
            nextFrame_ = std::max(nextFrame_, SDL_GetPerformanceCounter());
        }
        nextFrame_ += period;
    }

  private:
    /// Arrows and WASD steer while held; false for other keys.
    static bool steerKey(SDL_Scancode code, bool held) {
        // Left unset here because each case either assigns it or returns.
        SteerKey k;
        switch (code) {
        case SDL_SCANCODE_LEFT:
        case SDL_SCANCODE_A:
            k = SteerKey::Left;
            break;
        case SDL_SCANCODE_RIGHT:
        case SDL_SCANCODE_D:
            k = SteerKey::Right;
            break;
        case SDL_SCANCODE_UP:
        case SDL_SCANCODE_W:
            k = SteerKey::Up;
            break;
        case SDL_SCANCODE_DOWN:
        case SDL_SCANCODE_S:
            k = SteerKey::Down;
            break;
        default:
            // Tells the key-down handler to go on and try the shortcut keys.
            return false;
        }
        Input::submitSteerKey(k, held);
        return true;
    }

    void finger(const SDL_TouchFingerEvent& f, int pw, int ph) {
        int id;
        // SDL's finger ids can be any number, so each finger gets the lowest small id no other
        // finger holds, and keeps it until it lifts. With 0 and 1 down, lifting 0 makes the next
        // finger 0 again while the other stays 1.
        auto it = fingers_.find(f.fingerId);
        if (it != fingers_.end())
            id = it->second;
        else {
            // A move or lift of a finger whose press wasn't seen is dropped, so no pointer starts
            // halfway through a gesture.
            if (f.type != SDL_FINGERDOWN) return;
            auto taken = [this](int small) {
                for (auto& entry : fingers_)
                    if (entry.second == small) return true;
                return false;
            };
            for (id = 0; taken(id);)
                ++id;
            fingers_[f.fingerId] = id;
        }
        PointerPhase phase = f.type == SDL_FINGERDOWN ? PointerPhase::Down
                             : f.type == SDL_FINGERUP ? PointerPhase::Up
                                                      : PointerPhase::Move;
        const auto w = static_cast<float>(pw), h = static_cast<float>(ph);
        // SDL gives finger positions as fractions of the window with y pointing down. On a
        // 1080x1920 drawable, (0.25, 0.1) becomes (270, 1920 - 192) = (270, 1728).
        Input::submitPointer(phase, id, {f.x * w, h - f.y * h});
        // Released only after the Up was sent, since that event still needs the id.
        if (phase == PointerPhase::Up) fingers_.erase(f.fingerId);
    }

    void setPaused(bool paused) {
        // Swaps and compares in one step, so a repeated pause or resume is ignored even when the
        // filter, which SDL may call from another thread, and pollEvents() report the same change.
        if (paused_.exchange(paused) == paused) return;
        Log::info(paused ? "app paused (in the background)" : "app resumed");
        // Without a current engine the state still changes, but nobody is told.
        if (Engine* e = Engine::current()) e->broadcastApplicationPause(paused);
#ifdef __EMSCRIPTEN__
        if (paused) webpage::flushStorage(); // a hidden tab may be closed without another word
#endif
    }

    // Runs as SDL queues the event: on a phone the app may get no time after the background event.
    static int SDLCALL filter(void* self, SDL_Event* e) {
        auto* b = static_cast<SdlWindowBackend*>(self);
        switch (e->type) {
        case SDL_APP_WILLENTERBACKGROUND:
            b->setPaused(true);
            // Returning 0 drops the event from the queue; it has been dealt with here.
            return 0;
        case SDL_APP_DIDENTERFOREGROUND:
            b->setPaused(false);
            return 0;
        case SDL_APP_TERMINATING:
            b->setPaused(true);
            // The event is still queued after the pause, as returning 1 keeps it.
            return 1;
#ifdef __EMSCRIPTEN__
        case SDL_WINDOWEVENT:
            // A page gets no frames while hidden, so the pause must happen as the event arrives.
            if (e->window.event == SDL_WINDOWEVENT_HIDDEN) b->setPaused(true);
            if (e->window.event == SDL_WINDOWEVENT_SHOWN) b->setPaused(false);
            // Kept in the queue, because pollEvents() also needs SHOWN to ask for a redraw.
            return 1;
#endif
        default:
            return 1;
        }
    }

    bool videoStarted_ = false;
    SDL_Window* window_ = nullptr;
    std::unique_ptr<SdlRenderDevice> device_;
    std::unique_ptr<SdlTextRasterizer> text_;
    std::map<SDL_FingerID, int> fingers_;
    SdlGamepads gamepads_;
    std::atomic<bool> paused_{false};
    bool minimised_ = false;
    bool redraw_ = true;
    bool quit_ = false;
    // The performance counter value at which the next frame is due; 0 until the first paced frame.
    Uint64 nextFrame_ = 0;
    // Keeps the destructor from clearing a clipboard writer that this window didn't install.
    bool clipboardInstalled_ = false;

  public:
    // The system clipboard, while this window is open.
    void installClipboard() {
        // The writer captures nothing, so it holds no pointer to this object; the destructor
        // removes it because it relies on SDL's video being up.
        Clipboard::setWriter([](const std::string& text) {
            if (SDL_SetClipboardText(text.c_str()) == 0) return true;
            Log::warning(std::string("SDL could not set the clipboard: ") + SDL_GetError());
            return false;
        });
        clipboardInstalled_ = true;
    }
};

} // namespace

std::unique_ptr<PlatformBackend> createSdlWindowBackend(const PresentationConfig& config) {
    auto b = std::make_unique<SdlWindowBackend>();
    // On failure the destructor undoes whatever open() had started. The clipboard is installed
    // only afterwards, so a window that failed to open leaves an existing writer alone.
    if (!b->open(config)) return nullptr;
    b->installClipboard();
    return b;
}

} // namespace flail
