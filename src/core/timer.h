// Timer: a registered timer that fires a completion callback after a duration, optionally
// reports progress every frame, loops, pauses, resumes and cancels, on real or scaled game time,
// and ends quietly when an owning component is destroyed. The one TimerManager drives them all,
// once a frame; it is found or made by the first Register.
#pragma once

#include "engine/scene/component.h"
#include "engine/scene/object.h"

#include <functional>
#include <memory>
#include <optional>

namespace flail {

class TimerManager;

class Timer {
  public:
    using CompleteCallback = std::function<void()>;
    using UpdateCallback = std::function<void(float)>;

    /// Makes, registers and returns a running timer of `duration` seconds (real time when
    /// `useRealTime`, else game time). It counts from now and is first updated at the manager's
    /// next update. With `autoDestroyOwner` it ends silently once that component is destroyed.
    /// Main thread, with an engine running.
    static std::shared_ptr<Timer> Register(float duration, CompleteCallback onComplete,
                                           UpdateCallback onUpdate = nullptr, bool isLooped = false,
                                           bool useRealTime = false, Component* autoDestroyOwner = nullptr);
    /// Instance operations on `timer`; nothing when it is none.
    static void Cancel(const std::shared_ptr<Timer>& timer);
    static void Pause(const std::shared_ptr<Timer>& timer);
    static void Resume(const std::shared_ptr<Timer>& timer);
    /// Cancels every timer the manager drives (if there is a manager).
    static void CancelAllRegisteredTimers();

    /// Freezes the elapsed time and ends the timer; the completion never runs. Done timers: nothing.
    void Cancel();
    /// Holds the timer; the fire time moves on by the time spent paused.
    void Pause();
    void Resume();

    /// Seconds elapsed in the current run (duration once it has fired; frozen while paused or cancelled).
    float GetTimeElapsed() const;
    float GetTimeRemaining() const { return _duration - GetTimeElapsed(); }
    float GetRatioComplete() const { return GetTimeElapsed() / _duration; }
    float GetRatioRemaining() const { return (_duration - GetTimeElapsed()) / _duration; }

    float duration() const { return _duration; }
    bool isCompleted() const { return _isCompleted; }
    bool usesRealTime() const { return _usesRealTime; }
    bool isPaused() const { return _timeElapsedBeforePause.has_value(); }
    bool isCancelled() const { return _timeElapsedBeforeCancel.has_value(); }
    bool isOwnerDestroyed() const { return _hasAutoDestroyOwner && !_autoDestroyOwner; }
    bool isDone() const { return _isCompleted || isCancelled() || isOwnerDestroyed(); }

    /// Restart instead of completing; may be changed at any time.
    bool isLooped = false;

  private:
    friend class TimerManager;
    Timer(float duration, CompleteCallback onComplete, UpdateCallback onUpdate, bool isLooped,
          bool usesRealTime, Component* autoDestroyOwner);

    float GetWorldTime() const;
    float GetFireTime() const { return _startTime + _duration; }
    float GetTimeDelta() const { return GetWorldTime() - _lastUpdateTime; }
    /// The per-frame step; only the manager calls it.
    void Update();

    static Ref<TimerManager> _manager;

    float _duration;
    bool _isCompleted = false;
    bool _usesRealTime;
    CompleteCallback _onComplete;
    UpdateCallback _onUpdate;
    float _startTime = 0;
    float _lastUpdateTime = 0;
    std::optional<float> _timeElapsedBeforeCancel;
    std::optional<float> _timeElapsedBeforePause;
    Ref<Component> _autoDestroyOwner;
    bool _hasAutoDestroyOwner;
};

} // namespace flail
