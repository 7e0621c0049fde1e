// BattleBackKey: the back key (or a gamepad's Start) in a battle does what the pause button does,
// as phones expect. It lives on a persistent object the boot puts in place (and the program, when a
// run starts in another scene), so the battle scenes need nothing of their own for it.
// While the pause, result or guide panel is up the key does nothing (the panel's own buttons
// lead on), so a second press never pauses twice.
#pragma once

#include "engine/scene/component.h"

#include <string>

namespace flail {

class BattleBackKey : public Component {
  public:
    /// Puts the run-long "Persistent" object with the back key in place, unless one is there.
    static void install();
    /// True when `scene` is one of the battle scenes.
    static bool isBattle(const std::string& scene);
    /// What the back key does in the current battle scene; true when it paused.
    bool onBack();

  protected:
    void update() override;
};

} // namespace flail
