// UiKit builders: sizes, slices and colours of the shared screen pieces.
#include "kit/ui_kit.h"

#include "content/art/art_sprites.h"
#include "core/sound_manager.h"
#include "engine/render/camera.h"
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "kit/menu_tune.h"
#include "kit/ui_style.h"
#include "kit/widgets/fit_band.h"
#include "kit/widgets/full_bleed.h"
#include "kit/widgets/notice.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace flail {
namespace {

// Slices: the panel has 36 px corners and a 5 px border, the buttons 32 px corners and a lip.
constexpr SpriteBorder PANEL_SLICE{48, 48, 48, 48};
// At 44 px the slice clears the 32 px corners, so stretching the middle does not bend them.
constexpr SpriteBorder BUTTON_SLICE{44, 44, 44, 44};
constexpr SpriteBorder PILL_SLICE{44, 44, 44, 44};
constexpr SpriteBorder SHADOW_SLICE{64, 64, 64, 64};
constexpr float HEADING_HEIGHT = 90; // a top bar's heading box
// The first 10 is the gap topBar() leaves between the banner strip and the heading's box, the
// second the gap between that box and the content.
static_assert(UiStyle::CONTENT_TOP >= UiStyle::BANNER_STRIP + HEADING_HEIGHT + 10 + 10,
              "a screen's content starts under its heading");
// The growth is added to the whole width and height, so a centred shadow gains 28 on each side.
// With the shift of 14 down, it shows 42 below the panel and 14 above.
constexpr float PANEL_SHADOW_GROW = 56, PANEL_SHADOW_SHIFT = 14; // a panel's soft shadow

// The own colours of a button's labels and icons, kept while they are greyed.
class LabelColours : public Component {
  public:
    // Held as Refs because a part may be destroyed after its colour was noted; setAvailable()
    // passes over those that are gone.
    std::vector<std::pair<Ref<Graphic>, Color>> own;
};

// Gathers the graphics of everything below `go`, parents before children and one per object. `go`
// itself is left out, so a button's face is not taken for one of its labels.
void collectGraphics(GameObject* go, std::vector<Graphic*>& out) {
    for (GameObject* c : go->transform.children()) {
        if (auto* g = c->getComponent<Graphic>()) out.push_back(g);
        collectGraphics(c, out);
    }
}

std::shared_ptr<Sprite> sliced(const char* name, SpriteBorder border) {
    return artSprite(name, 100, border);
}

Button* textButton(const std::string& name, GameObject* parent, const UiLayout& layout,
                   const std::string& label, ClickSound sound, const char* art, bool lightFace) {
    // The empty label keeps UiFactory from making its own centred caption; the one added below
    // leaves room for the lip.
    Button* b = UiFactory::button(name, parent, UiKit::touchable(layout), sliced(art, BUTTON_SLICE),
                                  Color::white(), "", UiStyle::TYPE_BUTTON);
    // The label sits a little above the middle: the lip takes the bottom 10 px.
    Text* t = UiFactory::text(
        "Label", b->gameObject(), UiLayout::stretch({0, 0}, {1, 1}, {16, 14}, {-16, -4}), label,
        UiStyle::TYPE_BUTTON, lightFace ? UiStyle::TEXT_ON_LIGHT_BUTTON : UiStyle::TEXT_ON_BUTTON,
        TextAnchor::MiddleCenter, FontStyle::Bold);
    if (lightFace)
        t->setShadow(UiStyle::TEXT_ON_LIGHT_BUTTON_SHADOW, {0, -2});
    else
        t->setShadow(UiStyle::TEXT_SHADOW, {0, -3});
    // This listener is added before the caller gets the button, and listeners run in the order
    // added, so the click sounds before the caller's action runs. The manager is looked up at each
    // click, and with none the click is silent.
    if (sound == ClickSound::Play)
        b->onClick.addListener([] {
            if (SoundManager* s = SoundManager::instance()) s->playClick();
        });
    Ref<Button> self = b;
    b->onInteractableChanged.addListener([self](bool on) {
        // setAvailable() changes colours only, not whether the button is interactable, so this
        // call does not set off the same signal again.
        if (Button* button = self.get()) UiKit::setAvailable(button, on);
    });
    return b;
}

} // namespace

