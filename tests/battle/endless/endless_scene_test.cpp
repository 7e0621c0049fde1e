// "OneEndless": the scene's wiring and countdown, a bot run through a relive to its result with
// lines that agree with the health steps, the drag controller, and the program's demo run.
#include "battle/endless/endless_runner.h"

#include "battle/camera_resize.h"
#include "battle/count_down.h"
#include "combat/constants.h"
#include "combat/man_ai.h"
#include "combat/player_bot.h"
#include "engine/scene/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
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

// The patterns serve two ways: regex_match wants a whole line to fit, regex_search finds the same
// text anywhere in a program's output.
const std::regex START_LINE(R"(endless: [A-Za-z]+ \(Player1\) against the waves)");
// Group 1 is the running number of the kill, group 2 the opponent's health; the bot run below
// checks both.
const std::regex KILL_LINE(R"(kill (\d+): [A-Za-z]+ \(AI, (\d+) HP\) at \d+\.\d\d s)");
const std::regex FALL_LINE(R"(fall: the player fell with \d+ kills at \d+\.\d\d s)");
const std::regex RELIVE_LINE(R"(relive: a fresh [A-Za-z]+ at \(-7, 0\) with \d+ kills at \d+\.\d\d s)");
const std::regex RESULT_LINE(R"(result: (\d+) kills after \d+\.\d\d s)");

} // namespace

TEST(EndlessScene, TheBattleOpensWithTheCountdownThePlayerAndOneOpponent) {
    Harness h;
    EndlessScene e = loadEndless(h, botRun(2));
    ASSERT_TRUE(e.gen && e.flow && e.referee);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0) << "the countdown holds the fight";
    auto* camera = h.findComponent<CameraResize>();
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(camera->manEntity.size(), 2u);
    ASSERT_EQ(e.gen->aiList.size(), 1u);
    EXPECT_EQ(e.gen->manPlayer->character->id, 2);
    EXPECT_FLOAT_EQ(e.gen->aiList[0]->HP, 10);
    EXPECT_EQ(e.flow->killCountTxt->text(), "0");
    EXPECT_FALSE(e.flow->resultPanel->activeSelf());
    EXPECT_FALSE(e.flow->pausePanel->activeSelf());
    EXPECT_EQ(GameObject::findGameObjectsWithTag(Constants::Tag::TAG_BOUNDER).size(), 4u);
    // Real seconds, since game time stands still during the countdown; 4.2 s outlasts its 4 s by a
    // few frames.
    h.runSeconds(4.2);
    EXPECT_TRUE(camera->countDownFinish);
    EXPECT_GT(Time::timeScale(), 0);
    EXPECT_EQ(h.findComponent<CountDown>(), nullptr) << "the countdown is done and gone";
}

TEST(EndlessScene, ABotRunRelivesOnceAndItsLinesAgreeWithTheHealthSteps) {
    HarnessOptions o;
    o.seed = 7;
    Harness h(o);
    EndlessScene e = loadEndless(h, botRun());
    runEndless(h, e, 900);
    const OneEndlessReferee::Result& r = e.referee->result();
    ASSERT_TRUE(r.over) << "the bot falls twice within 15 minutes";
    EXPECT_EQ(r.relives, 1);
    EXPECT_GE(r.firstFall, 0);
    const auto& lines = e.referee->lines();
    // The shortest possible story has five lines: start, fall, relive, second fall, result.
    ASSERT_GE(lines.size(), 5u);
    EXPECT_TRUE(std::regex_match(lines.front(), START_LINE)) << lines.front();
    std::smatch m;
    // The match keeps iterators into the string it was run on, so it needs one that lives on;
    // `lines` refers to the referee's own list.
    ASSERT_TRUE(std::regex_match(lines.back(), m, RESULT_LINE)) << lines.back();
    EXPECT_EQ(std::stoi(m[1]), r.kills);
    int kills = 0, falls = 0, relives = 0;
    for (const std::string& l : lines) {
        if (std::regex_match(l, m, KILL_LINE)) {
            ++kills;
            // The printed numbers must run 1, 2, 3 with no gap and no repeat.
            EXPECT_EQ(std::stoi(m[1]), kills);
            // Opponents are made in order and at most four stand at once, so the k-th kill is one
            // of the first k + 3 made; every health is a step of 4 from 10, or the cap.
            int hp = std::stoi(m[2]);
            // The steps go 10, 14, 18 and so on up to 98. The cap of 100 is not itself a step (90
            // % 4 is 2), so it is allowed separately.
            EXPECT_TRUE((hp - 10) % 4 == 0 || hp == 100) << l;
            // `kills` already includes this one. The first kill may be any of the first four made,
            // so at most 10 + 4 * 3 = 22 HP; from the 21st kill on the sum passes 100 and the cap
            // decides.
            EXPECT_LE(hp, std::min(10 + 4 * (kills + 2), 100)) << l;
        } else if (std::regex_match(l, FALL_LINE)) {
            ++falls;
        } else if (std::regex_match(l, RELIVE_LINE)) {
            ++relives;
            // Checked at the moment the line comes up, so a relive printed before the first fall
            // or after the second fails even if the totals are right.
            EXPECT_EQ(falls, 1) << "the relive follows the first fall";
        }
    }
    // Lines that fit no pattern are passed over in the loop; a kill line in a wrong format
    // therefore shows up here, as a count below the referee's.
    EXPECT_EQ(kills, r.kills);
    EXPECT_EQ(falls, 2);
    EXPECT_EQ(relives, 1);
    EXPECT_EQ(e.monitor->nanPositions, 0);
    EXPECT_EQ(e.monitor->outsideSamples, 0);
}

