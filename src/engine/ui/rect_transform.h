// RectTransform: the layout of a UI element inside its parent's rectangle. Anchors (fractions of
// the parent's rect) say which part of the parent the element follows, the pivot is the element's
// own origin, the anchored position places the pivot relative to the anchors, and the size delta
// is the size beyond the anchors' span. All in canvas units (the 1920x1080 reference), y up.
//
// The computed position is written into the object's Transform (so Transform::position() is the
// point in canvas space); moving the Transform directly shifts the anchored position, as on a
// phone's usual UI toolkit.
#pragma once

#include "engine/base/math.h"
#include "engine/scene/component.h"
#include "engine/scene/transform.h"

namespace flail {

class Camera;
class Canvas;

class RectTransform : public Component {
  public:
    Vec2 anchorMin() const { return anchorMin_; }
    Vec2 anchorMax() const { return anchorMax_; }
    Vec2 pivot() const { return pivot_; }
    Vec2 anchoredPosition() const;
    Vec2 sizeDelta() const { return sizeDelta_; }
    void setAnchorMin(Vec2 v);
    void setAnchorMax(Vec2 v);
    void setAnchors(Vec2 min, Vec2 max);
    void setPivot(Vec2 v);
    void setAnchoredPosition(Vec2 v);
    void setSizeDelta(Vec2 v);
    /// Sets anchors, pivot, anchored position and size delta at once (one layout pass).
    void set(Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot, Vec2 anchoredPosition, Vec2 sizeDelta);
    Vec2 offsetMin() const;
    Vec2 offsetMax() const;

    /// The element's rectangle in its own space: x, y relative to the pivot, canvas units.
    Rect rect() const;
    Vec2 size() const {
        Rect r = rect();
        return {r.width, r.height};
    }
    /// The parent element's rect (a zero rect when the parent has no RectTransform).
    Rect parentRect() const;
    RectTransform* parentRectTransform() const;
    /// The nearest Canvas at or above this element, or nullptr.
    Canvas* canvas() const;
    /// Maps this element's local points into its canvas' space.
    Affine2 localToCanvas() const;
    /// Corners bl, tl, tr, br in canvas space.
    void getCanvasCorners(Vec2 out[4]) const;

    /// Writes the computed position into the Transform, for this element and its subtree. The
    /// setters and the canvas call it; game code normally does not need to.
    void applyLayout();

  protected:
    void awake() override;

  private:
    void syncFromTransform() const;

    Vec2 anchorMin_{0.5f, 0.5f}, anchorMax_{0.5f, 0.5f}, pivot_{0.5f, 0.5f};
    mutable Vec2 anchoredPosition_{};
    Vec2 sizeDelta_{100, 100};
    mutable Vec2 lastWritten_{};
    mutable bool written_ = false;
};

class RectTransformUtility {
  public:
    /// The point of `rect`'s local space (relative to its pivot, canvas units) under `screenPoint`
    /// (pixels, y up). False when `rect` is not under a canvas. `camera` is unused by screen-space
    /// canvases and may be nullptr.
    static bool screenPointToLocalPointInRectangle(const RectTransform& rect, Vec2 screenPoint,
                                                   const Camera* camera, Vec2& localPoint);
    /// True when `screenPoint` lies inside `rect` (edges included).
    static bool rectangleContainsScreenPoint(const RectTransform& rect, Vec2 screenPoint,
                                             const Camera* camera = nullptr);
    /// The screen point (pixels, y up) of a local point of `rect`.
    static Vec2 localPointToScreenPoint(const RectTransform& rect, Vec2 localPoint);
};

} // namespace flail
