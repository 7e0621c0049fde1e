// HudYield: the battle's top-row panels make way for the fight. While a living fighter is under a
// panel (its body, about a fighter's reach round its centre, on screen inside the panel's box)
// the panel fades to a see-through share, and comes back when the fighter leaves; fades run on
// real time, so a paused fight holds still. The pause button is never faded. Looks only.
#pragma once

#include "engine/base/math.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"

#include <vector>

namespace flail {

class CameraResize;
class Graphic;
class RectTransform;

class HudYield : public Component {
  public:
    HudYield() { fighters_.reserve(16); }    // a fight's fighters, with room: a frame never grows it
    static constexpr float FADED = 0.3f;     // a panel's opacity over a fighter
    static constexpr float REACH = 1.3f;     // world units round a fighter's centre it covers
    static constexpr float FADE_RATE = 6.0f; // opacity change per real second

    Ref<CameraResize> framing; // the fighters and the camera

    /// Adds a panel (its graphics, children included, fade together).
    void add(RectTransform* panel);
    /// The panel's opacity now (1: solid), for tests; -1 if not a panel here.
    float opacity(const RectTransform* panel) const;

  protected:
    void lateUpdate() override;

  private:
    struct Panel {
        Ref<RectTransform> rect;
        std::vector<Ref<Graphic>> graphics;
        float opacity = 1;
    };
    std::vector<Panel> panels_;
    std::vector<Rect> fighters_; // screen boxes, kept storage
};

} // namespace flail
