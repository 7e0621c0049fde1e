// DrawList: collects the frame's triangles in draw order and hands them to the device in as
// few calls as possible: consecutive pieces with the same texture and clip share one call.
// Producers give screen pixels with y up (the game's convention) and v-up texture coordinates.
//
// The whole frame is kept until finish(), and a frame that would come out exactly like the last
// one drawn (same size, background, textures at the same versions, clips, vertices and indices) is
// not drawn or presented again: the screen still shows it. A still menu then costs the GPU and the
// display nothing. What the device draws depends on nothing else, so a frame that looks different
// always differs here.
#pragma once

#include "engine/base/math.h"
#include "engine/render/color32.h"
#include "engine/render/render_device.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace flail {

class DrawList {
  public:
    /// Starts collecting a frame for `device` (nullptr: collect nothing) whose output is
    /// `screenHeight` tall, cleared to black unless setBackground() says otherwise.
    void begin(RenderDevice* device, int screenHeight);
    /// The colour this frame is cleared to.
    void setBackground(Color background) { frame_.background = background; }
    /// Where the screen's top-left corner sits on the device and how tall the screen is (a
    /// letterboxed game area is drawn between bars): the corner is added to every vertex and clip
    /// rectangle. begin() sets the corner to the device's own.
    void setScreen(Vec2 deviceTopLeft, int screenHeight);
    bool active() const { return device_ != nullptr; }

    /// Starts a piece of geometry; vertices and indices added after it belong to it. Plain colour
    /// (no texture) right after an atlas page's piece under the same clip joins that piece, drawn
    /// from the page's white texel, when the device draws it alike (`drawsPlainFromTexture`).
    void setState(const Texture* texture, std::optional<ClipRect> clip);
    /// Adds a vertex at a screen point (y up) and returns its index within the current piece.
    int vertex(Vec2 screen, Color32 color, Vec2 uv);
    void triangle(int a, int b, int c);
    /// A textured quad from four corners (bl, br, tr, tl) with matching uvs.
    void quad(const Vec2 corners[4], Color32 color, const Vec2 uvs[4]);
    /// Index of the next vertex to be added (indices are relative to the current piece).
    int vertexBase() const { return static_cast<int>(frame_.vertices.size()) - pieceVertex_; }

    /// Closes the current piece (the next one starts a new device call).
    void flush();
    /// Ends the frame: draws it through the device, unless it would look exactly like the last
    /// frame drawn and `redraw` is false. True when it was drawn.
    bool finish(bool redraw = false);
    /// Ends the device's frame (a window presents it) when finish() drew one; nothing otherwise.
    /// Apart from finish(), as presenting may wait for the display.
    void present();
    /// The next finish() draws whatever the frame holds (a new device, a window shown again).
    void forgetLastFrame() { last_.valid = false; }
    /// Device calls of the last frame drawn by finish(); 0 when it was not drawn.
    int submitted() const { return submitted_; }

  private:
    struct Piece {
        const Texture* texture; // for this frame's drawing only
        uint64_t textureId;     // what the comparison with the last frame uses
        uint32_t textureVersion;
        bool clipped;
        ClipRect clip;
        int firstVertex, vertexCount, firstIndex, indexCount;
    };
    struct Frame {
        bool valid = false;
        int width = 0, height = 0;
        Color background;
        std::vector<Piece> pieces;
        std::vector<RenderVertex> vertices;
        std::vector<int> indices; // relative to their piece's first vertex
        bool sameAs(const Frame& o) const;
        void clear();
    };

    RenderDevice* device_ = nullptr;
    float screenHeight_ = 0;
    Vec2 origin_{};
    const Texture* texture_ = nullptr;
    std::optional<ClipRect> clip_;
    bool plainFromTexture_ = false;        // the device draws plain colour from a white texel alike
    std::optional<Vec2> white_;            // plain colour inside a page's piece: every vertex's uv
    int pieceVertex_ = 0, pieceIndex_ = 0; // where the open piece starts
    Frame frame_, last_;
    int submitted_ = 0;
    bool drawn_ = false;
};

} // namespace flail
