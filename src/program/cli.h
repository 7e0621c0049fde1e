// The flail program's command line: what it accepts and how a bad argument is reported.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace flail {

struct ProgramOptions {
    bool showVersion = false;
    bool showHelp = false;
    bool headless = false;
    bool fullscreen = false;
    bool demo = false;
    bool demoAgain = false;
    std::string demoPlayer = "bot"; // who plays the player's side of a demo level: bot, naive, still
    bool resetProfile = false;      // clear the stored settings and caches, then exit
    bool stats = false;             // print frame times, allocations and peak memory at exit
    bool bootStats = false;         // print the launch's phases once the first frame is on screen
    std::optional<int> frames;
    std::optional<double> seconds;
    std::optional<int> level;   // stored as the current level before the first scene loads
    std::string scene;          // empty: the game's first scene
    uint32_t seed = 0;          // 0: time-based
    std::string dataDir;        // empty: the platform's per-user data folder
    std::string screenshot;     // PNG path written after the last frame
    std::string statusUrl;      // empty: the status text shipped in assets/
    std::string script;         // an input script to play (see program/input_script.h)
    std::string shotsDir = "."; // where a script's named screenshots go
    std::string assetsDir;      // empty: $FLAIL_ASSETS, else found beside the executable
    std::string record;         // also write each battle's recording here (see fight_recording.h)
    std::string replay;         // a recording to play again; "last": the newest kept one
    std::optional<std::array<int, 4>> safeArea; // insets left, top, right, bottom in pixels (a notch)
    std::string icon;                           // write the app icon (--size, square) to this PNG, then exit
    int width = 1280;
    int height = 720;
};

/// The largest window or offscreen surface --size allows: a side, and the whole (7680x4320, an
/// 8K screen: 132 MB of pixels; 16384 a side would be 1 GB before the renderer's own copies).
constexpr long long MAX_SIDE = 8192;
constexpr long long MAX_PIXELS = 7680LL * 4320;

struct ParseResult {
    std::optional<ProgramOptions> options; // none when the arguments are bad
    std::string error;                     // one line saying why
};

/// Parses argv (without the program name).
ParseResult parseArguments(const std::vector<std::string>& args);
/// The --help text.
std::string usageText();

} // namespace flail
