// TimeCount: the battle clock, a text showing the elapsed fight time in whole seconds. It runs
// on a Timer1 on game time, so it stands still during the countdown, while paused and while the
// app is in the background, and stops for good on GAME_FINISH. The level battle reads it for
// the time star.
#pragma once

#include "engine/scene/component.h"
#include "engine/scene/object.h"

namespace flail {

class Text;
class Timer1;

class TimeCount : public Component {
  public:
    static constexpr const char* TIMER_NAME = "BattleClockTimer";

    Ref<Timer1> timer;
    Ref<Text> time;
    float seconds = 36000; // the longest time the clock measures
    float value = 0;       // elapsed fight time, seconds

    void onProgress(float p);
    /// Shows the nearest whole second of `s` (a half goes up), taking `s` to the hundredth.
    void setTime(float s);
    /// The number the clock shows.
    int getTimeCount() const;
    /// GAME_FINISH: ends the timer; the clock keeps its last value.
    void finish();

  protected:
    void awake() override;
    void start() override;
    void onDestroy() override;
};

} // namespace flail
