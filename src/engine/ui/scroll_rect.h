// ScrollRect: a view whose content follows the finger. On release the content keeps its speed
// and slows down (inertia); past an end it is pulled back (elastic), or stopped there (clamped).
// Positions are normalised: 0 shows the content's left (bottom) end, 1 its right (top) end.
// Horizontal by default. The viewport (this object's rect unless set) is what shows; add a
// RectMask2D to it to clip the content.
#pragma once

#include "engine/base/math.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/signal.h"

namespace flail {

class RectTransform;

class ScrollRect : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler {
  public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    Ref<RectTransform> content;
    /// The visible area; this object's rect when none.
    Ref<RectTransform> viewport;
    bool horizontal = true;
    bool vertical = false;
    MovementType movementType = MovementType::Elastic;
    /// Seconds the elastic pull-back roughly takes.
    float elasticity = 0.1f;
    bool inertia = true;
    /// Share of the speed left after one second of gliding.
    float decelerationRate = 0.135f;
    /// Announces the normalised position whenever the content moved (checked once a frame).
    Signal<Vec2> onValueChanged;

    Vec2 velocity() const { return velocity_; }
    void setVelocity(Vec2 v) { velocity_ = v; }
    /// Stops any glide at once.
    void stopMovement() { velocity_ = {}; }
    bool dragging() const { return dragging_; }

    Vec2 normalizedPosition() const { return {horizontalNormalizedPosition(), verticalNormalizedPosition()}; }
    float horizontalNormalizedPosition() const;
    /// Moves the content so the view shows position `value` (0 left end, 1 right end) and stops any
    /// horizontal glide. Values outside 0..1 scroll past the ends.
    void setHorizontalNormalizedPosition(float value) { setNormalizedAxis(value, 0); }
    float verticalNormalizedPosition() const;
    void setVerticalNormalizedPosition(float value) { setNormalizedAxis(value, 1); }

    void onInitializePotentialDrag(PointerEventData& e) override;
    void onBeginDrag(PointerEventData& e) override;
    void onDrag(PointerEventData& e) override;
    void onEndDrag(PointerEventData& e) override;

  protected:
    void start() override {}
    void lateUpdate() override;
    void onDisable() override;
    /// Moves the content's anchored position along the enabled axes only.
    virtual void setContentAnchoredPosition(Vec2 position);
    RectTransform* viewRect() const;

  private:
    struct Bounds {
        Vec2 min, max;
        Vec2 size() const { return max - min; }
        bool operator==(const Bounds&) const = default;
    };
    void updateBounds() const;
    Vec2 calculateOffset(Vec2 delta) const;
    void setNormalizedAxis(float value, int axis);
    void updatePrevData();

    mutable Bounds viewBounds_, contentBounds_;
    Bounds prevViewBounds_, prevContentBounds_;
    Vec2 prevPosition_{};
    bool havePrev_ = false;
    Vec2 velocity_{};
    bool dragging_ = false;
    int dragPointer_ = 0; // the finger that scrolls while dragging_
    Vec2 pointerStartLocalCursor_{};
    Vec2 contentStartPosition_{};
};

} // namespace flail
