// The relive offer: the emptying circle, the video and close buttons, and the reward notification.
#include "battle/endless/video_time_limit.h"

#include "battle/endless/one_endless_game_manager.h"
#include "core/sound_manager.h"
#include "engine/base/log.h"
#include "engine/base/text_line.h"
#include "engine/scene/game_object.h"
#include "engine/scene/time.h"
#include "kit/widgets/circle_image.h"
#include "services/ads_control.h"
#include "services/ads_tovak.h"

namespace flail {

void VideoTimeLimit::awake() {
    listen();
}

// A listener id of 0 means not registered. Without an ad layer the id stays 0, so a later call
// tries again.
void VideoTimeLimit::listen() {
    if (completeListener_ != 0) return;
    AdsControl* ads = AdsControl::Instance();
    if (!ads) {
        Log::warning("VideoTimeLimit: no ad layer; a relive video cannot revive");
        return;
    }
    // The listeners capture a Ref instead of this, so a notification that arrives after the
    // component is gone finds null and does nothing.
    Ref<VideoTimeLimit> self = this;
    completeListener_ = ads->onRewardVideoComplete.addListener([self](const std::string& from) {
        if (VideoTimeLimit* v = self.get()) v->onReliveComplete(from);
    });
    closeListener_ = ads->onRewardVideoClose.addListener([self](const std::string& from) {
        if (VideoTimeLimit* v = self.get()) v->onVideoClosed(from);
    });
}

void VideoTimeLimit::onDestroy() {
    if (completeListener_ == 0) return;
    if (AdsControl* ads = AdsControl::Instance()) {
        ads->onRewardVideoComplete.removeListener(completeListener_);
        ads->onRewardVideoClose.removeListener(closeListener_);
    }
    completeListener_ = closeListener_ = 0;
}

// Each showing starts from what is left of CountDownTime. An offer halted with 4.5 of its 6
// seconds left would show a full circle again, but one that empties in 4.5 seconds.
void VideoTimeLimit::onEnable() {
    counting_ = true;
    expired_ = false;
    fullTime_ = CountDownTime;
    shownFrame_ = Time::frameCount();
    setFill(fullTime_ > 0 ? 1 : 0);
}

void VideoTimeLimit::onDisable() {
    // Hiding the offer ends its routine.
    counting_ = false;
}

void VideoTimeLimit::setFill(float share) {
    if (CircleImage* c = circle.get()) {
        c->fillPercent = share;
        c->setVerticesDirty();
    }
}

// Running out takes two frames: the first draws the empty circle and sets expired_, the next gives
// up.
void VideoTimeLimit::update() {
    if (!counting_ || Time::frameCount() == shownFrame_) return;
    if (expired_) {
        counting_ = false;
        giveUp();
        return;
    }
    CountDownTime -= Time::deltaTime();
    if (CountDownTime < 0) {
        setFill(0);
        expired_ = true;
        return;
    }
    // With 4.5 of 6 seconds left the circle is 0.75 full. The test avoids dividing by zero.
    setFill(fullTime_ > 0 ? CountDownTime / fullTime_ : 0);
}

void VideoTimeLimit::giveUp() {
    if (GameObject* b = btns.get()) b->setActive(true);
    gameObject()->setActive(false);
}

// Ignored once the countdown has halted or a video is pending, so a double tap requests one video.
void VideoTimeLimit::onVideo() {
    if (!counting_ || waitingForVideo_) return;
    if (SoundManager* s = SoundManager::instance()) s->playClick();
    counting_ = false;
    // Set before the request, because onVideoClosed ignores a close while this flag is false.
    waitingForVideo_ = true;
    Log::info(TextLine<>("VideoTimeLimit: relive video requested with ").fixed(CountDownTime, 6)
              << " s left");
    if (AdsTovak* ads = AdsTovak::Instence()) ads->Showrewarded(RELIVE_SOURCE);
}

void VideoTimeLimit::onDismiss() {
    if (SoundManager* s = SoundManager::instance()) s->playClick();
    counting_ = false;
    // Makes a close notification that arrives after the dismissal do nothing.
    waitingForVideo_ = false;
    giveUp();
}

void VideoTimeLimit::onReliveComplete(const std::string& from) {
    if (from != RELIVE_SOURCE) return;
    // Cleared before the revival, so the close that follows a completed video returns early and
    // does not bring up the result buttons.
    waitingForVideo_ = false;
    rewarded_ = true;
    if (OneEndlessGameManager* m = manager.get()) m->resurrection();
}

void VideoTimeLimit::onVideoClosed(const std::string& from) {
    if (from != RELIVE_SOURCE || !waitingForVideo_) return;
    // Closed before the reward: the offer is used up and the result buttons take its place.
    waitingForVideo_ = false;
    if (rewarded_) return;
    Log::info("VideoTimeLimit: relive video closed before its end");
    giveUp();
}

} // namespace flail
