// Toggle: the game's two-state image button (the music and sound switches). It shows one
// sprite while on and another while off, flips on every click and then tells its listeners the
// new state. Setting the state from code changes the picture only.
#pragma once

#include "engine/render/sprite.h"
#include "engine/scene/component.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/signal.h"

#include <memory>

namespace flail {

class Toggle : public Component, public IPointerClickHandler {
  public:
    using OnValueChanged = Signal<bool>;

    std::shared_ptr<Sprite> on;
    std::shared_ptr<Sprite> off;
    /// The image of the same object, taken at creation (none: the state shows nowhere).
    Image* image = nullptr;
    /// Called with the new state after each click, in the order the listeners were added.
    OnValueChanged onValueChanged;

    bool isOn() const { return _isOn; }
    /// Sets the state and its picture; tells no listener.
    void setIsOn(bool value);
    /// Shows `on` or `off` (as the image's override sprite) for the state.
    void setImageResource();

    void onPointerClick(PointerEventData& eventData) override;

  protected:
    void awake() override;

  private:
    bool _isOn = true;
};

} // namespace flail
