// "OneEndless": the arena, the battle camera and countdown, the endless spawner and flow
// controller, the HUD, the pause screen, the result panel with the relive offer, and the
// referee that plays demos and prints their lines.
#include "scenes/one_endless_scene.h"

#include "battle/arena.h"
#include "battle/battle_drag_pad.h"
#include "battle/battle_hud.h"
#include "battle/camera_resize.h"
#include "battle/count_down.h"
#include "battle/one_endless_game_manager.h"
#include "battle/one_endless_man_gen_manager.h"
#include "battle/video_time_limit.h"
#include "combat/character_manager.h"
#include "content/art/art_sprites.h"
#include "content/art/palette.h"
#include "core/data.h"
#include "engine/base/random.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"
#include "core/game_options.h"
#include "scenes/one_endless_referee.h"
#include "ui/widgets/circle_image.h"

namespace flail {
namespace {

constexpr Color BACKDROP{0.03f, 0.04f, 0.09f, 0.72f};
constexpr Color CARD_EDGE = Palette::PANEL_BORDER;

Text* label(const std::string& name, GameObject* parent, const UiLayout& l, const std::string& text, int size,
            Color c) {
    Text* t = UiFactory::text(name, parent, l, text, size, c, TextAnchor::MiddleCenter, FontStyle::Bold);
    t->setShadow(Color(0, 0, 0, 0.55f));
    // Captions lie over buttons and panels, so they must not catch the touch meant for what is
    // below.
    t->raycastTarget = false;
    return t;
}

Image* plain(const std::string& name, GameObject* parent, const UiLayout& l, std::shared_ptr<Sprite> s,
             Color c) {
    Image* img = UiFactory::image(name, parent, l, std::move(s), c);
    img->raycastTarget = false;
    return img;
}

/// A screen-wide dim layer that takes the touches, with a framed card in the middle; returns the
/// layer (shown and hidden as a whole) and the card through `card`.
GameObject* panel(GameObject* canvas, const std::string& name, Vec2 size, GameObject*& card) {
    Image* dim = UiFactory::image(name, canvas, UiLayout::fill(), nullptr, BACKDROP);
    GameObject* root = dim->gameObject();
    // The edge is 12 units wider and taller than the card and made before it, which leaves a
    // 6-unit frame showing on every side.
    plain(name + "Edge", root, UiLayout::centred({0.5f, 0.5f}, {}, size + Vec2{12, 12}),
          BattleHud::roundedSprite(), CARD_EDGE);
    card = plain(name + "Card", root, UiLayout::centred({0.5f, 0.5f}, {}, size), BattleHud::roundedSprite(),
                 Palette::PANEL_BOTTOM)
               ->gameObject();
    return root;
}

Button* button(const std::string& name, GameObject* parent, Vec2 at, Vec2 size, Color color,
               const std::string& text) {
    return UiFactory::button(name, parent, UiLayout::centred({0.5f, 0.5f}, at, size), BattleHud::pillSprite(),
                             color, text, 40, Palette::TEXT_LIGHT);
}

// A character named in the settings wins, even in a demo; a demo without one draws at random from
// the catalogue, and otherwise the stored selection is used.
int pickPlayer(const OneEndlessSettings& s, bool demo) {
    if (s.playerCharacter >= 0) return s.playerCharacter;
    if (demo) return Random::range(0, static_cast<int>(CharacterManager::characters().size()));
    return Data::getCharacterPlayer1();
}

RegisterScene g_endless(OneEndlessScene::NAME, &OneEndlessScene::build);

} // namespace

OneEndlessSettings& OneEndlessScene::settings() {
    static OneEndlessSettings s;
    return s;
}

void OneEndlessScene::build() {
    const OneEndlessSettings& s = settings();
    const bool demo = gameOptions().demo;

    Arena::camera(CameraResize::minSize, 0);
    Arena::build(FLOOR_HALF_WIDTH, FLOOR_HALF_HEIGHT);
    // The result is used without a check, so the camera has to exist by this point under exactly
    // this name.
    GameObject* cam = GameObject::find("Main Camera");
    auto* camera = cam->addComponent<CameraResize>();

    // The HUD.
    GameObject* hud = BattleHud::canvas("EndlessHUD", 10);
    DragControl drag = BattleHud::dragControl(hud);
    FighterPanel playerPanel = BattleHud::fighterPanel(hud, true, Palette::GREEN);
    TransientBar attackBar = BattleHud::transientBar(hud, "OPPONENT");
    Text* combo = BattleHud::comboText(hud);
    Text* coins = BattleHud::coinCounter(hud);
    CenterCounter kills = BattleHud::centerCounter(hud, "KILLS");
    Button* pauseButton = BattleHud::pauseButton(hud);
    Text* count = BattleHud::countdownText(hud);

    // The pause screen and the result panel, over everything.
    GameObject* overlay = BattleHud::overlayCanvas("EndlessOverlay", 20);
    GameObject* pauseCard = nullptr;
    GameObject* pausePanel = panel(overlay, "PausePanel", {760, 560}, pauseCard);
    label("PauseTitle", pauseCard, UiLayout::centred({0.5f, 1}, {0, -80}, {640, 100}), "PAUSED", 76,
          Palette::GOLD);
    // Offsets count from the card's centre. The three buttons are 96 tall and 116 apart, so 20
    // units separate them, and the lowest ends 240 below the centre of a card that reaches 280.
    Button* resume = button("ResumeButton", pauseCard, {0, 40}, {440, 96}, Palette::GREEN_DARK, "RESUME");
    Button* pauseReplay =
        button("PauseReplayButton", pauseCard, {0, -76}, {440, 96}, Palette::ACCENT, "RESTART");
    Button* pauseHome =
        button("PauseHomeButton", pauseCard, {0, -192}, {440, 96}, Palette::MENU_BACKGROUND_LIGHT, "HOME");

    GameObject* resultCard = nullptr;
    GameObject* resultPanel = panel(overlay, "ResultPanel", {900, 700}, resultCard);
    label("ResultTitle", resultCard, UiLayout::centred({0.5f, 1}, {0, -70}, {800, 100}), "YOU FELL", 80,
          Palette::RED);
    Text* score =
        label("Score", resultCard, UiLayout::centred({0.5f, 1}, {0, -170}, {800, 90}), "", 64, Palette::GOLD);

    // The relive offer: the timer circle around a play sign, the video button and the close button.
    RectTransform* offerRoot =
        UiFactory::element("ReliveOffer", resultCard, UiLayout::stretch({0, 0}, {1, 1}, {0, 0}, {0, -230}));
    // The whole offer hangs under this one object, so switching it on or off shows or hides the
    // caption, the circles and the buttons together.
    GameObject* offer = offerRoot->gameObject();
    label("ReliveCaption", offer, UiLayout::centred({0.5f, 1}, {0, -20}, {800, 50}), "KEEP FIGHTING?", 40,
          Palette::TEXT_LIGHT);
    plain("ReliveRing", offer, UiLayout::centred({0.5f, 1}, {0, -165}, {220, 220}), BattleHud::discSprite(),
          Color::hex(0x0B0E1C));
    GameObject* circleGo =
        UiFactory::element("ReliveTimer", offer, UiLayout::centred({0.5f, 1}, {0, -165}, {210, 210}))
            ->gameObject();
    auto* circle = circleGo->addComponent<CircleImage>();
    circle->fill = false;
    circle->thickness = 22;
    circle->segements = 96;
    circle->setColor(Palette::GOLD);
    circle->raycastTarget = false;
    // The stacked circles share one centre. Between the 210-unit timer and this 150-unit disc lie
    // (210 - 150) / 2 = 30 units, enough for the timer's thickness of 22.
    plain("RelivePlay", offer, UiLayout::centred({0.5f, 1}, {0, -165}, {150, 150}), BattleHud::discSprite(),
          Palette::ACCENT);
    label("RelivePlaySign", offer, UiLayout::centred({0.5f, 1}, {8, -165}, {150, 150}), ">", 96,
          Palette::TEXT_LIGHT);
    // Placed from the centre of the offer's area, while the ring hangs from its top edge. The area
    // is 700 - 230 = 470 tall, so the button's top lies 235 + 140 - 50 = 325 below the area's top
    // and the ring's lower edge 165 + 110 = 275, which keeps 50 units between them.
    Button* video = button("ReliveVideoButton", offer, {0, -140}, {560, 100}, Palette::GREEN_DARK,
                           "WATCH VIDEO TO RELIVE");
    // In the card's top-right corner (the offer's own area starts 230 below the card's top).
    Button* close =
        UiFactory::button("ReliveCloseButton", offer, UiLayout::at({1, 1}, {-18, 212}, {84, 84}, {1, 1}),
                          BattleHud::roundedSprite(), Palette::RED_DARK, "X", 44, Palette::TEXT_LIGHT);

    RectTransform* btnRoot =
        UiFactory::element("ResultButtons", resultCard, UiLayout::stretch({0, 0}, {1, 1}, {0, 0}, {0, -250}));
    // This group covers nearly the same part of the card as the relive offer, so the two should
    // not be active together; both are switched off during the build.
    GameObject* btns = btnRoot->gameObject();
    Button* replay = button("ReplayButton", btns, {0, 100}, {500, 100}, Palette::ACCENT, "PLAY AGAIN");
    Button* select =
        button("FightersButton", btns, {0, -20}, {500, 100}, Palette::MENU_BACKGROUND_LIGHT, "FIGHTERS");
    Button* home = button("HomeButton", btns, {0, -140}, {500, 100}, Palette::MENU_BACKGROUND_LIGHT, "HOME");

    // The battle's managers, wired before they wake (as a scene file would have them).
    GameObject* managers = GameObject::create("EndlessManagers");
    managers->setActive(false);
    auto* gen = managers->addComponent<OneEndlessManGenManager>();
    auto* flow = managers->addComponent<OneEndlessGameManager>();
    gen->camera = camera;
    // A demo plays a random character without touching the stored selection.
    if (s.playerCharacter >= 0 || demo) gen->playerCharacter = pickPlayer(s, demo);
    gen->HPSliderPlayer = playerPanel.hp;
    gen->HPSliderAI = attackBar.hp;
    gen->HPSliderAIObj = attackBar.root;
    gen->headPlayer = playerPanel.portrait;
    gen->namePlayer = playerPanel.name;
    gen->comboTip = combo;
    gen->contoller = drag.base;
    gen->contollerDot = drag.dot;
    // The parts refer to each other: flow holds the spawner and the offer object, and the offer's
    // timer holds flow. That is why all of them are created before the managers are activated.
    flow->spawner = gen;
    flow->resultPanel = resultPanel;
    flow->pausePanel = pausePanel;
    flow->relive = offer;
    flow->btns = btns;
    flow->killCountTxt = kills.value;
    flow->coins = coins;
    flow->score = score;

    // Switched off before VideoTimeLimit is added, so the component does not wake with its circle,
    // buttons and manager still unset. Nothing in this function switches it on again.
    offer->setActive(false);
    auto* offerLogic = offer->addComponent<VideoTimeLimit>();
    offerLogic->circle = circle;
    offerLogic->btns = btns;
    offerLogic->manager = flow;

    // The listeners capture these Refs, not the raw pointers, and test them on each call: a press
    // that comes after a manager has been destroyed then does nothing.
    Ref<OneEndlessManGenManager> g = gen;
    Ref<OneEndlessGameManager> f = flow;
    Ref<VideoTimeLimit> o = offerLogic;
    drag.pad->onBegin = [g] {
        if (g) g->dragBegin();
    };
    drag.pad->onMove = [g](RectTransform* handle) {
        // A local position is relative to the parent, so the handle's own placement already is the
        // offset to steer by, with no press point to subtract.
        if (g && handle) g->drag(handle->transform().localPosition());
    };
    drag.pad->onEnd = [g] {
        if (g) g->dragEnd();
    };
    pauseButton->onClick.addListener([f] {
        if (f) f->pause();
    });
    resume->onClick.addListener([f] {
        if (f) f->resume();
    });
    // The pause card and the result card each have a restart button; one listener body serves
    // both, and the loop below does the same for the two home buttons.
    for (Button* b : {pauseReplay, replay})
        b->onClick.addListener([f] {
            if (f) f->replay(true);
        });
    for (Button* b : {pauseHome, home})
        b->onClick.addListener([f] {
            if (f) f->home();
        });
    select->onClick.addListener([f] {
        if (f) f->onSelectCharacter();
    });
    video->onClick.addListener([o] {
        if (o) o->onVideo();
    });
    close->onClick.addListener([o] {
        if (o) o->onDismiss();
    });

    // The panels are hidden while the managers still sleep, so whatever these do to them on waking
    // comes later and is kept.
    resultPanel->setActive(false);
    pausePanel->setActive(false);
    btns->setActive(false);
    // The managers wake here, with their fields, buttons and listeners in place. Moving this up
    // would let them wake with pointers still unset.
    managers->setActive(true);
    // txt is set only after the component has been added, so CountDown cannot count on it while it
    // is being attached.
    count->gameObject()->addComponent<CountDown>()->txt = count;

    GameObject* refObject = GameObject::create("EndlessReferee");
    auto* referee = refObject->addComponent<OneEndlessReferee>();
    referee->spawner = gen;
    referee->flow = flow;
    referee->offer = offerLogic;
    // Each switch has three states: 1 is on, 0 is off and -1 follows the demo flag. So bot = 0
    // keeps the bot out even in a demo.
    referee->bot = s.bot == 1 || (s.bot == -1 && demo);
    referee->acceptRelive = s.acceptRelive == 1 || (s.acceptRelive == -1 && demo);
    referee->print = s.print;
    // A value above -2 passes unchanged, so -1 and 0 are kept as given; -2 turns into 1.5 in a
    // demo and -1 otherwise.
    referee->quitAfterResult = s.quitAfterResult > -2 ? s.quitAfterResult : (demo ? 1.5f : -1.0f);
}

} // namespace flail
