// Keeps textured triangles inside what SDL's software rasteriser can address. SDL 2.26's
// software triangle blitter multiplies the third vertex's texel coordinate by the triangle's
// fixed-point area in 32-bit arithmetic; a large triangle that samples far into a large texture
// (a stretched panel on an atlas page) overflows, reads outside the texture and can crash. Such a
// triangle is cut at the midpoint of its longest side until every piece is safe; texture
// coordinates and colours are interpolated linearly, so the pieces draw the same picture. Pure
// arithmetic over the device's vertices: no SDL here.
#pragma once

#include "engine/render/render_device.h"

#include <vector>

namespace flail {

/// Whether SDL's software blitter can draw this triangle from a `texWidth` x `texHeight` texture.
bool softwareTriangleSafe(const RenderVertex& a, const RenderVertex& b, const RenderVertex& c, int texWidth,
                          int texHeight);

/// Rewrites a triangle list so that every triangle is safe. Returns false, leaving `vertices` and
/// `indices` alone, when all already are; otherwise fills them with the original vertices plus the
/// cut points and the new index list (order of drawing kept).
bool splitForSoftwareRaster(const RenderVertex* vertices, int vertexCount, const int* indices, int indexCount,
                            int texWidth, int texHeight, std::vector<RenderVertex>& outVertices,
                            std::vector<int>& outIndices);

} // namespace flail
