// How a fight feels: the camera shake and flash of a hit (scaled by its damage, none for a bump,
// none with the reduce-motion switch), the floating damage number in the struck side's colour,
// the K.O. on the deciding death only, with its slow motion ending on time and the result panel
// still on its own delay, and the arrow over the player's fighter.
#include "battle/arena.h"
#include "battle/battle_hud.h"
#include "battle/endless/one_endless_game_manager.h"
#include "battle/hit_feel.h"
#include "battle/knock_out.h"
#include "battle/level/level_runner.h"
#include "battle/player_marker.h"
#include "combat/man.h"
#include "content/art/palette.h"
#include "core/data.h"
#include "core/event_service.h"
#include "core/message_imp.h"
#include "core/sound_manager.h"
#include "engine/render/camera.h"
#include "engine/scene/game_object.h"
#include "engine/scene/resources.h"
#include "engine/scene/time.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "support/harness.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace flail;
using namespace flail::test;

namespace {

struct Fight {
    Harness h;
    Camera* cam;
    Man* player;
    Man* ai;
    Man* ai2;
    HitFeel* feel;
    KnockOut* ko;
    PlayerMarker* marker;
    explicit Fight(bool reduceMotion = false, bool endless = false, int aiCharacter = 3) {
        EventService::Instance().ClearAll();
        Data::saveReduceMotion(reduceMotion);
        cam = Arena::camera(9);
        Arena::build(15, 8.5f);
        player = Arena::spawn(0, {-4, 0}, true, "Player1", 100);
        ai = Arena::spawn(aiCharacter, {4, 0}, false, "AI", 100);
        ai2 = Arena::spawn(5, {4, 4}, false, "AI", 100);
        GameObject* go = GameObject::create("BattleFeel");
        feel = go->addComponent<HitFeel>();
        ko = go->addComponent<KnockOut>();
        ko->endless = endless;
        marker = go->addComponent<PlayerMarker>();
        h.runFrames(6); // both have looked for the fighters
    }
    Vec2 camAt() const { return cam->transform().position().xy(); }
};

/// What the hit chain does to a struck fighter: takes the damage and announces the hit.
void struck(Man* m, float damage) {
    ManHit hit{m, m->HP};
    m->HP -= damage;
    EventService::Instance().GetEvent<MessageImp::MAN_HIT>().Publish(hit);
}

} // namespace

TEST(HitFeel, ShakeGrowsWithDamageUpToACapAndIsNoneWithoutDamage) {
    EXPECT_EQ(HitFeel::shakeFor(0), 0);
    EXPECT_EQ(HitFeel::shakeFor(-3), 0);
    EXPECT_EQ(HitFeel::shakeFor(std::nanf("")), 0);
    EXPECT_LT(HitFeel::shakeFor(5), HitFeel::shakeFor(15));
    EXPECT_LT(HitFeel::shakeFor(15), HitFeel::shakeFor(20));
    EXPECT_EQ(HitFeel::shakeFor(500), HitFeel::SHAKE_MAX);
}

TEST(HitFeel, AHitShakesFlashesAndFloatsItsNumberThenTheCameraComesBack) {
    Fight f;
    Vec2 rest = f.camAt();
    struck(f.ai, 12.4f);
    f.h.frame();
    EXPECT_EQ(f.feel->hitsSeen(), 1);
    EXPECT_GT(f.feel->shakeLeft(), 0);
    Vec2 off = f.feel->shakeOffset();
    EXPECT_GT(std::hypot(off.x, off.y), 0.0f);
    EXPECT_LE(std::hypot(off.x, off.y), HitFeel::shakeFor(12.4f) * 1.5f);
    EXPECT_GT(f.feel->flash()->color().a, 0.0f);
    Text* n = f.feel->lastNumber();
    ASSERT_NE(n, nullptr);
    EXPECT_TRUE(n->gameObject()->activeSelf());
    EXPECT_EQ(n->text(), "12");
    EXPECT_EQ(Color(n->color().r, n->color().g, n->color().b), HitFeel::OPPONENT_NUMBER);

    f.h.runSeconds(HitFeel::NUMBER_TIME + 0.1);
    EXPECT_EQ(f.feel->shakeOffset(), Vec2{});
    EXPECT_EQ(f.feel->flash()->color().a, 0.0f);
    EXPECT_FALSE(n->gameObject()->activeSelf());
    // Nothing else moves this camera here, so it is back exactly where it stood.
    EXPECT_NEAR(f.camAt().x, rest.x, 1e-4f);
    EXPECT_NEAR(f.camAt().y, rest.y, 1e-4f);

    // The player's own damage shows in the player's green.
    struck(f.player, 30);
    f.h.frame();
    EXPECT_EQ(f.feel->lastNumber()->text(), "30");
    Color c = f.feel->lastNumber()->color();
    EXPECT_EQ(Color(c.r, c.g, c.b), HitFeel::PLAYER_NUMBER);
}

