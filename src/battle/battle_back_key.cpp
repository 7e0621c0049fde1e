// BattleBackKey: the back key (or a gamepad's Start) pauses a battle.
#include "battle/battle_back_key.h"

#include "core/scene_names.h"
#include "engine/base/log.h"
#include "engine/input/input.h"
#include "engine/scene/engine.h"
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "kit/widgets/dontdestroy.h"

#include <string>

namespace flail {
namespace {
bool showing(const char* name) {
    GameObject* go = GameObject::find(name);
    return go && go->activeInHierarchy();
}
} // namespace

void BattleBackKey::install() {
    if (Engine::get().findObjectOfType<BattleBackKey>()) return;
    GameObject* persistent = GameObject::create("Persistent");
    persistent->addComponent<Dontdestroy>();
    persistent->addComponent<BattleBackKey>();
}

bool BattleBackKey::isBattle(const std::string& scene) {
    return scene == Scene::SCENE_BATTLE_ONE_LEVEL_GAINT || scene == Scene::SCENE_BATTLE_ONE_ENDLESS;
}

void BattleBackKey::update() {
    if ((Input::backKeyDown() || Input::pauseRequested()) && isBattle(Engine::get().sceneName())) onBack();
}

bool BattleBackKey::onBack() {
    for (const char* panel : {"PausePanel", "ResultPanel", "UserGuide"})
        if (showing(panel)) {
            Log::info(std::string("battle: back key while the ") + panel + " is up, nothing to do");
            return false;
        }
    GameObject* go = GameObject::find("PauseButton");
    Button* pause = go ? go->getComponent<Button>() : nullptr;
    if (!pause || !pause->interactable()) return false;
    pause->onClick.invoke();
    return true;
}

} // namespace flail
