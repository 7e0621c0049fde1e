// GuideHand: the user guide's animation — a fingertip that presses, drags out from the press
// point in a slow sweep and lifts again, with the controller's ring at the press point and an
// arrow along the drag. It runs on real time, since game time stands still under the guide.
#pragma once

#include "engine/scene/component.h"
#include "engine/scene/object.h"

namespace flail {

class Image;
class RectTransform;

class GuideHand : public Component {
  public:
    static constexpr float PERIOD = 2.4f; // real seconds per press-drag-lift
    static constexpr float REACH = 150;   // canvas units of the drag

    Ref<RectTransform> finger;
    Ref<RectTransform> ring;
    Ref<RectTransform> arrow;
    float phase = 0; // real seconds into the current round

  protected:
    void update() override;
};

} // namespace flail