TEST(HitFeel, BumpsAndHealingShakeNothing) {
    Fight f;
    f.ai->transform().setPosition({2, 1, 0}); // shoved about, no hit points lost
    f.player->HP += 20;                       // a revive or reset
    struck(f.ai, 0);                          // a part that deals no damage
    f.h.runFrames(10);
    EXPECT_EQ(f.feel->hitsSeen(), 0);
    EXPECT_EQ(f.feel->shakeOffset(), Vec2{});
    EXPECT_EQ(f.feel->lastNumber(), nullptr);
}

TEST(HitFeel, ReduceMotionKeepsTheNumberButNoShakeOrFlash) {
    Fight f(true);
    EXPECT_TRUE(f.feel->reduceMotion());
    Vec2 rest = f.camAt();
    struck(f.ai, 40);
    for (int i = 0; i < 5; ++i) {
        f.h.frame();
        EXPECT_EQ(f.feel->shakeOffset(), Vec2{});
        EXPECT_EQ(f.camAt(), rest);
        EXPECT_EQ(f.feel->flash()->color().a, 0.0f);
    }
    ASSERT_NE(f.feel->lastNumber(), nullptr);
    EXPECT_EQ(f.feel->lastNumber()->text(), "40");
    Data::saveReduceMotion(false);
}

namespace {
/// An element's rectangle in screen pixels (x, y: bottom-left).
Rect screenRect(RectTransform* rt) {
    Vec2 c[4];
    rt->getCanvasCorners(c);
    Vec2 lo = rt->canvas()->canvasToScreen(c[0]), hi = rt->canvas()->canvasToScreen(c[2]);
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}
bool overlap(Rect a, Rect b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}
} // namespace

TEST(HitFeel, ANumberThatWouldCoverTheComboTextOrTheTopRowLandsJustUnderIt) {
    Fight f(true); // still numbers and camera: where a label is drawn is where it was put
    GameObject* hud = BattleHud::canvas();
    Text* combo = BattleHud::comboText(hud);
    combo->setText("3 COMBO!");
    combo->gameObject()->setActive(true);
    f.feel->combo = combo;
    FighterPanel panel = BattleHud::fighterPanel(hud, true, Palette::GREEN);
    f.feel->keepClear.push_back(panel.root->getComponent<RectTransform>());
    f.h.frame();
    const Rect comboAt = screenRect(combo->rectTransform());
    const Rect panelAt = screenRect(panel.root->getComponent<RectTransform>());

    // Struck right under the player's panel in the top row (no combo showing).
    combo->gameObject()->setActive(false);
    Vec3 underPanel = f.cam->screenToWorldPoint({panelAt.center().x, panelAt.center().y, 0});
    f.player->transform().setPosition({underPanel.x, underPanel.y - 1.8f, 0});
    struck(f.player, 9);
    f.h.frame();
    ASSERT_NE(f.feel->lastNumber(), nullptr);
    Rect onPanel = screenRect(f.feel->lastNumber()->rectTransform());
    EXPECT_FALSE(overlap(onPanel, panelAt));
    EXPECT_NEAR(onPanel.y + onPanel.height, panelAt.y, 2.0f);
    f.player->transform().setPosition({-4, 0, 0});
    combo->gameObject()->setActive(true);

    // Struck just under the combo text: the number (1.8 units over the fighter) would sit on it.
    Vec3 under = f.cam->screenToWorldPoint({comboAt.center().x, comboAt.center().y, 0});
    f.ai->transform().setPosition({under.x, under.y - 1.8f, 0});
    struck(f.ai, 15);
    f.h.frame();
    Text* n = f.feel->lastNumber();
    ASSERT_NE(n, nullptr);
    Rect numberAt = screenRect(n->rectTransform());
    EXPECT_FALSE(overlap(numberAt, comboAt));
    EXPECT_NEAR(numberAt.y + numberAt.height, comboAt.y, 2.0f); // just under, not sent away
    EXPECT_NEAR(numberAt.center().x, comboAt.center().x, 2.0f);

    // Away from the combo text a number stays over its fighter; with the combo gone, it may be
    // anywhere again.
    for (bool comboShows : {true, false}) {
        f.h.runSeconds(HitFeel::NUMBER_TIME + 0.1); // the earlier labels are gone
        combo->gameObject()->setActive(comboShows);
        Man* hitOne = comboShows ? f.player : f.ai;
        struck(hitOne, 5);
        f.h.frame();
        Vec3 over = f.cam->worldToScreenPoint(hitOne->transform().position() + Vec3(0, 1.8f, 0));
        Rect at = screenRect(f.feel->lastNumber()->rectTransform());
        EXPECT_NEAR(at.center().x, over.x, 2.0f) << comboShows;
        EXPECT_NEAR(at.center().y, over.y, 2.0f) << comboShows;
    }
}

