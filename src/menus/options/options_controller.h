// OptionsController: the options screen. It puts the stored music, sound and calm-fights (less
// motion in a fight) switches into the toggles when the screen opens, and stores and applies every change at
// once. The back button and the back key return to the start screen.
#pragma once

#include "engine/scene/component.h"

namespace flail {

class Toggle;

class OptionsController : public Component {
  public:
    Toggle* music = nullptr;
    Toggle* sound = nullptr;
    Toggle* calm = nullptr; // on: no camera shake or hit flash in a fight

    /// Back button: click, the start screen, an interstitial.
    void back();

  protected:
    void start() override;
    void update() override;
};

} // namespace flail
