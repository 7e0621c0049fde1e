// The endless spawner: fighters, spawn points, health steps, the kill heal, the HUD and the drag
// controller.
#include "battle/endless/one_endless_man_gen_manager.h"

#include "battle/camera_resize.h"
#include "battle/drag_controller.h"
#include "combat/character_manager.h"
#include "combat/constants.h"
#include "combat/man_ai.h"
#include "combat/man_player.h"
#include "core/data.h"
#include "core/event_service.h"
#include "core/message_imp.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/input/input.h"
#include "engine/render/material.h"
#include "engine/render/sprite.h"
#include "engine/scene/game_object.h"
#include "engine/scene/resources.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

#include <algorithm>
#include <cstdio>
#include <limits>

namespace flail {
namespace {

// Keeps the endless fight supplied with fighters: the player and one opponent on awake, then a
// delayed replacement after an opponent falls. DIE_MAN drives the cycle: the fallen fighter leaves
// the lists, the kill is counted and the player healed, and the delayed call picks a spawn point
// and builds the next opponent. allMan serves the spawn distances, while aiList lets a relived
// player be handed to the opponents as a target. On a relive genPlayer runs first, and GAME_RELIVE
// clears playerDie afterwards.
float distance(Vec3 a, Vec3 b) {
    return (a - b).magnitude();
}

} // namespace

// Health rises by a fixed step with the index and stops at HPMax; index 0 gets ENDLESS_HP_INIT
// alone.
float OneEndlessManGenManager::hpForGenIndex(int genIndex) {
    return std::min(Man::ENDLESS_HP_INIT + Man::ENDLESS_HP_INCRESE * static_cast<float>(genIndex),
                    Man::HPMax);
}

void OneEndlessManGenManager::awake() {
    material1 = Resources::load<Material>(Constants::Material::MATERIAL_COLOR_CHANGE1);
    // The player comes before the opponent, because genAI reads manPlayer for its target and for
    // the same-character check. That check also needs material1 loaded already.
    genPlayer();
    genAI(FIRST_AI_POS);
    auto& bus = EventService::Instance();
    bus.GetEvent<MessageImp::DIE_MAN>().Subscribe({this, &OneEndlessManGenManager::onManEntityDie});
    bus.GetEvent<MessageImp::GAME_RELIVE>().Subscribe({this, &OneEndlessManGenManager::onGameRelive});
    DragController::rest(contoller.get(), contollerDot.get());
}

void OneEndlessManGenManager::onDestroy() {
    auto& bus = EventService::Instance();
    bus.GetEvent<MessageImp::DIE_MAN>().Unsubscribe({this, &OneEndlessManGenManager::onManEntityDie});
    bus.GetEvent<MessageImp::GAME_RELIVE>().Unsubscribe({this, &OneEndlessManGenManager::onGameRelive});
}

void OneEndlessManGenManager::registerFighter(GameObject* go) {
    if (CameraResize* cam = camera.get()) cam->manEntity.push_back(go);
    allMan.push_back(go);
}

// Drops the entries whose Ref has become empty. genPlayer and genAIPos go on to dereference
// entries without a check, so they call this first.
void OneEndlessManGenManager::prune() {
    std::erase_if(allMan, [](const Ref<GameObject>& r) { return !r; });
    std::erase_if(aiList, [](const Ref<ManAI>& r) { return !r; });
}

ManPlayer* OneEndlessManGenManager::genPlayer() {
    // A playerCharacter of 0 or more overrides the character saved in the profile.
    const Character& c = CharacterManager::findCharacterById(
        playerCharacter >= 0 ? playerCharacter : Data::getCharacterPlayer1());
    GameObject* go = Resources::instantiate(c.prefab, PLAYER_POS);
    if (!go) {
        Log::error("OneEndless: no fighter template at '" + c.prefab + "'");
        return nullptr;
    }
    go->tag = Constants::Tag::TAG_PLAYER_1;
    auto* ai = go->getComponent<ManAI>();
    auto* player = go->getComponent<ManPlayer>();
    // One template can serve both sides, so the part that is not wanted is switched off here, and
    // genAI does the reverse.
    if (ai) ai->setEnabled(false);
    if (!player) {
        Log::error("OneEndless: template '" + c.prefab + "' has no ManPlayer");
        return nullptr;
    }
    player->setEnabled(true);
    manPlayer = player;
    player->character = &c;
    player->HPSlider = HPSliderPlayer;
    player->updateHPSlider();
    player->comboTip = comboTip;
    if (Text* t = namePlayer.get()) t->setText(c.name);
    if (Image* h = headPlayer.get()) h->setSprite(Resources::load<Sprite>(c.head));
    // The listener holds a Ref instead of a bare this, so an attack reported after the spawner is
    // gone does nothing.
    Ref<OneEndlessManGenManager> self = this;
    player->setAttackListener([self](Man* target, FightCollider*, FightCollider*, Vec3) {
        if (OneEndlessManGenManager* m = self.get()) m->onPlayerAttack(target);
    });
    registerFighter(go);
    prune();
    // Opponents already on the floor learn of the new fighter here. On the first call aiList is
    // still empty, and genAI adds the target itself.
    for (const Ref<ManAI>& opponent : aiList)
        opponent->players.push_back(go);
    return player;
}

GameObject* OneEndlessManGenManager::genAI(Vec3 pos) {
    const Character& c = CharacterManager::getRandomCharacter();
    GameObject* go = Resources::instantiate(c.prefab, pos);
    if (!go) {
        Log::error("OneEndless: no fighter template at '" + c.prefab + "'");
        return nullptr;
    }
    go->tag = Constants::Tag::TAG_AI;
    auto* player = go->getComponent<ManPlayer>();
    auto* ai = go->getComponent<ManAI>();
    if (player) player->setEnabled(false);
    if (!ai) {
        Log::error("OneEndless: template '" + c.prefab + "' has no ManAI");
        return nullptr;
    }
    ai->setEnabled(true);
    ai->character = &c;
    // AIGenCount goes up only at the end, so the first opponent uses index 0 and a failed spawn
    // does not raise the health of the next.
    ai->HP = ai->HP_BASE = hpForGenIndex(AIGenCount);
    ai->players.clear();
    // An opponent built while the player is down starts with no target; genPlayer supplies one on
    // the relive through aiList.
    if (!playerDie)
        if (ManPlayer* p = manPlayer.get()) ai->players.push_back(p->gameObject());
    aiList.push_back(ai);
    ai->attackAvoid.push_back(Constants::Tag::TAG_AI);
    ManPlayer* p = manPlayer.get();
    // An opponent of the player's own character gets the other material, so the two differ on
    // screen.
    if (p && p->character && p->character->id == c.id) Man::changeMaterial(go, material1);
    registerFighter(go);
    ++AIGenCount;
    return go;
}

Vec3 OneEndlessManGenManager::genAIPos() {
    prune();
    auto nearest = [this](Vec3 candidate) {
        // With nobody on the floor the result stays infinite, so the first draw is accepted.
        float best = std::numeric_limits<float>::infinity();
        for (const Ref<GameObject>& man : allMan)
            best = std::min(best, distance(man->transform.position(), candidate));
        return best;
    };
    for (int draw = 0; draw < SPAWN_DRAWS; ++draw) {
        int a = Random::fight().range(-1, 1);
        int b = Random::fight().range(-1, 1);
        // The draws are steps on a coarse grid: a = -1 and b = 0 give (-10, 0).
        Vec3 candidate{10.0f * static_cast<float>(a), 5.0f * static_cast<float>(b), 0};
        if (nearest(candidate) >= SPAWN_CLEARANCE) return candidate;
    }
    // Every draw was taken (or all four points are): the freest point, the earlier one on a tie.
    Vec3 best = SPAWN_POINTS[0];
    // Lower than any distance, so the first point is always taken to begin with. With rooms 2, 5,
    // 5 and 1 the second point wins, since an equal room does not replace it.
    float bestRoom = -1;
    for (Vec3 point : SPAWN_POINTS) {
        float room = nearest(point);
        if (room > bestRoom) {
            bestRoom = room;
            best = point;
        }
    }
    char line[96]; // formatted in place: a crowded floor mid-fight allocates nothing for it
    std::snprintf(line, sizeof line, "OneEndless: every spawn point drawn was taken; the freest is (%d, %d)",
                  static_cast<int>(best.x), static_cast<int>(best.y));
    Log::info(line);
    return best;
}

void OneEndlessManGenManager::genAIDelay() {
    genAI(genAIPos());
    // At the two kill steps a second opponent comes along. Its point is chosen after the first has
    // joined allMan, so that one's place counts as occupied.
    if (AIKilledCount == AIGenStep1 || AIKilledCount == AIGenStep2) genAI(genAIPos());
}

void OneEndlessManGenManager::onManEntityDie(Man* man) {
    if (!man) return;
    GameObject* go = man->gameObject();
    // The fallen fighter leaves at once, even if its object still exists, so it no longer blocks a
    // spawn point.
    std::erase_if(allMan, [go](const Ref<GameObject>& r) { return !r || r.get() == go; });
    // Any tag other than TAG_AI is treated as the player: no kill, no replacement and no heal.
    if (go->tag != Constants::Tag::TAG_AI) {
        playerDie = true;
        return;
    }
    ++AIKilledCount;
    invoke(&OneEndlessManGenManager::genAIDelay, REPLACE_DELAY);
    std::erase_if(aiList, [man](const Ref<ManAI>& r) { return !r || r.get() == man; });
    if (ManPlayer* p = manPlayer.get()) {
        // The heal stops at HP_BASE, so a player close to full health gains only what was lost.
        p->HP = std::min(p->HP + KILL_HEAL, p->HP_BASE);
        p->updateHPSlider();
    }
}

void OneEndlessManGenManager::onGameRelive() {
    playerDie = false;
}

void OneEndlessManGenManager::onPlayerAttack(Man* target) {
    // Cancelling the pending hide restarts the delay, so the bar stays up through a run of hits
    // and goes after the last one.
    cancelInvoke(&OneEndlessManGenManager::hideAttackHP);
    if (GameObject* obj = HPSliderAIObj.get()) obj->setActive(true);
    // The HP_BASE test guards the division; 30 of 120 fills a quarter of the bar.
    if (Image* bar = HPSliderAI.get(); bar && target && target->HP_BASE > 0)
        bar->setFillAmount(target->HP / target->HP_BASE);
    if (Text* t = nameAIHide.get(); t && target && target->character) t->setText(target->character->name);
    invoke(&OneEndlessManGenManager::hideAttackHP, HIDE_ATTACK_HP_DELAY);
}

void OneEndlessManGenManager::hideAttackHP() {
    if (GameObject* obj = HPSliderAIObj.get()) obj->setActive(false);
}

// The endless controller does not tell the fighter a drag began, and zeroes its direction
// itself at the end (the same effect as ManPlayer::dragEnd).
void OneEndlessManGenManager::dragBegin() {
    DragController::show(contoller.get(), contollerDot.get());
}

void OneEndlessManGenManager::drag(RectTransform* dot) {
    DragController::steer(manPlayer.get(), dot);
}

void OneEndlessManGenManager::dragEnd() {
    // drag only ever sets a direction from the handle, so the last one has to be cleared here when
    // the finger lifts.
    if (ManPlayer* p = manPlayer.get()) p->dragDirection = {};
    DragController::rest(contoller.get(), contollerDot.get());
}

void OneEndlessManGenManager::setImageAlpha(Image* img, float alpha) {
    DragController::setAlpha(img, alpha);
}

} // namespace flail