TEST(HitFeel, QuickHitsOnOneFighterStackTheirNumbersInsteadOfCoveringEachOther) {
    for (bool still : {false, true}) {
        Fight f(still);
        // Three hits a few frames apart, then one on the other side of the arena.
        Text* labels[3];
        for (Text*& label : labels) {
            struck(f.ai, 12);
            f.h.runFrames(4);
            label = f.feel->lastNumber();
        }
        struck(f.player, 7);
        f.h.frame();
        Text* far = f.feel->lastNumber();
        // A new label pops in a touch larger for its first few frames; from then on none
        // covers another.
        f.h.runFrames(6);
        for (int frame = 0; frame < 20; ++frame) {
            Rect r[3];
            for (int i = 0; i < 3; ++i)
                r[i] = screenRect(labels[i]->rectTransform());
            for (int i = 0; i < 3; ++i) {
                for (int j = i + 1; j < 3; ++j) {
                    // Touching is fine: the boxes are a label's height apart, give or take rounding.
                    Rect inner{r[j].x + 0.5f, r[j].y + 0.5f, r[j].width - 1, r[j].height - 1};
                    EXPECT_FALSE(overlap(r[i], inner)) << still << " " << i << j << " frame " << frame;
                }
            }
            // Each later one starts just above the one before, in one column.
            EXPECT_GT(r[1].y, r[0].y) << still;
            EXPECT_GT(r[2].y, r[1].y) << still;
            EXPECT_NEAR(r[1].center().x, r[0].center().x, 1.0f) << still;
            f.h.frame();
        }
        // A fighter away from that column keeps its number over itself.
        Vec3 over = f.cam->worldToScreenPoint(f.player->transform().position() + Vec3(0, 1.8f, 0));
        if (still) {
            EXPECT_NEAR(screenRect(far->rectTransform()).center().y, over.y, 2.0f);
        }
        Data::saveReduceMotion(false);
    }
}

TEST(KnockOut, OnlyTheLastOpponentsDeathInALevelIsAKnockOut) {
    Fight f;
    f.ai->onDamage(f.player, 1000);
    f.h.frame();
    EXPECT_FALSE(f.ko->shown());
    EXPECT_EQ(f.ko->deaths(), 1);
    f.ai2->onDamage(f.player, 1000);
    f.h.frame();
    ASSERT_TRUE(f.ko->shown());
    EXPECT_EQ(f.ko->deaths(), 2);
    EXPECT_TRUE(f.ko->banner()->gameObject()->activeSelf());
    EXPECT_EQ(f.ko->banner()->text(), "K.O.");
    EXPECT_LE(Time::timeScale(), KnockOut::SLOW_SCALE);
    // A pause during it is never lifted.
    Time::setTimeScale(0);
    f.h.frame();
    EXPECT_EQ(Time::timeScale(), 0);
    Time::setTimeScale(KnockOut::SLOW_SCALE);
    f.h.frame();
    EXPECT_EQ(Time::timeScale(), KnockOut::SLOW_SCALE);
    f.h.runSeconds(KnockOut::SLOW_TIME + 0.05);
    EXPECT_EQ(Time::timeScale(), 1);
    f.h.runSeconds(KnockOut::BANNER_TIME - KnockOut::SLOW_TIME);
    EXPECT_FALSE(f.ko->banner()->gameObject()->activeSelf());
}

TEST(KnockOut, ThePlayersDeathIsOneEverywhereAndAnEndlessOpponentsIsNot) {
    for (bool endless : {false, true}) {
        Fight f(false, endless);
        f.ai->onDamage(f.player, 1000);
        f.h.frame();
        EXPECT_FALSE(f.ko->shown()) << endless;
        f.player->onDamage(f.ai2, 1000);
        f.h.frame();
        EXPECT_TRUE(f.ko->shown()) << endless;
        SoundManager* s = SoundManager::instance();
        ASSERT_NE(s, nullptr);
        ASSERT_NE(s->knockOut, nullptr);
        EXPECT_GT(s->knockOut->frames(), 0);
        Time::setTimeScale(1);
    }
}

