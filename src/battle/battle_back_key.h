// BattleBackKey: the back key (or a gamepad's B) in a battle, as phones expect: in the fight it
// does what the pause button does; on the pause panel it resumes; on the relive offer it declines
// it; on a result panel it goes where HOME goes; on the first battle's guide it starts the fight.
// A gamepad's Start only pauses and resumes. Each is the press of that panel's own button, so the key does
// exactly what a tap would. It lives on a persistent object the boot puts in place (and the program, when a
// run starts in another scene), so the battle scenes need nothing of their own for it.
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
    /// What the back key does in the current battle scene: the name of the button it pressed
    /// ("PauseButton", "PauseResume", ...), empty when there was none to press.
    std::string onBack();
    /// What a gamepad's Start does: pause, or resume on the pause panel.
    std::string onPause();

  protected:
    void update() override;
};

} // namespace flail
