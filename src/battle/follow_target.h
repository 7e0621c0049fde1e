// FollowTarget: makes its object trail another one smoothly on the battle plane (x and y close in
// on the target's by a share of the distance every physics step; z stays).
#pragma once

#include "engine/scene/component.h"
#include "engine/scene/object.h"

namespace flail {

class FollowTarget : public Component {
  public:
    static constexpr float RATE = 5; // per second
    Ref<GameObject> target;

  protected:
    void fixedUpdate() override;
};

} // namespace flail
