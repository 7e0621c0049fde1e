// BattlePanels: the building blocks of the panels a battle opens over the fight, in the menus'
// look (the UI kit's panel, buttons and stars) — a dimmed backdrop, a card, a title ribbon (an
// image whose sprite tells win from fail, with the word on it), a row of three stars with
// captions, and a row of big buttons. The level battle's pause and result panels and the endless
// battle's result panel are made of these.
#pragma once

#include "engine/base/math.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace flail {

class Button;
class GameObject;
class Image;
class Sprite;
class Text;

struct ResultStars {
    std::array<Image*, 3> stars{};
    std::array<Text*, 3> captions{};
};

struct TitleRibbon {
    Image* image = nullptr; // its sprite is the win or the fail look
    Text* word = nullptr;
};

class BattlePanels {
  public:
    static constexpr Color CAPTION = Color::hex(0xF4F6FF);
    static constexpr Color CAPTION_FAIL = Color::hex(0x9EA6BC); // dimmer, still 4.5:1 on the card

    /// A full-screen dim that also swallows touches meant for the fight below; hidden.
    static GameObject* backdrop(GameObject* canvas, const std::string& name);
    /// A centred card of `size` canvas units on `parent`.
    static GameObject* card(GameObject* parent, const std::string& name, Vec2 size);
    /// A ribbon across the card's top.
    static TitleRibbon title(GameObject* card, const std::string& word, std::shared_ptr<Sprite> look);
    /// Three stars side by side at height `y` under the card's centre, captions below them.
    static ResultStars stars(GameObject* card, float y);
    /// Buttons side by side at height `y` from the card's bottom, inside a group object (returned
    /// through `group`), in the order of `labels`; the kit's primary look for the one at
    /// `primary`, secondary for the others. They play no click: the actions they call do.
    static std::vector<Button*> buttons(GameObject* card, const std::string& groupName,
                                        const std::vector<std::string>& labels, int primary, float y,
                                        GameObject** group);

    static std::shared_ptr<Sprite> ribbonWin();
    static std::shared_ptr<Sprite> ribbonFail();
    static std::shared_ptr<Sprite> starOn();
    static std::shared_ptr<Sprite> starOff();
};

} // namespace flail
