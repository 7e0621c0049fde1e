// InputScript: the line format and its expansion into presses, moves and releases.
#include "program/input_script.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <sstream>

namespace flail {
namespace {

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
    auto fail = [&](const std::string& why) {
        out.actions.clear();
        out.error = "line " + std::to_string(number) + ": " + why;
        return out;
    };
    while (std::getline(in, line)) {
        ++number;
        if (size_t hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        std::istringstream words(line);
        double t = 0;
        std::string verb;
        if (!(words >> t)) {
            std::string rest;
            if (std::istringstream(line) >> rest) return fail("a line starts with its time in seconds");
            continue; // blank
        }
        if (!finite(t) || t < 0) return fail("the time must be zero or more seconds");
        if (t < last)
            return fail("times must not go back (" + std::to_string(t) + " after " + std::to_string(last) +
                        ")");
        last = t;
        if (!(words >> verb)) return fail("a time needs an action: tap, drag, back or shot");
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
            if ((dragSeconds += d) > MAX_DRAG_SECONDS)
                return fail("the drags last more than " + std::to_string(static_cast<int>(MAX_DRAG_SECONDS)) +
                            " seconds in all");
            out.actions.push_back({t, ScriptAction::Kind::Press, a, {}});
            const int steps = std::max(2, static_cast<int>(d * 60));
            for (int i = 1; i <= steps; ++i) {
                float k = static_cast<float>(i) / static_cast<float>(steps);
                out.actions.push_back({t + d * k, ScriptAction::Kind::Move, a + (b - a) * k, {}});
            }
            out.actions.push_back({t + d + 1.0 / 60, ScriptAction::Kind::Release, b, {}});
        } else if (verb == "back") {
            out.actions.push_back({t, ScriptAction::Kind::Back, {}, {}});
        } else if (verb == "shot") {
            std::string name;
            if (!(words >> name) || !validName(name))
                return fail("shot wants a name of letters, digits, '-' and '_'");
            out.actions.push_back({t, ScriptAction::Kind::Shot, {}, name});
        } else {
            return fail("unknown action '" + verb + "' (tap, drag, back, shot)");
        }
        std::string extra;
        if (words >> extra) return fail("unexpected '" + extra + "' at the end");
    }
    std::stable_sort(out.actions.begin(), out.actions.end(),
                     [](const ScriptAction& x, const ScriptAction& y) { return x.time < y.time; });
    return out;
}

Vec2 InputScript::toScreen(Vec2 reference, int width, int height) {
    return {reference.x / 1920.0f * static_cast<float>(width),
            (1080.0f - reference.y) / 1080.0f * static_cast<float>(height)};
}

double InputScript::length(const std::vector<ScriptAction>& actions) {
    return actions.empty() ? 0 : actions.back().time;
}

} // namespace flail
