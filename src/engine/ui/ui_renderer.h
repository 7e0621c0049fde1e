// UiRenderer: walks the canvases in drawing order and turns their graphics into draw-list
// triangles. The same walk gives the event system its raycast order (top-most = drawn last),
// so what is hit is always what is seen.
#pragma once

#include "engine/base/math.h"
#include "engine/ui/graphic.h"

#include <vector>

namespace flail {

class Canvas;
class DrawList;
class Engine;
class TextRasterizer;

struct UiDrawItem {
    Graphic* graphic = nullptr;
    Canvas* canvas = nullptr;
    bool clipped = false;
    Rect clip; // screen pixels, y up; only when clipped
};

class UiRenderer {
  public:
    /// Sizes every canvas to the screen and lays out its elements.
    static void layout(const Engine& engine);
    /// Every enabled graphic under an active canvas, in drawing order.
    static void collect(const Engine& engine, std::vector<UiDrawItem>& out);
    /// An empty list with room for a busy screen's items (a battle's HUD with its panels up), so
    /// the frame a panel first shows does not grow it.
    static std::vector<UiDrawItem> reservedItems() {
        std::vector<UiDrawItem> v;
        v.reserve(1024);
        return v;
    }
    /// Rebuilds dirty meshes; with a rasterizer, texts rasterise what changed.
    static void prepare(const std::vector<UiDrawItem>& items, TextRasterizer* text);
    static void draw(const std::vector<UiDrawItem>& items, DrawList& list, int screenHeight);
};

} // namespace flail
