// PrepareOneController: the small screen before a battle, reached from the start screen's
// "Continue" button. It shows the chosen character and offers continue (a battle of the last
// picked mode), change character, select level and back (to the start screen).
#pragma once

#include "core/scene_names.h"
#include "engine/scene/component.h"

namespace flail {

class Image;
class Text;

class PrepareOneController : public Component {
  public:
    /// The scene back() returns to, and the return path changeCharacter() stores.
    static constexpr const char* BACK_SCENE = Scene::SCENE_HOME;
    static constexpr const char* RETURN_PATH = Scene::SCENE_PREPARE_ONE;

    Image* man = nullptr;
    Text* name = nullptr;

    void continueGame();
    void back();
    void changeCharacter();
    void selectLevel();

  protected:
    void awake() override;
    void update() override;
};

} // namespace flail
