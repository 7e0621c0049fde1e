// SplashTovak: the splash screen's controller: after 2 seconds of game time it opens the start
// screen; the back key opens it at once.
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
    void update() override;

  private:
    bool left_ = false;
};

} // namespace flail
