// The level battle's setup and flow on small catalogues of their own: the star thresholds, the
// last level, replays, a three-opponent battle and its transient bar, a victory overtaken by a
// defeat, pause during the countdown and on going to the background, menu buttons whose scene
// is missing, the guide, the drag controller, recolouring and the fallbacks of the spawner.
#include "battle/camera_resize.h"
#include "battle/drag_controller.h"
#include "battle/level/gaint_man_gen_manager.h"
#include "battle/level/level_config.h"
#include "battle/level/level_runner.h"
#include "battle/level/time_count.h"
#include "combat/character_manager.h"
#include "combat/man_ai.h"
#include "combat/man_player.h"
#include "core/scene_names.h"
#include "engine/base/log.h"
#include "engine/platform/prefs.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "services/ad_service.h"

#include <gtest/gtest.h>

#include <climits>

using namespace flail;
using namespace flail::test;

namespace {

// One fighter's JSON object: fighter(1, 60) gives {"dr":1,"hp":60,"bs":1,"mi":1}.
std::string fighter(int mi, int hp) {
    return R"({"dr":1,"hp":)" + std::to_string(hp) + R"(,"bs":1,"mi":)" + std::to_string(mi) + "}";
}

// One level as a single line of JSON, without the line break, which LevelScene adds. Opponents
// have 60 hp and the player 100 with mi 0; the bar fractions and the mirror match in the tests
// below rest on these numbers.
std::string levelLine(std::vector<int> opponents, int missionHp = 50, int missionTime = 30) {
    std::string ai;
    // The comma goes before each opponent but the first, so an empty list gives an empty array.
    for (size_t i = 0; i < opponents.size(); ++i)
        ai += (i ? "," : "") + fighter(opponents[i], 60);
    return R"({"aiConfig":[)" + ai + R"(],"playerConfig":)" + fighter(0, 100) + R"(,"mission_hp":)" +
           std::to_string(missionHp) + R"(,"mission_time":)" + std::to_string(missionTime) + "}";
}

/// The level battle of `levels` (one line each) at level `current`, nobody steering.
struct LevelScene {
    // Loads the battle in its constructor, so whatever the scene reads while loading must come in
    // through the arguments. A screen with a positive width builds a UiHarness, which the tests
    // that tap or drag need; the default builds a plain Harness.
    explicit LevelScene(const std::vector<std::string>& levels, int current = 0, bool guideDone = true,
                        Vec2 screen = {})
        : ui(screen.x > 0
                 ? std::make_unique<UiHarness>(static_cast<int>(screen.x), static_cast<int>(screen.y))
                 : nullptr),
          plain(ui ? nullptr : std::make_unique<Harness>()) {
        resetProcessState(); // a second battle in one test starts as clean as the first
        std::string text;
        for (const std::string& l : levels)
            text += l + "\n";
        // Levels, stored progress and settings all have to follow the reset, which would wipe
        // them, and come before loadScene, which starts the battle from them.
        OneLevelMode::loadFrom(text);
        Data::saveLevelCurrent(current); // as stored, in range or not
        if (guideDone) Data::setUserGuideFinish();
        OneLevelScene::settings().bot = 0;
        OneLevelScene::settings().tapGuide = 0;
        OneLevelScene::settings().print = false;
        OneLevelScene::settings().quitAfterResult = -1;
        h().loadScene(OneLevelScene::NAME);
        // Back to the defaults at once, so the overrides do not leak into a later test.
        OneLevelScene::settings() = {};
        h().frame();
        // Borrowed pointers into the loaded scene: they are good for as long as that scene stays
        // loaded, and null if the component was not found.
        flow = h().findComponent<GaintGameManager>();
        gen = h().findComponent<GaintManGenManager>();
        clock = h().findComponent<TimeCount>();
    }
    Harness& h() { return ui ? ui->harness() : *plain; }
    // The enabled ManAI components at the time of the call. A test that disables its opponents
    // must keep the list it took earlier, since a new call would leave them out.
    std::vector<ManAI*> opponents() {
        std::vector<ManAI*> out;
        for (ManAI* a : h().engine().findObjectsOfType<ManAI>())
            if (a->enabled()) out.push_back(a);
        return out;
    }
    ManPlayer* player() { return gen->manPlayer.get(); }
    // The countdown runs while the time scale is 0, so these are seconds of the harness, not of
    // the fight's clock.
    void startFight() { h().runSeconds(4.2); } // past the countdown
    // A null reference reads as inactive, the same as an object hidden by its parent.
    bool active(const Ref<GameObject>& go) { return go.get() && go->activeInHierarchy(); }

