// "Duel": the line-up and wiring, a demo that plays to a result, the same seed giving the same
// duel, press-and-drag steering, the referee's lines, and the program's demo run.
#include "combat/constants.h"
#include "combat/man_ai.h"
#include "combat/man_player.h"
#include "combat/player_bot.h"
#include "engine/platform/app.h"
#include "engine/render/camera.h"
#include "engine/scene/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "sandbox/duel_runner.h"
#include "support/program_run.h"
#include "support/ui_harness.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <regex>
#include <string>

using namespace flail;
using namespace flail::test;

namespace {

// Fields not named here keep their defaults. Printing is turned off for the tests that load the
// scene themselves; runDuel turns it off anyway.
DuelSettings lineUp(int player, int opponent, DuelBot bot) {
    DuelSettings s;
    s.playerCharacter = player;
    s.opponentCharacter = opponent;
    s.bot = bot;
    s.print = false;
    return s;
}

// The patterns are matched against whole referee lines with regex_match, and two of them are
// searched for inside the program's full output in the last test.
const std::regex LINE_UP(R"(duel: [A-Za-z]+ \(Player1\) vs [A-Za-z]+ \(AI\))");
const std::regex DEATH_LINE(R"(death: [A-Za-z]+ \((Player1|AI)\) at \d+\.\d\d s)");
// Neither HP allows a minus sign, so a fallen fighter has to be printed as 0.0 or more even where
// the result holds a value below zero. Times need two decimals and HP one.
const std::regex RESULT_LINE(
    R"(result: (player wins|opponent wins|stopped) after \d+\.\d\d s, player HP \d+\.\d, opponent HP \d+\.\d)");

} // namespace

TEST(Duel, ThePlayerMeetsOneComputerFighterInAWalledArena) {
    Harness h;
    DuelScene::settings() = lineUp(1, 6, DuelBot::Never);
    ASSERT_TRUE(h.loadScene(DuelScene::NAME));
    DuelScene::settings() = {};
    h.frame();
    GameObject* player = h.findWithTag(Constants::Tag::TAG_PLAYER_1);
    GameObject* ai = h.findWithTag(Constants::Tag::TAG_AI);
    ASSERT_TRUE(player && ai);
    // The names prove that the ids reached the right sides: catalogue id 1 went to the player and
    // id 6 to the computer.
    EXPECT_EQ(player->name, "Woodsman");
    EXPECT_EQ(ai->name, "Warden");
    // Both fighters carry both controllers, and the enabled flag alone decides who drives the
    // body. Exactly one of the two may be on for each fighter, so all four flags are checked.
    EXPECT_TRUE(player->getComponent<ManPlayer>()->enabled());
    EXPECT_FALSE(player->getComponent<ManAI>()->enabled());
    EXPECT_TRUE(ai->getComponent<ManAI>()->enabled());
    EXPECT_FALSE(ai->getComponent<ManPlayer>()->enabled());
    auto* computer = ai->getComponent<ManAI>();
    // The size is asserted first because the next line indexes the target list, which must hold
    // the player and nobody else.
    ASSERT_EQ(computer->players.size(), 1u);
    EXPECT_EQ(computer->players[0].get(), player);
    EXPECT_FLOAT_EQ(computer->HP, 100);
    EXPECT_FLOAT_EQ(player->getComponent<ManPlayer>()->HP_BASE, 100);
    EXPECT_EQ(GameObject::findGameObjectsWithTag(Constants::Tag::TAG_BOUNDER).size(), 4u);
    EXPECT_NE(player->getComponent<ManPlayer>()->HPSlider.get(), nullptr);
    EXPECT_NE(computer->HPSlider.get(), nullptr);
    EXPECT_FALSE(player->getComponent<ManPlayer>()->comboTip->gameObject()->activeSelf())
        << "hidden until a combo";
    EXPECT_EQ(player->getComponent<PlayerBot>(), nullptr) << "no bot unless asked";
}