// Lights the first `count` stars from the left: 2 lights the first two and turns off the rest. A
// count of 0 or less turns all off, one past the end lights all, and empty slots are skipped.
void StarRow::show(int count) const {
    for (int i = 0; i < static_cast<int>(stars.size()); ++i)
        if (stars[static_cast<size_t>(i)])
            stars[static_cast<size_t>(i)]->setSprite(i < count ? UiKit::starOn() : UiKit::starOff());
}

// Raises a height that is too small for a finger and leaves the width alone. It does so only when
// both y anchors meet: between separate anchors size.y is a difference from the parent's height,
// not a height, and cannot be compared with a minimum.
UiLayout UiKit::touchable(UiLayout layout) {
    if (layout.anchorMin.y == layout.anchorMax.y && layout.size.y < UiStyle::MIN_TOUCH)
        layout.size.y = UiStyle::MIN_TOUCH;
    return layout;
}

std::shared_ptr<Sprite> UiKit::starOn() {
    return artSprite("ui/star_on");
}
std::shared_ptr<Sprite> UiKit::starOff() {
    return artSprite("ui/star_off");
}
std::shared_ptr<Sprite> UiKit::coin() {
    return artSprite("ui/coin");
}
std::shared_ptr<Sprite> UiKit::pill() {
    return sliced("ui/pill", PILL_SLICE);
}

// Lets pointer hits pass through a decoration to what lies under it. Null is accepted.
void UiKit::noTouch(Graphic* g) {
    if (g) g->raycastTarget = false;
}

std::shared_ptr<Sprite> UiKit::bar() {
    return artSprite("ui/bar");
}

std::shared_ptr<Sprite> UiKit::glow() {
    return artSprite("fx/glow");
}

std::shared_ptr<Sprite> UiKit::tick() {
    return artSprite("ui/tick");
}

// The switch has no default, so a compiler that checks enum switches can point out an icon with no
// case; the return after it covers values outside the enum.
std::shared_ptr<Sprite> UiKit::iconSprite(KitIcon icon) {
    switch (icon) {
    case KitIcon::Back:
        return artSprite("ui/icon_back");
    case KitIcon::Pause:
        return artSprite("ui/icon_pause");
    case KitIcon::Left:
        return artSprite("ui/arrow_left");
    case KitIcon::Right:
        return artSprite("ui/arrow_right");
    case KitIcon::Music:
        return artSprite("ui/icon_music");
    case KitIcon::Sound:
        return artSprite("ui/icon_sound");
    }
    return artSprite("ui/icon_back");
}

// Makes three root objects, the camera, the backdrop's canvas and the screen's canvas, and returns
// only the last. The caller puts its elements there, over the backdrop.
GameObject* UiKit::menuScreen(const std::string& name) {
    GameObject* camObj = GameObject::create("Main Camera");
    camObj->tag = "MainCamera";
    camObj->transform.setPosition({0, 0, -10});
    auto* cam = camObj->addComponent<Camera>();
    cam->backgroundColor = UiStyle::BACKGROUND;
    cam->orthographicSize = 5;
    camObj->addComponent<MenuTune>();

    // The backdrop has a canvas of its own under the screen's, over the whole screen: beside a
    // notch too it runs on, where a safe-area canvas would leave a strip of another colour.
    GameObject* back = UiFactory::canvas(name + "Backdrop");
    auto* backCanvas = back->getComponent<Canvas>();
    backCanvas->sortingOrder = -1;
    backCanvas->fitSafeArea = false;
    backCanvas->updateLayout();
    GameObject* canvas = UiFactory::canvas(name);
    // The backdrop's gradient as flat bands: one screen-sized textured quad comes out torn on the
    // software renderer at wide screens, bands of plain colour never do.
    constexpr int BANDS = 24;
    for (int i = 0; i < BANDS; ++i) {
        // Runs from 0 at the bottom band to 1 at the top one, hence the division by 23. The
        // colours go only three quarters of the way to the light one: band 12 has t = 0.52 and a
        // blend of 0.39.
        float t = static_cast<float>(i) / (BANDS - 1);
        Color c{lerpf(Palette::MENU_BACKGROUND.r, Palette::MENU_BACKGROUND_LIGHT.r, t * 0.75f),
                lerpf(Palette::MENU_BACKGROUND.g, Palette::MENU_BACKGROUND_LIGHT.g, t * 0.75f),
                lerpf(Palette::MENU_BACKGROUND.b, Palette::MENU_BACKGROUND_LIGHT.b, t * 0.75f), 1};
        float y0 = static_cast<float>(i) / BANDS, y1 = static_cast<float>(i + 1) / BANDS;
        // The top offset of 1 makes each band reach one unit into the next, which is drawn later
        // and covers the overlap, so rounding leaves no gap between them.
        noTouch(UiFactory::image("Backdrop" + std::to_string(i), back,
                                 UiLayout::stretch({0, y0}, {1, y1}, {0, 0}, {0, 1}), nullptr, c));
    }
    // Two soft glows in the corners give the flat backdrop some depth.
    noTouch(UiFactory::image("GlowWarm", back, UiLayout::centred({0, 1}, {120, -80}, {1100, 1100}),
                             artSprite("fx/glow"), {1.0f, 0.55f, 0.2f, 0.16f}));
    noTouch(UiFactory::image("GlowCool", back, UiLayout::centred({1, 0}, {-60, 60}, {1300, 1300}),
                             artSprite("fx/glow"), {0.35f, 0.5f, 1.0f, 0.16f}));
    return canvas;
}

