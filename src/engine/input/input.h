// Input: the touch screen, the back key and a few desktop keys, as the game reads them each
// frame. Screen points are pixels from the bottom-left corner of the drawable area, y up.
//
// Only the first finger counts: it drives the game and the UI until it lifts; fingers that land
// while it is down are ignored. On desktop the mouse acts as that finger. Platform backends feed
// events through submitPointer/submitKey; tests inject them through the inject* calls, which are
// the same path. Events queue up and are applied at the start of the next frame (step 1).
#pragma once

#include "engine/base/math.h"

#include <vector>

namespace flail {

enum class PointerPhase { Down, Move, Up };

/// A pointer id for the mouse (fingers use 0, 1, 2...).
constexpr int MOUSE_POINTER_ID = -1;

/// One change of the first finger, in the order it happened this frame.
struct PointerEvent {
    PointerPhase phase = PointerPhase::Down;
    int pointerId = 0;
    Vec2 position; // screen pixels, y up
};

/// The first finger this frame.
struct Touch {
    bool down = false; // touched down this frame
    bool held = false; // on the screen at the end of this frame
    bool up = false;   // lifted this frame
    Vec2 position;     // screen pixels, y up (last known, also after lifting)
    Vec2 delta;        // movement this frame, pixels
    int pointerId = 0;
};

enum class Key { Back, FrameTimeOverlay, Fullscreen };

class Input {
public:
    /// The first finger's state this frame. Main thread, after step 1.
    static const Touch& touch();
    /// True while the first finger is on the screen.
    static bool touching() { return touch().held; }
    /// The back key (Escape, the phone's back button) went down this frame.
    static bool backKeyDown() { return keyDown(Key::Back); }
    static bool keyDown(Key key);
    /// The first finger's changes this frame, in order (the UI event system reads these).
    static const std::vector<PointerEvent>& pointerEvents();

    // Test injection: queued like platform events, applied at the start of the next frame.
    /// A finger (default: finger 0) touches down at `screen` pixels.
    static void injectPress(Vec2 screen, int pointerId = 0) {
        submitPointer(PointerPhase::Down, pointerId, screen);
    }
    static void injectMove(Vec2 screen, int pointerId = 0) {
        submitPointer(PointerPhase::Move, pointerId, screen);
    }
    static void injectRelease(Vec2 screen, int pointerId = 0) {
        submitPointer(PointerPhase::Up, pointerId, screen);
    }
    static void injectKey(Key key) { submitKey(key); }

    /// Backends: a pointer event as the platform reported it (any pointer; filtering happens here).
    static void submitPointer(PointerPhase phase, int pointerId, Vec2 screen);
    /// Backends: a key went down (repeats already dropped).
    static void submitKey(Key key);

    /// Presentation layer, step 1: applies the queued events to this frame's state.
    static void beginFrame();
    /// Presentation layer: forgets all state and queued events (a new presentation starts clean).
    static void reset();
};

} // namespace flail
