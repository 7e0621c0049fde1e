// Pointer events of the UI: what the event system hands to the components that implement these
// interfaces. An event goes to the top-most raycast target under the finger and bubbles up the
// parents to the first object with a handler; every enabled handler on that object receives it.
// Positions are screen pixels, y up.
#pragma once

#include "engine/base/math.h"
#include "engine/scene/game_object.h"
#include "engine/scene/object.h"

namespace flail {

class Camera;

struct PointerEventData {
    int pointerId = 0;
    Vec2 position;      // now
    Vec2 delta;         // since the previous event of this pointer
    Vec2 pressPosition; // where the finger went down
    bool dragging = false;
    bool eligibleForClick = false;
    Ref<GameObject> pointerEnter;             // the object under the finger with an enter handler
    Ref<GameObject> pointerPress;             // the object that took the press (or will take the click)
    Ref<GameObject> rawPointerPress;          // the object hit at the press
    Ref<GameObject> pointerDrag;              // the object that receives drag events
    Ref<GameObject> pointerCurrentRaycast;    // the object under the finger now
    const Camera* pressEventCamera = nullptr; // screen-space canvases need none
    bool useDragThreshold = true;             // a potential-drag handler may clear it to drag at once
};

class IPointerDownHandler {
  public:
    virtual ~IPointerDownHandler() = default;
    virtual void onPointerDown(PointerEventData& eventData) = 0;
};
class IPointerUpHandler {
  public:
    virtual ~IPointerUpHandler() = default;
    virtual void onPointerUp(PointerEventData& eventData) = 0;
};
/// Press and release on the same object, with no drag in between.
class IPointerClickHandler {
  public:
    virtual ~IPointerClickHandler() = default;
    virtual void onPointerClick(PointerEventData& eventData) = 0;
};
class IPointerEnterHandler {
  public:
    virtual ~IPointerEnterHandler() = default;
    virtual void onPointerEnter(PointerEventData& eventData) = 0;
};
class IPointerExitHandler {
  public:
    virtual ~IPointerExitHandler() = default;
    virtual void onPointerExit(PointerEventData& eventData) = 0;
};
/// At the press, to the object that would receive drags (a scroll view stops gliding here).
class IInitializePotentialDragHandler {
  public:
    virtual ~IInitializePotentialDragHandler() = default;
    virtual void onInitializePotentialDrag(PointerEventData& eventData) = 0;
};
class IBeginDragHandler {
  public:
    virtual ~IBeginDragHandler() = default;
    virtual void onBeginDrag(PointerEventData& eventData) = 0;
};
class IDragHandler {
  public:
    virtual ~IDragHandler() = default;
    virtual void onDrag(PointerEventData& eventData) = 0;
};
class IEndDragHandler {
  public:
    virtual ~IEndDragHandler() = default;
    virtual void onEndDrag(PointerEventData& eventData) = 0;
};

/// A graphic component that can refuse hits inside its rectangle (a round button).
class ICanvasRaycastFilter {
  public:
    virtual ~ICanvasRaycastFilter() = default;
    virtual bool isRaycastLocationValid(Vec2 screenPoint, const Camera* eventCamera) = 0;
};

/// Sizes an element offers to a layout (no automatic layout uses them yet).
class ILayoutElement {
  public:
    virtual ~ILayoutElement() = default;
    virtual void calculateLayoutInputHorizontal() = 0;
    virtual void calculateLayoutInputVertical() = 0;
    virtual float minWidth() const = 0;
    virtual float preferredWidth() const = 0;
    virtual float flexibleWidth() const = 0;
    virtual float minHeight() const = 0;
    virtual float preferredHeight() const = 0;
    virtual float flexibleHeight() const = 0;
    virtual int layoutPriority() const = 0;
};

} // namespace flail
