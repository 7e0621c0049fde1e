// ScrollCircle: the joystick. A scroll view whose content (the knob) follows the finger but never
// leaves a circle of radius mRadius around the view's centre: past it, the knob slides along the
// circle in the finger's direction.
#pragma once

#include "engine/ui/scroll_rect.h"

namespace flail {

class ScrollCircle : public ScrollRect {
  public:
    /// Largest distance of the knob from the centre (canvas units); set when the view starts,
    /// to half the element's size delta x.
    float mRadius = 0;

    void onDrag(PointerEventData& eventData) override;

  protected:
    void start() override;
};

} // namespace flail
