// The battle clock over a game-time Timer1.
#include "battle/level/time_count.h"

#include "core/event_service.h"
#include "core/message_imp.h"
#include "core/timer1.h"
#include "engine/scene/engine.h"
#include "engine/scene/game_object.h"
#include "engine/ui/text.h"

#include <string>

namespace flail {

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
    if (Text* t = time.get()) t->setText(std::to_string(static_cast<int>(s + 0.5f)));
}

int TimeCount::getTimeCount() const {
    return static_cast<int>(value + 0.5f);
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
