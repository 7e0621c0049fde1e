// The framing tally of the battle camera.
#include "battle/framing_monitor.h"

#include "battle/camera_resize.h"
#include "battle/offscreen_marker.h"
#include "combat/constants.h"
#include "combat/man.h"
#include "engine/render/camera.h"
#include "engine/scene/game_object.h"
#include "engine/scene/time.h"

#include <algorithm>

namespace flail {

// Sorts fight frames into three exclusive classes and a histogram of beyond-wall shares. Late in
// each frame the monitor drops frames that do not count, tests the living opponents against the
// camera's view and adds the outcome to the shared process tally. The median and the printed line
// are worked out from those counts alone, so no single frame is kept.
void FramingTally::add(bool allInView, bool allMarked, float beyondShare) {
    ++frames;
    if (allInView)
        ++inView;
    else if (allMarked)
        ++marked;
    else
        ++unmarked;
    if (!allInView) ++centreOff;
    // Rounds to the nearest bin: a share of 0.0637 gives 63.7 + 0.5, so bin 64. The clamp keeps
    // the index within 0..BINS.
    int bin = static_cast<int>(std::clamp(beyondShare, 0.0f, 1.0f) * BINS + 0.5f);
    ++beyond[static_cast<size_t>(bin)];
}

void FramingTally::merge(const FramingTally& o) {
    frames += o.frames;
    inView += o.inView;
    marked += o.marked;
    unmarked += o.unmarked;
    centreOff += o.centreOff;
    for (size_t i = 0; i < beyond.size(); ++i)
        beyond[i] += o.beyond[i];
}

float FramingTally::medianBeyond() const {
    if (frames == 0) return 0;
    // The lower median: of 4 frames half is 2, so the walk stops at the bin holding the second
    // smallest share.
    long half = (frames + 1) / 2, seen = 0;
    for (int i = 0; i <= BINS; ++i) {
        seen += beyond[static_cast<size_t>(i)];
        if (seen >= half) return static_cast<float>(i) / BINS;
    }
    return 1;
}

void FramingTally::print(std::FILE* out) const {
    auto pct = [this](long n) {
        return frames ? 100.0 * static_cast<double>(n) / static_cast<double>(frames) : 0;
    };
    std::fprintf(out,
                 "framing: in view %.1f %%, marked %.1f %%, unmarked %.1f %%, beyond walls %.0f %% (%ld "
                 "fight frames)\n",
                 pct(inView), pct(marked), pct(unmarked), 100.0 * static_cast<double>(medianBeyond()),
                 frames);
}

FramingTally& FramingTally::process() {
    static FramingTally t;
    return t;
}

float FramingMonitor::shareOutside(Rect view, float halfWidth, float halfHeight) {
    float area = view.width * view.height;
    if (area <= 0) return 0;
    float x0 = std::max(view.x, -halfWidth), x1 = std::min(view.x + view.width, halfWidth);
    float y0 = std::max(view.y, -halfHeight), y1 = std::min(view.y + view.height, halfHeight);
    // A view wholly past a wall has a negative span; unclamped, two of them would multiply into a
    // positive area.
    float inside = std::max(0.0f, x1 - x0) * std::max(0.0f, y1 - y0);
    return 1 - inside / area;
}

void FramingMonitor::lateUpdate() {
    // Cleared before the early returns, which leave the other last figures stale: those describe
    // this frame only when this ends up true.
    lastCounted = false;
    CameraResize* cr = framing.get();
    Camera* cam = cr ? cr->getComponent<Camera>() : nullptr;
    if (!cam || !cr->countDownFinish || cr->gameFinish || Time::timeScale() <= 0) return;
    const Rect view = cam->viewRect();
    OffscreenMarker* m = marker.get();
    bool any = false, inView = true, marked = true;
    for (const Ref<GameObject>& r : cr->manEntity) {
        GameObject* go = r.get();
        if (!go || go->tag == Constants::Tag::TAG_PLAYER_1) continue;
        Man* man = nullptr;
        for (const auto& c : go->components())
            if (auto* x = dynamic_cast<Man*>(c.get()); x && x->enabled()) man = x;
        if (!man || !man->isAlive()) continue;
        any = true;
        Vec3 at = go->transform.position();
        if (view.contains({at.x, at.y})) continue;
        inView = false;
        if (!m || !m->marked(go)) marked = false;
    }
    // With no opponent alive, inView still holds its initial true and would count as a well-framed
    // frame.
    if (!any) return;
    lastCounted = true;
    lastInView = inView;
    // marked also stays true when nobody was outside, hence the test of inView.
    lastMarked = !inView && marked;
    lastBeyond = shareOutside(view, wallHalfWidth, wallHalfHeight);
    FramingTally::process().add(inView, marked, lastBeyond);
}

} // namespace flail
