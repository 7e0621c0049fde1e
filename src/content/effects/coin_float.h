// CoinFloat: lifts the coin-amount text from where it was placed (a world point, shown at its
// screen point) and fades it out over the text's lifetime. Game time; nothing allocated per frame.
#pragma once

#include "engine/base/math.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"

namespace flail {

class RectTransform;
class Text;

class CoinFloat : public Component {
  public:
    Ref<RectTransform> label; // the element that moves
    Ref<Text> text;           // the text that fades
    float rise = 90;          // canvas units over the lifetime
    float lifetime = 2;

  protected:
    void start() override;
    void update() override;

  private:
    Vec2 from_{};
    float age_ = 0;
};

} // namespace flail
