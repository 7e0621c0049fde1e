// BattleBackKey: the back key presses the button of what is on top of the battle.
#include "battle/battle_back_key.h"

#include "battle/upright_pause.h"

#include "core/scene_names.h"
#include "engine/base/log.h"
#include "engine/input/input.h"
#include "engine/scene/engine.h"
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "kit/widgets/dontdestroy.h"

#include <initializer_list>
#include <string>

namespace flail {
namespace {
bool showing(const char* name) {
    GameObject* go = GameObject::find(name);
    return go && go->activeInHierarchy();
}

Button* pressable(const char* name) {
    GameObject* go = GameObject::find(name);
    Button* b = go && go->activeInHierarchy() ? go->getComponent<Button>() : nullptr;
    return b && b->interactable() ? b : nullptr;
}

// What is on top, from the top down, and the button the back key presses there. A result panel's
// HOME is the first button of whichever row shows (the level's after a win or a defeat, the
// endless one's once the relive offer is gone).
struct Layer {
    const char* panel;
    std::initializer_list<const char*> buttons;
};
const Layer LAYERS[] = {
    {"PausePanel", {"PauseResume"}},
    {"ReliveOffer", {"ReliveCloseButton"}},
    {"ResultPanel", {"SuccessBtns0", "FailBtns0", "ResultBtns0"}},
    {"UserGuide", {"GuideStart"}},
};
} // namespace

void BattleBackKey::install() {
    if (Engine::get().findObjectOfType<BattleBackKey>()) return;
    GameObject* persistent = GameObject::create("Persistent");
    persistent->addComponent<Dontdestroy>();
    persistent->addComponent<BattleBackKey>();
    persistent->addComponent<UprightPause>();
}

bool BattleBackKey::isBattle(const std::string& scene) {
    return scene == Scene::SCENE_BATTLE_ONE_LEVEL_GAINT || scene == Scene::SCENE_BATTLE_ONE_ENDLESS;
}

void BattleBackKey::update() {
    if (!isBattle(Engine::get().sceneName())) return;
    if (Input::backKeyDown())
        onBack();
    else if (Input::pauseRequested())
        onPause();
}

std::string BattleBackKey::onPause() {
    // A gamepad's Start only pauses and resumes; the other panels wait for their own buttons.
    const char* button = nullptr;
    if (showing("PausePanel"))
        button = "PauseResume";
    else if (!showing("ResultPanel") && !showing("UserGuide"))
        button = "PauseButton";
    Button* b = button ? pressable(button) : nullptr;
    if (!b) return {};
    b->onClick.invoke();
    return button;
}

std::string BattleBackKey::onBack() {
    for (const Layer& layer : LAYERS) {
        if (!showing(layer.panel)) continue;
        for (const char* button : layer.buttons)
            if (Button* b = pressable(button)) {
                Log::info(std::string("battle: back key on the ") + layer.panel + ": " + button);
                b->onClick.invoke();
                return button;
            }
        return {}; // the panel is still coming up (its buttons show a moment later)
    }
    Button* pause = pressable("PauseButton");
    if (!pause) return {};
    pause->onClick.invoke();
    return "PauseButton";
}

} // namespace flail