// Adds a back button at the top left and a centred heading. Only the click sound is wired here;
// the caller adds what going back does to the returned button.
Button* UiKit::topBar(GameObject* canvas, const std::string& heading, ClickSound sound, float topInset) {
    // Heights here are negative because both pieces hang from the top edge with y up.
    const float mid = -topInset - UiStyle::TOP_BAR_HEIGHT * 0.5f;
    Button* back =
        iconButton("BackButton", canvas, {0, 1}, {UiStyle::MARGIN + UiStyle::ICON_BUTTON_SIZE * 0.5f, mid},
                   KitIcon::Back, sound);
    // The heading sits under the banner advert's strip at the top centre (the back button beside it),
    // so the banner never covers a screen's name.
    const float headingMid = std::min(mid, -UiStyle::BANNER_STRIP - HEADING_HEIGHT * 0.5f - 10);
    // Of two negative heights min() took the lower: the button's middle, or 55 units under the
    // strip (half the box's 90 and a gap of 10). A large topInset therefore carries the heading
    // down with the button.
    Text* t = UiFactory::text(
        "Heading", canvas, UiLayout::centred({0.5f, 1}, {0, headingMid}, {1000, HEADING_HEIGHT}), heading,
        UiStyle::TYPE_HEADING, UiStyle::TEXT, TextAnchor::MiddleCenter, FontStyle::Bold);
    t->setShadow(UiStyle::TEXT_SHADOW, {0, -4});
    return back;
}

// Adds a shadow and then the card to `parent`, in that order so the card covers the shadow, and
// returns the card's "Body" child, not the card. Content placed in the body keeps clear of the
// title. bandPanel() relies on both the order and the nesting.
GameObject* UiKit::panel(const std::string& name, GameObject* parent, const UiLayout& layout,
                         const std::string& title) {
    UiLayout shadow = layout;
    shadow.position += Vec2{0, -PANEL_SHADOW_SHIFT};
    shadow.size += Vec2{PANEL_SHADOW_GROW, PANEL_SHADOW_GROW};
    noTouch(
        UiFactory::image(name + "Shadow", parent, shadow, sliced("ui/shadow", SHADOW_SLICE), Color::white()));
    Image* p = UiFactory::image(name, parent, layout, sliced("ui/panel", PANEL_SLICE), Color::white());
    GameObject* go = p->gameObject();
    float bodyTop = 0;
    if (!title.empty()) {
        // Offsets are measured down from the card's top edge: the title's box runs from 16 to 96
        // and the rule from 101 to 104.
        Text* t =
            UiFactory::text("Title", go, UiLayout::stretch({0, 1}, {1, 1}, {40, -96}, {-40, -16}), title,
                            UiStyle::TYPE_PANEL, UiStyle::TEXT, TextAnchor::MiddleCenter, FontStyle::Bold);
        t->setShadow(UiStyle::TEXT_SHADOW, {0, -3});
        noTouch(UiFactory::image("Rule", go, UiLayout::stretch({0, 1}, {1, 1}, {48, -104}, {-48, -101}),
                                 nullptr, {1, 1, 1, 0.14f}));
        // The body starts 4 units under the rule; without a title it fills the card.
        bodyTop = -108;
    }
    return UiFactory::element("Body", go, UiLayout::stretch({0, 0}, {1, 1}, {0, 0}, {0, bodyTop}))
        ->gameObject();
}

