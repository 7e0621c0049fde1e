// Game controllers over SDL: hot-plug, the left stick as the steering stick, Start and B/Back.
#include "engine/backend/sdl/sdl_gamepads.h"

#include "engine/base/log.h"
#include "engine/input/input.h"

#include <SDL.h>

#include <string>

namespace flail {
namespace {
// Turns SDL controller events into stick positions and key presses for Input. handle opens and
// closes controllers as they come and go, keeping them in pads_ by instance id, while steering_
// names the one whose left stick counts. Both arrivals and stick motion pass through stickFrom,
// which settles who steers before submitStick reads the axes. start must succeed before SDL
// reports controllers, and the static virtual controller calls exist to produce such events in
// tests.
float axisValue(SDL_GameController* pad, SDL_GameControllerAxis axis) {
    return static_cast<float>(SDL_GameControllerGetAxis(pad, axis)) / 32767.0f;
}
} // namespace

SdlGamepads::~SdlGamepads() {
    // Controllers must be closed while the subsystem is still running, so this comes before the
    // quit.
    for (auto& [id, pad] : pads_)
        SDL_GameControllerClose(pad);
    pads_.clear();
    if (started_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

bool SdlGamepads::start() {
    // A second call takes no further subsystem reference, which matches the single quit in the
    // destructor.
    if (started_) return true;
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        Log::warning(std::string("no gamepad support: ") + SDL_GetError());
        return false;
    }
    started_ = true;
    // Controllers already plugged in arrive as SDL_CONTROLLERDEVICEADDED events too.
    return true;
}

void SdlGamepads::submitStick() {
    // With no steering controller steering_ is -1, which is never a key in pads_, so the stick is
    // reported centred. Otherwise both axes are read afresh, so an event for one axis still
    // submits a complete position.
    auto it = pads_.find(steering_);
    if (it == pads_.end()) {
        Input::submitGamepadStick({});
        return;
    }
    SDL_GameController* pad = it->second;
    // SDL's y axis points down; the game's points up.
    Input::submitGamepadStick(
        {axisValue(pad, SDL_CONTROLLER_AXIS_LEFTX), -axisValue(pad, SDL_CONTROLLER_AXIS_LEFTY)});
}

void SdlGamepads::stickFrom(int instanceId) {
    // The first controller heard from takes the steering and keeps it while connected; stick
    // motion from the others is ignored.
    if (steering_ < 0 || !pads_.count(steering_)) steering_ = instanceId;
    if (instanceId == steering_) submitStick();
}

bool SdlGamepads::handle(const SDL_Event& e) {
    switch (e.type) {
    case SDL_CONTROLLERDEVICEADDED: {
        SDL_GameController* pad = SDL_GameControllerOpen(e.cdevice.which);
        if (!pad) {
            Log::warning(std::string("cannot open the gamepad: ") + SDL_GetError());
            return true;
        }
        // An arrival event carries a device index, which shifts as controllers come and go, so the
        // map uses the instance id. Removal and motion events already carry that id.
        int id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
        if (pads_.count(id)) { // reported twice (present at start and as an arrival)
            // Opening the same controller again only raises SDL's reference count, so this close
            // undoes the second open and the stored pointer stays valid.
            SDL_GameControllerClose(pad);
            return true;
        }
        pads_[id] = pad;
        const char* name = SDL_GameControllerName(pad);
        Log::info(std::string("gamepad connected: ") + (name ? name : "unnamed"));
        stickFrom(id);
        return true;
    }
    case SDL_CONTROLLERDEVICEREMOVED: {
        auto it = pads_.find(e.cdevice.which);
        if (it == pads_.end()) return true;
        SDL_GameControllerClose(it->second);
        pads_.erase(it);
        Log::info("gamepad disconnected");
        if (e.cdevice.which == steering_) {
            // The lowest remaining id takes over: with 0, 2 and 3 connected, losing 0 makes 2
            // steer. submitStick then sends its present position, or the centre if none is left,
            // so the old deflection does not stick.
            steering_ = pads_.empty() ? -1 : pads_.begin()->first;
            submitStick();
        }
        return true;
    }
    case SDL_CONTROLLERAXISMOTION:
        if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX || e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY)
            stickFrom(e.caxis.which);
        return true;
    // Buttons count from any connected controller, not just the steering one.
    case SDL_CONTROLLERBUTTONDOWN:
        if (e.cbutton.button == SDL_CONTROLLER_BUTTON_START)
            Input::submitKey(Key::Pause);
        else if (e.cbutton.button == SDL_CONTROLLER_BUTTON_B ||
                 e.cbutton.button == SDL_CONTROLLER_BUTTON_BACK)
            Input::submitKey(Key::Back);
        return true;
    case SDL_CONTROLLERBUTTONUP:
    case SDL_CONTROLLERDEVICEREMAPPED:
        return true;
    default:
        return false;
    }
}

int SdlGamepads::attachVirtual() {
    int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                          SDL_CONTROLLER_BUTTON_MAX, 0);
    if (index < 0) Log::warning(std::string("cannot attach a virtual gamepad: ") + SDL_GetError());
    return index;
}

bool SdlGamepads::detachVirtual(int deviceIndex) {
    return SDL_JoystickDetachVirtual(deviceIndex) == 0;
}

namespace {
SDL_Joystick* virtualJoystick(int deviceIndex) {
    // SDL sets virtual inputs through an open joystick, and finds it by instance id, so the device
    // index is translated first. The result is null until the controller has been opened, which
    // handle does on its arrival event.
    SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(deviceIndex);
    return id < 0 ? nullptr : SDL_JoystickFromInstanceID(id);
}
} // namespace

bool SdlGamepads::setVirtualAxis(int deviceIndex, int axis, float value) {
    SDL_Joystick* j = virtualJoystick(deviceIndex);
    // Clamped before the cast so it fits 16 bits: 0.5 gives 16383, 2 gives 32767 and -1 gives
    // -32768.
    auto v = static_cast<Sint16>(value >= 1 ? 32767 : value <= -1 ? -32768 : static_cast<int>(value * 32767));
    return j && SDL_JoystickSetVirtualAxis(j, axis, v) == 0;
}

bool SdlGamepads::setVirtualButton(int deviceIndex, int button, bool down) {
    SDL_Joystick* j = virtualJoystick(deviceIndex);
    return j && SDL_JoystickSetVirtualButton(j, button, down ? SDL_PRESSED : SDL_RELEASED) == 0;
}

void SdlGamepads::pumpForTest() {
    // Virtual axis and button values take effect at the next update, which then queues the events
    // the loop below handles.
    SDL_GameControllerUpdate();
    SDL_Event e;
    while (SDL_PollEvent(&e))
        handle(e);
}

} // namespace flail
