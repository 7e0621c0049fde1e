// Keeps textured triangles inside what SDL's software rasteriser can address. SDL 2.26's
// software triangle blitter multiplies the third vertex's texel coordinate by the triangle's
// fixed-point area in 32-bit arithmetic; a large triangle that samples far into a large texture
// (a stretched panel on an atlas page) overflows, reads outside the texture and can crash. Such a
// triangle is first clipped to the output (SDL counts its whole area, drawn or not), then cut at
// the midpoint of its longest side until every piece is safe (a pair that SDL copies as a
// rectangle is left alone); texture
// coordinates and colours are interpolated linearly, so the pieces draw the same picture. Pure
// arithmetic over the device's vertices: no SDL here.
#pragma once

#include "engine/render/render_device.h"

#include <vector>

namespace flail {

/// Whether SDL's software blitter can draw this triangle from a `texWidth` x `texHeight` texture.
bool softwareTriangleSafe(const RenderVertex& a, const RenderVertex& b, const RenderVertex& c, int texWidth,
                          int texHeight);

/// For each triangle of an indexed list, whether SDL's software renderer blits it as a triangle:
/// it copies a pair that makes an axis-aligned, evenly coloured rectangle as a rectangle instead,
/// which has no such limit. Triangles with an index out of range count as blitted.
std::vector<bool> softwareBlitsTriangles(const RenderVertex* vertices, int vertexCount, const int* indices,
                                         int indexCount);

/// Rewrites a triangle list so that every triangle the software renderer blits is safe, for an
/// output of `outputWidth` x `outputHeight` pixels (0: not clipped). Returns false,
/// leaving `vertices` and `indices` alone, when all already are; otherwise fills them with the original
/// vertices plus the cut points and the new index list (order of drawing kept).
bool splitForSoftwareRaster(const RenderVertex* vertices, int vertexCount, const int* indices, int indexCount,
                            int texWidth, int texHeight, int outputWidth, int outputHeight,
                            std::vector<RenderVertex>& outVertices, std::vector<int>& outIndices);

} // namespace flail
