// ScrollRect: drag, inertia, elastic ends and normalised positions.
#include "engine/ui/scroll_rect.h"

#include "engine/scene/game_object.h"
#include "engine/scene/time.h"
#include "engine/ui/rect_transform.h"

#include <algorithm>
#include <cmath>

namespace flail {
namespace {

// Scrolls a content rectangle within a view by changing the content's anchored position. The drag
// handlers place it from the finger's travel since the drag began; lateUpdate() measures speed
// during a drag, glides or springs after it, and announces changes. The steps share viewBounds_
// and contentBounds_, both in the view's local space. calculateOffset() reads them as they stand,
// so updateBounds() has to run before it. Drag, spring and clamp all use that offset to tell how
// far an end has been passed.
float axisOf(Vec2 v, int axis) {
    return axis == 0 ? v.x : v.y;
}
void setAxis(Vec2& v, int axis, float value) {
    (axis == 0 ? v.x : v.y) = value;
}

// How far an over-stretch shows: it grows ever slower the further the content is pulled.
float rubberDelta(float overStretching, float viewSize) {
    if (viewSize <= 0) return 0;
    float s = overStretching < 0 ? -1.0f : 1.0f;
    // The result approaches the view's size but does not reach it. In a view 100 wide, a pull of
    // 100 gives (1 - 1 / 1.55) * 100, about 35.5.
    return (1 - (1 / ((std::fabs(overStretching) * 0.55f / viewSize) + 1))) * viewSize * s;
}

// A critically damped spring toward `target`, as a camera or a scroll end eases in.
float smoothDamp(float current, float target, float& speed, float smoothTime, float dt) {
    // The floor keeps omega finite when elasticity is zero.
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * dt;
    // Approximates exp(-x) and stays between 0 and 1 for a positive step, so a long frame cannot
    // make the spring blow up.
    float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float temp = (speed + omega * change) * dt;
    speed = (speed - omega * temp) * e;
    float out = target + (change + temp) * e;
    // True when the step has passed the target from either side, or started on it without rising
    // above it. Landing on the target with no speed prevents a swing back.
    if ((target - current > 0) == (out > target)) {
        out = target;
        speed = dt > 0 ? (out - target) / dt : 0;
    }
    return out;
}

} // namespace

RectTransform* ScrollRect::viewRect() const {
    if (RectTransform* v = viewport.get()) return v;
    return getComponent<RectTransform>();
}

void ScrollRect::onDisable() {
    // Without this, a drag cut short by disabling could go on at the next onDrag(), and the old
    // speed would resume once enabled again.
    dragging_ = false;
    velocity_ = {};
}

void ScrollRect::updateBounds() const {
    RectTransform* view = viewRect();
    RectTransform* c = content.get();
    // Cleared first, so a missing view or content leaves empty bounds rather than those of an
    // earlier call.
    viewBounds_ = {};
    contentBounds_ = {};
    if (!view) return;
    Rect vr = view->rect();
    viewBounds_ = {{vr.x, vr.y}, {vr.x + vr.width, vr.y + vr.height}};
    if (!c) return;
    // The content's corners in the view's space.
    Rect cr = c->rect();
    // Goes from content space to canvas space and back down into the view. The content may be
    // scaled or rotated, so the box is fitted around its four mapped corners.
    Affine2 toView = view->localToCanvas().inverse() * c->localToCanvas();
    Vec2 pts[4] = {toView.apply({cr.x, cr.y}), toView.apply({cr.x + cr.width, cr.y}),
                   toView.apply({cr.x, cr.y + cr.height}), toView.apply({cr.x + cr.width, cr.y + cr.height})};
    Vec2 lo = pts[0], hi = pts[0];
    for (const Vec2& p : pts) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    // Content smaller than the view counts as view-sized, placed by its pivot.
    Vec2 size = hi - lo, center = (lo + hi) * 0.5f, excess = viewBounds_.size() - size, pivot = c->pivot();
    if (excess.x > 0) {
        // Content from 0 to 100 with pivot 0 in a view from 0 to 300 has an excess of 200: the
        // centre moves from 50 to 150 and the bounds become 0 to 300. The edge at the pivot stays
        // put, so short content rests there.
        center.x -= excess.x * (pivot.x - 0.5f);
        size.x = viewBounds_.size().x;
    }
    if (excess.y > 0) {
        center.y -= excess.y * (pivot.y - 0.5f);
        size.y = viewBounds_.size().y;
    }
    contentBounds_ = {center - size * 0.5f, center + size * 0.5f};
}

Vec2 ScrollRect::calculateOffset(Vec2 delta) const {
    Vec2 offset{};
    if (movementType == MovementType::Unrestricted) return offset;
    // Tests a move that has not been made yet; a zero delta asks about the current place.
    Vec2 min = contentBounds_.min + delta, max = contentBounds_.max + delta;
    for (int axis = 0; axis < 2; ++axis) {
        if ((axis == 0 && !horizontal) || (axis == 1 && !vertical)) continue;
        // The offset is the correction that brings the content back to the end. In a view from 0
        // to 300, content from 20 to 620 gives -20, and content from -400 to 200 gives 100. The
        // low end is tested first and wins if both are passed.
        float maxOffset = axisOf(viewBounds_.max, axis) - axisOf(max, axis);
        float minOffset = axisOf(viewBounds_.min, axis) - axisOf(min, axis);
        if (minOffset < -0.001f)
            setAxis(offset, axis, minOffset);
        else if (maxOffset > 0.001f)
            setAxis(offset, axis, maxOffset);
    }
    return offset;
}

void ScrollRect::setContentAnchoredPosition(Vec2 position) {
    RectTransform* c = content.get();
    if (!c) return;
    Vec2 now = c->anchoredPosition();
    // A locked axis keeps its current value, so a diagonal drag slides along the free one.
    if (!horizontal) position.x = now.x;
    if (!vertical) position.y = now.y;
    if (position != now) c->setAnchoredPosition(position);
}

void ScrollRect::onInitializePotentialDrag(PointerEventData&) {
    velocity_ = {};
}

void ScrollRect::onBeginDrag(PointerEventData& e) {
    RectTransform* view = viewRect();
    if (!view || !content || !isActiveAndEnabled()) return;
    if (dragging_ && e.pointerId != dragPointer_) return; // one finger scrolls at a time
    updateBounds();
    Vec2 local;
    if (!RectTransformUtility::screenPointToLocalPointInRectangle(*view, e.position, e.pressEventCamera,
                                                                  local))
        return;
    // Both starting points stay fixed for the drag, so onDrag() works from total travel and errors
    // do not add up. The cursor is taken in the view's space because the content itself moves
    // under the finger.
    pointerStartLocalCursor_ = local;
    contentStartPosition_ = content->anchoredPosition();
    dragging_ = true;
    dragPointer_ = e.pointerId;
}

void ScrollRect::onDrag(PointerEventData& e) {
    RectTransform* view = viewRect();
    if (!dragging_ || e.pointerId != dragPointer_ || !view || !content || !isActiveAndEnabled()) return;
    Vec2 local;
    if (!RectTransformUtility::screenPointToLocalPointInRectangle(*view, e.position, e.pressEventCamera,
                                                                  local))
        return;
    updateBounds();
    Vec2 position = contentStartPosition_ + (local - pointerStartLocalCursor_);
    // The bounds describe the content where it is now, so the wanted position is passed as a
    // difference from that.
    Vec2 offset = calculateOffset(position - content->anchoredPosition());
    position += offset;
    // The offset has already put the content back at the end; this lets part of the pull show
    // again. With a view 100 wide and an offset of -100, the content ends about 35.5 past the end.
    if (movementType == MovementType::Elastic) {
        if (offset.x != 0) position.x -= rubberDelta(offset.x, viewBounds_.size().x);
        if (offset.y != 0) position.y -= rubberDelta(offset.y, viewBounds_.size().y);
    }
    setContentAnchoredPosition(position);
}

void ScrollRect::onEndDrag(PointerEventData& e) {
    if (e.pointerId == dragPointer_) dragging_ = false;
}

void ScrollRect::lateUpdate() {
    RectTransform* c = content.get();
    if (!c) return;
    updateBounds();
    float dt = Time::unscaledDeltaTime();
    // How far the content is past an end before this frame's movement.
    Vec2 offset = calculateOffset({});
    if (!dragging_ && (offset != Vec2{} || velocity_ != Vec2{}) && dt > 0) {
        Vec2 position = c->anchoredPosition();
        for (int axis = 0; axis < 2; ++axis) {
            float v = axisOf(velocity_, axis);
            // The spring takes over an axis that is past its end, even with inertia off. The other
            // axis can glide meanwhile.
            if (movementType == MovementType::Elastic && axisOf(offset, axis) != 0) {
                float p = axisOf(position, axis);
                float moved = smoothDamp(p, p + axisOf(offset, axis), v, elasticity, dt);
                if (std::fabs(v) < 1) v = 0;
                setAxis(position, axis, moved);
            } else if (inertia) {
                // The power makes the slowdown independent of the frame rate: at 0.135, a speed of
                // 1000 falls to about 367 after half a second, however many frames that took.
                // Speeds below 1 are cut to zero so that the glide comes to rest.
                v *= std::pow(decelerationRate, dt);
                if (std::fabs(v) < 1) v = 0;
                setAxis(position, axis, axisOf(position, axis) + v * dt);
            } else {
                v = 0;
            }
            setAxis(velocity_, axis, v);
        }
        if (movementType == MovementType::Clamped) {
            updateBounds();
            // The glide may have carried the content beyond an end, so the remainder is taken back
            // before it is applied.
            position += calculateOffset(position - c->anchoredPosition());
        }
        setContentAnchoredPosition(position);
    }
    // Speed comes from how far the content really moved, blended in by k: about 0.17 at 60 frames
    // a second, and 1 for frames of a tenth of a second or longer. One uneven frame hardly counts,
    // and a finger held still lets the speed fade before release.
    if (dragging_ && inertia && dt > 0) {
        Vec2 fresh = (c->anchoredPosition() - prevPosition_) / dt;
        float k = std::min(1.0f, dt * 10);
        velocity_ = velocity_ + (fresh - velocity_) * k;
    }
    // Refreshed after the move so the comparison sees this frame's final state. A resized view or
    // content is announced too, and havePrev_ forces the first announcement.
    updateBounds();
    if (!havePrev_ || viewBounds_ != prevViewBounds_ || contentBounds_ != prevContentBounds_ ||
        c->anchoredPosition() != prevPosition_) {
        onValueChanged.invoke(normalizedPosition());
        updatePrevData();
    }
}

void ScrollRect::updatePrevData() {
    if (RectTransform* c = content.get()) prevPosition_ = c->anchoredPosition();
    prevViewBounds_ = viewBounds_;
    prevContentBounds_ = contentBounds_;
    havePrev_ = true;
}

float ScrollRect::horizontalNormalizedPosition() const {
    updateBounds();
    float cs = contentBounds_.size().x, vs = viewBounds_.size().x;
    // When the content fits there is no hidden length to divide by, so the answer is just one end
    // or the other.
    if (cs <= vs || std::fabs(cs - vs) < 1e-4f) return viewBounds_.min.x > contentBounds_.min.x ? 1.0f : 0.0f;
    // A view from 0 to 300 over content from -150 to 450 gives 150 / 300 = 0.5.
    return (viewBounds_.min.x - contentBounds_.min.x) / (cs - vs);
}

float ScrollRect::verticalNormalizedPosition() const {
    updateBounds();
    float cs = contentBounds_.size().y, vs = viewBounds_.size().y;
    if (cs <= vs || std::fabs(cs - vs) < 1e-4f) return viewBounds_.min.y > contentBounds_.min.y ? 1.0f : 0.0f;
    return (viewBounds_.min.y - contentBounds_.min.y) / (cs - vs);
}

void ScrollRect::setNormalizedAxis(float value, int axis) {
    RectTransform* c = content.get();
    if (!c) return;
    updateBounds();
    float hidden = axisOf(contentBounds_.size(), axis) - axisOf(viewBounds_.size(), axis);
    // The reverse of the getters: value 0.5 with 300 hidden puts the content's low edge 150 before
    // the view's.
    float targetMin = axisOf(viewBounds_.min, axis) - value * hidden;
    Vec2 pos = c->anchoredPosition();
    // Anchored position and bounds have different origins, so the distance between the edges is
    // added rather than the edge itself.
    float next = axisOf(pos, axis) + targetMin - axisOf(contentBounds_.min, axis);
    if (std::fabs(axisOf(pos, axis) - next) > 0.01f) {
        setAxis(pos, axis, next);
        // Set on the content directly, so this also works on an axis that is locked for dragging.
        c->setAnchoredPosition(pos);
        setAxis(velocity_, axis, 0);
    }
}

} // namespace flail
