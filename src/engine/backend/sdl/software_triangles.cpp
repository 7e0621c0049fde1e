// The software blitter's limit, computed the way SDL computes it: pixel positions truncated and
// doubled (one fractional bit), texel coordinates truncated, products in 32 bits.
#include "engine/backend/sdl/software_triangles.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace flail {
namespace {

// Finds the triangles whose texture stepping would overflow 32 bits in SDL's software renderer and
// cuts them into smaller ones that fit. splitForSoftwareRaster() drives it:
// softwareBlitsTriangles() predicts which triangles SDL fills as triangles rather than copying as
// rectangles, softwareTriangleSafe() tests those against the limit, and Splitter clips and halves
// the ones that fail. New corners are only appended to the vertex list, so existing indices stay
// valid throughout. When nothing needs cutting, the output vectors are left untouched and the
// result is false.
constexpr int MAX_DEPTH = 16; // a 1M-texel page and a 4K screen need far fewer cuts

bool finite(const RenderVertex& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.u) && std::isfinite(v.v);
}

RenderVertex lerpVertex(const RenderVertex& a, const RenderVertex& b, float t) {
    auto mix = [t](uint8_t p, uint8_t q) {
        // Rounded to the nearest step: from 10 to 20 at t = 0.25 is 12.5, stored as 13.
        return static_cast<uint8_t>(
            std::lround(static_cast<float>(p) + (static_cast<float>(q) - static_cast<float>(p)) * t));
    };
    RenderVertex m;
    m.x = a.x + (b.x - a.x) * t;
    m.y = a.y + (b.y - a.y) * t;
    m.u = a.u + (b.u - a.u) * t;
    m.v = a.v + (b.v - a.v) * t;
    m.r = mix(a.r, b.r);
    m.g = mix(a.g, b.g);
    m.b = mix(a.b, b.b);
    m.a = mix(a.a, b.a);
    return m;
}

// The part of a triangle inside the output (a pixel of margin around it), as a convex polygon in
// the triangle's winding: what lies outside is never drawn, only counted in SDL's area.
std::vector<RenderVertex> clipToOutput(const RenderVertex& a, const RenderVertex& b, const RenderVertex& c,
                                       float width, float height) {
    // Each clip() pass cuts the polygon along one edge of the output and feeds the next pass. A
    // pass adds at most one corner, so three corners can grow to seven.
    std::vector<RenderVertex> poly{a, b, c}, next;
    auto clip = [&](auto inside, auto cross) {
        next.clear();
        for (size_t i = 0; i < poly.size(); ++i) {
            const RenderVertex &p = poly[i], &q = poly[(i + 1) % poly.size()];
            const bool pin = inside(p), qin = inside(q);
            if (pin) next.push_back(p);
            // A crossing is worked out only when one end is inside and the other outside, so the
            // two coordinates differ and the division below is never by zero.
            if (pin != qin) next.push_back(lerpVertex(p, q, cross(p, q)));
        }
        poly.swap(next);
    };
    // For an 800x600 output the kept area runs from -1 to 801 and from -1 to 601.
    const float lo = -1, hx = width + 1, hy = height + 1;
    clip([&](const RenderVertex& v) { return v.x >= lo; },
         [&](const RenderVertex& p, const RenderVertex& q) { return (lo - p.x) / (q.x - p.x); });
    clip([&](const RenderVertex& v) { return v.x <= hx; },
         [&](const RenderVertex& p, const RenderVertex& q) { return (hx - p.x) / (q.x - p.x); });
    clip([&](const RenderVertex& v) { return v.y >= lo; },
         [&](const RenderVertex& p, const RenderVertex& q) { return (lo - p.y) / (q.y - p.y); });
    clip([&](const RenderVertex& v) { return v.y <= hy; },
         [&](const RenderVertex& p, const RenderVertex& q) { return (hy - p.y) / (q.y - p.y); });
    return poly;
}

