// The K.O. banner, slow motion and sound.
#include "battle/knock_out.h"

#include "battle/battle_hud.h"
#include "combat/constants.h"
#include "combat/man.h"
#include "content/art/palette.h"
#include "core/data.h"
#include "core/event_service.h"
#include "core/message_imp.h"
#include "core/sound_manager.h"
#include "engine/base/log.h"
#include "engine/scene/engine.h"
#include "engine/scene/game_object.h"
#include "engine/scene/time.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"

#include <algorithm>

namespace flail {

void KnockOut::awake() {
    fighters_.reserve(16); // a battle's fighters, looked up at each death
    reduceMotion_ = Data::getReduceMotion();
    auto& bus = EventService::Instance();
    bus.GetEvent<MessageImp::DIE_MAN>().Subscribe({this, &KnockOut::onManDie});
    bus.GetEvent<MessageImp::GAME_RELIVE>().Subscribe({this, &KnockOut::onRelive});
    // Under the pause and result panels (20), over the HUD.
    GameObject* canvas = BattleHud::overlayCanvas("KnockOutCanvas", 18);
    Text* t = UiFactory::text("KnockOutBanner", canvas, UiLayout::centred({0.5f, 0.5f}, {0, 40}, {1400, 360}),
                              WORD, 220, Palette::GOLD, TextAnchor::MiddleCenter, FontStyle::Bold);
    t->setShadow(Color(0.35f, 0.05f, 0.05f, 0.9f), {10, -14});
    t->raycastTarget = false;
    t->gameObject()->setActive(false);
    banner_ = t;
}

void KnockOut::onDestroy() {
    auto& bus = EventService::Instance();
    bus.GetEvent<MessageImp::DIE_MAN>().Unsubscribe({this, &KnockOut::onManDie});
    bus.GetEvent<MessageImp::GAME_RELIVE>().Unsubscribe({this, &KnockOut::onRelive});
    if (slowing_ && Time::timeScale() == SLOW_SCALE) Time::setTimeScale(1);
}

bool KnockOut::decides(Man* man) const {
    if (!man) return false;
    if (man->gameObject()->tag == Constants::Tag::TAG_PLAYER_1) return true;
    if (endless) return false;
    Engine::get().findObjectsOfType(fighters_);
    for (Man* m : fighters_)
        if (m != man && m->enabled() && m->gameObject()->tag != Constants::Tag::TAG_PLAYER_1 && m->isAlive())
            return false;
    return true;
}

void KnockOut::onManDie(Man* man) {
    if (!man) return;
    ++deaths_;
    // Every fall is heard; only the deciding one gets the banner and the slow motion.
    if (SoundManager* s = SoundManager::instance()) s->playKnockOut();
    if (shown_ || !decides(man)) return;
    shown_ = slowing_ = true;
    since_ = slowGame_ = 0;
    justFell_ = true;
    if (Text* t = banner_.get()) t->gameObject()->setActive(true);
    Log::info("battle: K.O.");
}

void KnockOut::update() {
    if (!shown_ && !slowing_) return;
    since_ += Time::unscaledDeltaTime();
    if (slowing_) {
        // Held every frame, since each hit sets its own shorter slow motion. The window is
        // measured in game time, SLOW_TIME of real time at SLOW_SCALE: a pause, an advert or
        // the background stops it with the clock, so it ends (and the scale goes back to 1)
        // after the game runs again, never while time stands still.
        if (!justFell_) slowGame_ += Time::deltaTime(); // the fall's own frame ran at the old scale
        justFell_ = false;
        float scale = Time::timeScale();
        if (slowGame_ < SLOW_TIME * SLOW_SCALE) {
            if (scale > SLOW_SCALE) Time::setTimeScale(SLOW_SCALE);
        } else {
            slowing_ = false;
            if (scale == SLOW_SCALE) Time::setTimeScale(1);
        }
    }
    Text* t = banner_.get();
    if (!t || !t->gameObject()->activeSelf()) return;
    if (since_ >= BANNER_TIME) {
        t->gameObject()->setActive(false);
        return;
    }
    // Slams in from large in the first tenth of a second, then fades over its last 0.4 s.
    float k = std::min(1.0f, since_ / 0.12f);
    float size = reduceMotion_ ? 1.0f : 1.0f + 1.2f * (1 - k) * (1 - k);
    t->transform().setLocalScale({size, size, 1});
    Color c = t->color();
    c.a = std::clamp((BANNER_TIME - since_) / 0.4f, 0.0f, 1.0f);
    t->setColor(c);
}

} // namespace flail
