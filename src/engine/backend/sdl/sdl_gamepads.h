// SdlGamepads: SDL game controllers as the engine's steering stick and keys. The first connected
// controller steers (its left stick); Start is the pause key, B and Back are the back key.
// Controllers may come and go at any time: a new one is opened as it arrives, and unplugging the
// steering one centres the stick and hands steering to the next one still connected.
// The interface is SDL-free so tests can drive it with SDL's virtual joysticks.
#pragma once

#include <map>

union SDL_Event;
struct _SDL_GameController;

namespace flail {

class SdlGamepads {
  public:
    SdlGamepads() = default;
    ~SdlGamepads();
    SdlGamepads(const SdlGamepads&) = delete;
    SdlGamepads& operator=(const SdlGamepads&) = delete;

    /// Starts SDL's game controller support (logged and false when it cannot).
    bool start();
    /// Feeds a controller event into Input; false for events that are not a controller's.
    bool handle(const SDL_Event& event);
    /// Controllers open right now.
    int connected() const { return static_cast<int>(pads_.size()); }

    // For tests: a virtual controller SDL treats as a real one (hot-plug events and all).
    /// Attaches one; returns its device index, or -1.
    static int attachVirtual();
    static bool detachVirtual(int deviceIndex);
    /// `axis` 0 = left x, 1 = left y (SDL's down-positive convention), value -1..1.
    static bool setVirtualAxis(int deviceIndex, int axis, float value);
    /// `button` an SDL_GameControllerButton number.
    static bool setVirtualButton(int deviceIndex, int button, bool down);
    /// Pumps SDL's queue through handle() (what the window's event loop does each frame).
    void pumpForTest();

  private:
    void stickFrom(int instanceId);
    void submitStick();

    bool started_ = false;
    std::map<int, _SDL_GameController*> pads_; // by joystick instance id
    int steering_ = -1;                        // instance id of the controller that steers
};

} // namespace flail
