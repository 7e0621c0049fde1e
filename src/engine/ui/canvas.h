// Canvas: the root of a screen-space UI. Its space is laid out for a 1920x1080 reference screen
// and scaled to the real one by matching width and height half-and-half (the geometric mean of the
// two ratios), so a 4:3 tablet and a 21:9 phone both keep the layout's proportions; anchors keep
// edges and corners in place. The canvas' origin is the centre of the screen, y up.
// Canvases are drawn after the world, lowest sortingOrder first; one canvas may not sit inside
// another. The canvas' own rectangle is the screen's safe area (all of it on a desktop), so
// elements anchored to its edges and corners stay clear of notches and rounded corners; the
// origin stays at the screen's centre either way.
#pragma once

#include "engine/base/math.h"
#include "engine/scene/component.h"

#include <cstdint>
#include <vector>

namespace flail {

class Engine;
class RectTransform;

class Canvas : public Component {
  public:
    /// The engine lists live Canvass here (see liveComponents).
    static const RegistryTag REGISTRY;
    const RegistryTag* registryTag() const override { return &REGISTRY; }

    static constexpr Vec2 REFERENCE_RESOLUTION{1920, 1080};

    Vec2 referenceResolution = REFERENCE_RESOLUTION;
    /// 0: match width, 1: match height, 0.5: both equally.
    float matchWidthOrHeight = 0.5f;
    /// Sprite pixels per canvas unit at reference scale (sprites of 100 pixels per unit: 1:1).
    float referencePixelsPerUnit = 100;
    int sortingOrder = 0;
    /// Lay the canvas out in the safe area (true) or over the whole screen (false: for art that
    /// should run under a notch, with nothing to touch in it).
    bool fitSafeArea = true;

    /// Screen pixels per canvas unit for a screen of `width` x `height` pixels.
    static float scaleFor(int width, int height, Vec2 reference = REFERENCE_RESOLUTION, float match = 0.5f);
    /// Screen pixels per canvas unit now.
    float scaleFactor() const;
    /// The canvas' size in canvas units (the screen divided by the scale).
    Vec2 size() const;
    Vec2 screenToCanvas(Vec2 screenPoint) const;
    Vec2 canvasToScreen(Vec2 canvasPoint) const;

    RectTransform* rectTransform() const;
    /// Sizes the canvas to the screen (its safe area) and lays out every element under it. The
    /// presentation layer calls this before UI events and before drawing; it does the work only
    /// when the screen's size or some object's parent changed since this canvas was last laid out
    /// (setters lay out their own subtree at once), so a still frame costs nothing.
    void updateLayout();

    /// Every active canvas, by sortingOrder (creation order among equals).
    static std::vector<Canvas*> allSorted(const Engine& engine);
    /// The same into `out` (cleared first): a caller that keeps the vector allocates nothing.
    static void allSorted(const Engine& engine, std::vector<Canvas*>& out);

  protected:
    void awake() override;

  private:
    uint64_t laidOutVersion_ = 0;
    bool laidOut_ = false;
};

} // namespace flail
