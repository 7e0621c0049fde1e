// CharacterSelectManager: the character screen, where every route into a battle passes. It
// shows one character of the catalogue at a time (portrait, name, three value bars), browses
// the catalogue as a ring, buys a locked character with coins, and on select stores the
// character and starts a battle of the mode last picked on the start screen. The coin button
// pays 1000 coins from its tenth tap on; the suspend panel shows when the remote flag is on.
// A buy the balance cannot pay is answered: the buy button looks dimmed beforehand, and a tap on
// it shakes the price, says how many coins are missing and points at the coin button.
#pragma once

#include "combat/character.h"
#include "engine/scene/component.h"

#include <vector>

namespace flail {

class Button;
class GameObject;
class Image;
class Notice;
class Text;

class CharacterSelectManager : public Component {
  public:
    static constexpr const char* PRICE_PREFIX = "Buy  ";
    static constexpr const char* PRICE_SUFFIX = "";
    static constexpr int COIN_BUTTON_TAPS = 10;
    static constexpr int COIN_BUTTON_PAY = 1000;

    Image* man = nullptr;
    Text* manName = nullptr;
    Text* coins = nullptr;
    GameObject* selectBtn = nullptr;
    GameObject* unlockBtn = nullptr; // its text child "Price" shows the price
    Image* attackValue = nullptr;
    Image* defendValue = nullptr;
    Image* complexValue = nullptr;
    GameObject* lockBadge = nullptr;  // shown beside the portrait of a locked character (optional)
    Notice* shortfall = nullptr;      // "You need 150 more coins" (optional)
    Notice* coinHint = nullptr;       // how the coin button earns them (optional)
    GameObject* coinButton = nullptr; // swells when a buy falls short (optional)
    std::vector<Character> characters;
    int currentCharacterIndex = 0;
    std::vector<int> unlockCharacters;
    float clickCount = 0;
    GameObject* PanelSusspend = nullptr;

    void leftCharacter();
    void rightCharacter();
    void unlockCharacter();
    void select();
    void back();
    void SusspendGame();
    void addCoin();

    void updateManInfo(const Character& character);
    void continueGame();
    void updateCoin();
    void unlockAllCharacter();
    /// The coins the balance lacks for the shown character (0 when owned or affordable).
    int missingCoins() const;

  protected:
    void awake() override;
    void start() override;
    void update() override;
    void onDestroy() override;

  private:
    /// The buy button's look follows whether the balance can pay the shown price.
    void updateAffordable();

    bool subscribed_ = false;
    bool suspendChecked_ = false; // the suspend panel follows a completed status request
};

} // namespace flail
