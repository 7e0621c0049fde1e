// The level battle's layout and wiring.
#include "battle/level/one_level_scene.h"

#include "battle/arena.h"
#include "battle/battle_hud.h"
#include "battle/battle_panels.h"
#include "battle/battle_scene.h"
#include "battle/camera_resize.h"
#include "battle/count_down.h"
#include "battle/fight_session.h"
#include "battle/level/gaint_game_manager.h"
#include "battle/level/gaint_man_gen_manager.h"
#include "battle/level/guide_panel.h"
#include "battle/level/level_referee.h"
#include "battle/level/one_level_mode.h"
#include "battle/level/time_count.h"
#include "combat/man_player.h"
#include "combat/player_bot.h"
#include "content/art/palette.h"
#include "core/game_options.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/render/shape_textures.h"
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

namespace flail {
namespace {

// Constructed during static initialisation, which ties build to the scene's name; the referee
// loads the same name to start the next battle.
RegisterScene g_level(OneLevelScene::NAME, &OneLevelScene::build);

/// Taps the guide's button as a player would (a press and a release on it), once, after a moment.
class GuideTapper : public Component {
  public:
    // Looked up again after the wait, as the scene may have changed by then.
    Ref<GameObject> button;
    float after = 1.5f; // real seconds

  protected:
    void start() override { startRoutine(tap()); }