// Builds a centred panel() directly on the canvas, then hands the card and its shadow to FitBand
// with the top and bottom limits. Returns the body, as panel() does.
GameObject* UiKit::bandPanel(const std::string& name, GameObject* canvas, float x, Vec2 size,
                             const std::string& title) {
    GameObject* body = panel(name, canvas, UiLayout::centred({0.5f, 0.5f}, {x, 0}, size), title);
    GameObject* card = body->transform.parent();
    // panel() puts the shadow just before the card.
    RectTransform* shadow = nullptr;
    const auto& siblings = canvas->transform.children();
    // Starts at 1 because the sibling before the card is read.
    for (size_t i = 1; i < siblings.size(); ++i)
        if (siblings[i] == card) shadow = siblings[i - 1]->getComponent<RectTransform>();
    // The growth and shift are the ones panel() built the shadow with, so card and shadow keep the
    // same relation.
    FitBand::attach(card->getComponent<RectTransform>(), shadow, PANEL_SHADOW_GROW, PANEL_SHADOW_SHIFT,
                    UiStyle::CONTENT_TOP, UiStyle::MARGIN);
    return body;
}

// The three text buttons differ in their art and in the last argument, which picks the label and
// shadow colours for a light face. New art has to come with the matching flag.
Button* UiKit::primaryButton(const std::string& name, GameObject* parent, const UiLayout& layout,
                             const std::string& label, ClickSound sound) {
    return textButton(name, parent, layout, label, sound, "ui/button", true);
}

Button* UiKit::secondaryButton(const std::string& name, GameObject* parent, const UiLayout& layout,
                               const std::string& label, ClickSound sound) {
    return textButton(name, parent, layout, label, sound, "ui/button_blue", false);
}

// Adds a smaller second line under a text button's label, or returns null when the button has no
// "Label" child, as with iconButton(). The line copies the label's present colour, and
// setAvailable() notes a button's parts on its first call, so add the line before the button is
// first greyed.
Text* UiKit::subLabel(Button* button, const std::string& text) {
    GameObject* go = button->gameObject();
    Text* label = nullptr;
    for (GameObject* c : go->transform.children())
        if (c->name == "Label") label = c->getComponent<Text>();
    if (!label) return nullptr;
    // The label moves up into the top half; the line takes the bottom half, above the lip.
    const UiLayout top = UiLayout::stretch({0, 0}, {1, 1}, {16, 58}, {-16, -4});
    label->rectTransform()->set(top.anchorMin, top.anchorMax, top.pivot, top.position, top.size);
    // Both y anchors lie on the bottom edge, so 18 and 66 are heights above it. The box is 48 high
    // and overlaps the label's, which starts at 58, by 8 units.
    Text* t =
        UiFactory::text("SubLabel", go, UiLayout::stretch({0, 0}, {1, 0}, {16, 18}, {-16, 66}), text,
                        UiStyle::TYPE_SMALLEST, label->color(), TextAnchor::MiddleCenter, FontStyle::Normal);
    noTouch(t);
    return t;
}

Button* UiKit::goButton(const std::string& name, GameObject* parent, const UiLayout& layout,
                        const std::string& label, ClickSound sound) {
    return textButton(name, parent, layout, label, sound, "ui/button_green", true);
}

