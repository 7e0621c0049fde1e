// Layout of the battle panels' pieces.
#include "battle/battle_panels.h"

#include "battle/battle_hud.h"
#include "content/art/art_sprites.h"
#include "content/art/palette.h"
#include "engine/render/shape_textures.h"
#include "engine/render/sprite.h"
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"
#include "kit/ui_kit.h"
#include "kit/ui_style.h"
#include "kit/widgets/full_bleed.h"

#include <algorithm>

namespace flail {
namespace {

// Builds battle panels piece by piece and hands back pointers to the parts a caller goes on to
// change. A caller makes the backdrop first and puts the card on it, as the pause screen does, so
// switching the backdrop on or off shows or hides the whole panel. The title, the stars and the
// button row then hang on the card. The only state kept between calls is the two ribbon sprites,
// each painted at its first use and shared from then on.
std::shared_ptr<Sprite> ribbon(Color top, Color bottom) {
    return ShapeTextures::sprite(ShapeTextures::verticalGradient(32, 64, top, bottom), 100);
}

} // namespace

std::shared_ptr<Sprite> BattlePanels::ribbonWin() {
    // Deep enough that the white word on it reads at 4.5:1 or better.
    static auto s = ribbon(Color::hex(0xC24A0C), Color::hex(0x8E3006));
    return s;
}
std::shared_ptr<Sprite> BattlePanels::ribbonFail() {
    static auto s = ribbon(Color::hex(0x5E667E), Color::hex(0x363B4C));
    return s;
}
std::shared_ptr<Sprite> BattlePanels::starOn() {
    return UiKit::starOn();
}
std::shared_ptr<Sprite> BattlePanels::starOff() {
    return UiKit::starOff();
}

GameObject* BattlePanels::backdrop(GameObject* canvas, const std::string& name) {
    Image* dim = UiFactory::image(name, canvas, UiLayout::fill(), nullptr, Color(0.02f, 0.03f, 0.08f, 0.72f));
    dim->raycastTarget = true; // touches stop here
    FullBleed::add(dim);       // over the whole screen, beside a notch too
    // Starts inactive, so whatever is built under it stays unseen until the caller activates it.
    dim->gameObject()->setActive(false);
    return dim->gameObject();
}

GameObject* BattlePanels::card(GameObject* parent, const std::string& name, Vec2 size) {
    return UiKit::panel(name, parent, UiLayout::centred({0.5f, 0.5f}, {}, size), "");
}

TitleRibbon BattlePanels::title(GameObject* card, const std::string& word, std::shared_ptr<Sprite> look) {
    TitleRibbon t;
    // Anchored and pivoted on the card's top edge, then raised 46: of the ribbon's 120 units, 46
    // stand above the card and 74 lie over it, so card content has to start below that.
    t.image = UiFactory::image("ResultTitle", card, UiLayout::at({0.5f, 1}, {0, 46}, {620, 120}, {0.5f, 1}),
                               std::move(look));
    t.image->raycastTarget = false;
    t.word = UiFactory::text("ResultWord", t.image->gameObject(), UiLayout::fill(), word, 76,
                             Palette::TEXT_LIGHT, TextAnchor::MiddleCenter, FontStyle::Bold);
    t.word->setShadow(Color(0, 0, 0, 0.6f), {3, -4});
    return t;
}

ResultStars BattlePanels::stars(GameObject* card, float y) {
    ResultStars row;
    for (int i = 0; i < 3; ++i) {
        // Columns at -330, 0 and 330. The captions are 326 wide, which leaves 4 units between
        // neighbours, so a wider caption box needs a wider step too.
        float x = static_cast<float>(i - 1) * 330;
        float lift = i == 1 ? 24.0f : 0.0f; // the middle star a little higher and larger
        float size = i == 1 ? 170.0f : 150.0f;
        auto idx = static_cast<size_t>(i);
        // Each star starts with the lit sprite and an empty caption; the caller swaps in the unlit
        // one and sets the words through the returned row.
        row.stars[idx] =
            UiFactory::image("Star" + std::to_string(i + 1), card,
                             UiLayout::centred({0.5f, 0.5f}, {x, y + lift}, {size, size}), starOn());
        row.stars[idx]->raycastTarget = false;
        // Placed from `y` without the lift, so the three captions share one line. Their top is at
        // y - 87, just under the side stars, which end at y - 75.
        row.captions[idx] = UiFactory::text(
            "StarTxt" + std::to_string(i + 1), card, UiLayout::centred({0.5f, 0.5f}, {x, y - 122}, {326, 70}),
            "", UiStyle::TYPE_CAPTION, CAPTION, TextAnchor::MiddleCenter, FontStyle::Normal);
    }
    return row;
}

std::vector<Button*> BattlePanels::buttons(GameObject* card, const std::string& groupName,
                                           const std::vector<std::string>& labels, int primary, float y,
                                           GameObject** group) {
    // A strip as wide as the card and one button high, its bottom `y` above the card's bottom
    // edge; the x offsets below therefore count from the card's middle.
    RectTransform* g = UiFactory::element(
        groupName, card, UiLayout::stretch({0, 0}, {1, 0}, {0, y}, {0, y + UiStyle::BUTTON_HEIGHT}));
    if (group) *group = g->gameObject();
    std::vector<Button*> out;
    // As wide as the card allows (a two-word label keeps to one line), never wider than a
    // button should be.
    const float gap = 30, n = static_cast<float>(labels.size());
    const RectTransform* body = card->getComponent<RectTransform>();
    // Keeps 40 units free on each side. The width is read right here, so the card must already
    // have its final size.
    const float room = body ? body->rect().width - 80 : 0;
    // Two labels on a 640 card: room 560, (560 - 30) / 2 = 265 each. The 250 floor holds even
    // where the room is smaller, and no labels gives 0 instead of a division by zero.
    const float width = labels.empty() ? 0 : std::clamp((room - (n - 1) * gap) / n, 250.0f, 340.0f);
    float total = static_cast<float>(labels.size()) * width + static_cast<float>(labels.size() - 1) * gap;
    for (size_t i = 0; i < labels.size(); ++i) {
        // Centres the row: with two buttons of 265 the total is 560, so the centres fall at -147.5
        // and 147.5.
        float x = -total / 2 + width / 2 + static_cast<float>(i) * (width + gap);
        UiLayout at = UiLayout::centred({0.5f, 0.5f}, {x, 0}, {width, UiStyle::BUTTON_HEIGHT});
        std::string name = groupName + std::to_string(i);
        // A `primary` that matches no index, such as -1, makes the whole row secondary.
        out.push_back(static_cast<int>(i) == primary
                          ? UiKit::primaryButton(name, g->gameObject(), at, labels[i], ClickSound::Silent)
                          : UiKit::secondaryButton(name, g->gameObject(), at, labels[i], ClickSound::Silent));
    }
    return out;
}

} // namespace flail
