// EventTrigger: forwards the pointer events its object receives to listeners, for wiring scene
// objects to controllers without a class per element (e.g. a drag controller's begin, drag and
// end to a spawner's operations).
#pragma once

#include "engine/scene/component.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/signal.h"

namespace flail {

class EventTrigger : public Component,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler,
                     public IBeginDragHandler,
                     public IDragHandler,
                     public IEndDragHandler {
  public:
    Signal<PointerEventData&> pointerDown, pointerUp, pointerClick, beginDrag, drag, endDrag;

    void onPointerDown(PointerEventData& e) override { pointerDown.invoke(e); }
    void onPointerUp(PointerEventData& e) override { pointerUp.invoke(e); }
    void onPointerClick(PointerEventData& e) override { pointerClick.invoke(e); }
    void onBeginDrag(PointerEventData& e) override { beginDrag.invoke(e); }
    void onDrag(PointerEventData& e) override { drag.invoke(e); }
    void onEndDrag(PointerEventData& e) override { endDrag.invoke(e); }
};

} // namespace flail
