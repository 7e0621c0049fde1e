// The start countdown's routine and its pop-in.
#include "battle/count_down.h"

#include "battle/battle_ads.h"
#include "core/event_service.h"
#include "core/message_imp.h"
#include "core/sound_manager.h"
#include "engine/base/log.h"
#include "engine/scene/engine.h"
#include "engine/scene/game_object.h"
#include "engine/scene/time.h"
#include "engine/ui/text.h"

#include <algorithm>
#include <string>

namespace flail {

void CountDown::awake() {
    // Frozen from the moment the battle is built, not from the first frame: no game time passes
    // before the fight, whatever comes first (the guide, a pause, a slow first frame).
    Time::setTimeScale(0);
    auto& bus = EventService::Instance();
    bus.GetEvent<MessageImp::PAUSE>().Subscribe({this, &CountDown::onPause});
    bus.GetEvent<MessageImp::UNPAUSE>().Subscribe({this, &CountDown::onResume});
}

void CountDown::onDestroy() {
    auto& bus = EventService::Instance();
    bus.GetEvent<MessageImp::PAUSE>().Unsubscribe({this, &CountDown::onPause});
    bus.GetEvent<MessageImp::UNPAUSE>().Unsubscribe({this, &CountDown::onResume});
    if (SoundManager* s = SoundManager::instance()) s->stopCurrentSound();
}

void CountDown::start() {
    Time::setTimeScale(0);
    counting_ = true;
    if (!txt) txt = getComponent<Text>();
    startRoutine(countDown());
}

void CountDown::show(const std::string& what) {
    if (Text* t = txt.get()) t->setText(what);
    pop_ = 0;
    if (SoundManager* s = SoundManager::instance()) s->playClick();
}

void CountDown::update() {
    // Pop: from 1.15 times the size down to 1 in a quarter of a second, on real time. The font
    // size moves, not the scale, so the glyphs stay crisp.
    Text* t = txt.get();
    if (!t) return;
    if (baseFontSize_ == 0) baseFontSize_ = t->fontSize();
    pop_ += Time::unscaledDeltaTime();
    float k = std::min(pop_ / 0.25f, 1.0f);
    float scale = 1 + 0.15f * (1 - k) * (1 - k);
    int size = static_cast<int>(static_cast<float>(baseFontSize_) * scale + 0.5f);
    if (size != t->fontSize()) t->setFontSize(size);
}

void CountDown::lateUpdate() {
    // Late, after anything this frame that put a scale back, so the next frame's steps stand.
    if (counting_ && Time::timeScale() != 0) Time::setTimeScale(0);
}

bool CountDown::covered() const {
    return BattleAds::cardUp();
}

Routine CountDown::countDown() {
    const int first = count;
    for (;;) {
        if (covered()) {
            if (Text* t = txt.get()) t->setText("");
            co_await waitUntil([this] { return !covered(); });
            count = first; // the player missed the count under the advert: it starts again in full
            Log::info("battle: countdown starts again after an advert");
        }
        bool cut = false;
        for (;;) {
            while (paused)
                co_await waitForSecondsRealtime(PAUSE_POLL);
            show(std::to_string(count));
            const double until = Time::realtimeAsDouble() + STEP;
            co_await waitUntil(
                [this, until] { return Time::realtimeAsDouble() >= until - 1e-6 || covered(); });
            if ((cut = covered())) break;
            --count;
            if (count <= 0) break;
        }
        if (cut) continue;
        show(FINAL_WORD);
        const double until = Time::realtimeAsDouble() + STEP;
        co_await waitUntil([this, until] { return Time::realtimeAsDouble() >= until - 1e-6 || covered(); });
        while (paused && !covered())
            co_await waitForSecondsRealtime(PAUSE_POLL);
        if (covered()) {
            count = first;
            continue;
        }
        break;
    }
    counting_ = false;
    Time::setTimeScale(1);
    EventService::Instance().GetEvent<MessageImp::COUNT_DOWN_FINISH>().Publish();
    destroy(gameObject());
}

} // namespace flail
