// Input state: a queue filled between frames, drained into the frame's state at step 1.
#include "engine/input/input.h"

#include <algorithm>
#include <array>

namespace flail {
namespace {
struct Queued {
    PointerEvent event;
    bool onWindow = false; // a platform point, on the whole window
};
struct State {
    std::vector<Queued> queue;
    std::vector<Key> keyQueue;
    std::vector<PointerEvent> frameEvents;
    std::array<bool, 4> keys{};
    std::array<bool, 4> steerKeys{}; // held, by SteerKey
    Vec2 gamepadAxes;
    Stick stick;
    Vec2 areaOrigin;
    Touch touch;
    bool primaryActive = false;
    int primaryId = 0;
    std::vector<int> down; // pointers pressed and not lifted, the touch's among them
    bool platformHeld = false;
};
State& state() {
    static State s;
    return s;
}
} // namespace

const Touch& Input::touch() {
    return state().touch;
}
bool Input::keyDown(Key key) {
    return state().keys[static_cast<size_t>(key)];
}
const std::vector<PointerEvent>& Input::pointerEvents() {
    return state().frameEvents;
}
const Stick& Input::stick() {
    return state().stick;
}

void Input::submitSteerKey(SteerKey key, bool held) {
    if (!platformHeld()) setSteerKey(key, held);
}

void Input::submitGamepadStick(Vec2 axes) {
    if (!platformHeld()) setGamepadAxes(axes);
}

void Input::setSteerKey(SteerKey key, bool held) {
    state().steerKeys[static_cast<size_t>(key)] = held;
}

void Input::setGamepadAxes(Vec2 axes) {
    state().gamepadAxes = axes;
}

void Input::holdPlatformInput(bool held) {
    state().platformHeld = held;
}

bool Input::platformHeld() {
    return state().platformHeld;
}

bool Input::steerKeyHeld(SteerKey key) {
    return state().steerKeys[static_cast<size_t>(key)];
}

Vec2 Input::gamepadAxes() {
    return state().gamepadAxes;
}

void Input::setAreaOrigin(Vec2 origin) {
    state().areaOrigin = origin;
}

namespace {
/// Keys win over the gamepad: a held key is a deliberate choice, a stick may rest off-centre.
Stick steering(const State& s) {
    auto held = [&](SteerKey k) { return s.steerKeys[static_cast<size_t>(k)] ? 1.0f : 0.0f; };
    Vec2 keys{held(SteerKey::Right) - held(SteerKey::Left), held(SteerKey::Up) - held(SteerKey::Down)};
    if (keys.magnitude() > 0) return {true, keys.normalized(), false};
    float m = s.gamepadAxes.magnitude();
    const float dz = Input::GAMEPAD_DEAD_ZONE;
    if (m <= dz) return {};
    // Past the dead zone the strength rises from 0 again, so a light push is a light drag.
    float strength = std::min(1.0f, (m - dz) / (1 - dz));
    return {true, s.gamepadAxes / m * strength, true};
}
} // namespace

void Input::queuePointer(PointerPhase phase, int pointerId, Vec2 point, bool onWindow) {
    state().queue.push_back({{phase, pointerId, point}, onWindow});
}

void Input::submitKey(Key key) {
    if (!platformHeld()) queueKey(key);
}

void Input::queueKey(Key key) {
    state().keyQueue.push_back(key);
}

void Input::beginFrame() {
    State& s = state();
    s.frameEvents.clear();
    s.keys.fill(false);
    Touch& t = s.touch;
    Vec2 start = t.position;
    t.down = t.up = false;
    t.delta = {};
    for (const Queued& q : s.queue) {
        PointerEvent e = q.event;
        if (q.onWindow) e.position = e.position - s.areaOrigin;
        auto known = std::find(s.down.begin(), s.down.end(), e.pointerId);
        if (e.phase == PointerPhase::Down) {
            if (known == s.down.end()) s.down.push_back(e.pointerId); // else a lost release
            if (!s.primaryActive || s.primaryId == e.pointerId) {
                s.primaryActive = true;
                s.primaryId = e.pointerId;
                t.down = true;
                t.held = true;
                t.pointerId = e.pointerId;
                t.position = start = t.pressPosition = e.position;
            }
        } else {
            if (known == s.down.end()) continue; // never pressed (or pressed before a reset)
            if (e.phase == PointerPhase::Up) s.down.erase(known);
            if (s.primaryActive && e.pointerId == s.primaryId) {
                t.position = e.position;
                if (e.phase == PointerPhase::Up) {
                    s.primaryActive = false;
                    t.up = true;
                    t.held = false;
                }
            }
        }
        s.frameEvents.push_back(e);
    }
    t.delta = t.position - start;
    s.queue.clear();
    for (Key k : s.keyQueue)
        s.keys[static_cast<size_t>(k)] = true;
    s.keyQueue.clear();
    s.stick = steering(s);
}

void Input::reset() {
    state() = State{};
}

} // namespace flail
