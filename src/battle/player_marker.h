// PlayerMarker: a small bobbing arrow in the player's green over the player's fighter, shown
// while the countdown runs and, all fight long, whenever an opponent is the same character (a
// mirror match gives no other clue which one is yours). Finds the player's fighter itself, so the
// spawners need not know about it; looks only.
#pragma once

#include "engine/scene/component.h"
#include "engine/scene/object.h"

#include <vector>

namespace flail {

class Man;
class SpriteRenderer;

class PlayerMarker : public Component {
  public:
    static constexpr float HEIGHT = 1.6f; // world units above the fighter's root
    static constexpr int FIND_EVERY = 30; // frames between looks at who is fighting (a scan of
                                          // every component, so not every frame)

    /// True while the arrow is drawn (for tests).
    bool showing() const;
    /// Whether a living opponent is the player's character, as last looked at.
    bool mirror() const { return mirror_; }
    bool countingDown() const { return countingDown_; }

  protected:
    void awake() override;
    void onDestroy() override;
    void lateUpdate() override;

  private:
    void onCountdownFinish() { countingDown_ = false; }
    void look();

    Ref<Man> player_;
    SpriteRenderer* arrow_ = nullptr;
    bool countingDown_ = true, mirror_ = false;
    float clock_ = 0;
    std::vector<Man*> found_ = reserved(), others_ = reserved();
    static std::vector<Man*> reserved() { // room for a battle's fighters, so no look grows them
        std::vector<Man*> v;
        v.reserve(16);
        return v;
    }
};

} // namespace flail
