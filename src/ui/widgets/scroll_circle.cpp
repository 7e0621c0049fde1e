// ScrollCircle: the scroll view's drag, then the knob held inside its circle.
#include "ui/widgets/scroll_circle.h"

#include "engine/ui/rect_transform.h"

namespace flail {

void ScrollCircle::start() {
    ScrollRect::start();
    if (auto* rt = getComponent<RectTransform>()) mRadius = rt->sizeDelta().x * 0.5f;
}

void ScrollCircle::onDrag(PointerEventData& eventData) {
    ScrollRect::onDrag(eventData);
    RectTransform* knob = content.get();
    if (!knob) return;
    Vec2 position = knob->anchoredPosition();
    if (position.magnitude() > mRadius) setContentAnchoredPosition(position.normalized() * mRadius);
}

} // namespace flail
