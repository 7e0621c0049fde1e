// The notice pill and its fade.
#include "services/service_notice.h"
#include "services/services_look.h"

#include "engine/base/log.h"
#include "engine/scene/engine.h"
#include "engine/scene/game_object.h"
#include "engine/scene/time.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"

#include <algorithm>

namespace flail {
using namespace services_look;

namespace {
// Becomes null if the notice is destroyed, so the next show() builds a fresh one.
Ref<ServiceNotice>& live() {
    static Ref<ServiceNotice> notice;
    return notice;
}
constexpr Color PILL = Color::hex(0x0E1322);
} // namespace

ServiceNotice* ServiceNotice::current() {
    return live().get();
}

ServiceNotice* ServiceNotice::make() {
    GameObject* root = overlayCanvas(OBJECT_NAME, NOTICE_CANVAS_ORDER);
    auto* n = root->addComponent<ServiceNotice>();
    n->pill_ = UiFactory::image("NoticePill", root, UiLayout::centred({0.5f, 0}, {0, 150}, {640, 88}),
                                art().pill, PILL);
    // The pill is display only; touches pass through to whatever lies under it.
    n->pill_->raycastTarget = false;
    n->label_ = UiFactory::text("NoticeText", n->pill_->gameObject(), UiLayout::fill(12), "", 32, INK,
                                TextAnchor::MiddleCenter, FontStyle::Bold);
    n->pill_->gameObject()->setActive(false);
    live() = n;
    return n;
}

void ServiceNotice::show(const std::string& text, float seconds) {
    if (!Engine::current()) {
        Log::info("notice: " + text);
        return;
    }
    // There is one pill and no queue: a new message replaces the one showing and restarts its
    // time.
    ServiceNotice* n = current() ? current() : make();
    n->label_->setText(text);
    // The width follows the byte count, with a floor of 420: 10 bytes come to 286 and get 420,
    // while 24 bytes get 24 * 19 + 96 = 552.
    n->pill_->rectTransform()->setSizeDelta(
        {std::max(420.0f, static_cast<float>(text.size()) * 19.0f + 96), 88});
    // An earlier notice may have left both colours faded, so they are restored before the pill is
    // shown.
    n->pill_->setColor(PILL);
    n->label_->setColor(INK);
    n->pill_->gameObject()->setActive(true);
    n->left_ = seconds;
    Log::info("notice: " + text);
}

bool ServiceNotice::visible() const {
    return pill_ && pill_->gameObject()->activeSelf();
}

const std::string& ServiceNotice::text() const {
    return label_->text();
}

void ServiceNotice::update() {
    if (!visible()) return;
    // Unscaled time keeps the notice running out even while game time is slowed or stopped.
    left_ -= Time::unscaledDeltaTime();
    if (left_ <= 0) {
        pill_->gameObject()->setActive(false);
        return;
    }
    // Alpha stays at 1 until FADE_SECONDS remain, then falls in a straight line; with half of that
    // left it is 0.5.
    float alpha = std::min(1.0f, left_ / FADE_SECONDS);
    pill_->setColor({PILL.r, PILL.g, PILL.b, PILL.a * alpha});
    label_->setColor({INK.r, INK.g, INK.b, alpha});
}

} // namespace flail
