// Probe: a component that writes every hook it receives into a shared journal, so tests can
// check the order of the life cycle. Each line is "<name>.<hook>".
#pragma once

#include "engine/scene/component.h"
#include "engine/scene/engine.h"

#include <algorithm>
#include <string>
#include <vector>

namespace flail::test {

using Journal = std::vector<std::string>;

// The journal is borrowed, not owned. It must outlive the probe, because onDestroy() still writes
// to it. Several probes may share one journal, which puts their lines in one sequence; distinct
// labels keep them apart.
class Probe : public Component {
  public:
    Probe(Journal* journal, std::string label) : journal_(journal), label_(std::move(label)) {}

    void note(const std::string& what) { journal_->push_back(label_ + "." + what); }
    void tick() { note("invoke"); }
    void tock() { note("invoke2"); }

    // The line is written only once the wait is over, so a routine stopped before then leaves no
    // trace.
    Routine waitGame(float s) {
        co_await waitForSeconds(s);
        note("routine-game");
    }
    Routine waitReal(float s) {
        co_await waitForSecondsRealtime(s);
        note("routine-real");
    }
    // Never finishes by itself. The wait comes before the note, so the first line appears on the
    // first resumption, not when the routine starts.
    Routine everyFrame() {
        for (;;) {
            co_await nextFrame();
            note("routine-frame");
        }
    }
    Routine atEndOfFrame() {
        co_await endOfFrame();
        note("routine-end");
    }

  protected:
    void awake() override { note("awake"); }
    void onEnable() override { note("onEnable"); }
    void start() override { note("start"); }
    void fixedUpdate() override { note("fixedUpdate"); }
    void update() override { note("update"); }
    void lateUpdate() override { note("lateUpdate"); }
    void onDisable() override { note("onDisable"); }
    void onDestroy() override { note("onDestroy"); }
    void onApplicationPause(bool p) override { note(p ? "pause" : "resume"); }
    void onCollisionEnter(const Collision&) override { note("collision"); }

  private:
    Journal* journal_;
    std::string label_;
};

// Counts whole-line matches: "a.update" does not count "a.lateUpdate".
inline int countOf(const Journal& j, const std::string& line) {
    return static_cast<int>(std::count(j.begin(), j.end(), line));
}
// Gives the first match only, or -1 when there is none. A missing line therefore compares as
// earlier than any present one, so order checks should also assert presence.
inline int indexOf(const Journal& j, const std::string& line) {
    auto it = std::find(j.begin(), j.end(), line);
    return it == j.end() ? -1 : static_cast<int>(it - j.begin());
}

} // namespace flail::test
