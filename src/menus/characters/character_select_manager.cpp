// CharacterSelectManager: showing, browsing, buying and choosing characters.
#include "menus/characters/character_select_manager.h"

#include "combat/character_manager.h"
#include "core/data.h"
#include "core/event_service.h"
#include "core/message_imp.h"
#include "core/sound_manager.h"
#include "engine/base/log.h"
#include "engine/input/input.h"
#include "engine/platform/app.h"
#include "engine/render/sprite.h"
#include "engine/scene/game_object.h"
#include "engine/scene/resources.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "kit/ui_kit.h"
#include "kit/widgets/notice.h"
#include "kit/widgets/nudge.h"
#include "menus/menu_links.h"

#include <algorithm>

namespace flail {
namespace {

// Stays silent when there is no SoundManager instance, so the callers need no check of their own.
void click() {
    if (SoundManager* s = SoundManager::instance()) s->playClick();
}

// Looks at direct children only and returns the first one with that name. A null parent gives
// nullptr, as does a name that is not found.
GameObject* child(GameObject* parent, const char* name) {
    if (parent)
        for (GameObject* c : parent->transform.children())
            if (c->name == name) return c;
    return nullptr;
}

} // namespace

void CharacterSelectManager::awake() {
    // The catalogue is copied by value, so references into characters stay valid for as long as
    // this vector is left alone. Nothing after awake changes it.
    characters.clear();
    for (const Character* c : CharacterManager::getAllCharacter())
        characters.push_back(*c);
    // Must be filled before updateCoin, which reaches missingCoins and looks the shown character
    // up in this list. At this point the shown character is still index 0; start then moves to the
    // player's stored one.
    unlockCharacters = Data::getUnlockedCharacters();
    updateCoin();
    EventService::Instance().GetEvent<MessageImp::UNLOCK_ALL_CHARACTER>().Subscribe(
        {this, &CharacterSelectManager::unlockAllCharacter});
    EventService::Instance().GetEvent<MessageImp::COIN_UPDATED>().Subscribe(
        {this, &CharacterSelectManager::updateCoin});
    // Tells onDestroy that awake ran and that there are subscriptions to take back.
    subscribed_ = true;
}

void CharacterSelectManager::start() {
    // The stored character is found by id, and updateManInfo turns that id into
    // currentCharacterIndex, so browsing continues from the player's own fighter.
    updateManInfo(CharacterManager::findCharacterById(Data::getCharacterPlayer1()));
    if (PanelSusspend) PanelSusspend->setActive(MenuLinks::suspendFlagOn());
    // While no status is known this stays false, and update keeps asking until the answer is
    // there. With a known status the panel is already right and update leaves it alone.
    suspendChecked_ = MenuLinks::statusKnown();
    MenuLinks::loadBanner();
}

void CharacterSelectManager::update() {
    // A status reply that comes in while this screen is open decides the suspend panel at once.
    if (!suspendChecked_ && MenuLinks::statusKnown()) {
        // Set on the first known status, so the panel is switched at most once from here and not
        // on each frame.
        suspendChecked_ = true;
        if (PanelSusspend) PanelSusspend->setActive(MenuLinks::suspendFlagOn());
    }
    if (Input::backKeyDown()) back();
}

void CharacterSelectManager::onDestroy() {
    // The banner belongs to this screen: the others put their top bars where it shows.
    MenuLinks::hideBanner();
    // Without a completed awake there is nothing to unsubscribe. The banner above is hidden in
    // either case.
    if (!subscribed_) return;
    EventService::Instance().GetEvent<MessageImp::UNLOCK_ALL_CHARACTER>().Unsubscribe(
        {this, &CharacterSelectManager::unlockAllCharacter});
    EventService::Instance().GetEvent<MessageImp::COIN_UPDATED>().Unsubscribe(
        {this, &CharacterSelectManager::updateCoin});
}

void CharacterSelectManager::leftCharacter() {
    if (characters.empty()) return;
    // Wraps the ring backwards: with 5 characters, index 0 becomes 5 and the call below shows
    // entry 4. The value 5 is out of range only for a moment, because updateManInfo sets the index
    // again from the character's id.
    if (currentCharacterIndex == 0) currentCharacterIndex = static_cast<int>(characters.size());
    click();
    updateManInfo(characters[static_cast<size_t>(currentCharacterIndex - 1)]);
}

void CharacterSelectManager::rightCharacter() {
    if (characters.empty()) return;
    // Wraps the ring forwards: with 5 characters, index 4 becomes -1 and the call below shows
    // entry 0. As in leftCharacter, updateManInfo replaces the temporary value before missingCoins
    // uses it as an index.
    if (currentCharacterIndex + 1 == static_cast<int>(characters.size())) currentCharacterIndex = -1;
    click();
    updateManInfo(characters[static_cast<size_t>(currentCharacterIndex + 1)]);
}

// The single place that moves the screen to another character. It finds the index by id and then
// sets the picture, bars, buttons and notices, so callers hand over a character and need not keep
// the index in step themselves.
void CharacterSelectManager::updateManInfo(const Character& character) {
    if (man) man->setSprite(Resources::load<Sprite>(character.image));
    if (manName) manName->setText(character.name);
    // The bars take a fraction, and a rating of 9 fills one completely: a rating of 6 gives about
    // 0.67.
    if (attackValue) attackValue->setFillAmount(character.attackValue / 9.0f);
    if (defendValue) defendValue->setFillAmount(character.defendValue / 9.0f);
    if (complexValue) complexValue->setFillAmount(character.complexValue / 9.0f);
    // The first entry with the id wins, so ids have to be unique in the catalogue for browsing to
    // reach each one. An id that is not in the list leaves the index as it was.
    for (size_t i = 0; i < characters.size(); ++i)
        if (characters[i].id == character.id) {
            currentCharacterIndex = static_cast<int>(i);
            break;
        }
    bool unlocked =
        std::find(unlockCharacters.begin(), unlockCharacters.end(), character.id) != unlockCharacters.end();
    if (unlockBtn) {
        unlockBtn->setActive(!unlocked);
        // The label is found by the object name "Price" directly under the buy button; renaming or
        // nesting it in the scene would leave the price blank without an error.
        if (GameObject* price = child(unlockBtn, "Price"))
            if (auto* t = price->getComponent<Text>())
                t->setText(PRICE_PREFIX + std::to_string(character.cost) + PRICE_SUFFIX);
    }
    if (selectBtn) selectBtn->setActive(unlocked);
    if (lockBadge) lockBadge->setActive(!unlocked);
    // A locked fighter stands in shadow until bought.
    if (man) man->setColor(unlocked ? Color::white() : Color{0.45f, 0.48f, 0.6f, 1});
    // Both notices speak of the character shown before, so they go away on every change of
    // character.
    if (shortfall) shortfall->hide();
    if (coinHint) coinHint->hide();
    // Has to come after the index search above, since missingCoins reads the character at
    // currentCharacterIndex.
    updateAffordable();
}

int CharacterSelectManager::missingCoins() const {
    if (characters.empty()) return 0;
    const Character& c = characters[static_cast<size_t>(currentCharacterIndex)];
    if (std::find(unlockCharacters.begin(), unlockCharacters.end(), c.id) != unlockCharacters.end()) return 0;
    // With a cost of 500 and 350 coins this gives 150; with 600 coins the difference is -100 and
    // is raised to 0.
    return std::max(0, c.cost - Data::getCoins());
}

void CharacterSelectManager::updateAffordable() {
    if (!unlockBtn) return;
    // Changes how the button presents itself and not whether it shows. A tap with too few coins
    // still has to reach unlockCharacter, which explains the refusal.
    UiKit::setAvailable(unlockBtn->getComponent<Button>(), missingCoins() == 0);
}

void CharacterSelectManager::unlockCharacter() {
    click();
    if (characters.empty()) return;
    // A reference into characters, which stays valid to the end because only unlockCharacters is
    // replaced below.
    const Character& c = characters[static_cast<size_t>(currentCharacterIndex)];
    // A refused buy changes neither the balance nor the unlocked list. It only gives feedback
    // through those of the optional widgets that are set, then returns.
    if (Data::getCoins() < c.cost) {
        const int missing = c.cost - Data::getCoins();
        Log::info("characters: " + c.name + " costs " + std::to_string(c.cost) + ", " +
                  std::to_string(missing) + " coins short");
        if (unlockBtn) Nudge::on(unlockBtn)->shake();
        if (shortfall)
            shortfall->show("You need " + std::to_string(missing) + " more coin" + (missing == 1 ? "" : "s"));
        if (coinHint)
            coinHint->show("Tap here " + std::to_string(COIN_BUTTON_TAPS) + " times: +" +
                           std::to_string(COIN_BUTTON_PAY) + " coins");
        if (coinButton) Nudge::on(coinButton)->pulse();
        return;
    }
    // Reached only when the balance covers the cost, so the payment cannot take it below zero.
    Data::updateCoins(-c.cost);
    if (unlockBtn) unlockBtn->setActive(false);
    if (selectBtn) selectBtn->setActive(true);
    if (lockBadge) lockBadge->setActive(false);
    if (man) man->setColor(Color::white());
    Data::unlockCharacter(c.id);
    // The list must be read again before updateAffordable. With 700 coins and a cost of 500, 200
    // are left; a stale list would still count the character as locked and report 300 coins
    // missing.
    unlockCharacters = Data::getUnlockedCharacters();
    updateAffordable();
}

void CharacterSelectManager::select() {
    click();
    // The choice is stored before continueGame asks for the battle scene. With an empty catalogue
    // nothing is stored, but the game still goes on.
    if (!characters.empty())
        Data::saveCharacterPlayer1(characters[static_cast<size_t>(currentCharacterIndex)].id);
    continueGame();
    MenuLinks::showInterstitial();
}

void CharacterSelectManager::back() {
    click();
    MenuLinks::load(MenuLinks::HOME);
    MenuLinks::showInterstitial();
}

void CharacterSelectManager::SusspendGame() {
    std::string url = MenuLinks::moreGamesUrl();
    // An empty address means there is nothing to open, and the tap does nothing.
    if (!url.empty()) App::openUrl(url);
}

void CharacterSelectManager::addCoin() {
    clickCount += 1;
    // The count is not reset after a payout, so taps 1 to 9 pay nothing and each tap from the
    // tenth on pays: 12 taps on one visit give 3 x 1000 coins.
    if (clickCount >= static_cast<float>(COIN_BUTTON_TAPS)) Data::updateCoins(COIN_BUTTON_PAY);
}

void CharacterSelectManager::continueGame() {
    if (Data::isLastPlayEndless()) {
        MenuLinks::load(MenuLinks::ONE_ENDLESS);
        MenuLinks::showRewarded();
    } else {
        // Level mode stores the level to be played before loading its scene; endless mode has no
        // level to store.
        MenuLinks::saveLevelCurrent(MenuLinks::nextBattleLevel());
        MenuLinks::load(MenuLinks::levelSceneName());
        MenuLinks::showInterstitial();
    }
}

// Called directly from awake and again on each COIN_UPDATED event, so the label, the buy button's
// look and the notices follow the balance together.
void CharacterSelectManager::updateCoin() {
    if (coins) coins->setText(std::to_string(Data::getCoins()));
    updateAffordable();
    // Zero means that the shown character is owned or can be paid for, so a notice about missing
    // coins no longer holds.
    if (missingCoins() == 0) {
        if (shortfall) shortfall->hide();
        if (coinHint) coinHint->hide();
    }
}

// Whatever character is shown is now owned, so the widgets are switched directly and the picture
// and bars stay as they are. Reading the list again lets updateManInfo treat the others as owned
// while browsing.
void CharacterSelectManager::unlockAllCharacter() {
    if (unlockBtn) unlockBtn->setActive(false);
    if (selectBtn) selectBtn->setActive(true);
    if (lockBadge) lockBadge->setActive(false);
    if (man) man->setColor(Color::white());
    unlockCharacters = Data::getUnlockedCharacters();
}

} // namespace flail