TEST(KnockOut, TheResultPanelKeepsItsDelayInGameTime) {
    HarnessOptions ho;
    ho.seed = 3;
    Harness h(ho);
    EventService::Instance().ClearAll();
    OneLevelMode::saveLevelCurrent(0);
    Data::setUserGuideFinish();
    OneLevelScene::settings() = {};
    OneLevelScene::settings().bot = 1;
    OneLevelScene::settings().print = false;
    OneLevelScene::settings().quitAfterResult = -1;
    h.loadScene(OneLevelScene::NAME);
    OneLevelScene::settings() = {};
    h.frame();
    auto* flow = h.findComponent<GaintGameManager>();
    auto* ko = h.findComponent<KnockOut>();
    ASSERT_NE(flow, nullptr);
    ASSERT_NE(ko, nullptr);
    float koAt = -1, shownAt = -1;
    float koReal = -1, shownReal = -1;
    for (int i = 0; i < 60 * 240 && shownAt < 0; ++i) {
        h.frame();
        if (koAt < 0 && ko->shown()) {
            koAt = Time::time();
            koReal = Time::realtimeSinceStartup();
        }
        if (flow->outcome().shown) {
            shownAt = Time::time();
            shownReal = Time::realtimeSinceStartup();
        }
    }
    ASSERT_GE(koAt, 0) << "no K.O. in the fight";
    ASSERT_GE(shownAt, 0);
    std::printf("K.O. to result: %.3f game s, %.3f real s\n", shownAt - koAt, shownReal - koReal);
    EXPECT_NEAR(shownAt - koAt, GaintGameManager::RESULT_DELAY, 0.05f);
    // The banner has come and gone before the panel opens.
    EXPECT_GT(shownReal - koReal, KnockOut::BANNER_TIME);
    EXPECT_LT(shownReal - koReal, GaintGameManager::RESULT_DELAY + 0.2f);
    Time::setTimeScale(1);
}

TEST(PlayerMarker, ShowsAtTheCountdownAndThroughAMirrorMatchOnly) {
    {
        Fight f; // opponents of other characters
        f.h.frame();
        EXPECT_TRUE(f.marker->showing());
        EventService::Instance().GetEvent<MessageImp::COUNT_DOWN_FINISH>().Publish();
        f.h.runFrames(PlayerMarker::FIND_EVERY + 1);
        EXPECT_FALSE(f.marker->mirror());
        EXPECT_FALSE(f.marker->showing());
    }
    {
        Fight f(false, false, 0); // the first opponent is the player's character too
        EventService::Instance().GetEvent<MessageImp::COUNT_DOWN_FINISH>().Publish();
        f.h.runFrames(PlayerMarker::FIND_EVERY + 1);
        EXPECT_TRUE(f.marker->mirror());
        EXPECT_TRUE(f.marker->showing());
        // Over the player's fighter.
        GameObject* arrow = GameObject::find("PlayerArrow");
        ASSERT_NE(arrow, nullptr);
        EXPECT_NEAR(arrow->transform.position().x, f.player->transform().position().x, 1e-3f);
        EXPECT_GT(arrow->transform.position().y, f.player->transform().position().y + 1);
        // The mirror ends with that opponent.
        f.ai->onDamage(f.player, 1000);
        f.h.runFrames(PlayerMarker::FIND_EVERY + 1);
        EXPECT_FALSE(f.marker->showing());
        Time::setTimeScale(1);
    }
}

TEST(FightSounds, EveryContactHasAClipAndEachPlaceItsTune) {
    Harness h;
    SoundManager* s = SoundManager::instance();
    ASSERT_NE(s, nullptr);
    // Hits and blocks: whichever two parts touch, the table has a clip that is not silence.
    for (std::string_view a : Man::SoundHelper::tagIndex)
        for (std::string_view b : Man::SoundHelper::tagIndex) {
            auto it = s->collision.find(Man::SoundHelper::getSoundIndex(a, b));
            ASSERT_NE(it, s->collision.end()) << a << " on " << b;
            ASSERT_NE(it->second, nullptr);
            EXPECT_GT(it->second->frames(), 0) << a << " on " << b;
        }
    // Menus play the menu tune, both battles the fight tune.
    struct Place {
        const char* scene;
        bool fight;
    };
    for (Place p : {Place{"Start", false}, Place{"OneLevel_gaint", true}, Place{"OneEndless", true}}) {
        EventService::Instance().ClearAll();
        Data::setUserGuideFinish();
        ASSERT_TRUE(h.loadScene(p.scene)) << p.scene;
        h.runFrames(3);
        Resources::waitForBackground(); // a tune is rendered on a worker and starts the frame after
        h.runFrames(1);
        EXPECT_EQ(s->bgMusicFight, p.fight) << p.scene;
        EXPECT_EQ(s->bgAudio->clip(), p.fight ? s->bg_fight : s->bg_normal) << p.scene;
        EXPECT_TRUE(s->isBgPlaying()) << p.scene;
    }
    // Leaving a battle for the menus brings the menu tune back.
    auto* endless = h.findComponent<OneEndlessGameManager>();
    ASSERT_NE(endless, nullptr);
    endless->home();
    h.runFrames(3);
    Resources::waitForBackground();
    h.runFrames(1);
    EXPECT_FALSE(s->bgMusicFight);
    EXPECT_EQ(s->bgAudio->clip(), s->bg_normal);
}
