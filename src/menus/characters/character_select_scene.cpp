// The "CharacterSelect" scene: the shown fighter's portrait large between the ring arrows, its
// name (a padlock beside a locked one), the mode the choice is for, and a card with its three
// value bars and either the select button or the buy button with its price; under the card, why
// a buy was refused. The coin balance at the top is also the coin button. The middle of the top
// strip stays free for the banner advert. The suspend panel covers everything when the remote flag says so.
#include "core/data.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "kit/ui_kit.h"
#include "kit/ui_style.h"
#include "menus/characters/character_select_manager.h"

#include <string>

namespace flail {
namespace {

// Keeps the portrait whole inside its box whichever fighter shows, and the padlock just off its
// upper right corner, beside the fighter rather than on it.
class PortraitFit : public Component {
  public:
    Image* portrait = nullptr;
    RectTransform* lock = nullptr;
    Vec2 box{};

  protected:
    void lateUpdate() override {
        if (!portrait || portrait->sprite() == shown_) return;
        shown_ = portrait->sprite();
        UiKit::fitSprite(portrait, box);
        if (!lock) return;
        const RectTransform* p = portrait->rectTransform();
        const Vec2 size = p->sizeDelta(), half = lock->sizeDelta() * 0.5f;
        // The portrait stands on its bottom edge (pivot at the bottom centre).
        lock->setAnchoredPosition(p->anchoredPosition() + Vec2{size.x * 0.5f + half.x + 12, size.y - half.y});
    }

