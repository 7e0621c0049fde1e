// Image meshes: a quad, a nine-slice grid, a cropped quad or a clipped fan.
#include "engine/ui/image.h"

#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

#include <algorithm>
#include <cmath>

namespace flail {
namespace {

// Builds the mesh of one UI picture in the local space of its RectTransform, with the pivot as
// origin. The setters compare first and mark the graphic dirty on a real change. onPopulateMesh()
// then empties the helper, picks a shape from the type and fill method, and hands rect, UVs and
// colour to a builder. Texture and UVs both go through overrideSprite(), so they come from the
// same sprite. horizontal() trims the rect and ends in simple(), while radial() fans out from the
// centre using the two helpers at the top.
Vec2 uvAt(const Rect& r, const UvRect& uv, Vec2 p) {
    float tx = r.width != 0 ? (p.x - r.x) / r.width : 0, ty = r.height != 0 ? (p.y - r.y) / r.height : 0;
    return {lerpf(uv.uMin, uv.uMax, tx), lerpf(uv.vMin, uv.vMax, ty)};
}

// Where a ray from the centre of `r` at `angle` (radians, counter-clockwise from +x) leaves `r`.
Vec2 edgePoint(const Rect& r, float angle) {
    Vec2 c = r.center();
    float dx = std::cos(angle), dy = std::sin(angle);
    float hw = r.width * 0.5f, hh = r.height * 0.5f;
    // A ray nearly parallel to an axis does not reach the sides across it, so that distance
    // becomes huge and the other one wins the min. In a 200 by 100 rect, angle 0 gives tx 100 and
    // ty 1e30: the point lies 100 right of the centre.
    float tx = std::fabs(dx) > 1e-6f ? hw / std::fabs(dx) : 1e30f;
    float ty = std::fabs(dy) > 1e-6f ? hh / std::fabs(dy) : 1e30f;
    float t = std::min(tx, ty);
    return {c.x + dx * t, c.y + dy * t};
}

} // namespace

void Image::setSprite(std::shared_ptr<Sprite> s) {
    if (s == sprite_) return;
    sprite_ = std::move(s);
    // A new sprite can change the texture as well as the vertices, unlike the type and fill
    // setters, which touch geometry alone.
    setAllDirty();
}
void Image::setOverrideSprite(std::shared_ptr<Sprite> s) {
    if (s == overrideSprite_) return;
    overrideSprite_ = std::move(s);
    setAllDirty();
}
void Image::setType(Type t) {
    if (t == type_) return;
    type_ = t;
    setVerticesDirty();
}
void Image::setFillMethod(FillMethod m) {
    if (m == fillMethod_) return;
    fillMethod_ = m;
    setVerticesDirty();
}
void Image::setFillAmount(float amount) {
    // Clamped before the comparison, so 1.2 on a full image counts as no change.
    float a = clampf(amount, 0, 1);
    if (a == fillAmount_) return;
    fillAmount_ = a;
    setVerticesDirty();
}
void Image::setFillOrigin(int origin) {
    if (origin == fillOrigin_) return;
    // Stored unchecked: horizontal() treats every value but 1 as left, and radial() wraps it into
    // 0..3.
    fillOrigin_ = origin;
    setVerticesDirty();
}

const Texture* Image::mainTexture() const {
    const auto& s = overrideSprite();
    return s ? s->texture().get() : Texture::white().get();
}

void Image::onPopulateMesh(VertexHelper& vh) {
    vh.clear();
    RectTransform* rt = rectTransform();
    if (!rt) return;
    Rect r = rt->rect();
    Color32 c = Color32::from(color());
    const auto& s = overrideSprite();
    UvRect uv = s ? s->outerUV() : UvRect{0, 0, 1, 1};
    switch (type_) {
    case Type::Simple:
        simple(vh, r, uv, c);
        break;
    case Type::Sliced:
        // sliced() reads the sprite without a null check, so this test has to come first.
        if (s && s->border().any())
            sliced(vh, r, c);
        else
            simple(vh, r, uv, c);
        break;
    case Type::Filled:
        if (fillMethod_ == FillMethod::Horizontal)
            horizontal(vh, r, uv, c);
        else
            radial(vh, r, uv, c);
        break;
    }
}

void Image::simple(VertexHelper& vh, Rect r, UvRect uv, Color32 c) {
    int b = vh.currentVertCount();
    vh.addVert({r.x, r.y, 0}, c, {uv.uMin, uv.vMin});
    vh.addVert({r.x, r.y + r.height, 0}, c, {uv.uMin, uv.vMax});
    vh.addVert({r.x + r.width, r.y + r.height, 0}, c, {uv.uMax, uv.vMax});
    vh.addVert({r.x + r.width, r.y, 0}, c, {uv.uMax, uv.vMin});
    // Both triangles share the diagonal from bottom left to top right and run clockwise with y up.
    vh.addTriangle(b, b + 1, b + 2);
    vh.addTriangle(b + 2, b + 3, b);
}

void Image::sliced(VertexHelper& vh, Rect r, Color32 c) {
    const auto& s = overrideSprite();
    Canvas* cv = canvas();
    // Converts border pixels to canvas units. A sprite with 200 pixels per unit on a canvas with
    // reference 100 gives 2, so a 20 pixel border becomes 10 units wide.
    float ppu = s->pixelsPerUnit() / (cv ? cv->referencePixelsPerUnit : 100.0f);
    SpriteBorder bp = s->border();
    float bl = bp.left / ppu, br = bp.right / ppu, bb = bp.bottom / ppu, bt = bp.top / ppu;
    // A rect smaller than its borders shrinks them in proportion rather than folding over.
    if (bl + br > r.width && bl + br > 0) {
        // Borders of 30 and 10 in a rect 20 wide give k = 0.5, hence 15 and 5: the middle column
        // shrinks to nothing. The UVs stay as they are, so the border art is squeezed, not
        // cropped.
        float k = r.width / (bl + br);
        bl *= k;
        br *= k;
    }
    if (bb + bt > r.height && bb + bt > 0) {
        float k = r.height / (bb + bt);
        bb *= k;
        bt *= k;
    }
    UvRect o = s->outerUV(), in = s->innerUV();
    float xs[4] = {r.x, r.x + bl, r.x + r.width - br, r.x + r.width};
    float ys[4] = {r.y, r.y + bb, r.y + r.height - bt, r.y + r.height};
    float us[4] = {o.uMin, in.uMin, in.uMax, o.uMax};
    float vs[4] = {o.vMin, in.vMin, in.vMax, o.vMax};
    int base = vh.currentVertCount();
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            vh.addVert({xs[x], ys[y], 0}, c, {us[x], vs[y]});
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x) {
            // Bottom-left vertex of the cell; +1 is its right neighbour and +4 the one above. The
            // middle cell uses 5, 9, 10 and 6, counted from base.
            int i = base + y * 4 + x;
            vh.addTriangle(i, i + 4, i + 5);
            vh.addTriangle(i + 5, i + 1, i);
        }
}