    // Declared before plain, since members are initialised in this order and plain's initialiser
    // looks at ui. Just one of the two is set, and h() picks it.
    std::unique_ptr<UiHarness> ui;
    std::unique_ptr<Harness> plain;
    GaintGameManager* flow = nullptr;
    GaintManGenManager* gen = nullptr;
    TimeCount* clock = nullptr;
};

} // namespace

// A win is worth one star, with one more for time and one for health. The clock is rounded to
// whole seconds before it meets the 30 s limit, so 30.4 earns the star and 30.5 does not. Health
// has to be above half: 0.51 earns its star, exactly 0.5 does not.
TEST(LevelFlow, StarsFollowTheClockAndTheHealthLeft) {
    struct Case {
        float clockSeconds, health;
        int stars;
        bool timeStar, healthStar;
    } cases[] = {
        {30.0f, 0.6f, 3, true, true},  {31.0f, 0.6f, 2, false, true}, {30.0f, 0.5f, 2, true, false},
        {30.4f, 0.6f, 3, true, true},  {30.5f, 0.6f, 2, false, true}, {31.0f, 0.5f, 1, false, false},
        {12.0f, 0.51f, 3, true, true},
    };
    for (const Case& c : cases) {
        // The second level makes the first one not the last, so the win offers the success buttons
        // and unlocks index 1.
        LevelScene s({levelLine({1}), levelLine({2})});
        ASSERT_TRUE(s.flow && s.clock && s.player());
        // Clock and health are set by hand and win() is called directly, so no fight can shift the
        // values under test.
        s.clock->value = c.clockSeconds;
        s.player()->HP = s.player()->HP_BASE * c.health;
        s.flow->win();
        std::string what = std::to_string(c.clockSeconds) + " s, " + std::to_string(c.health);
        EXPECT_EQ(OneLevelMode::getLevelStar(0), c.stars) << what;
        EXPECT_EQ(s.flow->outcome().stars, c.stars) << what;
        // A missed star is drawn with the starFail sprite, so any other sprite means it was
        // earned.
        EXPECT_EQ(s.flow->star2->sprite() != s.flow->starFail, c.timeStar) << what;
        EXPECT_EQ(s.flow->star3->sprite() != s.flow->starFail, c.healthStar) << what;
        EXPECT_NE(s.flow->star1->sprite(), s.flow->starFail) << what;
        EXPECT_EQ(s.flow->starTxt2->text(), "Win in 30 s");
        EXPECT_EQ(s.flow->starTxt3->text(), "50% health left");
        EXPECT_EQ(s.flow->starTxt2->color() == s.flow->starTxtColorFail, !c.timeStar) << what;
        EXPECT_TRUE(s.active(s.flow->successBtns));
        EXPECT_FALSE(s.active(s.flow->failBtns));
        EXPECT_EQ(OneLevelMode::getUnlockedLevel(), 1);
    }
}

