// FitBand: keeps a menu card in the band under its screen's heading. The card is as tall as it
// was laid out where the band holds that, and as tall as the band where it does not (a phone in
// landscape), centred in the band either way, so it never covers the heading; its soft shadow
// follows it. What is inside the card is laid out from its top and bottom edges or by fractions
// of its height, so it follows. Looked at every frame, so a resize or a rotation refits it.
#pragma once

#include "engine/scene/component.h"
#include "engine/scene/object.h"

namespace flail {

class RectTransform;

class FitBand : public Component {
  public:
    /// Fits `card` (centred on its parent's middle, at its laid-out height) and `shadow` (its
    /// shadow, `shadowGrow` taller and `shadowShift` lower; may be null) into the band `top`
    /// units under the parent's top edge and `bottom` over its bottom edge. The component goes
    /// on the card's object.
    static FitBand* attach(RectTransform* card, RectTransform* shadow, float shadowGrow, float shadowShift,
                           float top, float bottom);
    /// The card's height now, canvas units.
    float height() const { return height_; }

  protected:
    void start() override { fit(); }
    void lateUpdate() override { fit(); }

  private:
    void fit();
    Ref<RectTransform> card_, shadow_;
    float preferred_ = 0, top_ = 0, bottom_ = 0, shadowGrow_ = 0, shadowShift_ = 0, height_ = 0;
    float fittedFor_ = -1; // the parent's height last fitted to
};

} // namespace flail