Button* UiKit::iconButton(const std::string& name, GameObject* parent, Vec2 anchor, Vec2 position,
                          KitIcon icon, ClickSound sound) {
    const float s = UiStyle::ICON_BUTTON_SIZE;
    // The face is drawn larger than the nominal size and the icon is inset from the face: a size
    // of 100 gives a face of 112.5 and an icon of 56.5 (112.5 less 28 on each side).
    Button* b = UiFactory::button(name, parent, UiLayout::centred(anchor, position, {s * 1.125f, s * 1.125f}),
                                  artSprite("ui/round_button"), Color::white(), "");
    noTouch(UiFactory::image("Icon", b->gameObject(), UiLayout::fill(s * 0.28f), iconSprite(icon),
                             UiStyle::TEXT));
    if (sound == ClickSound::Play)
        b->onClick.addListener([] {
            if (SoundManager* m = SoundManager::instance()) m->playClick();
        });
    return b;
}

// Returns the number's text, not the pill, so the caller can keep it up to date, for instance as
// the label of a CoinBalance. On its own it goes on showing `coins`.
Text* UiKit::coinLabel(const std::string& name, GameObject* parent, const UiLayout& layout, int coins) {
    Image* bg = UiFactory::image(name, parent, layout, pill(), {0, 0, 0, 0.35f});
    noTouch(bg);
    // Everything inside scales with the pill's height, so the layout needs a fixed one. At 60 the
    // coin is 48 across and spans 7.2 to 55.2 from the left, and the number's box runs from 60 to
    // 18 short of the right end.
    const float h = layout.size.y;
    noTouch(UiFactory::image("Coin", bg->gameObject(),
                             UiLayout::at({0, 0.5f}, {h * 0.12f, 0}, {h * 0.8f, h * 0.8f}, {0, 0.5f}),
                             coin()));
    Text* t = UiFactory::text(name + "Text", bg->gameObject(),
                              UiLayout::stretch({0, 0}, {1, 1}, {h * 1.0f, 0}, {-h * 0.3f, 0}),
                              std::to_string(coins), UiStyle::TYPE_BODY + 4, UiStyle::GOLD,
                              TextAnchor::MiddleCenter, FontStyle::Bold);
    t->setShadow(UiStyle::TEXT_SHADOW, {0, -3});
    return t;
}

// All stars start unlit; StarRow::show() lights them.
StarRow UiKit::starRow(const std::string& name, GameObject* parent, const UiLayout& layout) {
    StarRow row;
    row.root = UiFactory::element(name, parent, layout)->gameObject();
    // The largest square that fits a third of the row: 300x80 gives min(100, 80) = 80, so the
    // outer stars are 68.8 and the middle one is 80, raised by 6.4.
    const float side = std::min(layout.size.x / 3.0f, layout.size.y);
    for (size_t i = 0; i < row.stars.size(); ++i) {
        // Centres at 1/6, 1/2 and 5/6 of the width. The thirds here and in `side` have to agree
        // with the number of stars.
        float x = (static_cast<float>(i) + 0.5f) / 3.0f;
        // The middle star sits a little higher and larger, as on a podium.
        bool middle = i == 1;
        Image* img = UiFactory::image("Star" + std::to_string(i + 1), row.root,
                                      UiLayout::centred({x, 0.5f}, {0, middle ? side * 0.08f : 0},
                                                        Vec2{side, side} * (middle ? 1.0f : 0.86f)),
                                      starOff());
        noTouch(img);
        row.stars[i] = img;
    }
    return row;
}

Image* UiKit::lockBadge(const std::string& name, GameObject* parent, const UiLayout& layout) {
    Image* disc = UiFactory::image(name, parent, layout, artSprite("ui/circle"), {0.05f, 0.06f, 0.12f, 0.8f});
    noTouch(disc);
    // The inset comes from the width alone but applies to all four sides, so the layout should be
    // square: a disc of 100 holds a lock of 68.
    noTouch(UiFactory::image("Lock", disc->gameObject(), UiLayout::fill(layout.size.x * 0.16f),
                             artSprite("ui/lock")));
    return disc;
}