// A stored current level past the end (or below 0, or an unlocked level at INT_MAX) plays the
// nearest level and stores nothing past the end: the unlocked level stops at the level count
// (every level open) and the stars land on a level the level screen shows.
TEST(LevelFlow, WinningTheLastLevelOffersNoNextLevel) {
    // Here current and unlocked are the values put in storage, and played is the index of the
    // level that should really run: with two levels 5 becomes 1 and -3 becomes 0.
    struct Case {
        int current, unlocked, played;
    } cases[] = {{1, 0, 1}, {5, 0, 1}, {INT_MAX, INT_MAX, 1}, {-3, INT_MIN, 0}, {INT_MIN, -1, 0}};
    for (const Case& c : cases) {
        std::string what =
            "current " + std::to_string(c.current) + ", unlocked " + std::to_string(c.unlocked);
        // Created before the scene, because the warning about a bad stored level comes up while
        // the battle is being set up.
        LogCapture log;
        LevelScene s({levelLine({1}, 50, 31), levelLine({2}, 50, 32)}, c.current);
        // Stored after the constructor, whose reset would erase it, and before win() reads it.
        Data::unlockLevel(c.unlocked);
        // The two levels differ in mission_time, 31 and 32, which tells which one was loaded.
        EXPECT_EQ(s.flow->levelConfig->mission_time, 31 + c.played) << what;
        s.flow->win();
        bool last = c.played == 1;
        // After the last level there is nothing to go on to, so the win shows the buttons of a
        // defeat under the title of a victory.
        EXPECT_EQ(s.active(s.flow->failBtns), last) << what;
        EXPECT_EQ(s.active(s.flow->successBtns), !last) << what;
        EXPECT_EQ(s.flow->resultImg->sprite(), s.flow->resultTitleWin);
        // A stored value past the end is read as the level count and left as it is.
        int readUnlocked = c.unlocked == INT_MAX ? 2 : c.played + 1;
        EXPECT_EQ(Prefs::getInt(Data::LEVEL_UNLOCKED), c.unlocked == INT_MAX ? INT_MAX : readUnlocked)
            << what;
        EXPECT_EQ(OneLevelMode::getUnlockedLevel(), readUnlocked) << what;
        EXPECT_GE(Prefs::getInt(Data::starNormalKey(c.played)), 1) << what;
        // Indices just outside the two levels, and those at and after the stored 5: a win must not
        // leave stars under any of them.
        for (int stray : {-1, 2, 3, 5, 6})
            EXPECT_FALSE(Prefs::hasKey(Data::starNormalKey(stray))) << what << ", star key " << stray;
        if (c.current != c.played) {
            EXPECT_TRUE(log.has(LogLevel::Warning, "level_current")) << what;
        }
        // After the last level a battle from the menus plays the last level again.
        EXPECT_EQ(OneLevelMode::nextBattleLevel(), 1) << what;
    }
}

TEST(LevelFlow, ReplayingAnEarlierLevelKeepsTheUnlockButReplacesItsStars) {
    LevelScene s({levelLine({1}), levelLine({2}), levelLine({3})}, 1);
    // The state of a player who has already won level 1 with three stars and opened level 2.
    OneLevelMode::unlockLevel(2);
    OneLevelMode::saveLevelStart(1, 3);
    s.clock->value = 99; // too slow for the time star
    s.player()->HP = 10; // too hurt for the health star
    s.flow->win();
    EXPECT_EQ(OneLevelMode::getUnlockedLevel(), 2);
    // The latest result counts, even a worse one: one star takes the place of three.
    EXPECT_EQ(OneLevelMode::getLevelStar(1), 1);
}

