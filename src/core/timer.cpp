// Registered timers and their manager.
#include "core/timer.h"

#include "core/timer_manager.h"
#include "engine/base/log.h"
#include "engine/scene/engine.h"
#include "engine/scene/time.h"

namespace flail {

// Timers compute their state from clock readings rather than by summing frame times: elapsed time
// is the clock minus _startTime, and pausing pushes _startTime forward. Register() puts a timer in
// the manager's pending list, and UpdateAllTimers() moves it to the active list, steps it and
// drops it once done. Cancelling only marks the timer, so the manager removes it on a later pass
// while callers can still read it through their own pointer.
Ref<TimerManager> Timer::_manager;

Timer::Timer(float duration, CompleteCallback onComplete, UpdateCallback onUpdate, bool looped,
             bool usesRealTime, Component* autoDestroyOwner)
    : isLooped(looped), _duration(duration), _usesRealTime(usesRealTime), _onComplete(std::move(onComplete)),
      _onUpdate(std::move(onUpdate)), _autoDestroyOwner(autoDestroyOwner),
      _hasAutoDestroyOwner(autoDestroyOwner != nullptr) {
    // Read in the body because GetWorldTime() picks its clock by _usesRealTime, which must be set
    // first.
    _startTime = _lastUpdateTime = GetWorldTime();
}

std::shared_ptr<Timer> Timer::Register(float duration, CompleteCallback onComplete, UpdateCallback onUpdate,
                                       bool isLooped, bool useRealTime, Component* autoDestroyOwner) {
    // The constructor is private, so make_shared could not reach it.
    auto timer = std::shared_ptr<Timer>(new Timer(duration, std::move(onComplete), std::move(onUpdate),
                                                  isLooped, useRealTime, autoDestroyOwner));
    Engine* engine = Engine::current();
    if (!engine) {
        Log::error("Timer::Register without a running engine; the timer will never run");
        return timer;
    }
    // A Ref tests false once its object is destroyed, so a later Register looks for a manager
    // again.
    if (!_manager) {
        _manager = engine->findObjectOfType<TimerManager>();
        if (!_manager) _manager = GameObject::create(TimerManager::OBJECT_NAME)->addComponent<TimerManager>();
    }
    _manager->RegisterTimer(timer);
    return timer;
}

void Timer::Cancel(const std::shared_ptr<Timer>& timer) {
    if (timer) timer->Cancel();
}
void Timer::Pause(const std::shared_ptr<Timer>& timer) {
    if (timer) timer->Pause();
}
void Timer::Resume(const std::shared_ptr<Timer>& timer) {
    if (timer) timer->Resume();
}

void Timer::CancelAllRegisteredTimers() {
    if (_manager) _manager->CancelAllTimers();
}

void Timer::Cancel() {
    if (isDone()) return;
    // Read before the pause value is cleared: a timer paused at 0.4 s and cancelled much later
    // still reports 0.4 s.
    _timeElapsedBeforeCancel = GetTimeElapsed();
    _timeElapsedBeforePause.reset();
}

void Timer::Pause() {
    if (isPaused() || isDone()) return;
    _timeElapsedBeforePause = GetTimeElapsed();
}

void Timer::Resume() {
    if (!isPaused() || isDone()) return;
    _timeElapsedBeforePause.reset();
}

float Timer::GetTimeElapsed() const {
    // Frozen readings come before the fire-time test: a timer cancelled at 0.4 s still says
    // 0.4 s long after its fire time has gone by.
    if (_isCompleted) return _duration;
    if (_timeElapsedBeforeCancel) return *_timeElapsedBeforeCancel;
    if (_timeElapsedBeforePause) return *_timeElapsedBeforePause;
    if (GetWorldTime() >= GetFireTime()) return _duration;
    return GetWorldTime() - _startTime;
}

float Timer::GetWorldTime() const {
    return _usesRealTime ? Time::realtimeSinceStartup() : Time::time();
}

void Timer::Update() {
    if (isDone()) return;
    if (isPaused()) {
        // Example: a 2 s timer started at 10 and last updated at 10.5 is paused. By 13 the paused
        // updates have added 2.5, so _startTime is 12.5, elapsed is still 0.5 and it fires at
        // 14.5. The delta must be taken before _lastUpdateTime moves, or it would be zero.
        _startTime += GetTimeDelta();
        _lastUpdateTime = GetWorldTime();
        return;
    }
    _lastUpdateTime = GetWorldTime();
    // Gets seconds, not a ratio. The reading is capped, so the call just before completion passes
    // exactly the duration.
    if (_onUpdate) _onUpdate(GetTimeElapsed());
    if (GetWorldTime() >= GetFireTime()) {
        if (_onComplete) _onComplete();
        // Tested after the callback, which may therefore change it. A loop restarts from the
        // current time, not the fire time: a 1 s timer from 0 that fires at 1.03 is next due at
        // 2.03.
        if (isLooped)
            _startTime = GetWorldTime();
        else
            _isCompleted = true;
    }
}

// ---- TimerManager ---------------------------------------------------------------------------

void TimerManager::awake() {
    // The active and pending lists live in this component, so it has to outlast scene changes.
    dontDestroyOnLoad(gameObject());
}

void TimerManager::RegisterTimer(std::shared_ptr<Timer> timer) {
    if (timer) _timersToAdd.push_back(std::move(timer));
}

void TimerManager::CancelAllTimers() {
    for (auto& timer : _timers)
        timer->Cancel();
    _timers = {};
    _timersToAdd = {};
}

void TimerManager::UpdateAllTimers() {
    // Merged only here, so a timer registered by a callback gets its first step in the next pass.
    if (!_timersToAdd.empty()) {
        _timers.insert(_timers.end(), _timersToAdd.begin(), _timersToAdd.end());
        _timersToAdd.clear();
    }
    // A callback may cancel everything (which replaces the lists) or register more (which queues).
    std::vector<std::shared_ptr<Timer>> stepping = _timers;
    for (auto& timer : stepping)
        timer->Update();
    // Filters the member list, not the copy, since a callback may have emptied it. Timers whose
    // owner was destroyed go here too.
    std::erase_if(_timers, [](const std::shared_ptr<Timer>& t) { return t->isDone(); });
}

} // namespace flail
