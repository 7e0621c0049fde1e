// Notice: show, wait, fade, hide.
#include "kit/widgets/notice.h"

#include "engine/scene/game_object.h"
#include "engine/scene/time.h"
#include "engine/ui/text.h"

#include <algorithm>

namespace flail {

// One countdown, left_, drives everything: show starts it, update runs it down and hide clears it.
// The alpha read here is the full strength that each fade step scales, so repeated fades do not
// wear it down.
void Notice::awake() {
    text_ = getComponent<Text>();
    if (text_) alpha_ = text_->color().a;
}

void Notice::show(const std::string& message, float seconds) {
    if (!text_) text_ = getComponent<Text>();
    if (!text_) return;
    text_->setText(message);
    text_->setEnabled(true);
    setAlpha(1);
    // A shorter time would start the text partly faded: 0.1 becomes 0.4.
    left_ = std::max(seconds, FADE_SECONDS);
}

void Notice::hide() {
    left_ = 0;
    if (text_) text_->setEnabled(false);
}

void Notice::update() {
    if (left_ <= 0) return;
    left_ -= Time::unscaledDeltaTime();
    if (left_ <= 0) return hide();
    if (left_ < FADE_SECONDS) setAlpha(left_ / FADE_SECONDS);
}

void Notice::setAlpha(float a) {
    if (!text_) return;
    Color c = text_->color();
    c.a = alpha_ * a;
    text_->setColor(c);
}

} // namespace flail
