// The process-wide time state behind Time; reset by each Engine.
#include "engine/scene/time.h"

#include <algorithm>
#include <chrono>

namespace flail {
namespace {
struct TimeState {
    Clock* clock = nullptr;
    double startReal = 0;
    double lastReal = 0;
    double realNow = 0;
    float timeScale = 1;
    double time = 0;
    double unscaledTime = 0;
    double fixedTime = 0;
    float deltaTime = 0;
    float unscaledDeltaTime = 0;
    double frameClamped = 0; // this frame's real delta, clamped
    double frameGame = 0;    // and its game delta as last taken
    int frameCount = 0;
    long long fixedSteps = 0;
    bool inFixed = false;
};
TimeState& state() {
    static TimeState s;
    return s;
}
// Outside TimeState: it only ever counts up, across engines too.
uint64_t& scaleWrites() {
    static uint64_t writes = 0;
    return writes;
}
} // namespace

double RealClock::now() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

void Time::reset(Clock* clock) {
    TimeState& s = state();
    s = TimeState{};
    ++scaleWrites(); // a new engine starts at scale 1: a write for whoever holds the old one
    s.clock = clock;
    if (clock) s.startReal = s.lastReal = s.realNow = clock->now();
}

void Time::beginFrame() {
    TimeState& s = state();
    s.realNow = s.clock ? s.clock->now() : s.realNow;
    double real = std::max(0.0, s.realNow - s.lastReal);
    s.lastReal = s.realNow;
    s.unscaledDeltaTime = static_cast<float>(real);
    s.frameClamped = std::min(real, static_cast<double>(MAXIMUM_DELTA_TIME));
    s.frameGame = s.frameClamped * s.timeScale;
    s.deltaTime = static_cast<float>(s.frameGame);
    s.unscaledTime += s.frameClamped;
    s.time += s.frameGame;
    ++s.frameCount;
}

double Time::applyScale() {
    TimeState& s = state();
    double game = s.frameClamped * s.timeScale;
    s.time += game - s.frameGame;
    s.frameGame = game;
    s.deltaTime = static_cast<float>(game);
    return game;
}

void Time::beginFixedStep() {
    state().inFixed = true;
    ++state().fixedSteps;
}
void Time::endFixedStep() {
    TimeState& s = state();
    s.inFixed = false;
    s.fixedTime += FIXED_DELTA_TIME;
}

void Time::alignFixedTime() {
    state().fixedTime = state().time;
}

float Time::timeScale() {
    return state().timeScale;
}
void Time::setTimeScale(float scale) {
    state().timeScale = scale > 0 ? scale : 0;
    ++scaleWrites();
}
uint64_t Time::timeScaleWrites() {
    return scaleWrites();
}
float Time::deltaTime() {
    return state().inFixed ? FIXED_DELTA_TIME : state().deltaTime;
}
float Time::unscaledDeltaTime() {
    return state().unscaledDeltaTime;
}
float Time::time() {
    return static_cast<float>(timeAsDouble());
}
double Time::timeAsDouble() {
    return state().inFixed ? state().fixedTime : state().time;
}
float Time::unscaledTime() {
    return static_cast<float>(state().unscaledTime);
}
double Time::realtimeAsDouble() {
    const TimeState& s = state();
    // Read the clock live so real-time waits measured inside a frame see true elapsed time.
    double now = s.clock ? s.clock->now() : s.realNow;
    return now - s.startReal;
}
double Time::frameRealtime() {
    const TimeState& s = state();
    return s.realNow - s.startReal;
}
float Time::realtimeSinceStartup() {
    return static_cast<float>(realtimeAsDouble());
}
int Time::frameCount() {
    return state().frameCount;
}
long long Time::fixedStepCount() {
    return state().fixedSteps;
}

} // namespace flail
