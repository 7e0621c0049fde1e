// CircleImage mesh (disc fan or ring strip), thickness limit and hit test.
#include "kit/widgets/circle_image.h"

#include "engine/base/log.h"
#include "engine/ui/rect_transform.h"

#include <cmath>

namespace flail {

// Builds a disc or ring around the pivot and tests touches against the same outline.
// onPopulateMesh records the rim points as it emits vertices, and isRaycastLocationValid counts
// crossings of those stored rims, so hits follow the last mesh built. Here thickness is held
// between zero and half the width, which keeps the inner radius of a centred ring from going
// negative.
void CircleImage::update() {
    RectTransform* rt = rectTransform();
    if (!rt) return;
    thickness = clampf(thickness, 0, rt->rect().width * 0.5f);
}

void CircleImage::onPopulateMesh(VertexHelper& vh) {
    vh.clear();
    innerVertices.clear();
    outterVertices.clear();
    RectTransform* rt = rectTransform();
    if (!rt) return;
    if (segements <= 0) {
        Log::warning("CircleImage '" + gameObject()->name + "' has " + std::to_string(segements) +
                     " segments; nothing drawn");
        return;
    }
    Rect r = rt->rect();
    float w = r.width, h = r.height, px = rt->pivot().x;
    float outer = w * px;
    float inner = w * px - thickness;
    // The cast drops the fraction: 0.6 of 8 segments is 4.8, giving 4 rim points. The angle step
    // still comes from the full segment count.
    int n = static_cast<int>(fillPercent * static_cast<float>(segements)); // toward zero
    float delta = 6.2831855f / static_cast<float>(segements);

    const auto& s = overrideSprite();
    UvRect uv = s ? s->outerUV() : UvRect{};
    float uc = (uv.uMin + uv.uMax) / 2, vc = (uv.vMin + uv.vMax) / 2;
    // Texture units per canvas unit, measured from the sprite's centre: with a centred pivot, x =
    // w / 2 lands on uMax. A zero-sized side gives 0 instead of a division by zero.
    float du = w != 0 ? (uv.uMax - uv.uMin) / w : 0, dv = h != 0 ? (uv.vMax - uv.vMin) / h : 0;
    Color32 c = Color32::from(color());
    auto vert = [&](float x, float y) {
        UIVertex v; // zero normal, tangent and further coordinates
        v.position = {x, y, 0};
        v.color = c;
        v.uv0 = {uc + x * du, vc + y * dv};
        vh.addVert(v);
    };
    bool closed = fillPercent == 1.0f;

    if (fill) {
        vert(0, 0);
        float angle = 0;
        for (int k = 1; k <= n; ++k) {
            float x = outer * std::cos(angle), y = outer * std::sin(angle);
            vert(x, y);
            outterVertices.push_back({x, y, 0});
            angle += delta;
        }
        for (int k = 1; k <= n - 1; ++k)
            vh.addTriangle(k, 0, k + 1);
        // The loop joins neighbouring rim points only, so a full disc needs this last slice from
        // point n back to point 1.
        if (closed && n > 0) vh.addTriangle(n, 0, 1);
    } else {
        float angle = 0;
        for (int k = 0; k < n; ++k) {
            float cs = std::cos(angle), sn = std::sin(angle);
            vert(inner * cs, inner * sn);
            innerVertices.push_back({inner * cs, inner * sn, 0});
            vert(outer * cs, outer * sn);
            outterVertices.push_back({outer * cs, outer * sn, 0});
            angle += delta;
        }
        // Inner points have even indices and outer points odd ones, so each step joins pairs k and
        // k + 1 with two triangles.
        for (int k = 0; k <= n - 2; ++k) {
            vh.addTriangle(2 * k + 1, 2 * k, 2 * k + 3);
            vh.addTriangle(2 * k, 2 * k + 2, 2 * k + 3);
        }
        if (closed && n > 0) {
            vh.addTriangle(2 * n - 1, 2 * n - 2, 1);
            vh.addTriangle(2 * n - 2, 0, 1);
        }
    }
}

bool CircleImage::isRaycastLocationValid(Vec2 screenPoint, const Camera* eventCamera) {
    if (!overrideSprite()) return true;
    RectTransform* rt = rectTransform();
    Vec2 p;
    if (!rt || !RectTransformUtility::screenPointToLocalPointInRectangle(*rt, screenPoint, eventCamera, p))
        return false;
    return Contains(p, outterVertices, innerVertices);
}

bool CircleImage::Contains(Vec2 p, const std::vector<Vec3>& outter, const std::vector<Vec3>& inner) const {
    int crossNumber = 0;
    RayCrossing(p, inner, crossNumber);
    RayCrossing(p, outter, crossNumber);
    // A point in a full ring's hole crosses both rims once, making 2, which is even and misses. A
    // disc leaves the inner list empty, so only its outer rim counts.
    return (crossNumber & 1) == 1;
}

void CircleImage::RayCrossing(Vec2 p, const std::vector<Vec3>& vertices, int& crossNumber) const {
    const size_t m = vertices.size();
    for (size_t i = 0; i < m; ++i) {
        const Vec3& a = vertices[i];
        const Vec3& b = vertices[(i + 1) % m];
        // The half-open range counts a vertex shared by two edges once when the outline passes
        // through it, and skips level edges, so b.y - a.y is never zero in the division.
        if (((a.y <= p.y && p.y < b.y) || (b.y <= p.y && p.y < a.y)) &&
            p.x < a.x + (b.x - a.x) * (p.y - a.y) / (b.y - a.y))
            ++crossNumber;
    }
}

} // namespace flail
