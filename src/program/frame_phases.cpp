// The frame's phase markers: each notes the steady clock at its hook steps.
#include "program/frame_phases.h"

#include "engine/scene/engine.h"

#include <chrono>
#include <cstdio>

namespace flail {
namespace {
double nowMs() {
    using namespace std::chrono;
    return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}
} // namespace

void FramePhases::Marker::pollEvents(Engine&) {
    at = {}; // a new frame: stale marks from the last one must not mix in
    at[StepPoll] = nowMs();
}
void FramePhases::Marker::dispatchPointer(Engine&) {
    at[StepPointer] = nowMs();
}
void FramePhases::Marker::render(Engine&) {
    at[StepRender] = nowMs();
}
void FramePhases::Marker::endFrame(Engine&) {
    at[StepEnd] = nowMs();
}

FramePhases::FramePhases() = default;

FramePhases::~FramePhases() {
    // The engine may already be gone (it is torn down first); only a live one holds our hooks.
    if (engine_ && Engine::current() == engine_) {
        engine_->removeHooks(&first_);
        engine_->removeHooks(&middle_);
        engine_->removeHooks(&last_);
    }
}

void FramePhases::attachFirst(Engine& engine) {
    engine_ = &engine;
    engine.addHooks(&first_);
}
void FramePhases::attachMiddle(Engine& engine) {
    engine.addHooks(&middle_);
}
void FramePhases::attachLast(Engine& engine) {
    engine.addHooks(&last_);
}

std::array<double, FramePhases::PHASE_COUNT> FramePhases::lastFrame() const {
    std::array<double, PHASE_COUNT> ms{};
    auto span = [](double from, double to) { return from > 0 && to >= from ? to - from : 0.0; };
    const auto &f = first_.at, &m = middle_.at, &l = last_.at;
    ms[Poll] = span(f[StepPoll], l[StepPoll]);
    ms[Pointer] = span(f[StepPointer], l[StepPointer]);
    ms[Game] = span(l[StepPointer], f[StepRender]);
    ms[Render] = span(f[StepRender], l[StepRender]);
    ms[End] = span(l[StepRender], m[StepEnd]);
    ms[Pace] = span(m[StepEnd], l[StepEnd]);
    return ms;
}

std::string FramePhases::describe(const std::array<double, PHASE_COUNT>& ms) {
    std::string out;
    char buf[48];
    for (int i = 0; i < PHASE_COUNT; ++i) {
        std::snprintf(buf, sizeof buf, "%s%s %.2f", i ? ", " : "", NAMES[static_cast<size_t>(i)],
                      ms[static_cast<size_t>(i)]);
        out += buf;
    }
    return out;
}

} // namespace flail
