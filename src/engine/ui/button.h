// Button: calls its onClick listeners when pressed and released over it (not after a drag).
// While the finger holds it down and stays over it, it shows a press: its target graphic is tinted
// and/or the button shrinks a little. A button that is not interactable ignores the finger and
// shows its disabled tint.
#pragma once

#include "engine/scene/component.h"
#include "engine/ui/graphic.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/signal.h"

namespace flail {

class Button : public Component,
               public IPointerDownHandler,
               public IPointerUpHandler,
               public IPointerClickHandler,
               public IPointerEnterHandler,
               public IPointerExitHandler {
  public:
    enum class Transition { None, ColorTint, Scale, ColorTintAndScale };

    Signal<> onClick;
    /// Called with the new value when interactable() changes (a label may dim with the face).
    Signal<bool> onInteractableChanged;
    /// The graphic tinted by presses (default: the graphic on the same object).
    Ref<Graphic> targetGraphic;
    Transition transition = Transition::ColorTintAndScale;
    Color normalColor = Color::white();
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.6f, 0.6f, 0.6f, 0.55f};
    float pressedScale = 0.94f;

    bool interactable() const { return interactable_; }
    void setInteractable(bool on);
    /// The finger is holding the button down over it.
    bool isPressed() const { return down_ && inside_ && interactable_; }

    void onPointerDown(PointerEventData& e) override;
    void onPointerUp(PointerEventData& e) override;
    void onPointerClick(PointerEventData& e) override;
    void onPointerEnter(PointerEventData& e) override;
    void onPointerExit(PointerEventData& e) override;

  protected:
    void awake() override;
    void onDisable() override;

  private:
    void refreshVisual();

    bool interactable_ = true;
    bool down_ = false, inside_ = false;
    Vec3 baseScale_{1, 1, 1};
    bool scaled_ = false;
};

} // namespace flail
