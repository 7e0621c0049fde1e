// WorldRenderer: draws the sprite renderers seen by each camera, before the UI.
#pragma once

#include "engine/base/math.h"

namespace flail {

class DrawList;
class Engine;

class WorldRenderer {
  public:
    /// The colour the frame is cleared to: the first camera's background, or a dark default.
    static Color background(const Engine& engine);
    /// Adds every visible sprite of every camera to `list`, in drawing order.
    static void draw(const Engine& engine, DrawList& list);
};

} // namespace flail
