// PrepareOneController: the selected character and the four ways on.
#include "menus/prepare/prepare_one_controller.h"

#include "combat/character_manager.h"
#include "core/data.h"
#include "core/sound_manager.h"
#include "engine/input/input.h"
#include "engine/render/sprite.h"
#include "engine/scene/resources.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "menus/menu_links.h"

namespace flail {
namespace {
// Shows the stored character once on awake, then turns each button press into a click sound
// followed by a scene load. The back key takes the same path as the back button. Whatever the next
// scene needs is stored before the load, and every way on except continueGame asks for an
// interstitial after it.
void click() {
    if (SoundManager* s = SoundManager::instance()) s->playClick();
}
} // namespace

void PrepareOneController::awake() {
    const Character& c = CharacterManager::findCharacterById(Data::getCharacterPlayer1());
    if (man) man->setSprite(Resources::load<Sprite>(c.image));
    if (name) name->setText(c.name);
}

void PrepareOneController::update() {
    if (Input::backKeyDown()) back();
}

void PrepareOneController::continueGame() {
    click();
    if (Data::isLastPlayEndless()) {
        MenuLinks::load(MenuLinks::ONE_ENDLESS);
    } else {
        // Stored before the load so the battle scene can find it. The number counts from zero: 4
        // here is what the card announces as "level 5".
        MenuLinks::saveLevelCurrent(MenuLinks::nextBattleLevel());
        MenuLinks::load(MenuLinks::levelSceneName());
    }
}

void PrepareOneController::back() {
    click();
    MenuLinks::load(BACK_SCENE);
    MenuLinks::showInterstitial();
}

void PrepareOneController::changeCharacter() {
    click();
    Data::saveCharacterSelectPath(RETURN_PATH);
    MenuLinks::load(MenuLinks::CHARACTER_SELECT);
    MenuLinks::showInterstitial();
}

void PrepareOneController::selectLevel() {
    click();
    MenuLinks::load(MenuLinks::LEVEL_SELECT);
    MenuLinks::showInterstitial();
}

} // namespace flail