// The emblem takes the left 220 units and the letters start at 230, so only their box stretches
// with the layout.
GameObject* UiKit::gameTitle(const std::string& name, GameObject* parent, const UiLayout& layout) {
    GameObject* root = UiFactory::element(name, parent, layout)->gameObject();
    noTouch(UiFactory::image("Emblem", root, UiLayout::at({0, 0.5f}, {0, 0}, {220, 220}, {0, 0.5f}),
                             artSprite("ui/emblem")));
    // A dark copy under the gold letters gives them a thick, drawn edge.
    UiLayout letters = UiLayout::stretch({0, 0}, {1, 1}, {230, 0}, {0, 0});
    UiLayout under = letters;
    under.position += Vec2{6, -10};
    // Made before the face, because children are drawn in order and the gold letters have to cover
    // this copy.
    Text* edge = UiFactory::text("TitleEdge", root, under, "Flail", UiStyle::TYPE_TITLE + 40,
                                 Palette::ACCENT_DARK, TextAnchor::MiddleLeft, FontStyle::Bold);
    edge->setShadow({0, 0, 0, 0.5f}, {4, -8});
    Text* face = UiFactory::text("TitleText", root, letters, "Flail", UiStyle::TYPE_TITLE + 40, UiStyle::GOLD,
                                 TextAnchor::MiddleLeft, FontStyle::Bold);
    // A pale shadow shifted left and up works as a highlight along the letters' upper edge, over
    // the dark copy.
    face->setShadow({1, 0.92f, 0.6f, 0.55f}, {-2, 3});
    return root;
}

// Sizes the image to the largest box of the sprite's proportions inside `box`, scaling up as well
// as down: a 200x100 sprite in a 100x100 box has k = min(0.5, 1) and becomes 100x50. Without a
// sprite of real size it takes the whole box.
void UiKit::fitSprite(Image* image, Vec2 box) {
    if (!image) return;
    Vec2 size = box;
    if (const auto& sp = image->sprite(); sp && sp->rect().width > 0 && sp->rect().height > 0) {
        float k = std::min(box.x / sp->rect().width, box.y / sp->rect().height);
        size = {sp->rect().width * k, sp->rect().height * k};
    }
    image->rectTransform()->setSizeDelta(size);
}

Notice* UiKit::notice(const std::string& name, GameObject* parent, const UiLayout& layout, int size,
                      TextAnchor anchor) {
    Text* t = UiFactory::text(name, parent, layout, "", std::max(size, UiStyle::TYPE_SMALLEST), UiStyle::GOLD,
                              anchor, FontStyle::Bold);
    t->setShadow(UiStyle::TEXT_SHADOW, {0, -3});
    noTouch(t);
    auto* n = t->gameObject()->addComponent<Notice>();
    // Only the Text is switched off, not its object, so the Notice beside it stays active while
    // nothing shows.
    t->setEnabled(false);
    return n;
}

// Recolours a button as usable or greyed, without changing whether it can be pressed. Text buttons
// call it whenever their interactable state changes; for an icon button the caller does so.
void UiKit::setAvailable(Button* button, bool available) {
    if (!button) return;
    GameObject* go = button->gameObject();
    auto* keep = go->getComponent<LabelColours>();
    // The first call notes each part's colour, and later calls start from those notes. It
    // therefore has to come while the parts still wear their own colours; a colour set afterwards
    // is overwritten, and parts added afterwards are not recoloured.
    if (!keep) {
        keep = go->addComponent<LabelColours>();
        std::vector<Graphic*> parts;
        collectGraphics(go, parts);
        for (Graphic* g : parts)
            keep->own.emplace_back(g, g->color());
    }
    // The face returns to white, not to a noted colour, which fits the kit's buttons because their
    // faces are made white.
    if (Graphic* face = button->targetGraphic.get())
        face->setColor(available ? Color::white() : UiStyle::DIMMED);
    // Labels grey (and stay readable on the dimmed face); icons dim with the face.
    for (auto& [part, colour] : keep->own)
        if (Graphic* g = part.get()) {
            const bool label = dynamic_cast<Text*>(g) != nullptr;
            // Icons are dimmed from the noted colour, not the current one, so greying twice does
            // not darken them twice.
            g->setColor(available ? colour : label ? UiStyle::TEXT_DISABLED : colour * UiStyle::DIMMED);
        }
}

Image* UiKit::scrim(const std::string& name, GameObject* parent) {
    // A null sprite leaves a flat colour over the parent. It is not passed to noTouch(), unlike
    // the kit's decorations, so the image's own raycast setting stands.
    Image* s = UiFactory::image(name, parent, UiLayout::fill(), nullptr, UiStyle::SCRIM);
    FullBleed::add(s); // the whole screen dims, the strips beside a notch too
    return s;
}

} // namespace flail
