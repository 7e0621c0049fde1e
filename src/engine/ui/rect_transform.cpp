// RectTransform layout maths and the screen/local conversions.
#include "engine/ui/rect_transform.h"

#include "engine/scene/game_object.h"
#include "engine/ui/canvas.h"

namespace flail {

// Turns anchors, pivot, anchored position and size delta into a local position on the Transform,
// and converts points between screen, canvas and element space. Layout runs from the top down:
// applyLayout() places this element, then its children, whose anchors depend on its rect. Since
// the Transform can also be moved directly, syncFromTransform() first folds such moves into the
// anchored position. Sizes are not stored; rect() works them out through the chain of parents on
// each call.
void RectTransform::awake() {
    applyLayout();
}

void RectTransform::syncFromTransform() const {
    // Before the first layout lastWritten_ holds no real position, so comparing would mistake the
    // Transform's initial place for a move.
    if (!written_) return;
    Vec2 now = gameObject()->transform.localPosition().xy();
    if (now == lastWritten_) return;
    // If (10, 0) was written and the object now stands at (25, 0), the anchored position gains 15.
    // Storing the new place keeps that move from being counted twice.
    anchoredPosition_ += now - lastWritten_;
    lastWritten_ = now;
}

Vec2 RectTransform::anchoredPosition() const {
    syncFromTransform();
    return anchoredPosition_;
}

void RectTransform::setAnchorMin(Vec2 v) {
    syncFromTransform();
    anchorMin_ = v;
    applyLayout();
}
void RectTransform::setAnchorMax(Vec2 v) {
    syncFromTransform();
    anchorMax_ = v;
    applyLayout();
}
void RectTransform::setAnchors(Vec2 min, Vec2 max) {
    syncFromTransform();
    anchorMin_ = min;
    anchorMax_ = max;
    applyLayout();
}
void RectTransform::setPivot(Vec2 v) {
    syncFromTransform();
    pivot_ = v;
    applyLayout();
}
void RectTransform::setAnchoredPosition(Vec2 v) {
    // Takes in a pending move before the value is replaced; otherwise the sync inside
    // applyLayout() would add that old move to the new position.
    syncFromTransform();
    anchoredPosition_ = v;
    applyLayout();
}
void RectTransform::setSizeDelta(Vec2 v) {
    syncFromTransform();
    sizeDelta_ = v;
    applyLayout();
}

void RectTransform::set(Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot, Vec2 anchoredPosition, Vec2 sizeDelta) {
    anchorMin_ = anchorMin;
    anchorMax_ = anchorMax;
    pivot_ = pivot;
    anchoredPosition_ = anchoredPosition;
    sizeDelta_ = sizeDelta;
    written_ = false; // the values given replace whatever the Transform says
    applyLayout();
}

// offsetMin = anchoredPosition - sizeDelta * pivot; offsetMax = anchoredPosition + sizeDelta * (1 - pivot).
Vec2 RectTransform::offsetMin() const {
    Vec2 a = anchoredPosition();
    return {a.x - sizeDelta_.x * pivot_.x, a.y - sizeDelta_.y * pivot_.y};
}
Vec2 RectTransform::offsetMax() const {
    Vec2 a = anchoredPosition();
    return {a.x + sizeDelta_.x * (1 - pivot_.x), a.y + sizeDelta_.y * (1 - pivot_.y)};
}

RectTransform* RectTransform::parentRectTransform() const {
    // Looks at the direct parent alone: a plain object in between hides a RectTransform further
    // up.
    GameObject* p = gameObject()->transform.parent();
    return p ? p->getComponent<RectTransform>() : nullptr;
}

Rect RectTransform::parentRect() const {
    RectTransform* p = parentRectTransform();
    return p ? p->rect() : Rect{};
}

Rect RectTransform::rect() const {
    Rect pr = parentRect();
    // Anchors 0 and 1 in a parent 400 wide with size delta -20 give a width of 380, and with pivot
    // 0.5 an x of -190. Equal anchors span nothing, so the size delta is then the whole size.
    Vec2 size{(anchorMax_.x - anchorMin_.x) * pr.width + sizeDelta_.x,
              (anchorMax_.y - anchorMin_.y) * pr.height + sizeDelta_.y};
    return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

Canvas* RectTransform::canvas() const {
    return gameObject()->getComponentInParent<Canvas>();
}

Affine2 RectTransform::localToCanvas() const {
    Affine2 world = gameObject()->transform.localToWorld();
    Canvas* c = canvas();
    if (!c) return world;
    // The canvas' inverse cancels its own transform and whatever lies above it.
    return c->gameObject()->transform.localToWorld().inverse() * world;
}

void RectTransform::getCanvasCorners(Vec2 out[4]) const {
    Rect r = rect();
    Affine2 m = localToCanvas();
    out[0] = m.apply({r.x, r.y});
    out[1] = m.apply({r.x, r.y + r.height});
    out[2] = m.apply({r.x + r.width, r.y + r.height});
    out[3] = m.apply({r.x + r.width, r.y});
}

void RectTransform::applyLayout() {
    syncFromTransform();
    Rect pr = parentRect();
    // The parent's rect is measured from the parent's pivot, which is also the origin of this
    // element's local position. A parent from -200 to 200 with anchors 0 and 1 and pivot 0.5 gives
    // a reference of 0.
    Vec2 aMin{pr.x + anchorMin_.x * pr.width, pr.y + anchorMin_.y * pr.height};
    Vec2 aMax{pr.x + anchorMax_.x * pr.width, pr.y + anchorMax_.y * pr.height};
    Vec2 reference{lerpf(aMin.x, aMax.x, pivot_.x), lerpf(aMin.y, aMax.y, pivot_.y)};
    Vec2 pos = reference + anchoredPosition_;
    Transform& t = gameObject()->transform;
    Vec3 lp = t.localPosition();
    if (lp.x != pos.x || lp.y != pos.y) t.setLocalPosition({pos.x, pos.y, lp.z});
    // Remembered so that the next sync does not take this write for a move from outside.
    lastWritten_ = pos;
    written_ = true;
    // Children are redone even if this position stayed put, since a new size shifts their anchors.
    // A child without a RectTransform ends the pass for its branch.
    for (GameObject* child : t.children())
        if (auto* rt = child->getComponent<RectTransform>()) rt->applyLayout();
}

bool RectTransformUtility::screenPointToLocalPointInRectangle(const RectTransform& rect, Vec2 screenPoint,
                                                              const Camera*, Vec2& localPoint) {
    Canvas* c = rect.canvas();
    if (!c) return false;
    Vec2 canvasPoint = c->screenToCanvas(screenPoint);
    localPoint = rect.localToCanvas().inverse().apply(canvasPoint);
    return true;
}

bool RectTransformUtility::rectangleContainsScreenPoint(const RectTransform& rect, Vec2 screenPoint,
                                                        const Camera* camera) {
    Vec2 local;
    if (!screenPointToLocalPointInRectangle(rect, screenPoint, camera, local)) return false;
    return rect.rect().contains(local);
}

Vec2 RectTransformUtility::localPointToScreenPoint(const RectTransform& rect, Vec2 localPoint) {
    Vec2 canvasPoint = rect.localToCanvas().apply(localPoint);
    Canvas* c = rect.canvas();
    return c ? c->canvasToScreen(canvasPoint) : canvasPoint;
}

} // namespace flail
