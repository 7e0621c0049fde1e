// The camera shake, the hit flash and the floating damage numbers.
#include "battle/hit_feel.h"

#include "battle/battle_hud.h"
#include "combat/constants.h"
#include "combat/man.h"
#include "content/art/palette.h"
#include "core/data.h"
#include "core/event_service.h"
#include "engine/render/camera.h"
#include "engine/scene/engine.h"
#include "engine/scene/game_object.h"
#include "engine/scene/time.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace flail {
float HitFeel::shakeFor(float damage) {
    if (!(damage > 0)) return 0;
    return std::min(SHAKE_MAX, 0.06f + damage * SHAKE_PER_DAMAGE);
}

void HitFeel::awake() {
    EventService::Instance().GetEvent<MessageImp::MAN_HIT>().Subscribe({this, &HitFeel::onManHit});
    struck_.reserve(16);
    boxesScratch_.reserve(8); // the combo text and the kept-clear HUD pieces: no growth mid-fight
    reduceMotion_ = Data::getReduceMotion();
    GameObject* canvas = BattleHud::overlayCanvas("HitFeelCanvas", 15);
    canvas_ = canvas->getComponent<RectTransform>();
    Image* flash = UiFactory::image("HitFlash", canvas, UiLayout::fill(), nullptr, Color(1, 1, 1, 0));
    flash->raycastTarget = false;
    flash->gameObject()->setActive(false);
    flash_ = flash;
    for (int i = 0; i < NUMBERS; ++i) {
        Text* t =
            UiFactory::text("DamageNumber", canvas, UiLayout::at({0, 0}, {0, 0}, {260, 90}, {0.5f, 0.5f}), "",
                            64, Palette::TEXT_LIGHT, TextAnchor::MiddleCenter, FontStyle::Bold);
        t->setOutline(OUTLINE, OUTLINE_WIDTH);
        t->setHalo(HALO, HALO_WIDTH);
        t->raycastTarget = false;
        t->gameObject()->setActive(false);
        numbers_.push_back({t, {}, NUMBER_TIME});
    }
}

void HitFeel::onDestroy() {
    EventService::Instance().GetEvent<MessageImp::MAN_HIT>().Unsubscribe({this, &HitFeel::onManHit});
}

void HitFeel::onManHit(ManHit hit) {
    if (!hit.target) return;
    // Hits on one fighter in one frame are felt once, for their sum: its hit points before the
    // first of them are kept.
    for (const Struck& s : struck_)
        if (s.man.get() == hit.target) return;
    struck_.push_back({hit.target, hit.hpBefore});
}

void HitFeel::update() {
    for (const Struck& s : struck_) {
        Man* m = s.man.get();
        if (!m) continue;
        // A hit that took no hit points (a bump of a part that deals none) is not felt.
        if (m->HP < s.hpBefore - 0.01f) onHit(m, s.hpBefore - std::max(m->HP, 0.0f));
    }
    struck_.clear();
}

void HitFeel::onHit(Man* target, float damage) {
    ++hitsSeen_;
    if (!reduceMotion_) {
        float size = shakeFor(damage);
        // A stronger hit while one shakes takes over; a weaker one only lengthens it.
        shakeSize_ = std::max(size, shakeTime_ > 0 ? shakeSize_ : 0.0f);
        shakeTime_ = SHAKE_TIME;
        flashTime_ = FLASH_TIME;
        if (Image* f = flash_.get()) f->gameObject()->setActive(true);
    }
    if (!target || !(damage > 0)) return;
    Number& n = numbers_[static_cast<size_t>(nextNumber_)];
    lastNumber_ = nextNumber_;
    nextNumber_ = (nextNumber_ + 1) % NUMBERS;
    n.age = 0;
    n.at = target->transform().position() + Vec3(0, 1.8f, 0);
    stackOver(n);
    if (Text* t = n.text.get()) {
        t->setText(std::to_string(std::max(1, static_cast<int>(std::lround(damage)))));
        bool player = target->gameObject()->tag == Constants::Tag::TAG_PLAYER_1;
        t->setColor(player ? PLAYER_NUMBER : OPPONENT_NUMBER);
        t->gameObject()->setActive(true);
    }
}

Camera* HitFeel::camera() {
    // Looked up once: finding the main camera scans every component.
    if (!camera_.get()) camera_ = Camera::main();
    return camera_.get();
}

Text* HitFeel::lastNumber() const {
    return lastNumber_ < 0 ? nullptr : numbers_[static_cast<size_t>(lastNumber_)].text.get();
}

Vec3 HitFeel::drawnAt(const Number& n) const {
    return n.at + Vec3(0, reduceMotion_ ? 0.0f : n.age / NUMBER_TIME * RISE, 0);
}

void HitFeel::stackOver(Number& fresh) {
    Camera* cam = camera();
    RectTransform* canvas = canvas_.get();
    Text* t = fresh.text.get();
    if (!cam || !canvas || !t) return;
    // A label's size in world units at the fighter's depth, from the overlay's pixels.
    const Canvas* overlay = canvas->canvas();
    const float px = overlay ? overlay->scaleFactor() : 1.0f;
    const float perUnit =
        cam->worldToScreenPoint(fresh.at + Vec3(0, 1, 0)).y - cam->worldToScreenPoint(fresh.at).y;
    if (!(perUnit > 0)) return;
    Rect box = t->rectTransform()->rect();
    const float w = box.width * px / perUnit, h = box.height * px / perUnit;
    // All labels rise alike, so one started clear of the others stays clear of them. Each move
    // goes up, so this ends.
    for (int pass = 0; pass < NUMBERS; ++pass) {
        bool moved = false;
        for (const Number& o : numbers_) {
            if (&o == &fresh || o.age >= NUMBER_TIME) continue;
            Vec3 at = drawnAt(o);
            if (std::abs(at.x - fresh.at.x) < w && std::abs(at.y - fresh.at.y) < h) {
                fresh.at.y = at.y + h;
                moved = true;
            }
        }
        if (!moved) break;
    }
}

