// The launch's phase marks. The origin is taken by a high-priority static constructor, so it
// comes before the registries of scenes, templates and loaders fill themselves.
#include "program/boot_timeline.h"

#include <chrono>
#include <cstdio>

namespace flail {
namespace {
struct Mark {
    std::string name;
    double at;
};
std::vector<Mark>& marks() {
    static std::vector<Mark> list;
    return list;
}
double g_origin = 0;

[[gnu::constructor(101)]] void takeOrigin() {
    g_origin = BootTimeline::nowMs();
}
} // namespace

double BootTimeline::nowMs() {
    using namespace std::chrono;
    return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

double BootTimeline::originMs() {
    if (g_origin == 0) g_origin = nowMs(); // a program that does not link the constructor in
    return g_origin;
}

void BootTimeline::mark(std::string_view phase) {
    markAt(phase, nowMs());
}

void BootTimeline::markAt(std::string_view phase, double atMs) {
    marks().push_back({std::string(phase), atMs});
}

std::vector<BootTimeline::Phase> BootTimeline::phases() {
    std::vector<Phase> out;
    double from = originMs();
    for (const Mark& m : marks()) {
        out.push_back({m.name, m.at - from});
        from = m.at;
    }
    return out;
}

std::string BootTimeline::line() {
    std::string out = "boot:";
    char buf[96];
    double total = 0;
    for (const Phase& p : phases()) {
        std::snprintf(buf, sizeof buf, " %s %.1f ms,", p.name.c_str(), p.ms);
        out += buf;
        total += p.ms;
    }
    double last = marks().empty() ? originMs() : marks().back().at;
    std::snprintf(buf, sizeof buf, " total %.1f ms (origin %.3f ms, end %.3f ms on the steady clock)", total,
                  originMs(), last);
    return out + buf;
}

void BootTimeline::reset() {
    marks().clear();
}

} // namespace flail
