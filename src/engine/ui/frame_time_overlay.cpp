// Frame-time figures (a half-second window) and their readout.
#include "engine/ui/frame_time_overlay.h"

#include "engine/render/draw_list.h"
#include "engine/render/render_device.h"
#include "engine/ui/canvas.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <utility>

namespace flail {
namespace {
// The window is a fixed ring, so recording a frame never allocates. Above 2048 frames a second
// it holds less than half a second: the oldest frames go first.
struct Window {
    static constexpr size_t CAPACITY = 1024;
    std::array<std::pair<double, double>, CAPACITY> entries{}; // (frame, work) seconds
    size_t first = 0, count = 0;
    bool empty() const { return count == 0; }
    size_t size() const { return count; }
    const std::pair<double, double>& front() const { return entries[first]; }
    void pop_front() {
        // Only the start index moves; the old entry stays in the array until it is overwritten.
        first = (first + 1) % CAPACITY;
        --count;
    }
    void push_back(double frame, double work) {
        // Wraps past the end: with first 1020 and count 10 the entry goes to slot 1030 % 1024 = 6.
        // The caller must make room first, since a full ring would overwrite its oldest entry
        // while count still grew.
        entries[(first + count) % CAPACITY] = {frame, work};
        ++count;
    }
};
struct Figures {
    bool visible = false;
    Window window;
    // Running totals of the entries in the window, so the averages need no loop. Each push and pop
    // must adjust both.
    double frameSum = 0, workSum = 0;
};
// One instance for the whole process, built on first use. Every overlay shares it, while the
// raster state belongs to each overlay.
Figures& figures() {
    static Figures f;
    return f;
}
} // namespace

bool FrameTimeOverlay::visible() {
    return figures().visible;
}
void FrameTimeOverlay::setVisible(bool visible) {
    figures().visible = visible;
}

double FrameTimeOverlay::averageFrameMs() {
    const Figures& f = figures();
    // An empty window gives 0 instead of dividing by zero.
    return f.window.empty() ? 0 : f.frameSum / static_cast<double>(f.window.size()) * 1000;
}
double FrameTimeOverlay::averageWorkMs() {
    const Figures& f = figures();
    return f.window.empty() ? 0 : f.workSum / static_cast<double>(f.window.size()) * 1000;
}

std::string FrameTimeOverlay::label() {
    double ms = averageFrameMs();
    char buf[96];
    // The rate comes from the mean frame time, so 20 ms reads as 50 fps; a mean of 0 shows 0 fps.
    std::snprintf(buf, sizeof buf, "%.1f ms  %.0f fps  work %.2f ms", ms, ms > 0 ? 1000.0 / ms : 0.0,
                  averageWorkMs());
    return buf;
}

void FrameTimeOverlay::record(double frameSeconds, double workSeconds) {
    Figures& f = figures();
    // Makes room before the push and takes the dropped frame out of the sums.
    if (f.window.size() == Window::CAPACITY) {
        f.frameSum -= f.window.front().first;
        f.workSum -= f.window.front().second;
        f.window.pop_front();
    }
    f.window.push_back(frameSeconds, workSeconds);
    f.frameSum += frameSeconds;
    f.workSum += workSeconds;
    // Drops the oldest frame only while the rest still exceed half a second. With frames of 0.2 s,
    // four total 0.8 and lose one, then three total 0.6 and stay. Keeping at least one entry lets
    // a single 2 s frame show its own time.
    while (f.window.size() > 1 && f.frameSum - f.window.front().first > 0.5) {
        f.frameSum -= f.window.front().first;
        f.workSum -= f.window.front().second;
        f.window.pop_front();
    }
    sinceRaster_ += frameSeconds;
}

void FrameTimeOverlay::draw(DrawList& list, TextRasterizer* text, int screenWidth, int screenHeight) {
    if (!visible() || !text || !list.active()) return;
    float scale = Canvas::scaleFor(screenWidth, screenHeight);
    // 24 pixels at reference scale, but never below 10: scale 0.5 gives 12, scale 0.25 would give
    // 6 and is raised to 10.
    int px = std::max(10, static_cast<int>(std::lround(24 * scale)));
    // A changed size does not wait for the quarter second. The large starting value of
    // sinceRaster_ makes the first visible draw rasterise at once.
    if (sinceRaster_ >= 0.25 || px != shownPixelSize_) {
        std::string now = label();
        if (now != shown_ || px != shownPixelSize_) {
            PixelImage img;
            TextRequest req;
            req.text = now;
            req.pixelSize = px;
            req.bold = true;
            text->rasterize(req, img);
            texture_->setPixels(img.width, img.height, std::move(img.rgba));
            shown_ = now;
            shownPixelSize_ = px;
        }
        // Reset even when the text was unchanged, so the label is next formatted a quarter second
        // later.
        sinceRaster_ = 0;
    }
    if (texture_->empty()) return;
    float pad = std::round(10 * scale), w = static_cast<float>(texture_->width()),
          h = static_cast<float>(texture_->height());
    // With y up, the panel hangs down from top. At scale 1, height 1080 and a text 30 high, pad is
    // 10, the panel spans 1020 to 1070 and the glyphs 1030 to 1060.
    float top = static_cast<float>(screenHeight) - pad, left = pad;
    Vec2 box[4] = {{left, top - h - 2 * pad},
                   {left + w + 2 * pad, top - h - 2 * pad},
                   {left + w + 2 * pad, top},
                   {left, top}};
    Vec2 zero[4] = {};
    list.setState(nullptr, std::nullopt);
    list.quad(box, Color32(10, 12, 18, 200), zero);
    Vec2 glyphs[4] = {{left + pad, top - pad - h},
                      {left + pad + w, top - pad - h},
                      {left + pad + w, top - pad},
                      {left + pad, top - pad}};
    Vec2 uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    // Drawn after the panel so the text lies over it, at the texture's own size so that it is not
    // stretched.
    list.setState(texture_.get(), std::nullopt);
    list.quad(glyphs, Color32(170, 255, 170, 255), uvs);
}

} // namespace flail