RenderVertex midpoint(const RenderVertex& a, const RenderVertex& b) {
    // Halves round up: 10 and 13 give 12.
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

// Writes finished triangles to `indices` and new corners to `vertices`. It works on indices rather
// than pointers because the vertex list grows while it runs.
struct Splitter {
    std::vector<RenderVertex>& vertices;
    std::vector<int>& indices;
    int texWidth, texHeight;
    float outputWidth = 0, outputHeight = 0;

    /// An unsafe triangle: first only its part on the output, then cut until safe.
    void clipAndEmit(int a, int b, int c) {
        const RenderVertex va = vertices[static_cast<size_t>(a)], vb = vertices[static_cast<size_t>(b)],
                           vc = vertices[static_cast<size_t>(c)];
        // Without an output size there is nothing to clip against, and non-finite corners would
        // spoil the crossings. emit() passes a non-finite triangle through uncut, as the test
        // counts it as safe.
        if (outputWidth <= 0 || outputHeight <= 0 || !finite(va) || !finite(vb) || !finite(vc)) {
            emit(a, b, c, 0);
            return;
        }
        std::vector<RenderVertex> poly = clipToOutput(va, vb, vc, outputWidth, outputHeight);
        if (poly.size() < 3) return; // wholly off the output: nothing to draw
        std::vector<int> at;
        for (const RenderVertex& p : poly)
            at.push_back(add(p));
        // The polygon is convex, so a fan from its first corner covers it: five corners give
        // (0,1,2), (0,2,3) and (0,3,4).
        for (size_t i = 1; i + 1 < at.size(); ++i)
            emit(at[0], at[i], at[i + 1], 0);
    }

    void emit(int a, int b, int c, int depth) {
        // These references hold only until add() is called, which may move the vertex storage;
        // after that the code uses indices alone.
        const RenderVertex &va = vertices[static_cast<size_t>(a)], &vb = vertices[static_cast<size_t>(b)],
                           &vc = vertices[static_cast<size_t>(c)];
        // The depth cap ends the recursion whatever the input: at depth 16 a piece is emitted as
        // it is.
        if (depth >= MAX_DEPTH || softwareTriangleSafe(va, vb, vc, texWidth, texHeight)) {
            indices.insert(indices.end(), {a, b, c});
            return;
        }
        auto len = [](const RenderVertex& p, const RenderVertex& q) {
            return (p.x - q.x) * (p.x - q.x) + (p.y - q.y) * (p.y - q.y);
        };
        // Squared lengths are enough to find the longest side and save the square roots.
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

// True when the largest texel coordinate plus one, times the area in SDL's doubled units, fits in
// 32 bits. A right triangle with legs of 100 pixels has an area of 200 * 200 = 40000; with texels
// up to 1024 the product is 41,000,000, which fits. Legs of 2000 and 1000 give 8,000,000 * 1025,
// far above 2,147,483,647, so that one must be cut.
bool softwareTriangleSafe(const RenderVertex& a, const RenderVertex& b, const RenderVertex& c, int texWidth,
                          int texHeight) {
    if (!finite(a) || !finite(b) || !finite(c)) return true; // nothing a cut could mend
    // The fraction is dropped before doubling: 10.7 becomes 20, not 21.
    auto fixed = [](float p) { return static_cast<int64_t>(p) * 2; };
    const int64_t ax = fixed(a.x), ay = fixed(a.y), bx = fixed(b.x), by = fixed(b.y), cx = fixed(c.x),
                  cy = fixed(c.y);
    // Computed in 64 bits, so that the check can measure areas that no longer fit in 32.
    const int64_t area = std::llabs((bx - ax) * (cy - ay) - (by - ay) * (cx - ax));
    if (area == 0) return true;
    int64_t texel = 0;
    // Takes the largest distance from zero over both axes and all three corners; u = 0.5 on a page
    // 2048 wide counts as 1024.
    for (const RenderVertex* v : {&a, &b, &c}) {
        texel =
            std::max<int64_t>(texel, std::llabs(static_cast<int64_t>(static_cast<double>(v->u) * texWidth)));
        texel =
            std::max<int64_t>(texel, std::llabs(static_cast<int64_t>(static_cast<double>(v->v) * texHeight)));
    }
    return (texel + 1) * area <= INT32_MAX && area <= INT32_MAX;
}

std::vector<bool> softwareBlitsTriangles(const RenderVertex* vertices, int vertexCount, const int* indices,
                                         int indexCount) {
    // Indices left over after the last full triangle are ignored.
    const int count = indexCount / 3;
    std::vector<bool> blitted(static_cast<size_t>(count), false);
    auto ok = [&](int i) { return i >= 0 && i < vertexCount; };
    auto colour = [&](int k) {
        const RenderVertex& v = vertices[k];
        return std::array<uint8_t, 4>{v.r, v.g, v.b, v.a};
    };
    // SDL's own walk: two consecutive triangles sharing two corners that make an axis-aligned,
    // evenly coloured rectangle (compared exactly, as SDL does) are copied as a rectangle.
    int prev = -1;
    // `prev` is the triangle still waiting for a partner, or -1. Each step either pairs it with
    // the current one or marks it as blitted.
    for (int t = 0; t < count; ++t) {
        const int* k = indices + t * 3;
        if (!ok(k[0]) || !ok(k[1]) || !ok(k[2])) {
            // A triangle with an index out of range breaks the pairing and stays unmarked itself,
            // so callers that look only at marked triangles never read past the vertices.
            if (prev >= 0) blitted[static_cast<size_t>(prev)] = true;
            prev = -1;
            continue;
        }
        if (prev < 0) {
            prev = t;
            continue;
        }
        const int* p = indices + prev * 3;
        int shared = 0;
        for (int j = 0; j < 3; ++j)
            shared += p[j] == k[0] || p[j] == k[1] || p[j] == k[2];
        bool rect = shared == 2;
        if (rect) {
            const RenderVertex &v0 = vertices[k[0]], &v1 = vertices[k[1]], &v2 = vertices[k[2]];
            // `a` is meant to be the corner with the smallest x and y, `b` the one with the
            // largest. For a square with corners 0 (0,0), 1 (10,0), 2 (10,10), 3 (0,10) drawn as
            // (0,1,2) and (0,2,3), a is 0 and b is 2. The remaining corners are 3 and 1; each
            // shares one coordinate with a and the other with b, so the pair is a rectangle.
            int a, b;
            if (v0.x <= v1.x && v0.y <= v1.y)
                a = (v0.x <= v2.x && v0.y <= v2.y) ? k[0] : k[2];
            else
                a = (v1.x <= v2.x && v1.y <= v2.y) ? k[1] : k[2];
            if (v0.x >= v1.x && v0.y >= v1.y)
                b = (v0.x >= v2.x && v0.y >= v2.y) ? k[0] : k[2];
            else
                b = (v1.x >= v2.x && v1.y >= v2.y) ? k[1] : k[2];
            auto other = [&](const int* tri) {
                for (int j = 0; j < 3; ++j)
                    if (tri[j] != a && tri[j] != b) return tri[j];
                return tri[2];
            };
            const int c = other(k), c2 = other(p);
            const RenderVertex &va = vertices[a], &vb = vertices[b];
            for (int corner : {c, c2}) {
                const RenderVertex& vc = vertices[corner];
                if (!((va.x == vc.x && vb.y == vc.y) || (va.y == vc.y && vb.x == vc.x))) rect = false;
            }
            rect = rect && colour(a) == colour(b) && colour(a) == colour(c) && colour(a) == colour(c2);
        }
        if (rect) {
            // Both triangles are used up, so the next one starts a new pair.
            prev = -1;
        } else {
            // Only the waiting triangle is settled; the current one may still pair with the one
            // after it.
            blitted[static_cast<size_t>(prev)] = true;
            prev = t;
        }
    }
    // The last triangle had no partner left to pair with.
    if (prev >= 0) blitted[static_cast<size_t>(prev)] = true;
    return blitted;
}

bool splitForSoftwareRaster(const RenderVertex* vertices, int vertexCount, const int* indices, int indexCount,
                            int texWidth, int texHeight, int outputWidth, int outputHeight,
                            std::vector<RenderVertex>& outVertices, std::vector<int>& outIndices) {
    // Cutting a triangle changes how SDL pairs the ones after it, so the walk is repeated on the
    // result until nothing it blits is unsafe (a few passes at most).
    std::vector<int> scratch;
    bool changed = false;
    for (int pass = 0; pass < 4; ++pass) {
        // The first pass reads the caller's arrays in place; once something was cut, later passes
        // read the previous result.
        const RenderVertex* v = changed ? outVertices.data() : vertices;
        const int vc = changed ? static_cast<int>(outVertices.size()) : vertexCount;
        const int* idx = changed ? outIndices.data() : indices;
        const int ic = changed ? static_cast<int>(outIndices.size()) : indexCount;
        std::vector<bool> blitted = softwareBlitsTriangles(v, vc, idx, ic);
        std::vector<bool> unsafe(blitted.size(), false);
        bool any = false;
        for (size_t t = 0; t < blitted.size(); ++t) {
            const int* k = idx + t * 3;
            // The mark is tested first because it also guarantees that the three indices are in
            // range.
            if (blitted[t] && !softwareTriangleSafe(v[k[0]], v[k[1]], v[k[2]], texWidth, texHeight))
                unsafe[t] = any = true;
        }
        // False tells the caller that the original arrays can be drawn as they are.
        if (!any) return changed;
        if (!changed) outVertices.assign(vertices, vertices + vertexCount);
        // The old indices are copied aside because outIndices, which `idx` may point into, is
        // cleared and refilled next.
        scratch.assign(idx, idx + ic);
        outIndices.clear();
        Splitter s{outVertices,
                   outIndices,
                   texWidth,
                   texHeight,
                   static_cast<float>(outputWidth),
                   static_cast<float>(outputHeight)};
        // Pieces take the place of the triangle they came from, so the drawing order, and with it
        // what covers what, is unchanged.
        for (size_t t = 0; t < unsafe.size(); ++t) {
            const int* k = scratch.data() + t * 3;
            if (unsafe[t])
                s.clipAndEmit(k[0], k[1], k[2]);
            else
                outIndices.insert(outIndices.end(), {k[0], k[1], k[2]});
        }
        changed = true;
    }
    return changed;
}

} // namespace flail
