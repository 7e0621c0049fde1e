// The battle clock over a game-time Timer1.
#include "battle/level/time_count.h"

#include "core/event_service.h"
#include "core/message_imp.h"
#include "core/timer1.h"
#include "engine/scene/engine.h"
#include "engine/scene/game_object.h"
#include "engine/ui/text.h"

#include <cmath>
#include <string>

namespace flail {
namespace {

/// `s` seconds in whole hundredths. The clock shows time to the hundredth: its progress is a
/// float fraction of ten hours, and that fraction times ten hours carries up to 3 ms of rounding,
/// which would put an exact half-second just under the half and show it a second low. Rounding
/// never moves a time by half a hundredth.
long long hundredths(double s) {
    return std::llround(s * 100);
}

/// The whole second shown for a time in hundredths: the nearest, a half going up.
int wholeSeconds(long long h) {
    return static_cast<int>((h + 50) / 100);
}

} // namespace

void TimeCount::awake() {
    EventService::Instance().GetEvent<MessageImp::GAME_FINISH>().Subscribe({this, &TimeCount::finish});
}

void TimeCount::onDestroy() {
    EventService::Instance().GetEvent<MessageImp::GAME_FINISH>().Unsubscribe({this, &TimeCount::finish});
}

void TimeCount::start() {
    timer = Timer1::createTimer(TIMER_NAME);
    if (!time) time = getComponent<Text>();
    setTime(0);
    Ref<TimeCount> self = this;
    timer->startTiming(
        seconds, [] {},
        [self](float p) {
            if (TimeCount* c = self.get()) c->onProgress(p);
        },
        false, false, true);
}

void TimeCount::onProgress(float p) {
    value = seconds * p;
    setTime(value);
}

void TimeCount::setTime(float s) {
    if (Text* t = time.get()) t->setText(std::to_string(wholeSeconds(hundredths(s))));
}

int TimeCount::getTimeCount() const {
    return wholeSeconds(hundredths(value));
}

void TimeCount::finish() {
    // Its object goes at the end of the frame; cut it off now so no later report moves the clock.
    if (Timer1* t = timer.get()) {
        t->updateEvent = nullptr;
        t->isDestory = true;
        t->destory();
    }
    timer = nullptr;
}

} // namespace flail
