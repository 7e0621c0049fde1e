// "OneEndless": the arena, the battle camera and countdown, the endless spawner and flow
// controller, the HUD, the pause screen, the result panel with the relive offer, and the
// referee that plays demos and prints their lines.
#include "battle/endless/one_endless_scene.h"

#include "battle/battle_hud.h"
#include "battle/battle_panels.h"
#include "battle/battle_scene.h"
#include "battle/camera_resize.h"
#include "battle/count_down.h"
#include "battle/endless/one_endless_game_manager.h"
#include "battle/endless/one_endless_man_gen_manager.h"
#include "battle/endless/one_endless_referee.h"
#include "battle/endless/video_time_limit.h"
#include "battle/fight_session.h"
#include "combat/character_manager.h"
#include "content/arenas/arena_theme.h"
#include "content/art/art_sprites.h"
#include "content/art/palette.h"
#include "content/fighters/painter.h"
#include "core/data.h"
#include "core/game_options.h"
#include "engine/base/random.h"
#include "engine/render/raster/shapes.h"
#include "engine/render/shape_textures.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/engine.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"
#include "kit/ui_kit.h"
#include "kit/ui_style.h"
#include "kit/widgets/circle_image.h"

namespace flail {
namespace {

// A centred bold text with a soft shadow. It is no raycast target, so a touch on it reaches
// whatever lies beneath.
Text* label(const std::string& name, GameObject* parent, const UiLayout& l, const std::string& text, int size,
            Color c) {
    Text* t = UiFactory::text(name, parent, l, text, size, c, TextAnchor::MiddleCenter, FontStyle::Bold);
    t->setShadow(Color(0, 0, 0, 0.55f));
    t->raycastTarget = false;
    return t;
}

// A picture that ignores touches, for decoration laid over or beside the controls.
Image* plain(const std::string& name, GameObject* parent, const UiLayout& l, std::shared_ptr<Sprite> s,
             Color c) {
    Image* img = UiFactory::image(name, parent, l, std::move(s), c);
    img->raycastTarget = false;
    return img;
}

// An explicit choice comes first, even in a demo. The demo's draw uses the fight stream, so it
// belongs after FightSession::begin has seeded that stream; the same run seed then leads to the
// same draw.
int pickPlayer(const OneEndlessSettings& s, bool demo) {
    if (s.playerCharacter >= 0) return s.playerCharacter;
    if (demo) return Random::fight().range(0, static_cast<int>(CharacterManager::characters().size()));
    return Data::getCharacterPlayer1();
}

// A namespace-scope object: its constructor runs as the program starts and ties the name to build,
// which is how loadScene(OneEndlessScene::NAME) can find the scene.
RegisterScene g_endless(OneEndlessScene::NAME, &OneEndlessScene::build);

} // namespace

// One instance, made on the first call and kept until the program ends. Values set here therefore
// hold for each later load, including a demo's reload from the referee, until someone overwrites
// them.
OneEndlessSettings& OneEndlessScene::settings() {
    static OneEndlessSettings s;
    return s;
}

void OneEndlessScene::build() {
    // Comes before the rest because it reseeds Random::fight(). Were pickPlayer to draw earlier,
    // the character would depend on what the previous stream had left over.
    FightSession::begin(FightIdentity::endless());
    const OneEndlessSettings& s = settings();
    const bool demo = gameOptions().demo;

    // The countdown's view is the camera's narrowest.
    BattleStage stage = BattleScene::stage(ArenaThemes::endless(), FLOOR_HALF_WIDTH, FLOOR_HALF_HEIGHT,
                                           CameraResize::minSize);
    BattleScene::feel(true);

    BattleHudSpec spec;
    spec.canvasName = "EndlessHUD";
    spec.opponentBarCaption = "OPPONENT";
    spec.counterCaption = "KILLS";
    BattleHudParts hud = BattleScene::hud(spec);
    Text* count = BattleHud::countdownText(hud.canvas);

    // The pause screen and the result panel, over everything.
    GameObject* overlay = BattleHud::overlayCanvas("EndlessOverlay", 20);
    // The battle's managers, wired before they wake (as a scene file would have them).
    GameObject* managers = GameObject::create("EndlessManagers");
    // The pause buttons below already need flow as their target, so the components are made this
    // early, but the inactive object holds back their awake until the references are filled in.
    managers->setActive(false);
    auto* gen = managers->addComponent<OneEndlessManGenManager>();
    auto* flow = managers->addComponent<OneEndlessGameManager>();
    using M = OneEndlessGameManager;
    GameObject* pausePanel = BattleScene::pauseScreen(
        overlay, {{"PauseResume", "RESUME", true, BattleScene::call(flow, &M::resume)},
                  {"PauseReplay", "RETRY", false, BattleScene::call(flow, &M::replay, true)},
                  {"PauseHome", "HOME", false, BattleScene::call(flow, &M::home)}});

    GameObject* resultPanel = BattlePanels::backdrop(overlay, "ResultPanel");
    GameObject* resultCard = BattlePanels::card(resultPanel, "ResultCard", {1120, 720});
    BattlePanels::title(resultCard, "YOU FELL", BattlePanels::ribbonFail());
    Text* score =
        label("Score", resultCard, UiLayout::centred({0.5f, 1}, {0, -150}, {800, 90}), "", 72, Palette::GOLD);

    // The relive offer: the timer circle around a play sign, the video button and the close button.
    RectTransform* offerRoot =
        UiFactory::element("ReliveOffer", resultCard, UiLayout::stretch({0, 0}, {1, 1}, {0, 0}, {0, -200}));
    // The whole offer hangs under this one object, and VideoTimeLimit is added to it as well.
    // Deactivating it hides every part of the offer and, through onDisable, halts the countdown.
    GameObject* offer = offerRoot->gameObject();
    label("ReliveCaption", offer, UiLayout::centred({0.5f, 1}, {0, -20}, {800, 50}), "KEEP FIGHTING?", 40,
          Palette::TEXT_LIGHT);
    // The ring is 230 wide under a 220 wide timer, so 5 units of it show on each side. It shares
    // its centre with the timer and the play disc; move the three together.
    plain("ReliveRing", offer, UiLayout::centred({0.5f, 1}, {0, -170}, {230, 230}), BattleHud::discSprite(),
          Color::hex(0x0B0E1C));
    GameObject* circleGo =
        UiFactory::element("ReliveTimer", offer, UiLayout::centred({0.5f, 1}, {0, -170}, {220, 220}))
            ->gameObject();
    circleGo->transform.setLocalRotation(90); // the time runs out towards the top
    auto* circle = circleGo->addComponent<CircleImage>();
    circle->fill = false;
    circle->thickness = 24;
    circle->segements = 96;
    circle->setColor(Palette::GOLD);
    circle->raycastTarget = false;
    plain("RelivePlay", offer, UiLayout::centred({0.5f, 1}, {0, -170}, {156, 156}), BattleHud::discSprite(),
          Palette::ACCENT);
    plain("RelivePlaySign", offer, UiLayout::centred({0.5f, 1}, {8, -170}, {80, 80}),
          ShapeTextures::sprite(ShapeTextures::chevron(80, 14, true)), Palette::TEXT_LIGHT);
    // Silent because VideoTimeLimit::onVideo plays the click itself, and only for a tap it
    // accepts. A sound on the button would double it and would also answer ignored taps.
    Button* video = UiKit::goButton("ReliveVideoButton", offer,
                                    UiLayout::centred({0.5f, 0}, {0, 105}, {720, UiStyle::MIN_TOUCH}),
                                    "WATCH A VIDEO TO RELIVE", ClickSound::Silent);
    // In the card's top-right corner (the offer's own area starts 200 below the card's top).
    Button* close =
        UiFactory::button("ReliveCloseButton", offer,
                          UiLayout::at({1, 1}, {-8, 192}, {UiStyle::MIN_TOUCH, UiStyle::MIN_TOUCH}, {1, 1}),
                          BattleHud::discSprite(), Palette::RED_DARK, "X", 46, Palette::TEXT_LIGHT);

    // Receives the row's container from the call below. The record and the hint are made its
    // children too, so a single setActive shows or hides them along with the buttons.
    GameObject* btns = nullptr;
    std::vector<Button*> row =
        BattlePanels::buttons(resultCard, "ResultBtns", {"HOME", "HEROES", "RETRY"}, 2, 60, &btns);
    // The record just under the score, the hint halfway down to the buttons.
    Text* best = label("ResultBest", btns, UiLayout::centred({0.5f, 1}, {0, 290}, {800, 70}), "", 48,
                       Palette::TEXT_LIGHT);
    label("ResultHint", btns, UiLayout::centred({0.5f, 1}, {0, 160}, {900, 60}),
          "The waves keep coming. Go again!", 40, Palette::TEXT_LIGHT);
    // The indices follow the order of the captions given above; reordering the captions without
    // changing these would hand the buttons each other's actions.
    Button* home = row[0];
    Button* select = row[1];
    Button* replay = row[2];

    gen->camera = stage.framing;
    // A demo plays a random character without touching the stored selection.
    if (s.playerCharacter >= 0 || demo) gen->playerCharacter = pickPlayer(s, demo);
    BattleScene::wireSpawnerHud(gen, hud);
    gen->HPSliderAI = hud.opponentBar.hp;
    flow->spawner = gen;
    flow->resultPanel = resultPanel;
    flow->pausePanel = pausePanel;
    // The offer and the buttons are alternatives on the same card: when the offer is given up,
    // VideoTimeLimit shows btns and hides its own object.
    flow->relive = offer;
    flow->btns = btns;
    flow->killCountTxt = hud.counter.value;
    flow->coins = hud.coins;
    flow->score = score;
    flow->best = best;

    // Hidden before VideoTimeLimit is added, so that onEnable does not start the countdown during
    // the build. The time begins to run only when the offer is shown after a fall.
    offer->setActive(false);
    auto* offerLogic = offer->addComponent<VideoTimeLimit>();
    offerLogic->circle = circle;
    offerLogic->btns = btns;
    offerLogic->manager = flow;
    // On an inactive object awake has not run yet, so the listeners are added by hand. When awake
    // does run it calls listen again, which returns early because the listener id is already set.
    offerLogic->listen();

    BattleScene::wireDrag(hud.drag, gen);
    BattleScene::onClick(hud.pauseButton, flow, &M::pause);
    // The same call as the pause screen's RETRY, so the two ways to restart behave alike.
    replay->onClick.addListener(BattleScene::call(flow, &M::replay, true));
    home->onClick.addListener(BattleScene::call(flow, &M::home));
    BattleScene::onClick(select, flow, &M::onSelectCharacter);
    // Both offer buttons go to VideoTimeLimit rather than to the flow controller. It keeps track
    // of whether a video is pending and calls the flow's resurrection only for a completed relive
    // video.
    BattleScene::onClick(video, offerLogic, &VideoTimeLimit::onVideo);
    BattleScene::onClick(close, offerLogic, &VideoTimeLimit::onDismiss);

    // Must start hidden, since the referee takes the row showing on screen as the end of the run.
    btns->setActive(false);
    // Wakes the spawner and the flow controller. Any reference they need in awake has to be
    // assigned above this line.
    managers->setActive(true);
    count->gameObject()->addComponent<CountDown>()->txt = count;

    // Made after the managers have been activated and on an object of its own, so the spawner,
    // flow and offer it is handed are already wired.
    GameObject* refObject = GameObject::create("EndlessReferee");
    auto* referee = refObject->addComponent<OneEndlessReferee>();
    referee->spawner = gen;
    referee->flow = flow;
    referee->offer = offerLogic;
    // Only -1 follows the demo flag: a setting of 0 keeps the bot out even in a demo, and 1 puts
    // it into a normal game. acceptRelive works the same way.
    referee->bot = s.bot == 1 || (s.bot == -1 && demo);
    referee->acceptRelive = s.acceptRelive == 1 || (s.acceptRelive == -1 && demo);
    referee->print = s.print;
    referee->record =
        demo || gameOptions().replay || Engine::get().config().headless; // a player's game keeps no lines
    // Anything above -2 is taken as given, so 0 quits without a wait and -1 stays open even in a
    // demo. The default of -2 becomes 1.5 in a demo and -1 otherwise.
    referee->quitAfterResult = s.quitAfterResult > -2 ? s.quitAfterResult : (demo ? 1.5f : -1.0f);
}

} // namespace flail
