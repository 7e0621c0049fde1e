// The --script format: what each line becomes, where a point lands on screens of other shapes,
// and the one-line errors for bad lines.
#include "program/input_script.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

using namespace flail;
using Kind = ScriptAction::Kind;

// Traces one script through to its flat action list: a tap gives a press and a release, a drag
// gives a press, a run of moves and a release, and back and shot give one action each. Comments
// and blank lines give none, so this script makes 36 actions, in time order.
TEST(InputScript, LinesBecomeTimedPressesMovesReleasesKeysAndShots) {
    ParsedScript p = InputScript::parse("# tour\n"
                                        "\n"
                                        "1.0 tap 960 540   # middle\n"
                                        "2 drag 100 500 700 500 0.5\n"
                                        "3.5 back\n"
                                        "4 shot start_screen-1\n");
    ASSERT_TRUE(p.error.empty()) << p.error;
    // Guards the fixed indexes below, so a short list stops the test here instead of being read
    // past its end.
    ASSERT_GE(p.actions.size(), 6u);
    EXPECT_EQ(p.actions[0].kind, Kind::Press);
    EXPECT_DOUBLE_EQ(p.actions[0].time, 1.0);
    EXPECT_EQ(p.actions[0].point, Vec2(960, 540));
    EXPECT_EQ(p.actions[1].kind, Kind::Release);
    EXPECT_DOUBLE_EQ(p.actions[1].time, 1.0 + InputScript::TAP_HOLD);
    EXPECT_EQ(p.actions[2].kind, Kind::Press);
    int moves = 0;
    // The first three actions are the tap's press and release and the drag's press, so index 3 is
    // the drag's first move. The loop leaves i on the first action after the moves, which the
    // checks below rely on.
    size_t i = 3;
    for (; i < p.actions.size() && p.actions[i].kind == Kind::Move; ++i)
        ++moves;
    // Half a second of drag gives 30 moves, or 60 for each second.
    EXPECT_EQ(moves, 30);
    // The last move lands on the end point itself, so the finger is there before the release.
    EXPECT_EQ(p.actions[i - 1].point, Vec2(700, 500));
    EXPECT_EQ(p.actions[i].kind, Kind::Release);
    EXPECT_EQ(p.actions[i + 1].kind, Kind::Back);
    EXPECT_EQ(p.actions.back().kind, Kind::Shot);
    EXPECT_EQ(p.actions.back().name, "start_screen-1");
    // The length is the time of the last action, here the shot at 4.0.
    EXPECT_DOUBLE_EQ(InputScript::length(p.actions), 4.0);
}

// The words after the check's kind are kept as one string with their inner spaces, while a
// trailing comment and the spaces before it are cut. Even the time scale stays text: 0.4 is stored
// as "0.4".
TEST(InputScript, ExpectationsAndWaitsKeepTheirWords) {
    ParsedScript p = InputScript::parse("1 expect text You need 50 more coins   # the shortfall\n"
                                        "2 expect scene Start\n"
                                        "3 wait 240 text KEEP FIGHTING?\n"
                                        "4 expect timescale 0.4\n");
    ASSERT_TRUE(p.error.empty()) << p.error;
    ASSERT_EQ(p.actions.size(), 4u);
    EXPECT_EQ(p.actions[0].kind, Kind::Expect);
    EXPECT_EQ(p.actions[0].check, ScriptAction::Check::Text);
    EXPECT_EQ(p.actions[0].name, "You need 50 more coins");
    EXPECT_EQ(p.actions[1].check, ScriptAction::Check::Scene);
    EXPECT_EQ(p.actions[2].kind, Kind::Wait);
    EXPECT_DOUBLE_EQ(p.actions[2].limit, 240);
    EXPECT_EQ(p.actions[2].name, "KEEP FIGHTING?");
    EXPECT_EQ(p.actions[3].check, ScriptAction::Check::TimeScale);
    EXPECT_EQ(p.actions[3].name, "0.4");
}

// Script points are on a 1920x1080 picture with y down, and each axis scales by itself. On
// 1440x1080, the point 960, 270 gives x = 960 * 1440 / 1920 = 720 and y = 1080 - 270 = 810.
TEST(InputScript, ReferencePointsScaleToTheScreenWithYUp) {
    EXPECT_EQ(InputScript::toScreen({0, 0}, 1920, 1080), Vec2(0, 1080));
    EXPECT_EQ(InputScript::toScreen({1920, 1080}, 2400, 1080), Vec2(2400, 0));
    EXPECT_EQ(InputScript::toScreen({960, 270}, 1440, 1080), Vec2(720, 810));
}

TEST(InputScript, ABadLineIsRefusedWithItsNumberAndNothingPlays) {
    // Each expected text is only a part of the error, so the wording around it may change. The
    // first three also pin the line number.
    const struct {
        const char* text;
        const char* says;
    } cases[] = {
        {"tap 1 2", "line 1: a line starts with its time"},
        {"1 tap 5", "line 1: tap wants X Y"},
        {"1 tap 5 6\n0.5 tap 1 1", "line 2: times must not go back"},
        {"1 jump", "unknown action 'jump'"},
        {"1 drag 1 2 3 4 0", "drag wants"},
        {"1 shot ../../etc/passwd", "shot wants a name"},
        {"1 shot", "shot wants a name"},
        {"-1 back", "zero or more"},
        {"1 back now", "unexpected 'now'"},
        {"1", "needs an action"},
        {"1 expect colour red", "expect wants text WORDS"},
        {"1 expect text", "wants something to look for"},
        {"1 expect timescale fast", "timescale wants a number"},
        {"1 wait text HOME", "wait wants SECONDS"},
        {"1 wait 0 text HOME", "wait wants SECONDS"},
    };
    std::string drags; // 11 drags of 60 s: over the 600 s of drags a script may hold
    // Starts are 61 s apart, so the times rise and no drag overlaps the next. Only the total of
    // 660 s is left to refuse.
    for (int i = 0; i < 11; ++i)
        drags += std::to_string(i * 61) + " drag 1 2 3 4 60\n";
    // Blank lines are legal, so one byte over the limit is the only reason to refuse this script.
    const std::string huge(InputScript::MAX_BYTES + 1, '\n');
    for (const auto& c : {std::pair{drags.c_str(), "drags last more than 600 seconds"},
                          std::pair{huge.c_str(), "more than the"}}) {
        ParsedScript p = InputScript::parse(c.first);
        EXPECT_NE(p.error.find(c.second), std::string::npos) << p.error;
        EXPECT_TRUE(p.actions.empty());
    }
    for (const auto& c : cases) {
        ParsedScript p = InputScript::parse(c.text);
        EXPECT_NE(p.error.find(c.says), std::string::npos) << c.text << " -> " << p.error;
        // A good line before the bad one must not survive either: in the "times must not go back"
        // case the first tap is valid, yet no action is returned.
        EXPECT_TRUE(p.actions.empty()) << c.text;
    }
}
