// The first-time player's eyes (the camera's view, a reaction time late) and its one move.
#include "combat/naive_player.h"

#include "combat/man_player.h"
#include "engine/render/camera.h"
#include "engine/scene/engine.h"
#include "engine/scene/time.h"

namespace flail {

void NaivePlayer::start() {
    if (!player) player = getComponent<ManPlayer>();
}

void NaivePlayer::look() {
    ManPlayer* self = player.get();
    Sight s;
    s.time = clock_;
    Camera* cam = Camera::main();
    Rect view = cam ? cam->viewRect() : Rect{};
    Engine::get().findObjectsOfType(found_);
    for (Man* m : found_) {
        if (m == self || !m->enabled() || !m->isAlive() || m->dead() || m->destroyPending()) continue;
        Vec2 at = m->transform().position().xy();
        if (cam && view.contains(at)) s.opponents.push_back(at);
    }
    seen_.push_back(std::move(s));
}

void NaivePlayer::decide(const Sight& s) {
    // Its own fighter is the one thing it follows all the time (the finger moves it); where the
    // others are it knows only from the look.
    ManPlayer* p = player.get();
    Vec2 self = p->transform().position().xy();
    const Vec2* best = nullptr;
    float bestDistance = 1e30f;
    for (const Vec2& at : s.opponents) {
        float d = (at - self).sqrMagnitude();
        if (d < bestDistance) {
            bestDistance = d;
            best = &at;
        }
    }
    Vec2 dir = best ? (*best - self).normalized() : Vec2{};
    if (dir == Vec2{}) {
        if (last_ != Vec2{}) p->dragEnd();
    } else {
        p->drag(Vec3(dir));
    }
    last_ = dir;
}

void NaivePlayer::fixedUpdate() {
    ManPlayer* p = player.get();
    if (!p || p->isDie) return;
    clock_ += Time::deltaTime();
    look();
    // Act on the newest look that is at least a reaction time old; older ones are spent.
    while (seen_.size() > 1 && clock_ - seen_[1].time >= reactionTime)
        seen_.pop_front();
    decideIn_ -= Time::deltaTime();
    if (decideIn_ > 0 || clock_ - seen_.front().time < reactionTime) return;
    decideIn_ = decisionInterval;
    decide(seen_.front());
}

} // namespace flail
