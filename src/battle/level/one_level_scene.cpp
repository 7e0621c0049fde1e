// The level battle's layout and wiring.
#include "battle/level/one_level_scene.h"

#include "battle/arena.h"
#include "battle/battle_drag_pad.h"
#include "battle/battle_hud.h"
#include "battle/battle_panels.h"
#include "battle/camera_resize.h"
#include "battle/count_down.h"
#include "battle/fight_session.h"
#include "battle/hit_feel.h"
#include "battle/knock_out.h"
#include "battle/level/gaint_game_manager.h"
#include "battle/level/gaint_man_gen_manager.h"
#include "battle/level/guide_hand.h"
#include "battle/level/level_referee.h"
#include "battle/level/one_level_mode.h"
#include "battle/level/time_count.h"
#include "battle/player_marker.h"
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

RegisterScene g_level(OneLevelScene::NAME, &OneLevelScene::build);

/// Taps the guide's button as a player would (a press and a release on it), once, after a moment.
class GuideTapper : public Component {
  public:
    Ref<GameObject> button;
    float after = 1.5f; // real seconds

  protected:
    void start() override { startRoutine(tap()); }

  private:
    Routine tap() {
        co_await waitForSecondsRealtime(after);
        GameObject* b = button.get();
        if (!b || !b->activeInHierarchy()) co_return;
        auto* rt = b->getComponent<RectTransform>();
        Vec2 at = RectTransformUtility::localPointToScreenPoint(*rt, rt->rect().center());
        Input::injectPress(at);
        co_await nextFrame();
        Input::injectRelease(at);
    }
};

struct Overlay {
    GameObject* guide = nullptr;
    GameObject* guideButton = nullptr;
    GameObject* pause = nullptr;
    GameObject* result = nullptr;
};

void buildGuide(GameObject* canvas, GaintGameManager* flow, Overlay& o) {
    o.guide = BattlePanels::backdrop(canvas, "UserGuide");
    GameObject* card = BattlePanels::card(o.guide, "GuideCard", {1000, 700});
    UiFactory::text("GuideTitle", card, UiLayout::at({0.5f, 1}, {0, -36}, {900, 80}), "HOW TO FIGHT", 56,
                    Palette::GOLD, TextAnchor::MiddleCenter, FontStyle::Bold)
        ->setShadow(Color(0, 0, 0, 0.5f));
    // The demonstration: a press point, an arrow along the drag and a fingertip.
    GameObject* stage =
        UiFactory::element("GuideStage", card, UiLayout::centred({0.5f, 0.5f}, {-90, 30}, {10, 10}))
            ->gameObject();
    auto* hand = stage->addComponent<GuideHand>();
    Image* ring = UiFactory::image("GuideRing", stage, UiLayout::centred({0.5f, 0.5f}, {}, {170, 170}),
                                   BattleHud::ringSprite(), Color(1, 1, 1, 0.5f));
    Image* arrow = UiFactory::image("GuideArrow", stage, UiLayout::centred({0.5f, 0.5f}, {}, {150, 16}),
                                    BattleHud::pillSprite(),
                                    Color(Palette::GOLD.r, Palette::GOLD.g, Palette::GOLD.b, 0));
    Image* finger = UiFactory::image("GuideFinger", stage, UiLayout::centred({0.5f, 0.5f}, {}, {86, 86}),
                                     BattleHud::discSprite(), Palette::TEXT_LIGHT);
    UiFactory::image("GuideFingerCore", finger->gameObject(), UiLayout::fill(22), BattleHud::discSprite(),
                     Palette::ACCENT);
    for (Image* i : {ring, arrow, finger})
        i->raycastTarget = false;
    hand->ring = ring->rectTransform();
    hand->arrow = arrow->rectTransform();
    hand->finger = finger->rectTransform();
    UiFactory::text("GuideLine", card, UiLayout::centred({0.5f, 0.5f}, {0, -120}, {940, 110}),
                    "Press anywhere below and drag to swing your fighter.", 34, Palette::TEXT_LIGHT,
                    TextAnchor::MiddleCenter, FontStyle::Bold);
    Button* go = UiKit::primaryButton("GuideStart", card,
                                      UiLayout::at({0.5f, 0}, {0, 36}, {360, UiStyle::BUTTON_HEIGHT}),
                                      "START", ClickSound::Silent);
    Ref<GaintGameManager> f = flow;
    go->onClick.addListener([f] {
        if (GaintGameManager* m = f.get()) m->onUserGuideFinish();
    });
    o.guideButton = go->gameObject();
}

