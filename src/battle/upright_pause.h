// UprightPause: a phone turned upright during a battle pauses it (the pause button's own action,
// unless a panel is up: the pause screen, the relive offer, a result, the guide) and, while it is held
// upright, shows a hint to turn it back over the screen. Turning back leaves the pause panel up,
// so the player resumes with its button. Lives beside BattleBackKey on the persistent object.
#pragma once

#include "engine/scene/component.h"
#include "engine/scene/object.h"

namespace flail {

class GameObject;

class UprightPause : public Component {
  public:
    static constexpr const char* HINT = "Turn your phone sideways to play";

    /// Whether the hint shows now (for tests).
    bool hintShowing() const;

  protected:
    void update() override;

  private:
    void pause();
    void showHint(bool show);

    bool wasUpright_ = false;
    Ref<GameObject> hint_;
};

} // namespace flail
