// Spawning the level's fighters and steering the player's.
#include "battle/level/gaint_man_gen_manager.h"

#include "battle/camera_resize.h"
#include "battle/drag_controller.h"
#include "battle/level/one_level_mode.h"
#include "combat/character_manager.h"
#include "combat/constants.h"
#include "combat/man_ai.h"
#include "combat/man_player.h"
#include "core/data.h"
#include "engine/base/log.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/sprite.h"
#include "engine/scene/engine.h"
#include "engine/scene/game_object.h"
#include "engine/scene/resources.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace flail {

// The player's fighter is made before the opponents, because spawnAI reads manPlayer both for
// their target and for the recolouring.
void GaintManGenManager::awake() {
    material1 = Resources::load<Material>(Constants::Material::MATERIAL_COLOR_CHANGE1);
    config = &OneLevelMode::getConfig(OneLevelMode::getLevelCurrent());
    // Has to come before any fighter is made: registerWithCamera quietly leaves out fighters while
    // no camera is known.
    if (!cameraResize)
        if (Camera* cam = Camera::main()) cameraResize = cam->getComponent<CameraResize>();

    const Character& character = CharacterManager::findCharacterById(Data::getCharacterPlayer1());
    const ManConfig& pc = config->playerConfig;
    // The cast holds because make() returns the ManPlayer when its last argument is true. On
    // nullptr the player's set-up is skipped and the opponents are still made.
    if (auto* player = static_cast<ManPlayer*>(make(character.id, pc.pos, pc.bs, true))) {
        manPlayer = player;
        player->character = &character;
        player->HPSlider = HPSliderPlayer;
        player->comboTip = comboTip;
        player->HP_BASE = pc.hp;
        player->HP = pc.hp;
        player->damageRate = pc.dr;
        if (Text* t = namePlayer.get()) t->setText(character.name);
        if (Image* img = headPlayer.get()) img->setSprite(Resources::load<Sprite>(character.head));
        // The listener holds a Ref instead of a bare this, so a hit reported after this component
        // is gone finds nothing and is dropped.
        Ref<GaintManGenManager> self = this;
        player->setAttackListener([self](Man* target, FightCollider* tc, FightCollider* oc, Vec3 at) {
            if (GaintManGenManager* m = self.get()) m->onPlayerAttack(target, tc, oc, at);
        });
        registerWithCamera(player->gameObject());
    }

    // Only a list of exactly one uses the fixed HUD on the right. Several opponents share the
    // transient bar instead, and an empty list also takes this second path and spawns nobody.
    if (config->aiConfig.size() == 1) {
        genSingleAi();
    } else {
        genMultAi();
        if (GameObject* info = rightManInfo.get()) info->setActive(false);
    }

    DragController::rest(contoller.get(), contollerDot.get());
}

// Builds either kind of fighter from one template, which carries both a ManPlayer and a ManAI; one
// is enabled and the other disabled, and the enabled one is returned. Callers cast the result by
// the asPlayer they passed.
Man* GaintManGenManager::make(int characterId, Vec3 pos, float bs, bool asPlayer) {
    const Character& c = CharacterManager::findCharacterById(characterId);
    GameObject* go = Resources::instantiate(c.prefab, pos);
    if (!go) return nullptr;
    // Straight after making it, before its parts first become active (they pick their owner then).
    auto* player = go->getComponent<ManPlayer>();
    auto* ai = go->getComponent<ManAI>();
    if (!player || !ai) {
        Log::error("level battle: template '" + c.prefab + "' has no ManPlayer and ManAI on its root");
        destroy(go);
        return nullptr;
    }
    Vec3 s = go->transform.localScale();
    // Multiplies the template's own scale instead of replacing it: a template at 1.2 with bs 1.5
    // ends at 1.8.
    go->transform.setLocalScale(s * bs);
    // GaintGameManager tells kills from a defeat by this tag, and also finds the player by it for
    // the health star.
    go->tag = asPlayer ? Constants::Tag::TAG_PLAYER_1 : Constants::Tag::TAG_AI;
    player->setEnabled(asPlayer);
    ai->setEnabled(!asPlayer);
    return asPlayer ? static_cast<Man*>(player) : static_cast<Man*>(ai);
}

