// Timer1: a self-contained timer component on an object of its own. It measures time towards a
// target, reports progress 0..1 every frame, fires its completion once the target is passed, then
// restarts (repeat) or ends, destroying its object unless told not to. It pauses itself while the
// app is in the background. The battle clock runs on one.
#pragma once

#include "engine/scene/component.h"

#include <functional>
#include <string>

namespace flail {

/// Progress callback: the fraction 0..1 of the target reached.
using UpdateEvent = std::function<void(float t)>;
/// Completion callback.
using CompleteEvent = std::function<void()>;

class Timer1 : public Component {
  public:
    /// Makes an object named `gobjName` carrying an idle Timer1 and returns the timer. Main thread.
    static Timer1* createTimer(const std::string& gobjName);

    /// Starts a run of `time_` seconds (real time when `isIgnoreTimeScale_`, else game time).
    /// Callbacks that are none keep the earlier ones. Main thread.
    void startTiming(float time_, CompleteEvent onCompleted_, UpdateEvent update, bool isIgnoreTimeScale_,
                     bool isRepeate_, bool isDestory_);
    /// Holds a running timer (ended ones: a warning when isLog).
    void pauseTimer();
    /// Continues a timer that is not running, leaving the paused time out (ended ones: a warning).
    void connitueTimer();
    /// Starts the current run over from now; running or not stays as it was.
    void reStartTimer();
    /// Adds `time_` seconds to the target (negative shortens it).
    void changeTargetTime(float time_);
    /// Seconds left, 0..timeTarget.
    float GetLeftTime() const;
    /// Ends the timer; destroys its object when isDestory.
    void destory();
    /// The clock this timer reads now: real time when isIgnoreTimeScale, else game time. Clock
    /// readings are kept in double: the elapsed time then reads the same however long the app
    /// ran before the timer started (a float reading 300 s in is only good to 30 microseconds).
    double Time_() const;

    bool isLog = true;
    UpdateEvent updateEvent;
    CompleteEvent onCompleted;
    float timeTarget = 0;
    double timeStart = 0;
    double timeNow = 0;
    double offsetTime = 0;
    bool isTimer = false;
    bool isDestory = true;
    bool isEnd = false;
    bool isIgnoreTimeScale = true;
    bool isRepeate = false;
    float now = 0;

  protected:
    void update() override;
    void onApplicationPause(bool paused) override;

  private:
    double _pauseTime = 0;
};

} // namespace flail