  private:
    Routine tap() {
        co_await waitForSecondsRealtime(after);
        GameObject* b = button.get();
        // Without a button, or with the guide already closed, there is nothing to tap, and a press
        // at that spot could hit something else.
        if (!b || !b->activeInHierarchy()) co_return;
        auto* rt = b->getComponent<RectTransform>();
        Vec2 at = RectTransformUtility::localPointToScreenPoint(*rt, rt->rect().center());
        Input::injectPress(at);
        // The press and the release fall in different frames, so input read once per frame sees
        // the button go down before it comes up. `at` is kept, so both land on the same point.
        co_await nextFrame();
        Input::injectRelease(at);
    }
};

// Plain pointers the helpers below fill in while build() runs, to be passed on to the flow and the
// guide tapper. They own nothing.
struct Overlay {
    GameObject* guide = nullptr;
    GameObject* guideButton = nullptr;
    GameObject* pause = nullptr;
    GameObject* result = nullptr;
};

void buildGuide(GameObject* canvas, GaintGameManager* flow, Overlay& o) {
    GuideLayout g = GuidePanel::build(canvas, flow);
    o.guide = g.root;
    o.guideButton = g.button;
}

// Builds one card for both outcomes: it carries the winning title and both button rows, and the
// flow is given what it needs to turn it into either result.
void buildResult(GameObject* canvas, GaintGameManager* flow, Overlay& o) {
    o.result = BattlePanels::backdrop(canvas, "ResultPanel");
    GameObject* card = BattlePanels::card(o.result, "ResultCard", {1200, 700});
    TitleRibbon ribbon = BattlePanels::title(card, "VICTORY", BattlePanels::ribbonWin());
    ResultStars row = BattlePanels::stars(card, 90);
    // Only the first star has a fixed caption; the other two are handed to the flow as starTxt2
    // and starTxt3.
    row.captions[0]->setText("Win the fight");
    flow->resultInfo = UiFactory::text(
        "ResultInfo", card, UiLayout::centred({0.5f, 0.5f}, {0, -135}, {1120, 60}), "", UiStyle::TYPE_CAPTION,
        Palette::GOLD_LIGHT, TextAnchor::MiddleCenter, FontStyle::Normal);
    GameObject* success = nullptr;
    GameObject* failure = nullptr;
    // The buttons are wired by index below, in the order of these labels. Moving a label without
    // its handler would put the wrong action behind it.
    auto ok =
        BattlePanels::buttons(card, "SuccessBtns", {"HOME", "LEVELS", "RETRY", "NEXT"}, 3, 50, &success);
    auto ko = BattlePanels::buttons(card, "FailBtns", {"HOME", "LEVELS", "HEROES", "RETRY"}, 3, 50, &failure);
    using M = GaintGameManager;
    auto on = [](Button* b, std::function<void()> act) { b->onClick.addListener(std::move(act)); };
    on(ok[0], BattleScene::call(flow, &M::home));
    // selectLevel and replay are given false from the result card and true from the pause screen;
    // keep the two apart when adding a button.
    on(ok[1], BattleScene::call(flow, &M::selectLevel, false));
    on(ok[2], BattleScene::call(flow, &M::replay, false));
    on(ok[3], BattleScene::call(flow, &M::nextLevel));
    on(ko[0], BattleScene::call(flow, &M::home));
    on(ko[1], BattleScene::call(flow, &M::selectLevel, false));
    on(ko[2], BattleScene::call(flow, &M::onSelectCharacter));
    on(ko[3], BattleScene::call(flow, &M::replay, false));
    // Both rows start hidden, so neither shows before a result is known.
    success->setActive(false);
    failure->setActive(false);

    // The flow finds these parts only through its fields, so each one must be set before build()
    // activates the managers.
    flow->resultPanel = o.result;
    flow->successBtns = success;
    flow->failBtns = failure;
    flow->resultImg = ribbon.image;
    flow->resultWord = ribbon.word;
    flow->resultTitleWin = BattlePanels::ribbonWin();
    flow->resultTitleFail = BattlePanels::ribbonFail();
    flow->star1 = row.stars[0];
    flow->star2 = row.stars[1];
    flow->star3 = row.stars[2];
    flow->starTxt1 = row.captions[0];
    flow->starTxt2 = row.captions[1];
    flow->starTxt3 = row.captions[2];
    flow->starFail = BattlePanels::starOff();
    flow->starTxtColorFail = BattlePanels::CAPTION_FAIL;
}

} // namespace

// One set of settings for the process, open to change by the caller. build() reads them as it
// runs, so a change takes effect with the next build of the scene and stays for later ones.
LevelSceneSettings& OneLevelScene::settings() {
    static LevelSceneSettings s;
    return s;
}

void OneLevelScene::build() {
    // Comes first, so that the session already belongs to this level when the referee sends its
    // lines to it.
    FightSession::begin(FightIdentity::ofLevel(OneLevelMode::getLevelCurrent()));
    const LevelSceneSettings& s = settings();
    const bool demo = gameOptions().demo;

    // A theme of 0 or more is forced by number and must be a valid ArenaThemeId, as the cast
    // checks nothing; a negative one takes the theme of the current level.
    const ArenaTheme& theme = s.theme >= 0 ? ArenaThemes::get(static_cast<ArenaThemeId>(s.theme))
                                           : ArenaThemes::forLevel(OneLevelMode::getLevelCurrent());
    BattleStage stage = BattleScene::stage(theme, ARENA_HALF_WIDTH, ARENA_HALF_HEIGHT, CAMERA_SIZE);
    if (s.feel) BattleScene::feel(false);

    BattleHudSpec spec;
    spec.opponentPanel = true;
    spec.counterCaption = "TIME";
    BattleHudParts hud = BattleScene::hud(spec);
    // The clock sits on the object of the counter's text and is given that same text. The flow and
    // the referee below both get this clock, so the times they use agree.
    auto* clock = hud.counter.value->gameObject()->addComponent<TimeCount>();
    clock->time = hud.counter.value;

    // The countdown and the panels over the fight. The flow and the spawner wait, inactive,
    // until wired.
    GameObject* overlay = BattleHud::overlayCanvas("BattleOverlay", 20);
    Text* countText = BattleHud::countdownText(overlay);
    auto* countDown = countText->gameObject()->addComponent<CountDown>();
    countDown->txt = countText;
    GameObject* managers = GameObject::create("GaintGameManager");
    managers->setActive(false);
    auto* flow = managers->addComponent<GaintGameManager>();
    auto* gen = managers->addComponent<GaintManGenManager>();
    Overlay o;
    buildResult(overlay, flow, o);
    using M = GaintGameManager;
    // The flow's methods are bound here while the flow is still inactive; they run only once a
    // button is pressed.
    o.pause = BattleScene::pauseScreen(
        overlay, {{"PauseResume", "RESUME", true, BattleScene::call(flow, &M::resume)},
                  {"PauseReplay", "RETRY", false, BattleScene::call(flow, &M::replay, true)},
                  {"PauseLevels", "LEVELS", false, BattleScene::call(flow, &M::selectLevel, true)},
                  {"PauseHome", "HOME", false, BattleScene::call(flow, &M::home)}});
    buildGuide(overlay, flow, o);
    flow->pausePanel = o.pause;
    flow->userGuide = o.guide;
    flow->countDown = countText->gameObject();
    flow->coins = hud.coins;
    flow->timeCount = clock;

    BattleScene::wireSpawnerHud(gen, hud);
    gen->HPSliderAI = hud.opponent.hp;
    gen->headAI = hud.opponent.portrait;
    gen->nameAI = hud.opponent.name;
    gen->rightManInfo = hud.opponent.root;
    gen->HPSliderAIHide = hud.opponentBar.hp;
    gen->cameraResize = stage.framing;
    // The point where the managers come alive, so the flow and spawner fields must be set above
    // it. Code that needs the spawner's player belongs below.
    managers->setActive(true);

    BattleScene::onClick(hud.pauseButton, flow, &GaintGameManager::pause);
    BattleScene::wireDrag(hud.drag, gen);

    // Three states: 1 turns the bot on, -1 follows the demo option, and another value such as 0
    // keeps it off even in a demo. tapGuide below works the same way.
    bool bot = s.bot == 1 || (s.bot == -1 && demo);
    // Read after the activation above; while the spawner has no player, no bot is added.
    if (ManPlayer* player = gen->manPlayer.get(); player && bot)
        player->gameObject()->addComponent<PlayerBot>();
    if (s.tapGuide == 1 || (s.tapGuide == -1 && demo)) {
        auto* tapper = managers->addComponent<GuideTapper>();
        tapper->button = o.guideButton;
    }
    auto* referee = managers->addComponent<LevelReferee>();
    // Set after addComponent although the managers are already active: the referee's awake uses
    // neither field, but its start tells nothing without a manager.
    referee->manager = flow;
    referee->clock = clock;
    const bool lines = demo || gameOptions().replay || Engine::get().config().headless;
    // s.print can only silence the output; it cannot turn it on in a player's game. With it off, a
    // demo, replay or headless run still keeps its lines for reading.
    referee->print = s.print && lines;
    referee->record = lines; // a player's game keeps no lines
    // A setting of -2 or less means unset: a demo then quits 1.5 s after the result and other
    // games stay open. An explicit -1 passes through and keeps even a demo running.
    referee->quitAfterResult = s.quitAfterResult > -2 ? s.quitAfterResult : (demo ? 1.5f : -1.0f);
}

} // namespace flail
