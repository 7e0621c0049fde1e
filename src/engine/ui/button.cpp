// Button press state and click delivery.
#include "engine/ui/button.h"

#include "engine/scene/game_object.h"

namespace flail {

void Button::awake() {
    if (!targetGraphic) targetGraphic = getComponent<Graphic>();
    refreshVisual();
}

void Button::onDisable() {
    down_ = inside_ = false;
    refreshVisual();
}

void Button::setInteractable(bool on) {
    if (on == interactable_) return;
    interactable_ = on;
    if (!on) down_ = false;
    refreshVisual();
    onInteractableChanged.invoke(on);
}

void Button::onPointerDown(PointerEventData&) {
    if (!interactable_) return;
    down_ = inside_ = true;
    refreshVisual();
}
void Button::onPointerUp(PointerEventData&) {
    down_ = false;
    refreshVisual();
}
void Button::onPointerEnter(PointerEventData&) {
    inside_ = true;
    refreshVisual();
}
void Button::onPointerExit(PointerEventData&) {
    inside_ = false;
    refreshVisual();
}
void Button::onPointerClick(PointerEventData&) {
    if (!interactable_ || !isActiveAndEnabled()) return;
    onClick.invoke();
}

void Button::refreshVisual() {
    bool tint = transition == Transition::ColorTint || transition == Transition::ColorTintAndScale;
    bool scale = transition == Transition::Scale || transition == Transition::ColorTintAndScale;
    if (Graphic* g = targetGraphic.get(); g && tint)
        g->setTint(!interactable_ ? disabledColor : isPressed() ? pressedColor : normalColor);
    Transform& t = transform();
    if (scale && isPressed() && !scaled_) {
        baseScale_ = t.localScale();
        t.setLocalScale(baseScale_ * pressedScale);
        scaled_ = true;
    } else if (scaled_ && !isPressed()) {
        t.setLocalScale(baseScale_);
        scaled_ = false;
    }
}

} // namespace flail