// The list serves more than framing: GaintGameManager::win() searches it for the player's fighter.
void GaintManGenManager::registerWithCamera(GameObject* go) {
    if (CameraResize* cam = cameraResize.get()) cam->manEntity.push_back(go);
}

// The lone opponent gets the permanent bar, name and portrait, and needs no attackAvoid entry
// since there is no ally to hit.
void GaintManGenManager::genSingleAi() {
    const ManConfig& c = config->aiConfig[0];
    ManAI* ai = spawnAI(c);
    if (!ai) return;
    ai->HPSlider = HPSliderAI;
    if (Text* t = nameAI.get()) t->setText(ai->character->name);
    if (Image* img = headAI.get()) img->setSprite(Resources::load<Sprite>(ai->character->head));
}

void GaintManGenManager::genMultAi() {
    for (const ManConfig& c : config->aiConfig)
        genAI(c);
}

GameObject* GaintManGenManager::genAI(const ManConfig& c) {
    ManAI* ai = spawnAI(c);
    if (!ai) return nullptr;
    // Opponents do not hurt each other.
    ai->attackAvoid.push_back(Constants::Tag::TAG_AI);
    return ai->gameObject();
}

// Expects manPlayer to be set already; without it the opponent gets no target here and keeps its
// own material.
ManAI* GaintManGenManager::spawnAI(const ManConfig& c) {
    auto* ai = static_cast<ManAI*>(make(c.mi, c.pos, c.bs, false));
    if (!ai) return nullptr;
    const Character& character = CharacterManager::findCharacterById(c.mi);
    ai->character = &character;
    if (ManPlayer* p = manPlayer.get()) ai->players = {p->gameObject()};
    ai->HP = ai->HP_BASE = c.hp;
    ai->attackChance = c.ac;
    ai->weaponAttackChance = c.wa;
    ai->weaponDefendChance = c.adc;
    // When both sides use the same character, the opponent gets the colour-change material so the
    // two can be told apart.
    if (ManPlayer* p = manPlayer.get(); p && p->character && p->character->id == character.id)
        Man::changeMaterial(ai->gameObject(), material1);
    registerWithCamera(ai->gameObject());
    return ai;
}

// A single opponent already has a permanent bar, so this applies only to the other levels.
void GaintManGenManager::onPlayerAttack(Man* target, FightCollider*, FightCollider*, Vec3) {
    if (!config || config->aiConfig.size() == 1 || !target) return;
    // Restarts the countdown on each hit: with hits at 0 s and 2 s, the bar hides at 5 s, not at 3
    // s. Without the cancel, the first hit's hide would cut the second one short.
    cancelInvoke(&GaintManGenManager::hideAttackHP);
    if (GameObject* obj = HPSliderAIObj.get()) obj->setActive(true);
    // The bar shows the share left, so 30 of 120 HP fills 0.25. A base of 0 gives an empty bar
    // instead of a division by zero.
    if (Image* bar = HPSliderAIHide.get())
        bar->setFillAmount(target->HP_BASE > 0 ? target->HP / target->HP_BASE : 0);
    if (Text* t = nameAIHide.get(); t && target->character) t->setText(target->character->name);
    invoke(&GaintManGenManager::hideAttackHP, ATTACK_HP_SECONDS);
}

void GaintManGenManager::hideAttackHP() {
    if (GameObject* obj = HPSliderAIObj.get()) obj->setActive(false);
}

void GaintManGenManager::setImageAlpha(Image* img, float alpha) {
    DragController::setAlpha(img, alpha);
}

// The fighter may be missing if its template failed to load; the on-screen control still appears
// here and goes back to rest in dragEnd.
void GaintManGenManager::dragBegin() {
    if (ManPlayer* p = manPlayer.get()) p->dragBegin();
    DragController::show(contoller.get(), contollerDot.get());
}

void GaintManGenManager::drag(RectTransform* dot) {
    DragController::steer(manPlayer.get(), dot);
}

void GaintManGenManager::dragEnd() {
    if (ManPlayer* p = manPlayer.get()) p->dragEnd();
    DragController::rest(contoller.get(), contollerDot.get());
}

} // namespace flail
