// CharacterSelectManager: the character screen, where every route into a battle passes. It
// shows one character of the catalogue at a time (portrait, name, three value bars), browses
// the catalogue as a ring, buys a locked character with coins, and on select stores the
// character and starts a battle of the mode last picked on the start screen. The coin button
// pays 1000 coins from its tenth tap on; the suspend panel shows when the remote flag is on.
#pragma once

#include "combat/character.h"
#include "engine/scene/component.h"

#include <vector>

namespace flail {

class GameObject;
class Image;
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
    GameObject* lockBadge = nullptr; // shown over the portrait of a locked character (optional)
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

  protected:
    void awake() override;
    void start() override;
    void update() override;
    void onDestroy() override;

  private:
    bool subscribed_ = false;
};

} // namespace flail
