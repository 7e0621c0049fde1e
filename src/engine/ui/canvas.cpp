// Canvas scaling and layout.
#include "engine/ui/canvas.h"

#include "engine/scene/engine.h"
#include "engine/render/scene_query.h"
#include "engine/render/screen.h"
#include "engine/ui/rect_transform.h"

#include <algorithm>
#include <cmath>

namespace flail {

const RegistryTag Canvas::REGISTRY{"Canvas"};

float Canvas::scaleFor(int width, int height, Vec2 reference, float match) {
    if (width < 1 || height < 1 || reference.x <= 0 || reference.y <= 0) return 1;
    float logW = std::log2(width / reference.x), logH = std::log2(height / reference.y);
    return std::exp2(lerpf(logW, logH, clampf(match, 0, 1)));
}

float Canvas::scaleFactor() const {
    return scaleFor(Screen::width(), Screen::height(), referenceResolution, matchWidthOrHeight);
}

Vec2 Canvas::size() const {
    float s = scaleFactor();
    return {Screen::width() / s, Screen::height() / s};
}

Vec2 Canvas::screenToCanvas(Vec2 p) const {
    float s = scaleFactor();
    return {(p.x - Screen::width() * 0.5f) / s, (p.y - Screen::height() * 0.5f) / s};
}

Vec2 Canvas::canvasToScreen(Vec2 p) const {
    float s = scaleFactor();
    return {p.x * s + Screen::width() * 0.5f, p.y * s + Screen::height() * 0.5f};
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
    if (rt->sizeDelta() != s || rt->anchoredPosition() != Vec2{}) {
        rt->set({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, s);
    } else if (!laidOut_ || laidOutVersion_ != Transform::hierarchyVersion()) {
        rt->applyLayout();
    }
    laidOut_ = true;
    laidOutVersion_ = Transform::hierarchyVersion();
}

void Canvas::forceLayout() {
    laidOut_ = false;
    updateLayout();
}

std::vector<Canvas*> Canvas::allSorted(const Engine& engine) {
    std::vector<Canvas*> all = liveComponents<Canvas>(engine);
    std::stable_sort(all.begin(), all.end(),
                     [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    return all;
}

} // namespace flail