void HitFeel::placeNumbers() {
    RectTransform* canvas = canvas_.get();
    Camera* cam = camera();
    const float dt = Time::unscaledDeltaTime();
    for (Number& n : numbers_) {
        Text* t = n.text.get();
        if (!t || n.age >= NUMBER_TIME) continue;
        n.age += dt;
        if (n.age >= NUMBER_TIME || !canvas || !cam) {
            t->gameObject()->setActive(false);
            continue;
        }
        float k = n.age / NUMBER_TIME;
        Vec3 world = drawnAt(n);
        Vec3 screen = cam->worldToScreenPoint(world);
        float pop = reduceMotion_ ? 1.0f : 1.0f + 0.35f * std::max(0.0f, 1 - k * 6);
        const Canvas* overlay = canvas->canvas();
        const float px = overlay ? overlay->scaleFactor() : 1.0f;
        Rect box = t->rectTransform()->rect();
        Vec2 size{box.width, box.height};
        Vec2 at = clearOfHud({screen.x, screen.y}, {size.x * 0.5f * pop * px, size.y * 0.5f * pop * px});
        Vec2 local;
        if (!RectTransformUtility::screenPointToLocalPointInRectangle(*canvas, at, nullptr, local)) continue;
        // The canvas's own origin is its centre; the label is anchored to its bottom-left.
        Rect r = canvas->rect();
        t->rectTransform()->setAnchoredPosition({local.x - r.x, local.y - r.y});
        // Pops in a touch larger, then fades out over the last half.
        t->transform().setLocalScale({pop, pop, 1});
        Color c = t->color();
        c.a = k < 0.5f ? 1.0f : 1 - (k - 0.5f) * 2;
        t->setColor(c);
    }
}

namespace {
/// A laid-out element's rectangle in screen pixels, or nothing when it is not showing.
bool screenBox(const RectTransform* rt, Rect& out) {
    if (!rt || !rt->gameObject()->activeInHierarchy()) return false;
    const Canvas* canvas = rt->canvas();
    if (!canvas) return false;
    Vec2 corners[4];
    rt->getCanvasCorners(corners);
    Vec2 lo = canvas->canvasToScreen(corners[0]), hi = canvas->canvasToScreen(corners[2]);
    out = {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
    return true;
}
} // namespace

Vec2 HitFeel::clearOfHud(Vec2 centre, Vec2 halfSize) const {
    std::vector<Rect>& boxes = boxesScratch_;
    boxes.clear();
    Rect r;
    if (Text* c = combo.get(); c && !c->text().empty() && screenBox(c->rectTransform(), r)) {
        // Only the words themselves, not the whole width of the combo's box.
        const Canvas* hud = c->rectTransform()->canvas();
        const float drawn = c->renderedSize().x * hud->scaleFactor();
        if (drawn > 0 && drawn < r.width) r = {r.x + (r.width - drawn) / 2, r.y, drawn, r.height};
        boxes.push_back(r);
    }
    for (const Ref<RectTransform>& e : keepClear)
        if (screenBox(e.get(), r)) boxes.push_back(r);
    // Moving under one box may land on another below it; each move goes down, so this ends.
    for (size_t pass = 0; pass <= boxes.size(); ++pass) {
        bool moved = false;
        for (const Rect& b : boxes)
            if (centre.x + halfSize.x > b.x && centre.x - halfSize.x < b.x + b.width &&
                centre.y + halfSize.y > b.y && centre.y - halfSize.y < b.y + b.height) {
                centre.y = b.y - halfSize.y;
                moved = true;
            }
        if (!moved) break;
    }
    return centre;
}

void HitFeel::lateUpdate() {
    const float dt = Time::unscaledDeltaTime();
    clock_ += dt;
    Camera* cam = camera();
    if (cam && (shakeTime_ > 0 || applied_ != Vec2{})) {
        // Undo last frame's offset before adding this frame's, so the battle camera's own
        // following is never pulled along by the shake.
        Transform& t = cam->transform();
        Vec3 p = t.position() - Vec3(applied_.x, applied_.y, 0);
        applied_ = {};
        if (shakeTime_ > 0) {
            shakeTime_ = std::max(0.0f, shakeTime_ - dt);
            float fade = shakeTime_ / SHAKE_TIME, a = shakeSize_ * fade * fade;
            applied_ = {a * std::sin(clock_ * 71.0f), a * std::cos(clock_ * 53.0f)};
        }
        t.setPosition(p + Vec3(applied_.x, applied_.y, 0));
    }
    // The flash is touched only while it shows, so a calm frame costs the canvas nothing.
    if (Image* f = flash_.get(); f && (flashTime_ > 0 || f->color().a > 0)) {
        flashTime_ = std::max(0.0f, flashTime_ - dt);
        f->setColor(Color(1, 1, 1, 0.22f * flashTime_ / FLASH_TIME));
        f->gameObject()->setActive(flashTime_ > 0);
    }
    placeNumbers();
}

} // namespace flail
