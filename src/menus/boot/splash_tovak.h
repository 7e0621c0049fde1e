// SplashTovak: the splash screen's controller: after 2 seconds of game time it opens the start
// screen.
#pragma once

#include "engine/scene/component.h"
#include "engine/scene/routine.h"

namespace flail {

class SplashTovak : public Component {
  public:
    static constexpr float WAIT_SECONDS = 2.0f;

    Routine Waiting();

  protected:
    void start() override;
};

} // namespace flail