TEST(EndlessScene, DraggingOnTheScreenSteersThePlayerAndShowsTheController) {
    UiHarness ui(1920, 1080);
    EndlessScene e = loadEndless(ui.harness(), botRun(0));
    // The scene is loaded with the bot, so it is switched off in the referee and its components
    // are destroyed. Otherwise the bot could steer too, and the direction checked below would not
    // be the drag's alone.
    e.referee->bot = false;
    for (auto* b : ui.harness().engine().findObjectsOfType<PlayerBot>())
        ui.harness().engine().destroy(b);
    ui.runSeconds(4.2);
    ManPlayer* p = e.gen->manPlayer.get();
    ASSERT_NE(p, nullptr);
    Image* base = e.gen->contoller.get();
    ASSERT_NE(base, nullptr);
    EXPECT_FLOAT_EQ(base->color().a, 0);
    // Each pointer step gets a frame of its own so that the controller sees a press, two moves and
    // a release in turn. The drag goes 200 px to the right at constant height.
    ui.press({900, 400});
    ui.frame();
    ui.move({1000, 400});
    ui.frame();
    ui.move({1100, 400});
    ui.frame();
    EXPECT_FLOAT_EQ(base->color().a, 0.5f);
    EXPECT_GT(p->dragDirection.x, 0.9f) << "dragged to the right";
    ui.release();
    ui.frame();
    // Letting go must clear the direction exactly, not just shrink it, and hide the controller
    // again.
    EXPECT_EQ(p->dragDirection, Vec3{});
    EXPECT_FLOAT_EQ(base->color().a, 0);
}

TEST(EndlessScene, TheProgramsDemoPlaysToTheResultAndExitsCleanly) {
    // Runs the real program as a separate process, so its printed output and exit code are all
    // there is to check. The four searches are independent and say nothing about the order of the
    // lines.
    ProgramRun run = runProgram("--headless --scene OneEndless --demo --seed 3 --seconds 900");
    const std::string& out = run.out;
    std::smatch m;
    EXPECT_TRUE(std::regex_search(out, m, START_LINE)) << out;
    EXPECT_TRUE(std::regex_search(out, m, KILL_LINE)) << out;
    EXPECT_TRUE(std::regex_search(out, m, RELIVE_LINE)) << out;
    EXPECT_TRUE(std::regex_search(out, m, RESULT_LINE)) << out;
    EXPECT_EQ(run.exitCode, 0) << out;
}

TEST(EndlessScene, ASoakDemoStartsTheRunOverAfterEachResultUntilItsTimeIsUp) {
    ProgramRun run = runProgram("--headless --scene OneEndless --demo --demo-again --seed 3 --seconds 240");
    const std::string& out = run.out;
    // Counts matches that do not overlap by walking from the first to the default-made iterator,
    // which marks the end.
    auto count = [&out](const std::regex& re) {
        return std::distance(std::sregex_iterator(out.begin(), out.end(), re), std::sregex_iterator());
    };
    EXPECT_GE(count(RESULT_LINE), 2) << out;
    // The time limit cuts off the run in progress, which has started but has no result: three
    // results go with four starts.
    EXPECT_EQ(count(START_LINE), count(RESULT_LINE) + 1) << "a run begins after every result: " << out;
    EXPECT_EQ(run.exitCode, 0) << out;
}