TEST(LevelFlow, ThreeOpponentsEndOnlyWithTheThirdAndTheBarShowsTheLastHit) {
    LevelScene s({levelLine({1, 2, 3})});
    std::vector<ManAI*> ai = s.opponents();
    ASSERT_EQ(ai.size(), 3u);
    // With several opponents the fixed panel on the right stays hidden and none of them owns a
    // health bar; they share the transient one.
    EXPECT_FALSE(s.active(s.gen->rightManInfo));
    for (ManAI* a : ai) {
        EXPECT_FALSE(a->HPSlider.get());
        // Opponents must not hurt each other. A count of exactly 1 also catches the tag being
        // added twice.
        EXPECT_EQ(std::count(a->attackAvoid.begin(), a->attackAvoid.end(), "AI"), 1);
    }
    EXPECT_FALSE(s.active(s.gen->HPSliderAIObj));
    for (ManAI* a : ai)
        a->setEnabled(false); // they stand still: the only hits are the test's
    s.startFight();
    // Health is set by hand and the hit merely reported, so the bar reads 30 of 60, and 15 of 60
    // for the second opponent.
    ai[0]->HP = 30;
    s.gen->onPlayerAttack(ai[0], nullptr, nullptr, {});
    EXPECT_TRUE(s.active(s.gen->HPSliderAIObj));
    EXPECT_FLOAT_EQ(s.gen->HPSliderAIHide->fillAmount(), 0.5f);
    s.h().runSeconds(1);
    ai[1]->HP = 15;
    s.gen->onPlayerAttack(ai[1], nullptr, nullptr, {});
    EXPECT_FLOAT_EQ(s.gen->HPSliderAIHide->fillAmount(), 0.25f);
    // A new hit restarts the bar's time on screen. It is still up 2.5 s after the second hit and
    // gone at 3.2 s; had the first hit's timer gone on counting, it would have vanished by now.
    s.h().runSeconds(2.5); // 3.5 s after A's hit, 2.5 s after B's
    EXPECT_TRUE(s.active(s.gen->HPSliderAIObj));
    s.h().runSeconds(0.7);
    EXPECT_FALSE(s.active(s.gen->HPSliderAIObj));

    // Far more than their 60 hp, so each falls at one blow.
    ai[0]->onDamage(nullptr, 1000);
    ai[1]->onDamage(nullptr, 1000);
    // Longer than the wait of about 2 s between the last death and the result, so a battle that
    // ended too early would show here.
    s.h().runSeconds(3);
    EXPECT_FALSE(s.flow->outcome().shown);
    EXPECT_EQ(s.flow->killCount, 2);
    ai[2]->onDamage(nullptr, 1000);
    // The result has to come between 1.9 and 2.1 s after the third death.
    s.h().runSeconds(1.9);
    EXPECT_FALSE(s.flow->outcome().shown);
    s.h().runSeconds(0.2);
    EXPECT_TRUE(s.flow->outcome().victory);
    EXPECT_TRUE(s.active(s.flow->resultPanel));
}

TEST(LevelFlow, OneOpponentNeverShowsTheTransientBar) {
    LevelScene s({levelLine({4})});
    ManAI* ai = s.opponents().at(0);
    EXPECT_TRUE(s.active(s.gen->rightManInfo));
    // A single opponent is tied to the fixed bar on the right, so a hit on it has no need to raise
    // the transient one.
    EXPECT_EQ(ai->HPSlider.get(), s.gen->HPSliderAI.get());
    EXPECT_EQ(s.gen->nameAI->text(), ai->character->name);
    s.gen->onPlayerAttack(ai, nullptr, nullptr, {});
    EXPECT_FALSE(s.active(s.gen->HPSliderAIObj));
}

// Each death brings its result about two seconds later. The opponent falls at 0 s and the player
// at 1 s, so at 2.2 s the victory is up with the defeat still pending, and at 3.2 s the defeat has
// replaced it.
TEST(LevelFlow, APlayerFallingJustAfterTheLastOpponentTurnsTheVictoryIntoADefeat) {
    LevelScene s({levelLine({1})});
    s.startFight();
    s.opponents().at(0)->onDamage(nullptr, 1000);
    s.h().runSeconds(1);
    s.player()->onDamage(nullptr, 1000);
    s.h().runSeconds(1.2);
    EXPECT_TRUE(s.flow->outcome().victory); // the win came first
    EXPECT_TRUE(s.flow->resultPending());
    s.h().runSeconds(1);
    EXPECT_FALSE(s.flow->resultPending());
    EXPECT_FALSE(s.flow->outcome().victory);
    EXPECT_EQ(s.flow->resultImg->sprite(), s.flow->resultTitleFail);
    EXPECT_TRUE(s.active(s.flow->failBtns));
    EXPECT_FALSE(s.active(s.flow->successBtns));
}

TEST(LevelFlow, PauseDuringTheCountdownKeepsTimeFrozenUntilTheCountdownEnds) {
    LevelScene s({levelLine({1})});
    s.h().runSeconds(1.5);
    EXPECT_EQ(Time::timeScale(), 0);
    s.flow->pause();
    EXPECT_TRUE(s.active(s.flow->pausePanel));
    // Had the countdown run on behind the panel, 1.5 s and these 3 s would have finished it, and
    // time would be moving after resume().
    s.h().runSeconds(3);
    s.flow->resume();
    EXPECT_FALSE(s.active(s.flow->pausePanel));
    EXPECT_EQ(Time::timeScale(), 0);
    EXPECT_EQ(s.clock->getTimeCount(), 0);
    // Together with the first 1.5 s this makes 4.7 s of countdown, enough to finish it.
    s.h().runSeconds(3.2);
    EXPECT_GT(Time::timeScale(), 0); // running (1, or 0.4 when the fighters have already met)
    EXPECT_GT(s.clock->getTimeCount(), 0);
}

