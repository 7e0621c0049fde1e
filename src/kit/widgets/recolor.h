// Recolor: tints its object's sprite renderer once, when it starts, through the renderer's own
// material instance (so other renderers sharing the material keep their colour).
#pragma once

#include "engine/base/math.h"
#include "engine/scene/component.h"

namespace flail {

class Recolor : public Component {
  public:
    Color color = Color::white();

  protected:
    void start() override;
};

} // namespace flail
