// ScrollCircle: the scroll view's drag, then the knob held inside its circle.
#include "kit/widgets/scroll_circle.h"

#include "engine/ui/rect_transform.h"

namespace flail {

void ScrollCircle::start() {
    ScrollRect::start();
    // The rectangle's real width, not its size delta: a base stretched between anchors has a size
    // delta that is only its inset (often negative), which would throw the knob to the far side.
    if (auto* rt = getComponent<RectTransform>()) mRadius = rt->rect().width * 0.5f;
}

void ScrollCircle::onDrag(PointerEventData& eventData) {
    ScrollRect::onDrag(eventData);
    RectTransform* knob = content.get();
    if (!knob) return;
    Vec2 position = knob->anchoredPosition();
    if (position.magnitude() > mRadius) setContentAnchoredPosition(position.normalized() * mRadius);
}

} // namespace flail