TEST(LevelFlow, GoingToTheBackgroundOpensThePausePanel) {
    LevelScene s({levelLine({1})});
    s.startFight();
    s.h().engine().broadcastApplicationPause(true);
    EXPECT_TRUE(s.active(s.flow->pausePanel));
    EXPECT_EQ(Time::timeScale(), 0);
    // Coming back to the foreground does not resume the fight; that is left to the player.
    s.h().engine().broadcastApplicationPause(false);
    s.h().runSeconds(1);
    EXPECT_TRUE(s.active(s.flow->pausePanel)); // back on the pause panel, the fight waits
    float at = s.clock->value;
    s.h().runSeconds(1);
    EXPECT_FLOAT_EQ(s.clock->value, at);
}

TEST(LevelFlow, AMenuButtonWhoseSceneIsMissingLogsOnceAndStays) {
    LevelScene s({levelLine({1})});
    s.startFight();
    s.flow->pause();
    for (const char* scene : {Scene::SCENE_HOME, Scene::SCENE_LEVEL_SELECT, Scene::SCENE_CHARACTER_SELECT}) {
        // A scene that is registered would really open and end this battle, so its button is
        // passed over.
        if (SceneRegistry::has(scene)) continue;
        LogCapture log;
        // This compares pointers, not text, which works because the loop's list is made of these
        // same constants.
        if (scene == Scene::SCENE_HOME)
            s.flow->home();
        else if (scene == Scene::SCENE_LEVEL_SELECT)
            s.flow->selectLevel(true);
        else
            s.flow->onSelectCharacter();
        s.h().frame();
        // One message in all, whether a warning or an error.
        EXPECT_EQ(log.count(LogLevel::Warning, scene) + log.count(LogLevel::Error, scene), 1) << scene;
        EXPECT_EQ(s.h().engine().sceneName(), OneLevelScene::NAME);
        EXPECT_TRUE(s.active(s.flow->pausePanel));
        // The button must not unfreeze the fight when it leads nowhere, and the next button starts
        // from the same paused state.
        EXPECT_EQ(Time::timeScale(), 0);
    }
}

TEST(LevelFlow, TheGuideHoldsTheCountdownUntilItsButtonIsTapped) {
    // The guide is left unfinished, and a real screen size is given because the test taps.
    LevelScene s({levelLine({1})}, 0, false, {1920, 1080});
    EXPECT_TRUE(s.active(s.flow->userGuide));
    EXPECT_FALSE(s.active(s.flow->countDown));
    // Longer than the whole countdown, so one running behind the guide would have started the
    // fight.
    s.h().runSeconds(5);
    EXPECT_EQ(Time::timeScale(), 0);
    EXPECT_EQ(s.clock->getTimeCount(), 0);
    GameObject* start = GameObject::find("GuideStart");
    ASSERT_TRUE(start);
    s.ui->tap(UiHarness::screenPointOf(start));
    EXPECT_FALSE(s.active(s.flow->userGuide));
    EXPECT_TRUE(Data::isUserGuideFinish());
    EXPECT_TRUE(s.active(s.flow->countDown));
    // The countdown starts from the tap, so it needs its full length again.
    s.h().runSeconds(4.3);
    EXPECT_EQ(Time::timeScale(), 1);
}

