// The software blitter's limit, computed the way SDL computes it: pixel positions truncated and
// doubled (one fractional bit), texel coordinates truncated, products in 32 bits.
#include "engine/backend/sdl/software_triangles.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace flail {
namespace {

constexpr int MAX_DEPTH = 16; // a 1M-texel page and a 4K screen need far fewer cuts

bool finite(const RenderVertex& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.u) && std::isfinite(v.v);
}

RenderVertex midpoint(const RenderVertex& a, const RenderVertex& b) {
    auto mix = [](uint8_t p, uint8_t q) { return static_cast<uint8_t>((p + q + 1) / 2); };
    RenderVertex m;
    m.x = (a.x + b.x) * 0.5f;
    m.y = (a.y + b.y) * 0.5f;
    m.u = (a.u + b.u) * 0.5f;
    m.v = (a.v + b.v) * 0.5f;
    m.r = mix(a.r, b.r);
    m.g = mix(a.g, b.g);
    m.b = mix(a.b, b.b);
    m.a = mix(a.a, b.a);
    return m;
}

struct Splitter {
    std::vector<RenderVertex>& vertices;
    std::vector<int>& indices;
    int texWidth, texHeight;

    void emit(int a, int b, int c, int depth) {
        const RenderVertex &va = vertices[static_cast<size_t>(a)], &vb = vertices[static_cast<size_t>(b)],
                           &vc = vertices[static_cast<size_t>(c)];
        if (depth >= MAX_DEPTH || softwareTriangleSafe(va, vb, vc, texWidth, texHeight)) {
            indices.insert(indices.end(), {a, b, c});
            return;
        }
        auto len = [](const RenderVertex& p, const RenderVertex& q) {
            return (p.x - q.x) * (p.x - q.x) + (p.y - q.y) * (p.y - q.y);
        };
        const float ab = len(va, vb), bc = len(vb, vc), ca = len(vc, va);
        // Cut the longest side; both halves keep the triangle's winding.
        if (ab >= bc && ab >= ca) {
            int m = add(midpoint(va, vb));
            emit(a, m, c, depth + 1);
            emit(m, b, c, depth + 1);
        } else if (bc >= ca) {
            int m = add(midpoint(vb, vc));
            emit(a, b, m, depth + 1);
            emit(a, m, c, depth + 1);
        } else {
            int m = add(midpoint(vc, va));
            emit(a, b, m, depth + 1);
            emit(m, b, c, depth + 1);
        }
    }
    int add(const RenderVertex& v) {
        vertices.push_back(v);
        return static_cast<int>(vertices.size()) - 1;
    }
};

} // namespace

bool softwareTriangleSafe(const RenderVertex& a, const RenderVertex& b, const RenderVertex& c, int texWidth,
                          int texHeight) {
    if (!finite(a) || !finite(b) || !finite(c)) return true; // nothing a cut could mend
    auto fixed = [](float p) { return static_cast<int64_t>(p) * 2; };
    const int64_t ax = fixed(a.x), ay = fixed(a.y), bx = fixed(b.x), by = fixed(b.y), cx = fixed(c.x),
                  cy = fixed(c.y);
    const int64_t area = std::llabs((bx - ax) * (cy - ay) - (by - ay) * (cx - ax));
    if (area == 0) return true;
    int64_t texel = 0;
    for (const RenderVertex* v : {&a, &b, &c}) {
        texel =
            std::max<int64_t>(texel, std::llabs(static_cast<int64_t>(static_cast<double>(v->u) * texWidth)));
        texel =
            std::max<int64_t>(texel, std::llabs(static_cast<int64_t>(static_cast<double>(v->v) * texHeight)));
    }
    return (texel + 1) * area <= INT32_MAX && area <= INT32_MAX;
}

bool splitForSoftwareRaster(const RenderVertex* vertices, int vertexCount, const int* indices, int indexCount,
                            int texWidth, int texHeight, std::vector<RenderVertex>& outVertices,
                            std::vector<int>& outIndices) {
    auto valid = [&](int i) { return i >= 0 && i < vertexCount; };
    bool anyUnsafe = false;
    for (int i = 0; i + 2 < indexCount && !anyUnsafe; i += 3)
        if (valid(indices[i]) && valid(indices[i + 1]) && valid(indices[i + 2]))
            anyUnsafe = !softwareTriangleSafe(vertices[indices[i]], vertices[indices[i + 1]],
                                              vertices[indices[i + 2]], texWidth, texHeight);
    if (!anyUnsafe) return false;
    outVertices.assign(vertices, vertices + vertexCount);
    outIndices.clear();
    outIndices.reserve(static_cast<size_t>(indexCount) + 24);
    Splitter s{outVertices, outIndices, texWidth, texHeight};
    for (int i = 0; i + 2 < indexCount; i += 3)
        if (valid(indices[i]) && valid(indices[i + 1]) && valid(indices[i + 2]))
            s.emit(indices[i], indices[i + 1], indices[i + 2], 0);
    return true;
}

} // namespace flail
