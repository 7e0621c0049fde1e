// The battle camera's drift, zoom and follow.
#include "battle/camera_resize.h"

#include "combat/constants.h"
#include "combat/man.h"
#include "core/event_service.h"
#include "core/message_imp.h"
#include "engine/base/random.h"
#include "engine/render/camera.h"
#include "engine/scene/game_object.h"
#include "engine/scene/time.h"

#include <algorithm>
#include <string_view>

namespace flail {

// Moves and zooms the battle camera in two phases. Until the countdown finishes it drifts towards
// random points that the `move` routine picks; afterwards each update fits the zoom to the
// fighters in `manEntity` and follows the players, until `gameFinish` stops it. The bus events
// drive these changes, and a death takes the fighter out of the list, so the view closes in on
// those left.
void CameraResize::awake() {
    auto& bus = EventService::Instance();
    bus.GetEvent<MessageImp::DIE_MAN>().Subscribe({this, &CameraResize::onManEntityDie});
    bus.GetEvent<MessageImp::GAME_FINISH>().Subscribe({this, &CameraResize::onGameFinish});
    bus.GetEvent<MessageImp::GAME_RELIVE>().Subscribe({this, &CameraResize::onGameRelive});
    bus.GetEvent<MessageImp::COUNT_DOWN_FINISH>().Subscribe({this, &CameraResize::onCountdownFinish});
}

// Mirrors `awake` pair by pair. The bus is a shared instance, so a subscription left behind would
// call into a destroyed component.
void CameraResize::onDestroy() {
    auto& bus = EventService::Instance();
    bus.GetEvent<MessageImp::DIE_MAN>().Unsubscribe({this, &CameraResize::onManEntityDie});
    bus.GetEvent<MessageImp::GAME_FINISH>().Unsubscribe({this, &CameraResize::onGameFinish});
    bus.GetEvent<MessageImp::GAME_RELIVE>().Unsubscribe({this, &CameraResize::onGameRelive});
    bus.GetEvent<MessageImp::COUNT_DOWN_FINISH>().Unsubscribe({this, &CameraResize::onCountdownFinish});
}

void CameraResize::start() {
    startRoutine(move());
    resizeAndLocation();
}

void CameraResize::update() {
    // After the finish the camera keeps its last place and zoom.
    if (!gameFinish) resizeAndLocation();
}

Camera* CameraResize::camera() {
    return getComponent<Camera>();
}

void CameraResize::onManEntityDie(Man* man) {
    if (!man) return;
    GameObject* go = man->gameObject();
    std::erase_if(manEntity, [go](const Ref<GameObject>& r) { return r.get() == go; });
}

float CameraResize::targetSize(const std::vector<Vec2>& positions, float currentSize) {
    // A single fighter has no spread to measure, so the zoom stays as it is.
    if (positions.size() == 1) return currentSize;
    // The starting bounds assume positions between -100 and 100 on both axes.
    float maxX = -100, maxY = -100, minX = 100, minY = 100;
    for (Vec2 p : positions) {
        if (p.x > maxX) maxX = p.x;
        if (p.x < minX) minX = p.x;
        if (p.y > maxY) maxY = p.y;
        if (p.y < minY) minY = p.y;
    }
    // Half the spread: fighters at x -4 and 6 have their middle at 1, so halfW is 5.
    float halfW = maxX - (minX + maxX) / 2;
    float halfH = maxY - (minY + maxY) / 2;
    float extent = halfH > halfW ? halfH : halfW * ASPECT_CONVERSION;
    return std::min(std::max(FRAME_FACTOR * extent, minSize), maxSize);
}

void CameraResize::resizeAndLocation() {
    Transform& t = transform();
    if (!countDownFinish) {
        // Covers a share of the remaining way equal to the frame's seconds, 2% for 0.02 s.
        // Unscaled time keeps the drift going when game time is slowed or stopped, and the clamp
        // prevents overshooting after a long frame.
        float f = clampf(Time::unscaledDeltaTime(), 0, 1);
        Vec3 p = t.position();
        t.setPosition(p + (movePos - p) * f);
        return;
    }
    // Rebuilt every frame in kept storage, so the follow allocates nothing.
    players.clear();
    std::vector<Vec2>& positions = positionsScratch_;
    std::vector<GameObject*>& fighters = fightersScratch_;
    positions.clear();
    fighters.clear();
    // Drops references whose object is gone, so the count below covers living objects only.
    for (const Ref<GameObject>& r : manEntity)
        if (GameObject* go = r.get()) fighters.push_back(go);
    Camera* cam = camera();
    float current = cam ? cam->orthographicSize : minSize;
    for (GameObject* go : fighters) {
        // The last fighter standing is followed whatever its tag; among several, only the tagged
        // players are.
        if (fighters.size() == 1 || go->tag == Constants::Tag::TAG_PLAYER_1 ||
            go->tag == Constants::Tag::TAG_PLAYER_2)
            players.push_back(go);
        Vec3 p = go->transform.position();
        positions.push_back({p.x, p.y});
    }
    float target = targetSize(positions, current);
    // Eases towards the target in game time, so a paused game holds its zoom.
    if (cam) cam->orthographicSize = lerpf(current, target, clampf(Time::deltaTime() * resizeSpeed, 0, 1));

    Vec3 here = t.position();
    float x = here.x, y = here.y;
    // Two players are followed at their midpoint: (-2, 0) and (4, 2) give (1, 1). With no player
    // found the goal stays at the camera's own place.
    if (players.size() == 2) {
        Vec3 a = players[0]->transform.position(), b = players[1]->transform.position();
        x = (a.x + b.x) / 2;
        y = (a.y + b.y) / 2;
    } else if (players.size() == 1) {
        Vec3 a = players[0]->transform.position();
        x = a.x;
        y = a.y;
    }
    // Limits the goal, not the camera, so a camera outside the limits glides back instead of
    // jumping.
    x = clampf(x, -LIMIT_X, LIMIT_X);
    y = clampf(y, -LIMIT_Y, LIMIT_Y);
    float f = clampf(Time::deltaTime() * FOLLOW_RATE, 0, 1);
    Vec3 goal{x, y, here.z};
    t.setPosition(here + (goal - here) * f);
}

Routine CameraResize::move() {
    while (!countDownFinish) {
        // The point lies around the world's origin, not around the camera, so the drift cannot
        // wander off.
        movePos = Random::looks().insideUnitSphere() * DRIFT_RADIUS;
        // Keeps the camera's depth; only x and y drift.
        movePos.z = transform().position().z;
        // The flag is read again only after the wait, so the routine may end up to one period
        // late; by then `movePos` is no longer used.
        co_await waitForSecondsRealtime(DRIFT_PERIOD);
    }
}

} // namespace flail