void buildPause(GameObject* canvas, GaintGameManager* flow, Overlay& o) {
    o.pause = BattlePanels::backdrop(canvas, "PausePanel");
    GameObject* card = BattlePanels::card(o.pause, "PauseCard", {640, 820});
    UiFactory::text("PauseTitle", card, UiLayout::at({0.5f, 1}, {0, -40}, {560, 90}), "PAUSED", 64,
                    Palette::TEXT_LIGHT, TextAnchor::MiddleCenter, FontStyle::Bold)
        ->setShadow(Color(0, 0, 0, 0.5f));
    Ref<GaintGameManager> f = flow;
    struct Entry {
        const char* name;
        const char* label;
        bool primary;
        std::function<void(GaintGameManager*)> act;
    } entries[] = {
        {"PauseResume", "RESUME", true, [](GaintGameManager* m) { m->resume(); }},
        {"PauseReplay", "REPLAY", false, [](GaintGameManager* m) { m->replay(true); }},
        {"PauseLevels", "LEVELS", false, [](GaintGameManager* m) { m->selectLevel(true); }},
        {"PauseHome", "HOME", false, [](GaintGameManager* m) { m->home(); }},
    };
    float y = 170;
    for (const Entry& e : entries) {
        UiLayout at = UiLayout::centred({0.5f, 0.5f}, {0, y}, {440, UiStyle::BUTTON_HEIGHT});
        Button* b = e.primary ? UiKit::primaryButton(e.name, card, at, e.label, ClickSound::Silent)
                              : UiKit::secondaryButton(e.name, card, at, e.label, ClickSound::Silent);
        b->onClick.addListener([f, act = e.act] {
            if (GaintGameManager* m = f.get()) act(m);
        });
        y -= 150;
    }
}

