// DrawList: collects the frame's triangles in draw order and hands them to the device in as
// few calls as possible: consecutive pieces with the same texture and clip share one call.
// Producers give screen pixels with y up (the game's convention) and v-up texture coordinates.
#pragma once

#include "engine/base/math.h"
#include "engine/render/color32.h"
#include "engine/render/render_device.h"

#include <optional>
#include <vector>

namespace flail {

class DrawList {
  public:
    /// Starts collecting for `device` (nullptr: collect nothing) whose output is `screenHeight` tall.
    void begin(RenderDevice* device, int screenHeight);
    /// Where the screen's top-left corner sits on the device and how tall the screen is (a
    /// letterboxed game area is drawn between bars): the corner is added to every vertex and clip
    /// rectangle. begin() sets the corner to the device's own.
    void setScreen(Vec2 deviceTopLeft, int screenHeight);
    bool active() const { return device_ != nullptr; }

    /// Starts a piece of geometry; vertices and indices added after it belong to it.
    void setState(const Texture* texture, std::optional<ClipRect> clip);
    /// Adds a vertex at a screen point (y up) and returns its index within the current piece.
    int vertex(Vec2 screen, Color32 color, Vec2 uv);
    void triangle(int a, int b, int c);
    /// A textured quad from four corners (bl, br, tr, tl) with matching uvs.
    void quad(const Vec2 corners[4], Color32 color, const Vec2 uvs[4]);
    /// Index of the next vertex to be added (indices are relative to the current piece).
    int vertexBase() const { return static_cast<int>(vertices_.size()); }

    /// Sends what is pending to the device.
    void flush();
    int submitted() const { return submitted_; }

  private:
    RenderDevice* device_ = nullptr;
    float screenHeight_ = 0;
    Vec2 origin_{};
    const Texture* texture_ = nullptr;
    std::optional<ClipRect> clip_;
    std::vector<RenderVertex> vertices_;
    std::vector<int> indices_;
    int submitted_ = 0;
};

} // namespace flail
