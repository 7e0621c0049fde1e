// InputScript: a recorded path through the game for `flail --script FILE`: timed taps, drags,
// back-key presses and named screenshots, one per line, so anyone can replay a walk through the
// menus headless and get the same pictures. The file:
//
//   # a comment; blank lines are ignored
//   1.0  tap 960 540            # at 1 s, tap the reference point (960, 540)
//   2.0  drag 300 600 1500 600 0.4   # press, move over 0.4 s, release
//   3.5  back                   # the back key
//   4.0  shot start_screen      # write start_screen.png
//   4.2  expect text Quit Flail?  # a text on screen holds these words
//   4.4  expect scene Start     # the scene shown is Start
//   4.6  expect timescale 1     # game time runs at this speed
//   5.0  wait 60 text HOME      # hold the script (at most 60 s) until a text holds HOME; the
//                               # lines after it move later by the time waited
//
// Times are seconds since launch, in order. Points are in the 1920x1080 reference canvas, x from
// the left, y from the top, and are scaled to the real screen in proportion. Shot names are
// letters, digits, '-' and '_' only (they become file names in the shots folder). An expectation
// that does not hold is logged with what was there instead, and the run exits 1 at its end.
#pragma once

#include "engine/base/math.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace flail {

struct ScriptAction {
    enum class Kind { Press, Move, Release, Back, Shot, Expect, Wait };
    enum class Check { Text, Scene, TimeScale };
    double time = 0;
    Kind kind = Kind::Press;
    Vec2 point;       // reference canvas, y down
    std::string name; // Shot: the picture's name; Expect: the words, scene name or time scale
    Check check = Check::Text;
    double limit = 0; // Wait: the longest it holds the script, in seconds
};

struct ParsedScript {
    std::vector<ScriptAction> actions; // in time order
    std::string error;                 // "line 3: ...", empty when the text is sound
};

class InputScript {
  public:
    static constexpr double TAP_HOLD = 0.05; // seconds a tap holds the finger down
    /// A script file is at most this big, and its drags last at most this long in all (a drag
    /// becomes one move a frame: ten minutes of them are 36000 actions, about 2 MB).
    static constexpr size_t MAX_BYTES = 1u << 20;
    static constexpr double MAX_DRAG_SECONDS = 600;

    /// Parses a script's text into low-level actions (a tap is a press and a release).
    static ParsedScript parse(std::string_view text);
    /// A reference point (y down) as a screen pixel (y up) on a `width` x `height` screen.
    static Vec2 toScreen(Vec2 reference, int width, int height);
    /// The time of the last action (0 for none).
    static double length(const std::vector<ScriptAction>& actions);
};

} // namespace flail