void Image::horizontal(VertexHelper& vh, Rect r, UvRect uv, Color32 c) {
    if (fillAmount_ <= 0) return;
    Rect f = r;
    // Rect and UVs are cut by the same share, which crops the picture instead of squeezing it.
    // With x -50, width 100 and a quarter filled from the right, the quad starts at 25 and u runs
    // from 0.75 to 1 of its range.
    f.width = r.width * fillAmount_;
    if (fillOrigin_ == ORIGIN_RIGHT) f.x = r.x + r.width - f.width;
    simple(vh, f,
           {lerpf(uv.uMin, uv.uMax, (f.x - r.x) / std::max(r.width, 1e-6f)), uv.vMin,
            lerpf(uv.uMin, uv.uMax, (f.x + f.width - r.x) / std::max(r.width, 1e-6f)), uv.vMax},
           c);
}

void Image::radial(VertexHelper& vh, Rect r, UvRect uv, Color32 c) {
    if (fillAmount_ <= 0) return;
    // Start angle by origin (bottom, right, top, left), sweeping clockwise (negative) or not.
    static constexpr float START[4] = {-PI / 2, 0, PI / 2, PI};
    // The double modulo keeps negative origins inside the table: -1 becomes 3.
    float start = START[((fillOrigin_ % 4) + 4) % 4];
    float sweep = fillAmount_ * 2 * PI * (fillClockwise_ ? -1.0f : 1.0f);
    // Sample the sweep finely enough and at every corner so the edge points trace the rect exactly.
    std::vector<float> angles;
    int steps = std::max(1, static_cast<int>(std::ceil(std::fabs(sweep) / (PI / 16))));
    for (int i = 0; i <= steps; ++i)
        angles.push_back(start + sweep * static_cast<float>(i) / static_cast<float>(steps));
    Vec2 ctr = r.center();
    float cornerAngles[4] = {std::atan2(r.y - ctr.y, r.x - ctr.x),
                             std::atan2(r.y - ctr.y, r.x + r.width - ctr.x),
                             std::atan2(r.y + r.height - ctr.y, r.x + r.width - ctr.x),
                             std::atan2(r.y + r.height - ctr.y, r.x - ctr.x)};
    float lo = std::min(start, start + sweep), hi = std::max(start, start + sweep);
    for (float ca : cornerAngles)
        for (int k = -2; k <= 2; ++k) {
            float a = ca + static_cast<float>(k) * 2 * PI;
            if (a > lo && a < hi) angles.push_back(a);
        }
    // Corners were appended after the even steps. The triangles join neighbours in the list, so it
    // must follow the sweep or the fan would fold over itself.
    if (fillClockwise_)
        std::sort(angles.begin(), angles.end(), std::greater<float>());
    else
        std::sort(angles.begin(), angles.end());
    int base = vh.currentVertCount();
    vh.addVert({ctr.x, ctr.y, 0}, c, uvAt(r, uv, ctr));
    for (float a : angles) {
        Vec2 p = edgePoint(r, a);
        vh.addVert({p.x, p.y, 0}, c, uvAt(r, uv, p));
    }
    // Angle j sits at vertex base + 1 + j, after the centre, so n angles make n - 1 triangles.
    for (int i = 1; i < static_cast<int>(angles.size()); ++i)
        vh.addTriangle(base, base + i, base + i + 1);
}

} // namespace flail