TEST(LevelFlow, TheDragControllerAppearsUnderTheFingerAndSteersThePlayer) {
    LevelScene s({levelLine({1})}, 0, true, {1920, 1080});
    s.startFight();
    Image* base = s.gen->contoller.get();
    EXPECT_FLOAT_EQ(base->transform().localScale().x, DragController::REST_SCALE);
    EXPECT_FLOAT_EQ(base->color().a, 0);
    Vec2 at{700, 300};
    s.ui->press(at);
    s.ui->frame();
    // The press alone is not checked: the controller is looked at after a first small move, which
    // makes it a drag.
    s.ui->move(at + Vec2{40, 0});
    s.ui->frame();
    EXPECT_FLOAT_EQ(base->transform().localScale().x, DragController::DRAG_SCALE);
    EXPECT_FLOAT_EQ(base->color().a, DragController::DRAG_ALPHA);
    EXPECT_FLOAT_EQ(s.gen->contollerDot->color().a, DragController::DRAG_ALPHA);
    // The base stays where the finger went down, not at the 40 pixels it has moved since.
    Vec2 centre = UiHarness::screenPointOf(base->gameObject());
    EXPECT_NEAR(centre.x, at.x, 2);
    EXPECT_NEAR(centre.y, at.y, 2);
    // Ten more steps of 40 pixels leave the finger 440 pixels right of the press, so the direction
    // comes out close to (1, 0).
    for (int i = 1; i <= 10; ++i) {
        s.ui->move(at + Vec2{40.0f + 40.0f * static_cast<float>(i), 0});
        s.ui->frame();
    }
    Vec3 dir = s.player()->dragDirection;
    EXPECT_NEAR(dir.x, 1, 0.05);
    EXPECT_NEAR(dir.y, 0, 0.05);
    // However far the finger goes, the dot stays within half the stick's width of the centre; the
    // 0.01 allows for rounding.
    float radius = GameObject::find("ControllerStick")->getComponent<RectTransform>()->sizeDelta().x * 0.5f;
    EXPECT_LE(s.gen->contollerDot->rectTransform()->anchoredPosition().magnitude(), radius + 0.01f);
    s.ui->release();
    s.ui->frame();
    // Letting go must clear the direction, or the player would go on being steered.
    EXPECT_EQ(s.player()->dragDirection, Vec3{});
    EXPECT_FLOAT_EQ(base->transform().localScale().x, DragController::REST_SCALE);
    EXPECT_FLOAT_EQ(base->color().a, 0);
}

TEST(LevelFlow, OnlyAMirrorOpponentIsRecoloured) {
    // The player has mi 0, so the first opponent is his double and the second is not.
    LevelScene s({levelLine({0, 4})});
    ASSERT_TRUE(s.player());
    std::vector<ManAI*> ai = s.opponents();
    ASSERT_EQ(ai.size(), 2u);
    for (ManAI* a : ai) {
        bool mirror = a->character->id == s.player()->character->id;
        bool tinted = false;
        // One sprite drawn with material1 is enough to count as recoloured; the check then works
        // both ways, so the other opponent must have none.
        for (SpriteRenderer* r : a->gameObject()->getComponentsInChildren<SpriteRenderer>())
            tinted = tinted || r->sharedMaterial() == s.gen->material1;
        EXPECT_EQ(tinted, mirror) << a->character->name;
    }
}

// An empty line-up is refused when the file is read (a battle against nobody never ends): the
// level keeps its place with the placeholder's opponent.
TEST(LevelFlow, AnUnknownSelectedCharacterPlaysTheFirstAndAnEmptyLineUpGetsAnOpponent) {
    // Built by hand, since LevelScene resets the stored state and loads the battle in one go,
    // leaving no moment to store a character.
    Harness h;
    LogCapture log;
    OneLevelMode::loadFrom(R"({"aiConfig":[],"playerConfig":{"dr":1,"hp":100,"bs":1},"mission_time":30})");
    EXPECT_EQ(log.count(LogLevel::Error, "aiConfig is empty"), 1);
    // No character has this id, so the spawner falls back to the first in the list.
    Data::saveCharacterPlayer1(99);
    Data::setUserGuideFinish();
    OneLevelScene::settings().bot = 0;
    OneLevelScene::settings().print = false;
    h.loadScene(OneLevelScene::NAME);
    h.frame();
    auto* gen = h.findComponent<GaintManGenManager>();
    auto* flow = h.findComponent<GaintGameManager>();
    ASSERT_TRUE(gen && gen->manPlayer.get());
    EXPECT_EQ(gen->manPlayer->character->id, CharacterManager::characters().front().id);
    int opponents = 0;
    for (ManAI* a : h.engine().findObjectsOfType<ManAI>())
        opponents += a->enabled() ? 1 : 0;
    EXPECT_EQ(opponents, 1);
    // The flow's own count has to agree with the fighters found in the scene.
    EXPECT_EQ(flow->enemyCount, 1);
}
