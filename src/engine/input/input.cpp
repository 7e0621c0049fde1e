// Input state: a queue filled between frames, drained into the frame's state at step 1.
#include "engine/input/input.h"

#include <array>

namespace flail {
namespace {
struct State {
    std::vector<PointerEvent> queue;
    std::vector<Key> keyQueue;
    std::vector<PointerEvent> frameEvents;
    std::array<bool, 3> keys{};
    Touch touch;
    bool primaryActive = false;
    int primaryId = 0;
};
State& state() {
    static State s;
    return s;
}
} // namespace

const Touch& Input::touch() { return state().touch; }
bool Input::keyDown(Key key) { return state().keys[static_cast<size_t>(key)]; }
const std::vector<PointerEvent>& Input::pointerEvents() { return state().frameEvents; }

void Input::submitPointer(PointerPhase phase, int pointerId, Vec2 screen) {
    state().queue.push_back({phase, pointerId, screen});
}

void Input::submitKey(Key key) { state().keyQueue.push_back(key); }

void Input::beginFrame() {
    State& s = state();
    s.frameEvents.clear();
    s.keys.fill(false);
    Touch& t = s.touch;
    Vec2 start = t.position;
    t.down = t.up = false;
    t.delta = {};
    for (const PointerEvent& e : s.queue) {
        if (e.phase == PointerPhase::Down) {
            if (s.primaryActive) continue; // a second finger: ignored
            s.primaryActive = true;
            s.primaryId = e.pointerId;
            t.down = true;
            t.held = true;
            t.pointerId = e.pointerId;
            t.position = start = e.position;
        } else {
            if (!s.primaryActive || e.pointerId != s.primaryId) continue;
            t.position = e.position;
            if (e.phase == PointerPhase::Up) {
                s.primaryActive = false;
                t.up = true;
                t.held = false;
            }
        }
        s.frameEvents.push_back(e);
    }
    t.delta = t.position - start;
    s.queue.clear();
    for (Key k : s.keyQueue) s.keys[static_cast<size_t>(k)] = true;
    s.keyQueue.clear();
}

void Input::reset() { state() = State{}; }

} // namespace flail
