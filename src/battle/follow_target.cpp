// Smooth trailing of a target object.
#include "battle/follow_target.h"

#include "engine/base/math.h"
#include "engine/scene/game_object.h"
#include "engine/scene/time.h"

namespace flail {

// Closes a tenth of the remaining gap at a 0.02 s step; the clamp stops overshoot at steps past
// 0.2 s, and without a target nothing moves.
void FollowTarget::fixedUpdate() {
    GameObject* t = target.get();
    if (!t) return;
    float f = clampf(Time::fixedDeltaTime() * RATE, 0, 1);
    Vec3 p = transform().position(), goal = t->transform.position();
    transform().setPosition({lerpf(p.x, goal.x, f), lerpf(p.y, goal.y, f), p.z});
}

} // namespace flail
