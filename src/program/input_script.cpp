// InputScript: the line format and its expansion into presses, moves and releases.
#include "program/input_script.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <sstream>

namespace flail {
namespace {

// The name later becomes part of a file path, so dots, slashes and spaces are refused and a shot
// cannot name another folder. The cast matters: isalnum is undefined for a negative char.
bool validName(const std::string& n) {
    if (n.empty() || n.size() > 64) return false;
    return std::all_of(n.begin(), n.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_';
    });
}

bool finite(double v) {
    return std::isfinite(v);
}

} // namespace

// Works line by line: the time, then the verb, then what that verb reads from the same stream. The
// first bad line ends the parse.
ParsedScript InputScript::parse(std::string_view text) {
    ParsedScript out;
    std::istringstream in{std::string(text)};
    std::string line;
    int number = 0;
    double last = 0;
    double dragSeconds = 0;
    if (text.size() > MAX_BYTES)
        return {{},
                "the script is " + std::to_string(text.size()) + " bytes, more than the " +
                    std::to_string(MAX_BYTES) + " allowed"};
    // Drops what was parsed so far, so a caller never gets half a script along with an error.
    auto fail = [&](const std::string& why) {
        out.actions.clear();
        out.error = "line " + std::to_string(number) + ": " + why;
        return out;
    };
    while (std::getline(in, line)) {
        ++number;
        // The cut comes before any word is read, so the words of a text expectation cannot contain
        // '#' either.
        if (size_t hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        std::istringstream words(line);
        double t = 0;
        std::string verb;
        if (!(words >> t)) {
            // The failed read leaves `words` unusable, so a fresh stream tells a blank line from
            // one that starts with something other than a number.
            std::string rest;
            if (std::istringstream(line) >> rest) return fail("a line starts with its time in seconds");
            continue; // blank
        }
        if (!finite(t) || t < 0) return fail("the time must be zero or more seconds");
        if (t < last)
            return fail("times must not go back (" + std::to_string(t) + " after " + std::to_string(last) +
                        ")");
        last = t;
        if (!(words >> verb)) return fail("a time needs an action: tap, drag, back, shot or expect");
        // Takes the next two numbers from `words`, so calling it twice reads a drag's start and
        // then its end.
        auto point = [&](Vec2& p) {
            double x = 0, y = 0;
            if (!(words >> x >> y) || !finite(x) || !finite(y)) return false;
            p = {static_cast<float>(x), static_cast<float>(y)};
            return true;
        };
        if (verb == "tap") {
            Vec2 p;
            if (!point(p)) return fail("tap wants X Y");
            out.actions.push_back({t, ScriptAction::Kind::Press, p, {}});
            out.actions.push_back({t + TAP_HOLD, ScriptAction::Kind::Release, p, {}});
        } else if (verb == "drag") {
            Vec2 a, b;
            double d = 0;
            if (!point(a) || !point(b) || !(words >> d) || !finite(d) || d <= 0 || d > 60)
                return fail("drag wants X1 Y1 X2 Y2 SECONDS (SECONDS above 0, at most 60)");
            // Added up before the moves are made, so the total bounds how many actions a script
            // can expand into.
            if ((dragSeconds += d) > MAX_DRAG_SECONDS)
                return fail("the drags last more than " + std::to_string(static_cast<int>(MAX_DRAG_SECONDS)) +
                            " seconds in all");
            out.actions.push_back({t, ScriptAction::Kind::Press, a, {}});
            // Sixty moves a second, at least two. A drag of 0.5 s gets 30; the 15th has k = 0.5
            // and lies halfway, at t + 0.25.
            const int steps = std::max(2, static_cast<int>(d * 60));
            for (int i = 1; i <= steps; ++i) {
                float k = static_cast<float>(i) / static_cast<float>(steps);
                out.actions.push_back({t + d * k, ScriptAction::Kind::Move, a + (b - a) * k, {}});
            }
            // The last move reaches b at t + d; the release follows a sixtieth of a second later.
            out.actions.push_back({t + d + 1.0 / 60, ScriptAction::Kind::Release, b, {}});
        } else if (verb == "back") {
            out.actions.push_back({t, ScriptAction::Kind::Back, {}, {}});
        } else if (verb == "shot") {
            std::string name;
            if (!(words >> name) || !validName(name))
                return fail("shot wants a name of letters, digits, '-' and '_'");
            out.actions.push_back({t, ScriptAction::Kind::Shot, {}, name});
        } else if (verb == "expect" || verb == "wait") {
            std::string what, rest;
            double limit = 0;
            if (verb == "wait" && (!(words >> limit) || !finite(limit) || limit <= 0 || limit > 600))
                return fail("wait wants SECONDS (above 0, at most 600), then what to wait for");
            words >> what;
            // Takes the whole remainder, so the words may contain spaces. The trims also remove
            // the '\r' of a CRLF line.
            std::getline(words, rest);
            rest.erase(0, rest.find_first_not_of(" \t"));
            rest.erase(rest.find_last_not_of(" \t\r") + 1);
            ScriptAction a{
                t, verb == "wait" ? ScriptAction::Kind::Wait : ScriptAction::Kind::Expect, {}, rest};
            a.limit = limit;
            if (what == "text") {
                a.check = ScriptAction::Check::Text;
            } else if (what == "scene") {
                a.check = ScriptAction::Check::Scene;
            } else if (what == "timescale") {
                a.check = ScriptAction::Check::TimeScale;
                char* end = nullptr;
                double v = std::strtod(rest.c_str(), &end);
                // The number must fill the whole text: "1x" stops strtod early and is refused.
                if (rest.empty() || *end != '\0' || !finite(v))
                    return fail(verb + " timescale wants a number");
            } else {
                return fail(verb + " wants text WORDS, scene NAME or timescale NUMBER");
            }
            // An empty text would be found in any string, so such an expectation would prove
            // nothing.
            if (rest.empty()) return fail(verb + " " + what + " wants something to look for");
            out.actions.push_back(a);
        } else {
            return fail("unknown action '" + verb + "' (tap, drag, back, shot, expect)");
        }
        std::string extra;
        if (words >> extra) return fail("unexpected '" + extra + "' at the end");
    }
    // A line's later actions can pass the next line's: a tap at 1.0 releases at 1.05, after a shot
    // at 1.02. The run loop stops at the first action not yet due, so order matters; the stable
    // sort keeps file order for equal times.
    std::stable_sort(out.actions.begin(), out.actions.end(),
                     [](const ScriptAction& x, const ScriptAction& y) { return x.time < y.time; });
    return out;
}

// Each axis scales on its own and y is flipped: on 1280x720, (960, 270) becomes (640, 540).
Vec2 InputScript::toScreen(Vec2 reference, int width, int height) {
    return {reference.x / 1920.0f * static_cast<float>(width),
            (1080.0f - reference.y) / 1080.0f * static_cast<float>(height)};
}

// Relies on the order parse leaves, where the last element has the latest time.
double InputScript::length(const std::vector<ScriptAction>& actions) {
    return actions.empty() ? 0 : actions.back().time;
}

} // namespace flail
