// The "PrepareOne" scene: the chosen fighter large on the left, what the next battle is on the
// right, and the ways on: fight, change character, select level, back.
#include "core/data.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "kit/ui_kit.h"
#include "kit/ui_style.h"
#include "menus/menu_links.h"
#include "menus/prepare/prepare_one_controller.h"

#include <string>

namespace flail {
namespace {

// Sizes the portrait to its box once the controller has given it its sprite.
class PrepareFit : public Component {
  public:
    Image* portrait = nullptr;

  protected:
    void start() override { UiKit::fitSprite(portrait, {560, 600}); }
};

void buildPrepareOneScene() {
    GameObject* canvas = UiKit::menuScreen("Canvas");
    GameObject* ctrlObj = GameObject::create("PrepareOneController");
    ctrlObj->setActive(false);
    auto* c = ctrlObj->addComponent<PrepareOneController>();
    UiKit::topBar(canvas, "Get ready", ClickSound::Silent)->onClick.addListener([c] { c->back(); });

    const Vec2 mid{0.5f, 0.5f};
    const float bandMid = -UiStyle::TOP_BAR_HEIGHT * 0.5f;
    UiKit::noTouch(UiFactory::image("Spotlight", canvas,
                                    UiLayout::centred(mid, {-400, bandMid + 20}, {640, 640}), UiKit::glow(),
                                    {1.0f, 0.85f, 0.55f, 0.22f}));
    UiKit::noTouch(UiFactory::image("Floor", canvas, UiLayout::centred(mid, {-400, bandMid - 250}, {440, 60}),
                                    UiKit::pill(), {0, 0, 0, 0.35f}));
    c->man = UiFactory::image("Portrait", canvas,
                              UiLayout::at(mid, {-400, bandMid - 270}, {400, 560}, {0.5f, 0}), nullptr);
    UiKit::noTouch(c->man);
    canvas->addComponent<PrepareFit>()->portrait = c->man;

    // Its texts hang from its top and its buttons stand on its bottom, so a phone's lower card
    // keeps them apart.
    GameObject* body = UiKit::bandPanel("NextCard", canvas, 380, {680, 680}, "");
    c->name =
        UiFactory::text("Name", body, UiLayout::stretch({0, 1}, {1, 1}, {40, -110}, {-40, -30}), "",
                        UiStyle::TYPE_HEADING, UiStyle::TEXT, TextAnchor::MiddleCenter, FontStyle::Bold);
    c->name->setShadow(UiStyle::TEXT_SHADOW, {0, -4});
    std::string next = Data::isLastPlayEndless()
                           ? std::string("Next: an endless battle")
                           : "Next: level " + std::to_string(MenuLinks::nextBattleLevel() + 1);
    UiFactory::text("NextBattle", body, UiLayout::stretch({0, 1}, {1, 1}, {40, -170}, {-40, -116}), next,
                    UiStyle::TYPE_BODY, UiStyle::GOLD, TextAnchor::MiddleCenter, FontStyle::Bold);
    UiKit::primaryButton("ContinueButton", body, UiLayout::centred({0.5f, 0}, {0, 380}, {540, 140}), "Fight!",
                         ClickSound::Silent)
        ->onClick.addListener([c] { c->continueGame(); });
    UiKit::secondaryButton("ChangeCharacterButton", body, UiLayout::centred({0.5f, 0}, {0, 230}, {540, 128}),
                           "Change character", ClickSound::Silent)
        ->onClick.addListener([c] { c->changeCharacter(); });
    UiKit::secondaryButton("SelectLevelButton", body, UiLayout::centred({0.5f, 0}, {0, 88}, {540, 128}),
                           "Select level", ClickSound::Silent)
        ->onClick.addListener([c] { c->selectLevel(); });
    ctrlObj->setActive(true);
}

const RegisterScene registration("PrepareOne", &buildPrepareOneScene);

} // namespace
} // namespace flail
