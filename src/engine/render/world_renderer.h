// WorldRenderer: draws the sprite renderers seen by each camera, before the UI.
#pragma once

#include "engine/base/math.h"

namespace flail {

class DrawList;
class Engine;

class WorldRenderer {
  public:
    /// Sets the colour `list`'s frame is cleared to (the first camera's background, or a dark
    /// default) and adds every visible sprite of every camera to it, in drawing order.
    static void draw(const Engine& engine, DrawList& list);
};

} // namespace flail
