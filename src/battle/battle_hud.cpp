// Layout of the battle HUD pieces.
#include "battle/battle_hud.h"

#include "battle/hit_feel.h"

#include "battle/battle_drag_pad.h"
#include "combat/character.h"
#include "content/art/art_sprites.h"
#include "content/art/palette.h"
#include "engine/render/shape_textures.h"
#include "engine/render/sprite.h"
#include "engine/scene/game_object.h"
#include "engine/scene/resources.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"
#include "kit/ui_style.h"
#include "kit/widgets/scroll_circle.h"

namespace flail {
namespace {

constexpr Color BAR_BACK = Color::hex(0x0B0E1C);
constexpr Color SHADOW{0, 0, 0, 0.55f};

// Decoration that lets presses through: with raycastTarget left on, a bar or icon could take the
// touch meant for the button or drag area beneath it.
Image* plain(const std::string& name, GameObject* parent, const UiLayout& l, std::shared_ptr<Sprite> s,
             Color c) {
    Image* img = UiFactory::image(name, parent, l, std::move(s), c);
    img->raycastTarget = false;
    return img;
}

Text* label(const std::string& name, GameObject* parent, const UiLayout& l, const std::string& text, int size,
            Color c, TextAnchor align = TextAnchor::MiddleCenter) {
    Text* t = UiFactory::text(name, parent, l, text, size, c, align, FontStyle::Bold);
    t->setShadow(SHADOW);
    return t;
}

} // namespace

// Made on the first call and shared by every caller afterwards. The 16-pixel border is wider than
// the 14-pixel corner radius, so stretching the middle leaves the corners round.
std::shared_ptr<Sprite> BattleHud::roundedSprite() {
    static auto s = ShapeTextures::sprite(ShapeTextures::roundedRect(64, 64, 14), 100, {16, 16, 16, 16});
    return s;
}
// Same idea with a radius of 46 on a 96-pixel square: the 47-pixel borders leave a 2-pixel middle
// to stretch, which keeps the ends fully round.
std::shared_ptr<Sprite> BattleHud::pillSprite() {
    static auto s = ShapeTextures::sprite(ShapeTextures::roundedRect(96, 96, 46), 100, {47, 47, 47, 47});
    return s;
}
std::shared_ptr<Sprite> BattleHud::discSprite() {
    static auto s = ShapeTextures::sprite(ShapeTextures::disc(256));
    return s;
}
std::shared_ptr<Sprite> BattleHud::ringSprite() {
    static auto s = ShapeTextures::sprite(ShapeTextures::ring(256, 14));
    return s;
}

// Matching 0 scales the canvas by the screen's width, which suits a row laid out from edge to
// centre; overlayCanvas differs only in matching the height.
GameObject* BattleHud::canvas(const std::string& name, int sortingOrder) {
    GameObject* go = UiFactory::canvas(name);
    auto* c = go->getComponent<Canvas>();
    c->matchWidthOrHeight = 0;
    c->sortingOrder = sortingOrder;
    return go;
}

GameObject* BattleHud::overlayCanvas(const std::string& name, int sortingOrder) {
    GameObject* go = UiFactory::canvas(name);
    auto* c = go->getComponent<Canvas>();
    c->matchWidthOrHeight = 1;
    c->sortingOrder = sortingOrder;
    return go;
}

// Each corner is anchored from a screen edge to the middle, so its width follows the canvas while
// its gap to the centre pieces stays fixed. `top` and `bottom` are distances down from the top
// edge, hence the minus signs: 16 and 166 give a panel 150 units high.
UiLayout BattleHud::topCorner(bool left, float top, float bottom) {
    // From the screen's edge to the centre pill or the pause button, whatever the safe width.
    return left ? UiLayout::stretch({0, 1}, {0.5f, 1}, {EDGE, -bottom}, {CENTRE_LEFT - GAP, -top})
                : UiLayout::stretch({0.5f, 1}, {1, 1}, {CENTRE_RIGHT + GAP, -bottom}, {-EDGE, -top});
}

namespace {
/// A band across a corner panel, `from` units in from the corner's side and `to` from the other,
/// between `top` and `bottom` units down from the panel's top.
UiLayout across(bool left, float from, float to, float top, float bottom) {
    // Swapping the two insets mirrors the band. With from = 156 and to = 24, the left panel leaves
    // 156 units free on its left for the portrait, and the right panel leaves them on its right.
    return left ? UiLayout::stretch({0, 1}, {1, 1}, {from, -bottom}, {-to, -top})
                : UiLayout::stretch({0, 1}, {1, 1}, {to, -bottom}, {-from, -top});
}
} // namespace

// Builds both panels from one set of numbers: sx flips the horizontal offsets, and `corner` serves
// as both anchor and pivot, so the portrait hugs its own side. Name and portrait stay empty until
// showCharacter fills them.
FighterPanel BattleHud::fighterPanel(GameObject* canvas, bool left, Color fill) {
    const float sx = left ? 1.0f : -1.0f;
    const Vec2 corner{left ? 0.0f : 1.0f, 1};
    const std::string side = left ? "Player" : "Opponent";
    FighterPanel p;
    // The panel's own element spans the corner, so hiding it hides everything in it.
    RectTransform* root = UiFactory::element(side + "Panel", canvas, topCorner(left, 16, 166));
    p.root = root->gameObject();
    GameObject* g = p.root;
    plain(side + "PortraitBack", g, UiLayout::at(corner, {sx * 12, -6}, {124, 124}, corner), roundedSprite(),
          Palette::PANEL_BOTTOM);
    p.portrait = plain(side + "Portrait", g, UiLayout::at(corner, {sx * 14, -8}, {120, 120}, corner), nullptr,
                       Color::white());
    p.name = label(side + "Name", g, across(left, 156, 24, 2, 58), "", TYPE_SMALLEST, Palette::TEXT_LIGHT,
                   left ? TextAnchor::MiddleLeft : TextAnchor::MiddleRight);
    plain(side + "HPBack", g, across(left, 152, 24, 62, 108), roundedSprite(), BAR_BACK);
    // Inset 6 units from the bar's back on every side, which leaves a dark frame around the fill.
    p.hp = plain(side + "HP", g, across(left, 158, 30, 68, 102), nullptr, fill);
    p.hp->setType(Image::Type::Filled);
    p.hp->setFillMethod(Image::FillMethod::Horizontal);
    // The fill is anchored at the portrait's end, so both bars empty away from the screen's
    // centre, towards their own portrait.
    p.hp->setFillOrigin(left ? Image::ORIGIN_LEFT : Image::ORIGIN_RIGHT);
    return p;
}

void BattleHud::showCharacter(const FighterPanel& panel, const Character& c) {
    if (panel.name) panel.name->setText(c.name);
    if (panel.portrait) panel.portrait->setSprite(Resources::load<Sprite>(c.head));
}

// Takes the same top right corner as the opponent's panel, at 24 to 154 units down against that
// panel's 16 to 166. It starts hidden, so the caller has to activate `root` to show it.
TransientBar BattleHud::transientBar(GameObject* canvas, const std::string& caption) {
    TransientBar b;
    RectTransform* root = UiFactory::element("TransientBar", canvas, topCorner(false, 24, 154));
    b.root = root->gameObject();
    plain("TransientBack", b.root, UiLayout::fill(), roundedSprite(), Color(0.07f, 0.09f, 0.18f, 0.78f));
    b.name = label("TransientCaption", b.root, UiLayout::stretch({0, 1}, {1, 1}, {24, -62}, {-24, -6}),
                   caption, TYPE_SMALLEST, Palette::TEXT_LIGHT, TextAnchor::MiddleLeft);
    plain("TransientHPBack", b.root, UiLayout::stretch({0, 0}, {1, 0}, {18, 14}, {-18, 58}), roundedSprite(),
          BAR_BACK);
    b.hp = plain("TransientHP", b.root, UiLayout::stretch({0, 0}, {1, 0}, {24, 20}, {-24, 52}), nullptr,
                 Palette::RED);
    b.hp->setType(Image::Type::Filled);
    b.hp->setFillMethod(Image::FillMethod::Horizontal);
    b.hp->setFillOrigin(Image::ORIGIN_RIGHT);
    b.root->setActive(false);
    return b;
}

// Starts inactive as well as empty, so setting the text alone shows nothing; the object must be
// activated too.
Text* BattleHud::comboText(GameObject* canvas) {
    Text* t = label("Combo", canvas, UiLayout::at({0.5f, 1}, {0, -200}, {900, 110}, {0.5f, 1}), "", 72,
                    Palette::GOLD);
    t->setShadow(Color::clear()); // the halo covers it
    t->setOutline(HitFeel::OUTLINE, HitFeel::OUTLINE_WIDTH);
    t->setHalo(HitFeel::HALO, HitFeel::HALO_WIDTH);
    t->gameObject()->setActive(false);
    return t;
}

// Sits just under the player's panel, which ends 166 units down while this row starts at 174. Only
// the number's text is returned, since the icon and back never change.
Text* BattleHud::coinCounter(GameObject* canvas) {
    GameObject* row = UiFactory::element("Coins", canvas, UiLayout::at({0, 1}, {40, -174}, {300, 72}, {0, 1}))
                          ->gameObject();
    plain("CoinsBack", row, UiLayout::fill(), pillSprite(), Color(0.07f, 0.09f, 0.18f, 0.7f));
    plain("CoinIcon", row, UiLayout::at({0, 0.5f}, {8, 0}, {58, 58}, {0, 0.5f}), artSprite("ui/coin"),
          Color::white());
    return label("CoinsValue", row, UiLayout::stretch({0, 0}, {1, 1}, {78, 0}, {-20, 0}), "0", TYPE_SMALLEST,
                 Palette::GOLD, TextAnchor::MiddleLeft);
}

// Both horizontal anchors are at the centre, so the width stays COUNTER_WIDTH on any screen. The
// box is 140 units high: the caption ends 52 down, and the value, reaching 88 up from the bottom,
// starts exactly there.
CenterCounter BattleHud::centerCounter(GameObject* canvas, const std::string& caption) {
    CenterCounter c;
    RectTransform* root = UiFactory::element(
        "CenterCounter", canvas,
        UiLayout::stretch({0.5f, 1}, {0.5f, 1}, {CENTRE_LEFT, -160}, {CENTRE_LEFT + COUNTER_WIDTH, -20}));
    c.root = root->gameObject();
    plain("CenterBack", c.root, UiLayout::fill(), roundedSprite(), Color(0.07f, 0.09f, 0.18f, 0.78f));
    c.caption = label("CenterCaption", c.root, UiLayout::stretch({0, 1}, {1, 1}, {6, -52}, {-6, -2}), caption,
                      TYPE_SMALLEST, Palette::STEEL);
    c.value = label("CenterValue", c.root, UiLayout::stretch({0, 0}, {1, 0}, {6, 4}, {-6, 88}), "0", 64,
                    Palette::TEXT_LIGHT);
    return c;
}

// BattleBackKey finds this object by the name "PauseButton" and invokes its onClick, so renaming
// it would cut off the back key and a gamepad's Start. No handler is attached here; the caller
// adds it.
Button* BattleHud::pauseButton(GameObject* canvas) {
    Button* b = UiFactory::button(
        "PauseButton", canvas,
        UiLayout::stretch({0.5f, 1}, {0.5f, 1}, {CENTRE_RIGHT - UiStyle::MIN_TOUCH, -26 - UiStyle::MIN_TOUCH},
                          {CENTRE_RIGHT, -26}),
        roundedSprite(), Palette::ACCENT, "");
    GameObject* g = b->gameObject();
    // Two bars: the pause sign.
    plain("PauseBarLeft", g, UiLayout::centred({0.5f, 0.5f}, {-15, 0}, {18, 52}), roundedSprite(),
          Palette::TEXT_LIGHT);
    plain("PauseBarRight", g, UiLayout::centred({0.5f, 0.5f}, {15, 0}, {18, 52}), roundedSprite(),
          Palette::TEXT_LIGHT);
    return b;
}

// Builds the touch area, the ring, the joystick's view and the knob, then hands the last three to
// the pad. Ring and knob have zero alpha here, so they stay unseen until they are given a visible
// colour.
DragControl BattleHud::dragControl(GameObject* canvas) {
    DragControl d;
    // The touch area: everything under the top row. Invisible, but it takes the presses.
    Image* area = UiFactory::image("DragArea", canvas, UiLayout::stretch({0, 0}, {1, 1}, {0, 0}, {0, -250}),
                                   nullptr, Color(1, 1, 1, 0));
    d.pad = area->gameObject()->addComponent<BattleDragPad>();
    d.base = plain("Controller", canvas, UiLayout::centred({0.5f, 0.5f}, {}, {300, 300}), ringSprite(),
                   Color(1, 1, 1, 0));
    // The joystick's view: half its width is how far the handle may leave the centre.
    RectTransform* view = UiFactory::element("ControllerStick", d.base->gameObject(),
                                             UiLayout::centred({0.5f, 0.5f}, {}, {190, 190}));
    d.dot = plain("ControllerDot", view->gameObject(), UiLayout::centred({0.5f, 0.5f}, {}, {120, 120}),
                  discSprite(), Color(1, 1, 1, 0));
    auto* stick = view->gameObject()->addComponent<ScrollCircle>();
    stick->content = d.dot->rectTransform();
    stick->horizontal = stick->vertical = true;
    // No edge limit or spring from the scroll view itself; holding the knob within the circle is
    // left to ScrollCircle. Inertia is off so that the knob does not glide on after the release.
    stick->movementType = ScrollRect::MovementType::Unrestricted;
    stick->inertia = false;
    d.pad->stick = stick;
    d.pad->handle = d.dot->rectTransform();
    d.pad->base = d.base->rectTransform();
    return d;
}

// Unlike the combo text this one is active from the start and merely empty, so setting its text is
// enough. The heavier shadow replaces the one label() gave it.
Text* BattleHud::countdownText(GameObject* canvas) {
    Text* t = label("CountDown", canvas, UiLayout::centred({0.5f, 0.5f}, {0, 60}, {1400, 300}), "", 130,
                    Palette::GOLD);
    t->setShadow(Color(0, 0, 0, 0.7f), {6, -8});
    return t;
}

} // namespace flail