TEST(Duel, TheBotPlaysADemoToAResultAndTheLinesSayWhatHappened) {
    DuelRun r = runDuel(lineUp(0, 3, DuelBot::Always), 3, 90);
    ASSERT_NE(r.result.outcome, DuelReferee::Outcome::Undecided);
    ASSERT_NE(r.result.outcome, DuelReferee::Outcome::Stopped) << "90 s is plenty for a duel";
    // One line each for the line-up, the single death and the result, in that order. The run ends
    // right after the result because afterResult is left at 0.
    ASSERT_EQ(r.lines.size(), 3u);
    EXPECT_EQ(r.lines[0], "duel: Knight (Player1) vs Smith (AI)");
    EXPECT_TRUE(std::regex_match(r.lines[1], DEATH_LINE)) << r.lines[1];
    EXPECT_TRUE(std::regex_match(r.lines[2], RESULT_LINE)) << r.lines[2];
    // Stopped and Undecided are ruled out above, so the flag picks the loser's HP for the first
    // check (0 or less) and the winner's for the second (still above 0).
    bool playerWon = r.result.outcome == DuelReferee::Outcome::PlayerWins;
    EXPECT_LE(playerWon ? r.result.opponentHP : r.result.playerHP, 0);
    EXPECT_GT(playerWon ? r.result.playerHP : r.result.opponentHP, 0);
    EXPECT_GT(r.result.playerHits, 0);
    EXPECT_GT(r.result.seconds, 3);
    // The rag-dolls held together by the solver alone and stayed in the arena all the way.
    EXPECT_LT(r.maxStretchPercent, 50);
    // Fewer than one check in a thousand may be open by more than 10 % of the span. The comparison
    // is strict, so a run with no joint checks fails too, as 0 is not less than 0.
    EXPECT_LT(static_cast<double>(r.gapsOver10), 0.001 * static_cast<double>(r.gapChecks));
    EXPECT_EQ(r.nanPositions, 0);
    EXPECT_EQ(r.outsideSamples, 0);
    EXPECT_LE(r.maxSpeed, 100);
}

// Runs a and b share everything, and runDuel resets the process state before each, so nothing may
// carry over from one to the next. The lines make a fine comparison because they hold times to
// 0.01 s and HP to 0.1. A duel cut off at 30 s still compares, through its "stopped" line.
TEST(Duel, TheSameSeedPlaysTheSameDuel) {
    DuelRun a = runDuel(lineUp(4, 2, DuelBot::Always), 77, 30);
    DuelRun b = runDuel(lineUp(4, 2, DuelBot::Always), 77, 30);
    DuelRun c = runDuel(lineUp(4, 2, DuelBot::Always), 78, 30);
    // runDuel returns an empty run when it finds no referee, and two empty runs would compare
    // equal without having played anything.
    ASSERT_FALSE(a.lines.empty());
    EXPECT_EQ(a.lines, b.lines);
    EXPECT_EQ(a.result.playerHits, b.result.playerHits);
    EXPECT_NE(a.lines, c.lines) << "another seed, another duel";
}

TEST(Duel, AnUndecidedDuelEndsAsStoppedWhenTheRefereeGoes) {
    Harness h;
    DuelScene::settings() = lineUp(0, 0, DuelBot::Never);
    DuelScene::settings().opponentHP = 100000; // nobody falls in two seconds
    DuelScene::settings().print = false;
    h.loadScene(DuelScene::NAME);
    DuelScene::settings() = {};
    h.runSeconds(2);
    Ref<DuelReferee> referee = h.findComponent<DuelReferee>();
    ASSERT_TRUE(referee);
    ASSERT_EQ(referee->lines().size(), 1u) << "only the line-up so far";
    EXPECT_TRUE(std::regex_match(referee->lines()[0], LINE_UP)) << referee->lines()[0];
    // Called by hand here, it settles the open duel on the spot: the outcome becomes Stopped and
    // the result line is added.
    referee->stopped();
    ASSERT_EQ(referee->lines().size(), 2u);
    EXPECT_TRUE(std::regex_match(referee->lines()[1], RESULT_LINE)) << referee->lines()[1];
    // rfind with position 0 can only match at the very start, so this is a "starts with" check.
    EXPECT_EQ(referee->lines()[1].rfind("result: stopped after", 0), 0u) << referee->lines()[1];
    // The tolerance of 0.05 s is three frames at 60 frames a second.
    EXPECT_NEAR(referee->result().seconds, 2, 0.05f);
    // runDuel calls stopped() even after a decided duel, so a repeated call must leave the lines
    // as they are.
    referee->stopped();
    EXPECT_EQ(referee->lines().size(), 2u) << "decided once";
}

