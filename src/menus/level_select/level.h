// Level: one level button of the level selection. Unlocked it shows its number and stars and
// starts its battle when pressed; locked it shows a padlock, and a press shakes it and says what
// opens it ("Win level 7 to open level 8").
#pragma once

#include "engine/render/sprite.h"
#include "engine/scene/component.h"

#include <memory>
#include <string>

namespace flail {

class Button;
class GameObject;
class Image;
class Notice;
class Text;

class Level : public Component {
  public:
    static constexpr const char* LABEL_PREFIX = "";

    Image* btn = nullptr;          // the face; its Button sits on the same object
    Image* lockImg = nullptr;      // the padlock
    GameObject* starObj = nullptr; // the star row, with a PropertyValue
    std::shared_ptr<Sprite> lockSp, unlockSp;
    Text* txt = nullptr;      // the level number
    Notice* notice = nullptr; // says what opens a locked level (optional)

    /// Shows level `level` (0-based) as unlocked with `star` stars, or locked.
    void setValue(int star, bool unlocked, int level);
    /// Hides the face, the stars and the lock (an empty slot of the last page).
    void setUnvisible();
    /// Click, store the level as current, load the level battle. No advert.
    void onLevelClick(int index);
    /// A press on locked level `index`: a shake and the notice of what opens it.
    void onLockedClick(int index);
    /// "Win level 7 to open level 8" for the locked level 7 (0-based).
    static std::string opensWith(int index);
    /// The level this button shows, -1 before setValue.
    int level() const { return level_; }
    bool unlocked() const { return unlocked_; }

  private:
    int level_ = -1;
    bool unlocked_ = false;
};

} // namespace flail
