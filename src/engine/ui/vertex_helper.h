// VertexHelper: the mesh a UI graphic builds when it is rebuilt: vertices (position in the
// element's local space relative to its pivot, 8-bit colour, texture coordinates with v up) and
// triangles as index triples.
#pragma once

#include "engine/base/math.h"
#include "engine/render/color32.h"

#include <array>
#include <vector>

namespace flail {

struct UIVertex {
    Vec3 position;
    Vec3 normal;
    std::array<float, 4> tangent{};
    Color32 color;
    Vec2 uv0, uv1, uv2, uv3;
};

class VertexHelper {
  public:
    void clear() {
        vertices_.clear();
        indices_.clear();
    }
    /// Room for `vertices` and `indices` without growing (a cleared helper keeps its room).
    void reserve(size_t vertices, size_t indices) {
        vertices_.reserve(vertices);
        indices_.reserve(indices);
    }
    int currentVertCount() const { return static_cast<int>(vertices_.size()); }
    int currentIndexCount() const { return static_cast<int>(indices_.size()); }
    void addVert(const UIVertex& v) { vertices_.push_back(v); }
    void addVert(Vec3 position, Color32 color, Vec2 uv0) {
        UIVertex v;
        v.position = position;
        v.color = color;
        v.uv0 = uv0;
        vertices_.push_back(v);
    }
    void addTriangle(int a, int b, int c) {
        indices_.push_back(a);
        indices_.push_back(b);
        indices_.push_back(c);
    }

    const std::vector<UIVertex>& vertices() const { return vertices_; }
    const std::vector<int>& indices() const { return indices_; }

  private:
    std::vector<UIVertex> vertices_;
    std::vector<int> indices_;
};

} // namespace flail
