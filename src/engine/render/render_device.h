// RenderDevice and TextRasterizer: the two small interfaces between the drawing code and a
// backend. The only implementation draws through SDL_Renderer, into a window or into an
// offscreen surface, so a headless screenshot shows exactly what a window would. Coordinates
// here are device pixels with y down (the backend's convention); everything above this layer
// works with y up and converts in DrawList.
#pragma once

#include "engine/base/math.h"
#include "engine/render/texture.h"

#include <cstdint>
#include <string>
#include <vector>

namespace flail {

/// One vertex as the device takes it: pixels from the top-left, 8-bit colour, texture
/// coordinates with v down.
struct RenderVertex {
    float x = 0, y = 0;
    uint8_t r = 255, g = 255, b = 255, a = 255;
    float u = 0, v = 0;
};

/// A clip rectangle in device pixels (top-left origin).
struct ClipRect {
    int x = 0, y = 0, width = 0, height = 0;
    constexpr bool operator==(const ClipRect&) const = default;
};

/// What one frame cost the device; reset at every beginFrame.
struct RenderStats {
    int drawCalls = 0;      // geometry submissions and clears
    int sdlRenderCalls = 0; // every SDL_Render* call, state changes included
    int triangles = 0;
    int textureUploads = 0;
    bool offscreenTarget = false; // drawn into an off-screen texture (a frame kept for reading back)
};

/// An RGBA8 image (top row first) as rasterised text comes back.
struct PixelImage {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
};

class RenderDevice {
  public:
    virtual ~RenderDevice() = default;
    virtual int outputWidth() const = 0;
    virtual int outputHeight() const = 0;
    /// Starts a frame: clears to `background`, resets the stats.
    virtual void beginFrame(Color background) = 0;
    /// Draws indexed triangles with `texture` (nullptr: untextured), clipped to `clip` when given.
    virtual void drawTriangles(const Texture* texture, const ClipRect* clip, const RenderVertex* vertices,
                               int vertexCount, const int* indices, int indexCount) = 0;
    /// Ends a frame (a window presents it).
    virtual void endFrame() = 0;
    /// The next frame begun is kept where readPixels can read it back after it is shown. A window
    /// draws that one frame into an off-screen texture and copies it to the screen; every other
    /// frame goes straight to the screen, as reading a frame back is only for screenshots. A
    /// device that draws into memory anyway ignores it. Main thread, between frames.
    virtual void keepNextFrame() {}
    /// Whether plain colour may be drawn from a white texel of an atlas page, so it joins the
    /// page's draw call: a GPU draws it the same as untextured, a switch of shader saved. (SDL's
    /// software renderer takes some textured quads for blits, so it says no.)
    virtual bool drawsPlainFromTexture() const { return false; }
    /// The last finished frame as RGBA8, top row first. False when there is none, or (a window)
    /// when it was not kept.
    virtual bool readPixels(PixelImage& out) = 0;
    virtual const RenderStats& stats() const = 0;
};

enum class TextAlignX { Left, Center, Right };

struct TextRequest {
    std::string text;   // UTF-8; '\n' breaks lines
    int pixelSize = 16; // font size in device pixels
    bool bold = false;
    int wrapWidth = 0;                   // pixels; 0: no wrapping
    TextAlignX align = TextAlignX::Left; // of lines within the block
};

class TextRasterizer {
  public:
    virtual ~TextRasterizer() = default;
    /// White glyphs on transparent (tinted when drawn). False (and an empty image) for empty text
    /// or when no font could be loaded.
    virtual bool rasterize(const TextRequest& request, PixelImage& out) = 0;
    /// Height of one line at `pixelSize`, pixels.
    virtual int lineHeight(int pixelSize, bool bold) = 0;
    /// How many rasterisations ran since start (for tests and benchmarks).
    virtual int rasterizeCount() const = 0;
};

} // namespace flail
