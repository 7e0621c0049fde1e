// OffscreenMarker: a living opponent whose centre is outside the camera's view shows as a marker
// at the edge of the screen nearest to it, pointing at it: a disc in the opponents' red with a point towards
// the fighter and its head portrait on it, about a thumb across (a fixed share of the screen's
// height whatever the zoom). Markers keep inside the safe area and below the HUD's top row. The
// fighters are the battle camera's list, so a fallen opponent loses its marker with its place
// there. Looks only; FramingMonitor reads which fighters were marked in the frame. The markers
// and the opponents' portraits are made in the battle's loading frame, so neither the countdown's
// frames nor the fight's build anything when an opponent first leaves the view.
#pragma once

#include "engine/base/math.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"

#include <vector>

namespace flail {

class Camera;
class CameraResize;
class GameObject;
class Man;
class SpriteRenderer;

class OffscreenMarker : public Component {
  public:
    static constexpr float SIZE = 0.13f;     // the disc's diameter, share of the screen's height
    static constexpr float TOP_ROW = 180;    // HUD canvas units (1920 wide) the top row's panels take
    static constexpr float EDGE_GAP = 0.02f; // share of the screen's height kept from the edge
    /// Markers made with the battle: a fight holds at most three opponents. More are made when
    /// needed (the crowd sandbox).
    static constexpr size_t MADE_AHEAD = 3;

    Ref<CameraResize> framing; // the battle camera (with its fighter list)

    /// Where a marker for a fighter at `at` sits: the point of `inner` (the view less its
    /// margins) nearest to it, so the marker hugs the edge the fighter left by, or the corner.
    static Vec2 edgePoint(Rect inner, Vec2 at);
    /// Makes the markers and the portraits of the opponents on the floor now (the battle's
    /// loading frame calls it, BattlePreload; start does too, finding them made).
    void prepare();
    /// Places this frame's markers (once a frame; lateUpdate calls it, so may any reader).
    void place();
    /// Whether a marker points at `fighter` this frame.
    bool marked(const GameObject* fighter);
    /// How many markers show this frame.
    int showing();

  protected:
    void start() override;
    void lateUpdate() override;

  private:
    struct Pointer {
        GameObject* root = nullptr;
        GameObject* arrow = nullptr;
        SpriteRenderer* face = nullptr;
        const void* faceOf = nullptr; // the character whose portrait the face shows
        Ref<GameObject> target;
    };
    Pointer& pointer(size_t i);
    void aim(Pointer& p, Man* man, Rect inner, float diameter);

    std::vector<Pointer> pointers_;
    size_t used_ = 0;
    int placedFrame_ = -1;
};

} // namespace flail
