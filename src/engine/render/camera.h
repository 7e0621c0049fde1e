// Camera: an orthographic view of the 2D world. It sits at its object's position (rotation
// is not used), shows `orthographicSize` world units above and below its centre, and clears the
// screen to its background colour. Screen points are pixels from the bottom-left, y up.
#pragma once

#include "engine/base/math.h"
#include "engine/scene/component.h"

#include <vector>

namespace flail {

class Engine;

class Camera : public Component {
  public:
    /// The engine lists live Cameras here (see liveComponents).
    static const RegistryTag REGISTRY;
    const RegistryTag* registryTag() const override { return &REGISTRY; }

    /// Half the visible height, world units.
    float orthographicSize = 5;
    Color backgroundColor = Color::hex(0x1B2233);
    /// Lower depths draw first.
    int depth = 0;

    /// The camera tagged "MainCamera", or else the first active camera; nullptr when none.
    static Camera* main();
    /// Every active camera by depth (creation order among equals), into `out`, which keeps its
    /// storage (drawing calls this every frame).
    static void allSorted(const Engine& engine, std::vector<Camera*>& out);

    /// Screen pixels per world unit.
    float pixelsPerUnit() const;
    float aspect() const;
    /// World point under a screen point; z is the camera's z plus the screen point's z.
    Vec3 screenToWorldPoint(Vec3 screenPoint) const;
    /// Screen point of a world point; z is the world point's distance in front of the camera.
    Vec3 worldToScreenPoint(Vec3 worldPoint) const;
    /// The visible part of the plane, world units.
    Rect viewRect() const;
};

} // namespace flail
