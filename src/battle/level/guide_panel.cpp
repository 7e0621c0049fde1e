// GuidePanel: the guide's layout.
#include "battle/level/guide_panel.h"

#include "battle/battle_hud.h"
#include "battle/battle_scene.h"
#include "battle/level/gaint_game_manager.h"
#include "battle/level/guide_hand.h"
#include "content/art/palette.h"
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"
#include "kit/ui_kit.h"
#include "kit/ui_style.h"

namespace flail {

GuideLayout GuidePanel::build(GameObject* canvas, GaintGameManager* flow) {
    GuideLayout g;
    // Clear, but it takes the touches: the fight stays in view and still.
    Image* layer = UiFactory::image("UserGuide", canvas, UiLayout::fill(), nullptr, Color::clear());
    layer->raycastTarget = true;
    g.root = layer->gameObject();

    // The card, at the bottom right, under the opponent's side of the floor.
    g.card = UiKit::panel("GuideCard", g.root,
                          UiLayout::at({1, 0}, {-UiStyle::MARGIN, UiStyle::MARGIN}, CARD_SIZE, {1, 0}), "");
    UiFactory::text("GuideTitle", g.card, UiLayout::stretch({0, 1}, {1, 1}, {44, -96}, {-380, -26}), TITLE,
                    UiStyle::TYPE_PANEL, Palette::GOLD, TextAnchor::MiddleLeft, FontStyle::Bold)
        ->setShadow(Color(0, 0, 0, 0.5f));
    UiFactory::text("GuideLine", g.card, UiLayout::stretch({0, 0}, {1, 1}, {44, 30}, {-380, -104}), LINE,
                    UiStyle::TYPE_CAPTION, Palette::TEXT_LIGHT, TextAnchor::UpperLeft, FontStyle::Bold);
    Button* go = UiKit::primaryButton(
        "GuideStart", g.card, UiLayout::at({1, 0.5f}, {-40, 0}, {300, UiStyle::BUTTON_HEIGHT}, {1, 0.5f}),
        "START", ClickSound::Silent);
    go->onClick.addListener(BattleScene::call(flow, &GaintGameManager::onUserGuideFinish));
    g.button = go->gameObject();

    // The demonstration: a press point, an arrow along the drag and a fingertip, on the floor under
    // the player (the drag runs up to the right, then swings down).
    g.stage =
        UiFactory::element("GuideStage", g.root, UiLayout::centred({0.5f, 0}, STAGE, {10, 10}))->gameObject();
    auto* hand = g.stage->addComponent<GuideHand>();
    Image* ring = UiFactory::image("GuideRing", g.stage, UiLayout::centred({0.5f, 0.5f}, {}, {170, 170}),
                                   BattleHud::ringSprite(), Color(1, 1, 1, 0.5f));
    Image* arrow = UiFactory::image("GuideArrow", g.stage, UiLayout::centred({0.5f, 0.5f}, {}, {150, 16}),
                                    BattleHud::pillSprite(),
                                    Color(Palette::GOLD.r, Palette::GOLD.g, Palette::GOLD.b, 0));
    Image* finger = UiFactory::image("GuideFinger", g.stage, UiLayout::centred({0.5f, 0.5f}, {}, {86, 86}),
                                     BattleHud::discSprite(), Palette::TEXT_LIGHT);
    UiFactory::image("GuideFingerCore", finger->gameObject(), UiLayout::fill(22), BattleHud::discSprite(),
                     Palette::ACCENT);
    for (Image* i : {ring, arrow, finger})
        i->raycastTarget = false;
    hand->ring = ring->rectTransform();
    hand->arrow = arrow->rectTransform();
    hand->finger = finger->rectTransform();
    g.root->setActive(false);
    return g;
}

} // namespace flail
