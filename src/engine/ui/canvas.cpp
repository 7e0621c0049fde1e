// Canvas scaling and layout.
#include "engine/ui/canvas.h"

#include "engine/base/insertion_sort.h"
#include "engine/render/scene_query.h"
#include "engine/render/screen.h"
#include "engine/scene/engine.h"
#include "engine/ui/rect_transform.h"

#include <algorithm>
#include <cmath>

namespace flail {

const RegistryTag Canvas::REGISTRY{"Canvas"};

float Canvas::scaleFor(int width, int height, Vec2 reference, float match) {
    if (width < 1 || height < 1 || reference.x <= 0 || reference.y <= 0) return 1;
    float logW = std::log2(static_cast<float>(width) / reference.x),
          logH = std::log2(static_cast<float>(height) / reference.y);
    return std::exp2(lerpf(logW, logH, clampf(match, 0, 1)));
}

float Canvas::scaleFactor() const {
    return scaleFor(Screen::width(), Screen::height(), referenceResolution, matchWidthOrHeight);
}

namespace {
Vec2 screenSize() {
    return {static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
}
} // namespace

Vec2 Canvas::size() const {
    return screenSize() / scaleFactor();
}

Vec2 Canvas::screenToCanvas(Vec2 p) const {
    return (p - screenSize() * 0.5f) / scaleFactor();
}

Vec2 Canvas::canvasToScreen(Vec2 p) const {
    return p * scaleFactor() + screenSize() * 0.5f;
}

RectTransform* Canvas::rectTransform() const {
    return getComponent<RectTransform>();
}

void Canvas::awake() {
    if (!getComponent<RectTransform>()) gameObject()->addComponent<RectTransform>();
    updateLayout();
}

void Canvas::updateLayout() {
    RectTransform* rt = rectTransform();
    if (!rt) return;
    Vec2 s = size();
    Vec2 pivot{0.5f, 0.5f};
    if (fitSafeArea && Screen::safeInsets() != SafeInsets{}) {
        // The rectangle shrinks to the safe area; the pivot keeps the origin at the screen's centre.
        Rect safe = Screen::safeArea();
        Vec2 lo = screenToCanvas({safe.x, safe.y}),
             hi = screenToCanvas({safe.x + safe.width, safe.y + safe.height});
        s = hi - lo;
        pivot = {-lo.x / s.x, -lo.y / s.y};
    }
    if (rt->sizeDelta() != s || rt->anchoredPosition() != Vec2{} || rt->pivot() != pivot) {
        rt->set({0.5f, 0.5f}, {0.5f, 0.5f}, pivot, {}, s);
    } else if (!laidOut_ || laidOutVersion_ != Transform::hierarchyVersion()) {
        rt->applyLayout();
    }
    laidOut_ = true;
    laidOutVersion_ = Transform::hierarchyVersion();
}

std::vector<Canvas*> Canvas::allSorted(const Engine& engine) {
    std::vector<Canvas*> all;
    allSorted(engine, all);
    return all;
}

void Canvas::allSorted(const Engine& engine, std::vector<Canvas*>& out) {
    liveComponents<Canvas>(engine, out);
    // A handful of canvases, mostly in order already.
    insertionSort(out, [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
}

} // namespace flail
