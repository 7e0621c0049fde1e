// Input: the touch screen, the back key, a few desktop keys and the steering stick, as the game
// reads them each frame. Screen points are pixels from the bottom-left corner of the game area
// (the drawable area less any bars), y up.
//
// The first finger is the touch (Input::touch): it steers until it lifts; fingers that land while
// it is down never become the touch. Every finger reaches the UI (pointerEvents, by pointer id),
// so a second finger presses a button while the first steers. On desktop the mouse acts as a
// finger. Platform backends feed
// events through submitPointer/submitKey; tests inject them through the inject* calls, which are
// the same path. Events queue up and are applied at the start of the next frame (step 1).
//
// The steering stick is the keyboard and gamepad stand-in for a drag: arrows or WASD, or a
// gamepad's left stick, give a direction any drag controller reads through Input::stick() and
// treats like a finger's full-strength drag in that direction.
#pragma once

#include "engine/base/math.h"

#include <vector>

namespace flail {

enum class PointerPhase { Down, Move, Up };

/// A pointer id for the mouse (fingers use 0, 1, 2...).
constexpr int MOUSE_POINTER_ID = -1;

/// One change of a finger (or the mouse), in the order it happened this frame.
struct PointerEvent {
    PointerPhase phase = PointerPhase::Down;
    int pointerId = 0;
    Vec2 position; // screen pixels, y up
};

/// The first finger this frame.
struct Touch {
    bool down = false;  // touched down this frame
    bool held = false;  // on the screen at the end of this frame
    bool up = false;    // lifted this frame
    Vec2 position;      // screen pixels, y up (last known, also after lifting)
    Vec2 delta;         // movement this frame, pixels
    Vec2 pressPosition; // where it touched down (the press event's own point, kept after moves)
    int pointerId = 0;
};

/// Back: Escape, the phone's back key, a gamepad's B or Back. Pause: a gamepad's Start.
enum class Key { Back, FrameTimeOverlay, Fullscreen, Pause };

/// The keys that steer while held.
enum class SteerKey { Left, Right, Up, Down };

/// The keyboard and gamepad steering direction this frame.
struct Stick {
    bool active = false; // a steering key is held or the gamepad stick is out of its dead zone
    Vec2 direction;      // y up; length 1 for keys, 0..1 for a gamepad (past the dead zone)
    bool fromGamepad = false;
};

class Input {
  public:
    /// The first finger's state this frame. Main thread, after step 1.
    static const Touch& touch();
    /// True while the first finger is on the screen.
    static bool touching() { return touch().held; }
    /// The back key (Escape, the phone's back button) went down this frame.
    static bool backKeyDown() { return keyDown(Key::Back); }
    static bool keyDown(Key key);
    /// Every finger's changes this frame, in order (the UI event system reads these). A finger's
    /// moves and release come only after its press.
    static const std::vector<PointerEvent>& pointerEvents();
    /// Keyboard/gamepad steering this frame. A drag controller that sees it active steers as a
    /// full drag along `direction` (scaled by its length) and shows its marker as for a finger.
    static const Stick& stick();
    /// A gamepad's Start went down this frame: scenes that can pause, pause.
    static bool pauseRequested() { return keyDown(Key::Pause); }

    /// The gamepad stick's dead zone, as a fraction of full deflection.
    static constexpr float GAMEPAD_DEAD_ZONE = 0.24f;

    // Injection (tests, demo players): queued like platform events, applied at the start of the
    // next frame. Points are game-area points, as screenPointOf and Screen give them.
    /// A finger (default: finger 0) touches down at `screen` pixels.
    static void injectPress(Vec2 screen, int pointerId = 0) {
        queuePointer(PointerPhase::Down, pointerId, screen, false);
    }
    static void injectMove(Vec2 screen, int pointerId = 0) {
        queuePointer(PointerPhase::Move, pointerId, screen, false);
    }
    static void injectRelease(Vec2 screen, int pointerId = 0) {
        queuePointer(PointerPhase::Up, pointerId, screen, false);
    }
    static void injectKey(Key key) { queueKey(key); }
    static void injectSteerKey(SteerKey key, bool held) { setSteerKey(key, held); }
    /// The gamepad's left stick, each axis -1..1, y up (raw: the dead zone applies after).
    static void injectGamepadStick(Vec2 axes) { setGamepadAxes(axes); }

    /// While held, what the platform reports (submit*) is dropped and only injected input
    /// counts: a recorded fight played in a window is not steered by the mouse as well.
    static void holdPlatformInput(bool held);
    /// The raw steering state, as the keys and the gamepad left it (a recorder writes it down).
    static bool steerKeyHeld(SteerKey key);
    static Vec2 gamepadAxes();

    /// Backends: a pointer event as the platform reported it, in window (drawable) pixels, y up;
    /// any pointer (filtering happens here). Moved into the game area when applied.
    static void submitPointer(PointerPhase phase, int pointerId, Vec2 window) {
        if (!platformHeld()) queuePointer(phase, pointerId, window, true);
    }
    /// Backends: a key went down (repeats already dropped).
    static void submitKey(Key key);
    /// Backends: a steering key went down or up (state held until it goes up).
    static void submitSteerKey(SteerKey key, bool held);
    /// Backends: the gamepad's left stick now stands at `axes` (-1..1 each, y up); a gamepad
    /// unplugged reports {0, 0}.
    static void submitGamepadStick(Vec2 axes);
    /// Presentation layer: where the game area sits in the drawable area (pixels from its
    /// bottom-left corner); pointer events are moved into game-area coordinates by this.
    static void setAreaOrigin(Vec2 origin);

    /// Presentation layer, step 1: applies the queued events to this frame's state.
    static void beginFrame();
    /// The one queue behind submitPointer and inject*: `onWindow` points still need the bars taken off.
    static void queuePointer(PointerPhase phase, int pointerId, Vec2 point, bool onWindow);
    /// Presentation layer: forgets all state and queued events (a new presentation starts clean).
    static void reset();

  private:
    static bool platformHeld();
    static void queueKey(Key key);
    static void setSteerKey(SteerKey key, bool held);
    static void setGamepadAxes(Vec2 axes);
};

} // namespace flail
