// Toggle: state, picture and click.
#include "kit/widgets/toggle.h"

#include "engine/scene/game_object.h"

namespace flail {

// The flag _isOn decides the picture, and creation, setIsOn and clicks all redraw through
// setImageResource.
void Toggle::awake() {
    image = gameObject()->getComponent<Image>();
    setImageResource();
}

void Toggle::setIsOn(bool value) {
    _isOn = value;
    setImageResource();
}

void Toggle::setImageResource() {
    if (image) image->setOverrideSprite(_isOn ? on : off);
}

void Toggle::onPointerClick(PointerEventData&) {
    _isOn = !_isOn;
    setImageResource();
    // State and picture are already new here, so a listener may read isOn.
    if (onValueChanged.hasListeners()) onValueChanged.invoke(_isOn);
}

} // namespace flail
