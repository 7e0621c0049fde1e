// Command-line parsing: strict, one reason per failure, no exceptions.
#include "program/cli.h"

#include "engine/base/text_util.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace flail {
namespace {
// Accepts s only when all of it is one decimal number from lo to hi, both included. from_chars
// takes no leading space or plus sign and reports an empty string or an overflow through ec; p ==
// e refuses leftovers, so "12x" fails though 12 was read. After false, out may be unset or out of
// range and must not be used.
bool parseInt(const std::string& s, long long lo, long long hi, long long& out) {
    const char* b = s.data();
    const char* e = b + s.size();
    auto [p, ec] = std::from_chars(b, e, out);
    return ec == std::errc() && p == e && out >= lo && out <= hi;
}
// An argument as the error message shows it: printable and short, whatever was typed.
std::string shown(const std::string& argument) {
    return printableForLog(argument, 80);
}
// Reads seconds from 0 to a day (86400), fractions included. strtod also understands "inf" and
// "nan", which isfinite refuses, and the end check refuses trailing text such as "5s".
bool parseSeconds(const std::string& s, double& out) {
    // An empty string has to be refused first: strtod would stop where it began, and the end check
    // would let it pass as 0.
    if (s.empty()) return false;
    char* end = nullptr;
    out = std::strtod(s.c_str(), &end);
    return end == s.c_str() + s.size() && std::isfinite(out) && out >= 0 && out <= 24 * 3600;
}
} // namespace

// The parser does not read this text, so a new option or a changed limit has to be entered here as
// well as in parseArguments. The size limits are plain numbers here, while the parser takes
// MAX_SIDE and MAX_PIXELS.
std::string usageText() {
    return "usage: flail [options]\n"
           "  --help                 show this text\n"
           "  --version              print the version\n"
           "  --headless             no window, no audio device; a manual clock at 60 frames a second\n"
           "  --frames N             stop after N frames\n"
           "  --seconds S            stop after S seconds of frame time\n"
           "  --scene NAME           start in scene NAME\n"
           "  --seed N               seed the random source (0 = from the clock)\n"
           "  --data-dir DIR         profile and caches (default: the per-user data folder)\n"
           "  --screenshot FILE.png  render the last frame offscreen to FILE.png\n"
           "  --size WxH             window or offscreen size in pixels (default 1280x720; sides 64\n"
           "                         to 8192, at most 7680x4320 pixels in all)\n"
           "  --safe-area L,T,R,B    stand-in safe-area insets in pixels, as a phone's notch and corners\n"
           "  --fullscreen           open full screen\n"
           "  --demo                 the computer plays the player's side; without --data-dir it\n"
           "                         plays on a throw-away profile (your own is left untouched)\n"
           "  --demo-again           a demo battle starts over after its result instead of ending the\n"
           "                         program (a soak: with --seconds, until then)\n"
           "  --demo-player WHO      who plays the player's side of a demo level: bot (default), naive\n"
           "                         (a first-time player that sees only the screen) or still (never\n"
           "                         steers)\n"
           "  --stats                at exit, print frame-time median, p99 and max, allocations per\n"
           "                         fixed step, draw calls per drawn frame and the peak memory\n"
           "  --boot-stats           when the first frame is on screen, print how long each step of\n"
           "                         the launch took (a 'boot:' line)\n"
           "  --level N              play level N next, counted from 1 as on the level screen\n"
           "                         (1 to the number of levels; stored as the current level)\n"
           "  --status-url URL       where the remote status text is fetched from\n"
           "  --reset-profile        delete the stored settings and cached data (with --data-dir: there), "
           "then exit\n"
           "                         (exit 1, naming each file left, when something could not be removed)\n"
           "  --script FILE          play the timed taps, drags and screenshots listed in FILE\n"
           "  --shots DIR            folder for the script's screenshots (default: .)\n"
           "  --record FILE          also write the battle's recording to FILE (a later battle replaces\n"
           "                         it; the data folder keeps the last 5 in its fights/ folder anyway)\n"
           "  --replay FILE|last     play a recorded battle again (last: the newest kept one) and print\n"
           "                         its result line; a recording from another build or a damaged one\n"
           "                         is refused (exit 2)\n"
           "  --icon FILE.png        write the app's home-screen icon, --size pixels (square), then exit\n"
           "  --assets DIR           the assets folder (default: $FLAIL_ASSETS, else assets/ next to\n"
           "                         the program, else ../share/flail/ beside its bin/ folder)\n"
           "environment:\n"
           "  FLAIL_ASSETS           the assets folder when --assets is not given\n";
}