  private:
    std::shared_ptr<Sprite> shown_;
};

Image* valueBar(GameObject* body, const std::string& name, const std::string& caption, float y, Color color) {
    UiFactory::text(name + "Caption", body, UiLayout::at({0, 1}, {48, y}, {200, 48}, {0, 0.5f}), caption,
                    UiStyle::TYPE_BODY, UiStyle::TEXT, TextAnchor::MiddleLeft, FontStyle::Bold);
    UiLayout bar = UiLayout::at({0, 1}, {250, y}, {320, 40}, {0, 0.5f});
    UiFactory::image(name + "Track", body, bar, UiKit::bar(), UiStyle::TRACK)->raycastTarget = false;
    Image* fill = UiFactory::image(name, body, bar, UiKit::bar(), color);
    fill->setType(Image::Type::Filled);
    fill->setFillMethod(Image::FillMethod::Horizontal);
    fill->raycastTarget = false;
    return fill;
}

GameObject* buildSuspendPanel(GameObject* canvas, CharacterSelectManager* m) {
    GameObject* root = UiKit::scrim("PanelSusspend", canvas)->gameObject();
    GameObject* body = UiKit::panel("SuspendCard", root, UiLayout::centred({0.5f, 0.5f}, {0, 0}, {900, 520}),
                                    "Taking a break");
    UiFactory::text("SuspendText", body, UiLayout::stretch({0, 0.4f}, {1, 1}, {60, 0}, {-60, -20}),
                    "This game is resting for now. Our other games are waiting for you.", UiStyle::TYPE_BODY,
                    UiStyle::TEXT, TextAnchor::MiddleCenter);
    UiKit::primaryButton("MoreGamesButton", body, UiLayout::centred({0.5f, 0}, {0, 100}, {460, 132}),
                         "More games", ClickSound::Silent)
        ->onClick.addListener([m] { m->SusspendGame(); });
    root->setActive(false);
    return root;
}

void buildCharacterSelectScene() {
    GameObject* canvas = UiKit::menuScreen("Canvas");
    GameObject* ctrlObj = GameObject::create("CharacterSelectManager");
    ctrlObj->setActive(false);
    auto* m = ctrlObj->addComponent<CharacterSelectManager>();

    // The banner covers the middle of the top strip: the back button and the balance sit beside
    // it, and everything else below it.
    const float barMid = -UiStyle::TOP_BAR_HEIGHT * 0.5f;
    UiKit::iconButton("BackButton", canvas, {0, 1},
                      {UiStyle::MARGIN + UiStyle::ICON_BUTTON_SIZE * 0.5f, barMid}, KitIcon::Back,
                      ClickSound::Silent)
        ->onClick.addListener([m] { m->back(); });
    m->coins = UiKit::coinLabel(
        "Coins", canvas,
        UiLayout::at({1, 1}, {-UiStyle::MARGIN, barMid}, {320, UiStyle::MIN_TOUCH}, {1, 0.5f}), 0);
    // The balance is the coin button (tap it ten times).
    Button* coinButton = m->coins->gameObject()->transform.parent()->addComponent<Button>();
    coinButton->transition = Button::Transition::Scale;
    m->coins->gameObject()->transform.parent()->getComponent<Image>()->raycastTarget = true;
    coinButton->onClick.addListener([m] { m->addCoin(); });

    // The stage: portrait between the arrows, the fighter's name under it. The content band is
    // centred in what the banner and the top bar leave.
    const float bandMid = -UiStyle::TOP_BAR_HEIGHT * 0.5f + 10;
    const Vec2 mid{0.5f, 0.5f};
    const float stageX = -380;
    UiKit::noTouch(UiFactory::image("Spotlight", canvas,
                                    UiLayout::centred(mid, {stageX, bandMid + 20}, {620, 620}), UiKit::glow(),
                                    {1.0f, 0.85f, 0.55f, 0.22f}));
    UiFactory::image("Floor", canvas, UiLayout::centred(mid, {stageX, bandMid - 230}, {420, 60}),
                     UiKit::pill(), {0, 0, 0, 0.35f})
        ->raycastTarget = false;
    Image* portrait = UiFactory::image(
        "Portrait", canvas, UiLayout::at(mid, {stageX, bandMid - 250}, {360, 480}, {0.5f, 0}), nullptr);
    portrait->raycastTarget = false;
    m->man = portrait;
    auto* fit = canvas->addComponent<PortraitFit>();
    fit->portrait = portrait;
    fit->box = {560, 540};
    Image* lock =
        UiKit::lockBadge("LockBadge", canvas, UiLayout::centred(mid, {stageX, bandMid}, {120, 120}));
    m->lockBadge = lock->gameObject();
    fit->lock = lock->rectTransform();
    m->manName =
        UiFactory::text("ManName", canvas, UiLayout::centred(mid, {stageX, bandMid - 300}, {560, 70}), "",
                        UiStyle::TYPE_HEADING - 4, UiStyle::TEXT, TextAnchor::MiddleCenter, FontStyle::Bold);
    m->manName->setShadow(UiStyle::TEXT_SHADOW, {0, -4});
    UiKit::iconButton("LeftButton", canvas, mid, {stageX - 320, bandMid}, KitIcon::Left, ClickSound::Silent)
        ->onClick.addListener([m] { m->leftCharacter(); });
    UiKit::iconButton("RightButton", canvas, mid, {stageX + 320, bandMid}, KitIcon::Right, ClickSound::Silent)
        ->onClick.addListener([m] { m->rightCharacter(); });

    // The card: values and the action.
    GameObject* body =
        UiKit::panel("InfoCard", canvas, UiLayout::centred(mid, {400, bandMid}, {620, 600}), "Ratings");
    m->attackValue = valueBar(body, "AttackValue", "Attack", -60, UiStyle::BAD);
    m->defendValue = valueBar(body, "DefendValue", "Defence", -140, Color::hex(0x4FA3FF));
    m->complexValue = valueBar(body, "ComplexValue", "Skill", -220, UiStyle::GOLD);
    Button* select =
        UiKit::primaryButton("SelectButton", body, UiLayout::centred({0.5f, 0}, {0, 110}, {440, 140}),
                             "Select", ClickSound::Silent);
    select->onClick.addListener([m] { m->select(); });
    m->selectBtn = select->gameObject();
    Button* unlock = UiKit::primaryButton(
        "UnlockButton", body, UiLayout::centred({0.5f, 0}, {0, 110}, {440, 140}), "", ClickSound::Silent);
    unlock->onClick.addListener([m] { m->unlockCharacter(); });
    UiFactory::image("PriceCoin", unlock->gameObject(), UiLayout::at({0, 0.5f}, {40, 4}, {76, 76}, {0, 0.5f}),
                     UiKit::coin())
        ->raycastTarget = false;
    Text* price = UiFactory::text(
        "Price", unlock->gameObject(), UiLayout::stretch({0, 0}, {1, 1}, {120, 14}, {-24, -4}), "",
        UiStyle::TYPE_BUTTON, UiStyle::TEXT_ON_LIGHT_BUTTON, TextAnchor::MiddleCenter, FontStyle::Bold);
    price->setShadow(UiStyle::TEXT_ON_LIGHT_BUTTON_SHADOW, {0, -2});
    m->unlockBtn = unlock->gameObject();

    // Which battle the choice starts, under the banner over the stage.
    UiFactory::text(
        "ModeLine", canvas, UiLayout::centred({0.5f, 1}, {stageX, -UiStyle::BANNER_STRIP - 56}, {760, 60}),
        Data::isLastPlayEndless() ? "Choose a fighter for Endless" : "Choose a fighter for the levels",
        UiStyle::TYPE_BODY, UiStyle::GOLD, TextAnchor::MiddleCenter, FontStyle::Bold)
        ->setShadow(UiStyle::TEXT_SHADOW, {0, -3});
    // A refused buy: what is missing, and how the coin button earns it.
    m->shortfall = UiKit::notice("Shortfall", canvas, UiLayout::centred(mid, {400, bandMid - 345}, {760, 56}),
                                 UiStyle::TYPE_BODY);
    m->coinHint = UiKit::notice("CoinHint", canvas,
                                UiLayout::at({1, 1}, {-UiStyle::MARGIN, barMid - 92}, {760, 56}, {1, 0.5f}),
                                UiStyle::TYPE_CAPTION, TextAnchor::MiddleRight);
    m->coinButton = coinButton->gameObject();

    m->PanelSusspend = buildSuspendPanel(canvas, m);
    ctrlObj->setActive(true);
}

const RegisterScene registration("CharacterSelect", &buildCharacterSelectScene);

} // namespace
} // namespace flail
