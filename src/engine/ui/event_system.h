// EventSystem: turns every finger's presses, moves and releases into UI pointer events, each
// finger on its own (a second finger presses a button while the first drags the steering pad).
// Each event goes to the top-most graphic under the finger (the one drawn last) and bubbles up to
// the first object with a handler. A click needs the press and the release on the same object
// with no drag in between; a drag starts once the finger has moved past a threshold of 10
// reference pixels (scaled with the screen), and then takes the press away from the object that
// had it. The presentation layer owns the one event system and runs it at step 2 of the frame.
#pragma once

#include "engine/base/math.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/ui_renderer.h"

#include <vector>

namespace flail {

class Engine;
struct PointerEvent;

/// Something a finger can press on the screen now: the object that takes the press or the click
/// and the screen box (pixels, y up) of the raycast graphics that lead to it, cut to their clip
/// and to the screen.
struct TouchTarget {
    GameObject* object = nullptr;
    Rect screen;
};

class EventSystem {
  public:
    EventSystem();
    ~EventSystem();
    EventSystem(const EventSystem&) = delete;
    EventSystem& operator=(const EventSystem&) = delete;

    /// The live event system, or nullptr.
    static EventSystem* current();

    /// Drag threshold in reference pixels.
    float pixelDragThreshold = 10;
    /// The drag threshold on this screen, pixels.
    float dragThresholdPixels() const;

    /// Step 2: lays out the canvases and delivers this frame's pointer events.
    void process(const Engine& engine);
    /// Delivers one pointer event (process() calls this for each of the frame's events).
    void handle(const Engine& engine, const PointerEvent& event);

    /// Every touch target on the screen now, in draw order of their first graphic (layout tests:
    /// a finger needs a target of some size).
    std::vector<TouchTarget> touchTargets(const Engine& engine);
    /// The top-most raycast target under `screenPoint`, or nullptr.
    GameObject* raycast(const Engine& engine, Vec2 screenPoint);
    /// The event data of the finger pressed longest ago among those down, or nullptr.
    const PointerEventData* pointer() const { return pointers_.empty() ? nullptr : &pointers_.front(); }

  private:
    void updateHover(PointerEventData& data, GameObject* hit);
    void release(PointerEventData& data);

    std::vector<PointerEventData> pointers_; // the fingers down, in the order they were pressed
    std::vector<UiDrawItem> items_ = UiRenderer::reservedItems();
};

} // namespace flail