// Walks the arguments once from left to right and stops at the first bad one. Options may come in
// any order, and a repeated one overwrites its earlier value. --help and --version only set a
// flag, so a mistake after them still fails the whole parse.
ParseResult parseArguments(const std::vector<std::string>& args) {
    ProgramOptions o;
    // A failure carries its reason and no options, so a caller cannot run on a half-filled set.
    auto fail = [](std::string why) { return ParseResult{std::nullopt, std::move(why)}; };
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the next argument as the option's value and moves i past it, so the loop does not
        // read it as an option. The content is not looked at: in "--scene --demo" the scene name
        // is "--demo". False means the list has ended.
        auto value = [&](std::string& out) -> bool {
            if (i + 1 >= args.size()) return false;
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--help" || a == "-h")
            o.showHelp = true;
        else if (a == "--version")
            o.showVersion = true;
        else if (a == "--headless")
            o.headless = true;
        else if (a == "--fullscreen")
            o.fullscreen = true;
        else if (a == "--demo")
            o.demo = true;
        else if (a == "--demo-again")
            o.demoAgain = true;
        else if (a == "--stats")
            o.stats = true;
        else if (a == "--boot-stats")
            o.bootStats = true;
        else if (a == "--reset-profile")
            o.resetProfile = true;
        else if (a == "--frames") {
            long long n;
            if (!value(v)) return fail("--frames needs a number");
            // The upper limit keeps the count well inside an int, so the cast below loses nothing.
            if (!parseInt(v, 1, 100000000, n))
                return fail("--frames wants a whole number from 1, not '" + shown(v) + "'");
            o.frames = static_cast<int>(n);
        } else if (a == "--seconds") {
            double s;
            if (!value(v)) return fail("--seconds needs a number");
            // parseSeconds lets 0 through, so it is ruled out here.
            if (!parseSeconds(v, s) || s <= 0)
                return fail("--seconds wants a positive number of seconds, not '" + shown(v) + "'");
            o.seconds = s;
        } else if (a == "--level") {
            long long n;
            if (!value(v)) return fail("--level needs a number");
            // This only asks that the number fits an int; whether such a level exists is not
            // decided here, so 0 and negative numbers pass the parse.
            if (!parseInt(v, -2147483647LL - 1, 2147483647LL, n))
                return fail("--level wants a whole number, not '" + shown(v) + "'");
            o.level = static_cast<int>(n);
        } else if (a == "--demo-player") {
            if (!value(v)) return fail("--demo-player needs bot, naive or still");
            if (v != "bot" && v != "naive" && v != "still")
                return fail("--demo-player wants bot, naive or still, not '" + v + "'");
            o.demoPlayer = v;
        } else if (a == "--scene") {
            // A missing value and an empty one get the same message; the folder, file and address
            // options below follow the same pattern.
            if (!value(v) || v.empty()) return fail("--scene needs a scene name");
            o.scene = v;
        } else if (a == "--seed") {
            long long n;
            if (!value(v)) return fail("--seed needs a number");
            // The limits are those of uint32_t; reading into a long long first lets 4294967296 be
            // refused instead of wrapping to 0 in the cast.
            if (!parseInt(v, 0, 4294967295LL, n))
                return fail("--seed wants a whole number from 0 to 4294967295, not '" + shown(v) + "'");
            o.seed = static_cast<uint32_t>(n);
        } else if (a == "--data-dir") {
            if (!value(v) || v.empty()) return fail("--data-dir needs a folder");
            o.dataDir = v;
        } else if (a == "--screenshot") {
            if (!value(v) || v.empty()) return fail("--screenshot needs a file name");
            // The size test comes first: it asks for at least one character before ".png" and
            // keeps size() - 4 from wrapping below zero on short names. "a.png" passes; ".png"
            // does not, and neither does "a.PNG", as case counts.
            if (v.size() < 5 || v.substr(v.size() - 4) != ".png")
                return fail("--screenshot wants a .png file, not '" + shown(v) + "'");
            o.screenshot = v;
        } else if (a == "--icon") {
            if (!value(v) || v.empty()) return fail("--icon needs a file name");
            if (v.size() < 5 || v.substr(v.size() - 4) != ".png")
                return fail("--icon wants a .png file, not '" + shown(v) + "'");
            o.icon = v;
        } else if (a == "--assets") {
            if (!value(v) || v.empty()) return fail("--assets needs a folder");
            o.assetsDir = v;
        } else if (a == "--status-url") {
            if (!value(v) || v.empty()) return fail("--status-url needs an address");
            o.statusUrl = v;
        } else if (a == "--script") {
            if (!value(v) || v.empty()) return fail("--script needs a file");
            o.script = v;
        } else if (a == "--record") {
            if (!value(v) || v.empty()) return fail("--record needs a file");
            o.record = v;
        } else if (a == "--replay") {
            if (!value(v) || v.empty()) return fail("--replay needs a recording (or 'last')");
            o.replay = v;
        } else if (a == "--shots") {
            if (!value(v) || v.empty()) return fail("--shots needs a folder");
            o.shotsDir = v;
        } else if (a == "--size") {
            if (!value(v)) return fail("--size needs WIDTHxHEIGHT");
            size_t x = v.find('x');
            long long w, h;
            // Each test relies on the ones before it: w * h is formed only once both sides are
            // parsed. "1280x720" splits at index 4 into 1280 and 720; "1280x720x2" fails, since
            // "720x2" is no number. Both sides can pass and the whole still fail: 8192x8192 is
            // 67108864 pixels, over the 33177600 of 7680x4320.
            if (x == std::string::npos || !parseInt(v.substr(0, x), 64, MAX_SIDE, w) ||
                !parseInt(v.substr(x + 1), 64, MAX_SIDE, h) || w * h > MAX_PIXELS)
                return fail("--size wants WIDTHxHEIGHT with sides from 64 to " + std::to_string(MAX_SIDE) +
                            " and at most " + std::to_string(MAX_PIXELS) + " pixels (7680x4320), not '" +
                            shown(v) + "'");
            o.width = static_cast<int>(w);
            o.height = static_cast<int>(h);
        } else if (a == "--safe-area") {
            if (!value(v)) return fail("--safe-area needs LEFT,TOP,RIGHT,BOTTOM");
            std::array<int, 4> in{};
            size_t from = 0;
            bool ok = true;
            // Each turn reads one field, from `from` up to the next comma; the fourth runs to the
            // end of the string, so a fifth value stays in it and fails as "40,5". For
            // "10,20,30,40" the fields start at 0, 3, 6 and 9.
            for (int k = 0; k < 4 && ok; ++k) {
                size_t comma = k < 3 ? v.find(',', from) : v.size();
                long long n;
                // A missing comma gives false before the field is read; an empty field, as in
                // "10,,30,40", fails in parseInt.
                ok = comma != std::string::npos && parseInt(v.substr(from, comma - from), 0, 16384, n);
                if (ok) in[static_cast<size_t>(k)] = static_cast<int>(n);
                // With no comma found this wraps to 0, but ok is then false and the loop ends
                // before `from` is used again.
                from = comma + 1;
            }
            if (!ok)
                return fail("--safe-area wants four pixel counts LEFT,TOP,RIGHT,BOTTOM, not '" + v + "'");
            o.safeArea = in;
        } else {
            return fail("unknown argument '" + shown(a) + "' (try --help)");
        }
    }
    return {o, {}};
}

} // namespace flail
