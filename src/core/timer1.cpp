// Timer1: the per-frame count, pause and continue, and the background handling.
#include "core/timer1.h"

#include "engine/base/log.h"
#include "engine/scene/engine.h"
#include "engine/scene/time.h"

#include <algorithm>

namespace flail {

// Counts time on a component of its own object and reports progress from 0 to 1, then completion.
// startTiming() sets the run up, update() measures it as the clock minus the start and the total
// paused time, and the end either restarts the count or goes through destory(). isTimer says the
// count is running and isEnd that it is over; pause and continue act only between those states.
Timer1* Timer1::createTimer(const std::string& gobjName) {
    return GameObject::create(gobjName)->addComponent<Timer1>();
}

double Timer1::Time_() const {
    return isIgnoreTimeScale ? Time::realtimeAsDouble() : Time::timeAsDouble();
}

void Timer1::startTiming(float time_, CompleteEvent onCompleted_, UpdateEvent update, bool isIgnoreTimeScale_,
                         bool isRepeate_, bool isDestory_) {
    timeTarget = time_;
    // An empty callback leaves the one from an earlier start in place.
    if (onCompleted_) onCompleted = std::move(onCompleted_);
    if (update) updateEvent = std::move(update);
    isIgnoreTimeScale = isIgnoreTimeScale_;
    isRepeate = isRepeate_;
    isDestory = isDestory_;
    // Must follow isIgnoreTimeScale, which selects the clock Time_() reads.
    timeStart = Time_();
    offsetTime = 0;
    isEnd = false;
    isTimer = true;
}

void Timer1::update() {
    if (!isTimer) return;
    double t = Time_();
    timeNow = t - offsetTime;
    // Subtracted as doubles, then narrowed. Started at 10 and paused from 12 to 15, offsetTime is
    // 3, so at 16 `now` is 3.
    now = static_cast<float>(t - offsetTime - timeStart);
    // A target of 0 counts as reached rather than a progress of 0/0; a negative target clamps to 0,
    // as the plain division would.
    float progress =
        timeTarget > 0 ? std::clamp(now / timeTarget, 0.0f, 1.0f) : (timeTarget == 0 ? 1.0f : 0.0f);
    if (updateEvent) updateEvent(progress);
    // Strictly greater, so progress can report 1 a frame before completion.
    if (now > timeTarget) {
        if (onCompleted) onCompleted();
        if (isRepeate)
            reStartTimer();
        else
            destory();
    }
}

void Timer1::reStartTimer() {
    timeStart = Time_();
    offsetTime = 0;
}

void Timer1::destory() {
    isTimer = false;
    isEnd = true;
    if (isDestory) flail::destroy(gameObject());
}

void Timer1::pauseTimer() {
    if (isEnd) {
        if (isLog) Log::warning("Timer1 '" + gameObject()->name + "': pause asked of an ended timer");
        return;
    }
    // A second pause would overwrite _pauseTime and lose the time already spent paused.
    if (!isTimer) return;
    isTimer = false;
    _pauseTime = Time_();
}

void Timer1::connitueTimer() {
    if (isEnd) {
        if (isLog) Log::warning("Timer1 '" + gameObject()->name + "': continue asked of an ended timer");
        return;
    }
    // Without this, continuing a running timer would add an old pause to offsetTime again.
    if (isTimer) return;
    offsetTime += Time_() - _pauseTime;
    isTimer = true;
}

void Timer1::changeTargetTime(float time_) {
    // Adds to the target instead of replacing it: 2 s into a 4 s run, adding 4 drops progress from
    // 0.5 to 0.25.
    timeTarget += time_;
}

float Timer1::GetLeftTime() const {
    // Uses `now` from the last update. The inner max keeps the upper bound from falling below 0,
    // which std::clamp requires.
    return std::clamp(timeTarget - now, 0.0f, std::max(0.0f, timeTarget));
}

void Timer1::onApplicationPause(bool paused) {
    if (paused)
        pauseTimer();
    else
        connitueTimer();
}

} // namespace flail
