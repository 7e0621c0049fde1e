// BattleHud: the pieces of a battle screen, laid out for a 1920-wide canvas (the HUD canvas
// matches width, so the top row reads the same on every screen shape): the fighter panels
// (portrait, name, HP bar), the transient opponent bar, the combo text, the coin counter, a
// centre pill for a number (the clock, or a kill counter), the pause button, the drag
// controller and the big centred countdown text. Any battle mode builds its screen from these.
#pragma once

#include "engine/base/math.h"
#include "engine/ui/ui_factory.h"

#include <memory>
#include <string>

namespace flail {

class BattleDragPad;
class Button;
class GameObject;
class Image;
class Sprite;
class Text;
struct Character;

struct FighterPanel {
    GameObject* root = nullptr; // shown and hidden as a whole
    Image* portrait = nullptr;
    Text* name = nullptr;
    Image* hp = nullptr; // the bar's fill (fill amount = health share)
};

struct TransientBar {
    GameObject* root = nullptr;
    Image* hp = nullptr;
    Text* name = nullptr; // the caption: whose health it shows
};

struct DragControl {
    Image* base = nullptr;        // the controller's base image (a child of the touch area's canvas)
    Image* dot = nullptr;         // the handle, a child of the base
    BattleDragPad* pad = nullptr; // the touch area that starts a drag anywhere in the lower screen
};

struct CenterCounter {
    GameObject* root = nullptr;
    Text* value = nullptr;
    Text* caption = nullptr;
};

class BattleHud {
  public:
    /// The HUD's smallest type, canvas units. The HUD's canvas follows the screen's width, so on
    /// a 4:3 screen a unit is 0.75 px: 44 units keep every HUD text at 32 px or more on any
    /// 1080 px high screen down to 4:3, and at 19 px (12 CSS px at 3x: 58) on an 844x390 phone.
    static constexpr int TYPE_SMALLEST = 44;
    /// The top row's centre group (the counter pill, then the pause button), canvas units from
    /// the screen's centre; the corner panels stretch from the safe edge to it, GAP clear.
    static constexpr float COUNTER_WIDTH = 200;
    static constexpr float CENTRE_LEFT = -150;
    static constexpr float CENTRE_RIGHT = 192;
    static constexpr float EDGE = 24, GAP = 16;
    /// A top-row corner's band, `top` to `bottom` units down, from the safe edge to the centre group.
    static UiLayout topCorner(bool left, float top, float bottom);

    /// The HUD canvas (matches width, drawn above the world).
    static GameObject* canvas(const std::string& name = "BattleHUD", int sortingOrder = 10);
    /// An overlay canvas for panels (matches height, so a centred panel always fits).
    static GameObject* overlayCanvas(const std::string& name, int sortingOrder);

    /// A portrait, a name and an HP bar in a top corner (left: the player, right: an opponent).
    static FighterPanel fighterPanel(GameObject* canvas, bool left, Color fill);
    /// Fills a panel from a character: its name and head portrait.
    static void showCharacter(const FighterPanel& panel, const Character& c);
    /// The short-lived bar of the opponent last hit, in the right-hand corner (hidden).
    static TransientBar transientBar(GameObject* canvas, const std::string& caption);
    /// The combo text under the top row (hidden until a combo).
    static Text* comboText(GameObject* canvas);
    /// A coin icon and the balance under the player's panel.
    static Text* coinCounter(GameObject* canvas);
    /// A pill at the top centre with a number and a small caption ("TIME", "KILLS").
    static CenterCounter centerCounter(GameObject* canvas, const std::string& caption);
    /// The round pause button right of the centre pill.
    static Button* pauseButton(GameObject* canvas);
    /// The press-anywhere drag area below the top row, with the controller's base and handle.
    static DragControl dragControl(GameObject* canvas);
    /// The big centred countdown text (its object carries the CountDown when the caller adds it);
    /// best on the overlay canvas, so its size follows the screen's height.
    static Text* countdownText(GameObject* canvas);

    /// Shared sprites of the battle screens.
    static std::shared_ptr<Sprite> roundedSprite();
    static std::shared_ptr<Sprite> pillSprite();
    static std::shared_ptr<Sprite> discSprite();
    static std::shared_ptr<Sprite> ringSprite();
};

} // namespace flail
