// The pause and the hint when a phone is turned upright in a battle.
#include "battle/upright_pause.h"

#include "battle/battle_back_key.h"
#include "battle/battle_hud.h"
#include "content/art/palette.h"
#include "engine/base/log.h"
#include "engine/render/screen.h"
#include "engine/scene/engine.h"
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"

#include <string>

namespace flail {

bool UprightPause::hintShowing() const {
    GameObject* h = hint_.get();
    return h && h->activeInHierarchy();
}

void UprightPause::showHint(bool show) {
    GameObject* h = hint_.get();
    if (!h && !show) return;
    if (!h) {
        // Above the battle's panels; made once a scene, it goes with the scene.
        h = BattleHud::overlayCanvas("UprightHint", 900);
        Image* back =
            UiFactory::image("UprightHintBack", h, UiLayout::at({0.5f, 0}, {0, 60}, {1200, 130}, {0.5f, 0}),
                             BattleHud::pillSprite(), Color(0.04f, 0.05f, 0.1f, 0.9f));
        back->raycastTarget = false;
        Text* t = UiFactory::text("UprightHintText", back->gameObject(), UiLayout::fill(), HINT, 48,
                                  Palette::TEXT_LIGHT, TextAnchor::MiddleCenter, FontStyle::Bold);
        t->raycastTarget = false;
        hint_ = h;
    }
    if (h->activeSelf() != show) h->setActive(show);
}

void UprightPause::pause() {
    // Only a running fight pauses: over a panel (the pause screen itself, the relive offer, a
    // result, the guide) the game already waits for the player.
    for (const char* panel : {"PausePanel", "ReliveOffer", "ResultPanel", "UserGuide"})
        if (GameObject* p = GameObject::find(panel); p && p->activeInHierarchy()) {
            Log::info(std::string("battle: the phone turned upright over the ") + panel);
            return;
        }
    GameObject* go = GameObject::find("PauseButton");
    Button* b = go && go->activeInHierarchy() ? go->getComponent<Button>() : nullptr;
    if (!b || !b->interactable()) return;
    Log::info("battle: the phone turned upright; paused");
    b->onClick.invoke();
}

void UprightPause::update() {
    const bool upright = Screen::upright();
    const bool battle = BattleBackKey::isBattle(Engine::get().sceneName());
    if (upright && !wasUpright_ && battle) pause();
    wasUpright_ = upright;
    showHint(upright && battle);
}

} // namespace flail
