// BattleBackKey: the back key (or a gamepad's Start) in a battle does what the pause button does,
// as phones expect. It lives on the boot's persistent object, so the battle scenes need nothing of
// their own for it.
// While the pause, result or guide panel is up the key does nothing (the panel's own buttons
// lead on), so a second press never pauses twice.
#pragma once

#include "engine/scene/component.h"

#include <string>

namespace flail {

class BattleBackKey : public Component {
  public:
    /// True when `scene` is one of the battle scenes.
    static bool isBattle(const std::string& scene);
    /// What the back key does in the current battle scene; true when it paused.
    bool onBack();

  protected:
    void update() override;
};

} // namespace flail