TEST(Duel, PressAnywhereAndDragToSteer) {
    UiHarness ui(1280, 720);
    loadDuel(ui.harness(), lineUp(0, 1, DuelBot::Never));
    auto* player = GameObject::findWithTag(Constants::Tag::TAG_PLAYER_1)->getComponent<ManPlayer>();
    ui.press({900, 200});
    ui.frame();
    EXPECT_EQ(player->dragDirection, Vec3{}) << "no offset yet";
    ui.move({900, 320});
    ui.frame();
    EXPECT_NEAR(player->dragDirection.x, 0, 1e-5f);
    EXPECT_NEAR(player->dragDirection.y, 1, 1e-5f) << "up the screen";
    // The direction is measured from the press point, not from the last position: (780 - 900, 200
    // - 200) = (-120, 0) gives x = -1. Measured from (900, 320) it would be (-120, -120), and x
    // only about -0.71.
    ui.move({780, 200});
    ui.frame();
    EXPECT_NEAR(player->dragDirection.x, -1, 1e-5f);
    // Looked up while the drag is on, since find sees the ring only while it is shown. The pointer
    // is kept for the check after the release.
    GameObject* ring = GameObject::find("DragRing");
    ASSERT_NE(ring, nullptr);
    EXPECT_TRUE(ring->activeSelf()) << "the press point is shown";
    ui.release();
    ui.frame();
    EXPECT_EQ(player->dragDirection, Vec3{});
    EXPECT_FALSE(ring->activeSelf());
}

TEST(Duel, APressAndAMoveInOneSlowFrameStillSteer) {
    UiHarness ui(1280, 720);
    loadDuel(ui.harness(), lineUp(0, 1, DuelBot::Never));
    auto* player = GameObject::findWithTag(Constants::Tag::TAG_PLAYER_1)->getComponent<ManPlayer>();
    ui.press({900, 200});
    ui.move({900, 320});
    // Press and move both arrive before this single frame. Were the start taken from where the
    // pointer is at the frame, the offset would be zero and the fighter would not be steered.
    ui.frame();
    EXPECT_NEAR(player->dragDirection.y, 1, 1e-5f) << "the drag starts at the press, not the move";
    ui.release();
    ui.frame();
}

