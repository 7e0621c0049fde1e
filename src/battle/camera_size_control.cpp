// The one-time aspect adaptation of a camera.
#include "battle/camera_size_control.h"

#include "engine/base/log.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"

#include <string>

namespace flail {

// Works out the orthographic size, half the view's height, at which the view is exactly devWidth
// wide, and start applies it once unless the answer is negative.
float CameraSizeControl::sizeFor(float aspect) {
    float v;
    if (portrait) {
        devHeight = 19.2f;
        devWidth = 10.8f;
        v = aspect * 19.2f;
    } else {
        devHeight = 10.8f;
        devWidth = 19.2f;
        v = 19.2f / aspect;
    }
    // Portrait at aspect 0.5 gives v = 9.6, so 10.8 / (2 * 0.5) = 10.8 is returned.
    if (v < 10.8f) return devWidth / (2 * aspect);
    return -1;
}

void CameraSizeControl::start() {
    float size = sizeFor(Screen::aspect());
    if (size < 0) return;
    if (auto* cam = getComponent<Camera>()) cam->orthographicSize = size;
    Log::info("CameraSizeControl: orthographic size " + std::to_string(size));
}

} // namespace flail