void buildResult(GameObject* canvas, GaintGameManager* flow, Overlay& o) {
    o.result = BattlePanels::backdrop(canvas, "ResultPanel");
    GameObject* card = BattlePanels::card(o.result, "ResultCard", {1200, 700});
    TitleRibbon ribbon = BattlePanels::title(card, "VICTORY", BattlePanels::ribbonWin());
    ResultStars row = BattlePanels::stars(card, 90);
    row.captions[0]->setText("Win the fight");
    flow->resultInfo =
        UiFactory::text("ResultInfo", card, UiLayout::centred({0.5f, 0.5f}, {0, -130}, {1100, 60}), "", 34,
                        Palette::GOLD_LIGHT, TextAnchor::MiddleCenter, FontStyle::Bold);
    GameObject* success = nullptr;
    GameObject* failure = nullptr;
    auto ok =
        BattlePanels::buttons(card, "SuccessBtns", {"HOME", "LEVELS", "REPLAY", "NEXT"}, 3, 50, &success);
    auto ko = BattlePanels::buttons(card, "FailBtns", {"HOME", "LEVELS", "HEROES", "RETRY"}, 3, 50, &failure);
    Ref<GaintGameManager> f = flow;
    auto on = [f](Button* b, std::function<void(GaintGameManager*)> act) {
        b->onClick.addListener([f, act = std::move(act)] {
            if (GaintGameManager* m = f.get()) act(m);
        });
    };
    on(ok[0], [](GaintGameManager* m) { m->home(); });
    on(ok[1], [](GaintGameManager* m) { m->selectLevel(false); });
    on(ok[2], [](GaintGameManager* m) { m->replay(false); });
    on(ok[3], [](GaintGameManager* m) { m->nextLevel(); });
    on(ko[0], [](GaintGameManager* m) { m->home(); });
    on(ko[1], [](GaintGameManager* m) { m->selectLevel(false); });
    on(ko[2], [](GaintGameManager* m) { m->onSelectCharacter(); });
    on(ko[3], [](GaintGameManager* m) { m->replay(false); });
    success->setActive(false);
    failure->setActive(false);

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

LevelSceneSettings& OneLevelScene::settings() {
    static LevelSceneSettings s;
    return s;
}

void OneLevelScene::build() {
    FightSession::begin(FightIdentity::ofLevel(OneLevelMode::getLevelCurrent()));
    const LevelSceneSettings& s = settings();
    const bool demo = gameOptions().demo;

    const ArenaTheme& theme =
        s.theme >= 0 ? ArenaThemes::get(static_cast<ArenaThemeId>(s.theme))
                     : ArenaThemes::forLevel(OneLevelMode::getLevelCurrent(), OneLevelMode::getLevelCount());
    Camera* cam = Arena::camera(CAMERA_SIZE);
    Arena::paintSky(cam, theme);
    auto* framing = cam->gameObject()->addComponent<CameraResize>();
    Arena::build(ARENA_HALF_WIDTH, ARENA_HALF_HEIGHT, theme);
    Arena::ambience(ARENA_HALF_WIDTH, ARENA_HALF_HEIGHT, theme);
    // The camera's centre stays within 12 x 7 of the origin and it shows at most 11 units up and
    // down (about 24 either side on the widest phones): past the land round the walls it sees
    // the theme's sky, which the land darkens into.
    Arena::surroundings(ARENA_HALF_WIDTH, ARENA_HALF_HEIGHT, theme);

    // What a hit, a mirror match and the last blow look and sound like.
    if (s.feel) {
        GameObject* feel = GameObject::create("BattleFeel");
        feel->addComponent<HitFeel>();
        feel->addComponent<KnockOut>()->endless = false;
        feel->addComponent<PlayerMarker>();
    }

    // The HUD.
    GameObject* hud = BattleHud::canvas();
    FighterPanel left = BattleHud::fighterPanel(hud, true, Palette::GREEN);
    FighterPanel right = BattleHud::fighterPanel(hud, false, Palette::RED);
    TransientBar transient = BattleHud::transientBar(hud, "");
    Text* combo = BattleHud::comboText(hud);
    Text* coins = BattleHud::coinCounter(hud);
    CenterCounter clockPill = BattleHud::centerCounter(hud, "TIME");
    Button* pauseButton = BattleHud::pauseButton(hud);
    DragControl drag = BattleHud::dragControl(hud);
    // The damage numbers keep clear of the combo text and the top row.
    if (GameObject* feelGo = GameObject::find("BattleFeel"))
        if (auto* hitFeel = feelGo->getComponent<HitFeel>()) {
            hitFeel->combo = combo;
            for (GameObject* g :
                 {left.root, right.root, transient.root, clockPill.root, pauseButton->gameObject()})
                hitFeel->keepClear.push_back(g->getComponent<RectTransform>());
        }
    auto* clock = clockPill.value->gameObject()->addComponent<TimeCount>();
    clock->time = clockPill.value;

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
    buildPause(overlay, flow, o);
    buildGuide(overlay, flow, o);
    flow->pausePanel = o.pause;
    flow->userGuide = o.guide;
    flow->countDown = countText->gameObject();
    flow->coins = coins;
    flow->timeCount = clock;

    gen->HPSliderPlayer = left.hp;
    gen->headPlayer = left.portrait;
    gen->namePlayer = left.name;
    gen->HPSliderAI = right.hp;
    gen->headAI = right.portrait;
    gen->nameAI = right.name;
    gen->rightManInfo = right.root;
    gen->HPSliderAIObj = transient.root;
    gen->HPSliderAIHide = transient.hp;
    gen->nameAIHide = transient.name;
    gen->comboTip = combo;
    gen->contoller = drag.base;
    gen->contollerDot = drag.dot;
    gen->cameraResize = framing;
    managers->setActive(true);

    Ref<GaintGameManager> f = flow;
    pauseButton->onClick.addListener([f] {
        if (GaintGameManager* m = f.get()) m->pause();
    });
    Ref<GaintManGenManager> g = gen;
    drag.pad->onBegin = [g] {
        if (GaintManGenManager* m = g.get()) m->dragBegin();
    };
    drag.pad->onMove = [g](RectTransform* dot) {
        if (GaintManGenManager* m = g.get()) m->drag(dot);
    };
    drag.pad->onEnd = [g] {
        if (GaintManGenManager* m = g.get()) m->dragEnd();
    };

    bool bot = s.bot == 1 || (s.bot == -1 && demo);
    if (ManPlayer* player = gen->manPlayer.get(); player && bot)
        player->gameObject()->addComponent<PlayerBot>();
    if (s.tapGuide == 1 || (s.tapGuide == -1 && demo)) {
        auto* tapper = managers->addComponent<GuideTapper>();
        tapper->button = o.guideButton;
    }
    auto* referee = managers->addComponent<LevelReferee>();
    referee->manager = flow;
    referee->clock = clock;
    referee->print = s.print && (demo || gameOptions().replay || Engine::get().config().headless);
    referee->quitAfterResult = s.quitAfterResult > -2 ? s.quitAfterResult : (demo ? 1.5f : -1.0f);
}

} // namespace flail