TEST(Duel, KeysAndTheGamepadSteerLikeAFullDragAndShowTheMarker) {
    UiHarness ui(1280, 720);
    loadDuel(ui.harness(), lineUp(0, 1, DuelBot::Never));
    auto* player = GameObject::findWithTag(Constants::Tag::TAG_PLAYER_1)->getComponent<ManPlayer>();
    // An injected key stays down until it is injected as up, so the steering has to be ended
    // explicitly below.
    Input::injectSteerKey(SteerKey::Left, true);
    ui.frame();
    EXPECT_NEAR(player->dragDirection.x, -1, 1e-5f);
    GameObject* ring = GameObject::find("DragRing"); // found only while shown
    ASSERT_NE(ring, nullptr) << "the marker shows for keys as for a finger";
    Input::injectSteerKey(SteerKey::Left, false);
    ui.frame();
    EXPECT_EQ(player->dragDirection, Vec3{});
    EXPECT_FALSE(ring->activeSelf());

    // A light push on the stick is still a full-strength drag in its direction.
    const float light = Input::GAMEPAD_DEAD_ZONE + 0.1f;
    // The push is just 0.1 beyond the dead zone, yet y must come out as -1 and not as the small
    // deflection itself. The stick stays in this position while the finger presses further down.
    Input::injectGamepadStick({0, -light});
    ui.frame();
    EXPECT_NEAR(player->dragDirection.y, -1, 1e-5f);
    EXPECT_TRUE(ring->activeSelf());
    // A finger takes over from the stick, from its own press point.
    ui.press({600, 400});
    ui.move({720, 400});
    ui.frame();
    // The drag of (120, 0) gives x = 1 although the stick is still held down the screen, so the
    // finger replaces the stick and is not added to it.
    EXPECT_NEAR(player->dragDirection.x, 1, 1e-5f);
    ui.release();
    // With the finger gone the held stick could steer again, so it is centred as well before the
    // direction is expected to be zero.
    Input::injectGamepadStick({});
    ui.frame();
    ui.frame();
    EXPECT_EQ(player->dragDirection, Vec3{});
    EXPECT_FALSE(ring->activeSelf());
}

TEST(Duel, AnyWindowShapeKeepsTheArenaInViewAndTheHudApart) {
    UiHarness ui(2400, 1080);
    loadDuel(ui.harness(), lineUp(0, 1, DuelBot::Never));
    // The shapes a phone and a desktop window may take, resized live after the arena was built.
    for (auto [w, h] :
         {std::pair{2400, 1080}, std::pair{1440, 1080}, std::pair{1080, 1920}, std::pair{1280, 720}}) {
        ui.presentation().resize(w, h);
        ui.frame();
        // Read again after each resize and its frame, because the view has to follow the new shape
        // while the walls stay where the scene built them.
        Rect view = Camera::main()->viewRect();
        for (GameObject* wall : GameObject::findGameObjectsWithTag(Constants::Tag::TAG_BOUNDER)) {
            Vec3 p = wall->transform.position();
            EXPECT_GE(p.x, view.x) << w << "x" << h << " " << wall->name;
            EXPECT_LE(p.x, view.x + view.width) << w << "x" << h << " " << wall->name;
        }
        Vec2 mine[4], theirs[4];
        GameObject::find("PlayerHPBack")->getComponent<RectTransform>()->getCanvasCorners(mine);
        GameObject::find("OpponentHPBack")->getComponent<RectTransform>()->getCanvasCorners(theirs);
        // Corner 2 lies on a bar's right edge and corner 0 on its left, so the player's bar must
        // end before the opponent's begins.
        EXPECT_LT(mine[2].x, theirs[0].x) << w << "x" << h << ": the HP bars do not overlap";
        Vec2 canvasSize = GameObject::find("HUD")->getComponent<Canvas>()->size();
        // Canvas coordinates have their origin in the middle, so the right border is at half the
        // width. Half a unit is allowed for rounding.
        EXPECT_LE(theirs[2].x, canvasSize.x / 2 + 0.5f) << w << "x" << h << ": on screen";
    }
}

TEST(Duel, TheProgramsDemoPrintsTheResult) {
    // Runs the program itself with its command line, so this covers the options and the printing
    // that the other tests turn off.
    ProgramRun run = runProgram("--headless --scene Duel --demo --seed 3 --seconds 4");
    EXPECT_EQ(run.exitCode, 0);
    const std::string& out = run.out;
    std::smatch m;
    ASSERT_TRUE(std::regex_search(out, m, LINE_UP)) << out;
    ASSERT_TRUE(std::regex_search(out, m, RESULT_LINE)) << out;
    // The newline before "result" makes sure that it starts a line of its own, and "stopped" that
    // the time limit ended the duel, not a death.
    EXPECT_NE(out.find("\nresult: stopped after "), std::string::npos) << "four seconds are too few: " << out;
}
