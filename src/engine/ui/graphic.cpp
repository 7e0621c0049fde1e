// Graphic: mesh rebuilds, the default rectangle and hit tests.
#include "engine/ui/graphic.h"

#include "engine/scene/engine.h"
#include "engine/scene/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/rect_transform.h"

#include <algorithm>

namespace flail {

// Keeps each graphic's mesh in step with its rectangle and colour, and answers whether a screen
// point hits it. Changes only set dirty flags; updateGeometry() later compares them and the
// rectangle with the last build and calls rebuild(), which has onPopulateMesh() fill the mesh. Hit
// tests and mask rectangles read the element's layout, so that must be current first.
void Graphic::awake() {
    rect_ = getComponent<RectTransform>();
    if (!rect_) rect_ = gameObject()->addComponent<RectTransform>();
}

RectTransform* Graphic::rectTransform() const {
    // Looks the element up on demand for calls that come before awake(), then caches it.
    if (!rect_) rect_ = getComponent<RectTransform>();
    return rect_;
}

Canvas* Graphic::canvas() const {
    return gameObject()->getComponentInParent<Canvas>();
}

const Texture* Graphic::mainTexture() const {
    return Texture::white().get();
}

void Graphic::setColor(Color c) {
    if (c == color_) return;
    color_ = c;
    setVerticesDirty();
}

void Graphic::updateGeometry() {
    RectTransform* rt = rectTransform();
    Rect r = rt ? rt->rect() : Rect{};
    if (verticesDirty_ || layoutDirty_ || materialDirty_ || r != builtRect_) rebuild();
}

void Graphic::rebuild() {
    RectTransform* rt = rectTransform();
    // Remembers the rectangle this mesh is built for; updateGeometry() compares against it, so a
    // resize needs no dirty flag.
    builtRect_ = rt ? rt->rect() : Rect{};
    mesh_.clear();
    onPopulateMesh(mesh_);
    // Cleared after filling, so a dirty mark set inside onPopulateMesh() does not cause another
    // rebuild.
    verticesDirty_ = materialDirty_ = layoutDirty_ = false;
    ++rebuilds_;
}

void Graphic::prepareMesh() {
    mesh_.reserve(8, 12); // two quads: a text and its shadow, a plain image's one and some room
    // Filled once just to grow the buffers, then emptied; marking everything dirty makes the next
    // updateGeometry() build the real mesh.
    onPopulateMesh(mesh_);
    mesh_.clear();
    setAllDirty();
}

void Graphic::prepareMeshes(const Engine& engine) {
    for (const auto& go : engine.objects())
        if (go)
            for (const auto& c : go->components())
                if (auto* g = dynamic_cast<Graphic*>(c.get())) g->prepareMesh();
}

void Graphic::prepareMeshes(GameObject* root) {
    if (!root) return;
    for (const auto& c : root->components())
        if (auto* g = dynamic_cast<Graphic*>(c.get())) g->prepareMesh();
    for (GameObject* child : root->transform.children())
        prepareMeshes(child);
}

void Graphic::onPopulateMesh(VertexHelper& vh) {
    vh.clear();
    RectTransform* rt = rectTransform();
    if (!rt) return;
    Rect r = rt->rect();
    Color32 c = Color32::from(color_);
    // Corners run bottom-left, top-left, top-right, bottom-right, and the two triangles share the
    // diagonal from 0 to 2.
    vh.addVert({r.x, r.y, 0}, c, {0, 0});
    vh.addVert({r.x, r.y + r.height, 0}, c, {0, 1});
    vh.addVert({r.x + r.width, r.y + r.height, 0}, c, {1, 1});
    vh.addVert({r.x + r.width, r.y, 0}, c, {1, 0});
    vh.addTriangle(0, 1, 2);
    vh.addTriangle(2, 3, 0);
}

bool Graphic::raycast(Vec2 screenPoint, const Camera* eventCamera) {
    if (!raycastTarget || !isActiveAndEnabled()) return false;
    RectTransform* rt = rectTransform();
    if (!rt || !RectTransformUtility::rectangleContainsScreenPoint(*rt, screenPoint, eventCamera))
        return false;
    for (const auto& c : gameObject()->components()) {
        auto* filter = dynamic_cast<ICanvasRaycastFilter*>(c.get());
        // Every enabled filter must accept the point; one refusal lets the event system try the
        // graphic beneath.
        if (filter && c->isActiveAndEnabled() && !filter->isRaycastLocationValid(screenPoint, eventCamera))
            return false;
    }
    return true;
}

Rect RectMask2D::screenRect() const {
    auto* rt = getComponent<RectTransform>();
    Canvas* c = rt ? rt->canvas() : nullptr;
    if (!rt || !c) return {};
    Vec2 corners[4];
    rt->getCanvasCorners(corners);
    // Bounds are taken over all four corners, so a rotated mask yields the upright box around it.
    Vec2 lo = c->canvasToScreen(corners[0]), hi = lo;
    for (int i = 1; i < 4; ++i) {
        Vec2 p = c->canvasToScreen(corners[i]);
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

} // namespace flail
