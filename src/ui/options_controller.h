// OptionsController: the options screen. It puts the stored music and sound switches into the
// two toggles when the screen opens, and stores and applies every change at once. The back button
// and the back key return to the start screen.
#pragma once

#include "engine/scene/component.h"

namespace flail {

class Toggle;

class OptionsController : public Component {
  public:
    Toggle* music = nullptr;
    Toggle* sound = nullptr;

    /// Back button: click, the start screen, an interstitial.
    void back();

  protected:
    void start() override;
    void update() override;
};

} // namespace flail
