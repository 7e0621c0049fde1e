// The UI walk: depth first from each canvas, masks narrowing the clip on the way down.
#include "engine/ui/ui_renderer.h"

#include "engine/render/draw_list.h"
#include "engine/render/screen.h"
#include "engine/scene/engine.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

#include <algorithm>
#include <cmath>

namespace flail {
namespace {

// Turns the canvases into draw-list triangles in steps joined by one flat item list: layout()
// places the elements, collect() walks the objects into the list, prepare() brings texts and
// meshes up to date, and draw() transforms, culls and emits them. prepare() has to run before
// draw(), which reads the meshes as they stand. Items hold bare pointers, so a list is good only
// while its graphics and canvases live. Clips stay in screen pixels with y up until draw() flips
// them.
Rect intersect(const Rect& a, const Rect& b) {
    float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
    // Rects that do not meet get size 0, not a negative one: spans 0..100 and 150..200 give x0
    // 150, x1 100 and width 0.
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// The clip is passed by value, so a mask narrows it for its own object and the children below,
// while siblings keep the parent's.
void walk(GameObject* go, Canvas* canvas, bool clipped, Rect clip, std::vector<UiDrawItem>& out) {
    if (!go->activeInHierarchy() || go->destroyPending()) return;
    for (const auto& c : go->components())
        if (auto* mask = dynamic_cast<RectMask2D*>(c.get()); mask && mask->isActiveAndEnabled()) {
            Rect r = mask->screenRect();
            clip = clipped ? intersect(clip, r) : r;
            clipped = true;
        }
    // A second pass, so a mask also clips graphics that come before it on its own object.
    for (const auto& c : go->components()) {
        auto* g = dynamic_cast<Graphic*>(c.get());
        if (!g || !g->isActiveAndEnabled() || g->destroyPending()) continue;
        auto* mg = dynamic_cast<MaskableGraphic*>(g);
        bool useClip = clipped && (!mg || mg->maskable);
        out.push_back({g, canvas, useClip, useClip ? clip : Rect{}});
    }
    for (GameObject* child : go->transform.children())
        walk(child, canvas, clipped, clip, out);
}

} // namespace

void UiRenderer::layout(const Engine& engine) {
    // Every frame, twice: the list keeps its storage (main thread only; laying out never lays out).
    static std::vector<Canvas*> canvases;
    Canvas::allSorted(engine, canvases);
    for (Canvas* c : canvases)
        c->updateLayout();
}

void UiRenderer::collect(const Engine& engine, std::vector<UiDrawItem>& out) {
    out.clear();
    static std::vector<Canvas*> canvases;
    Canvas::allSorted(engine, canvases);
    for (Canvas* c : canvases)
        walk(c->gameObject(), c, false, {}, out);
}

void UiRenderer::prepare(const std::vector<UiDrawItem>& items, TextRasterizer* text) {
    for (const UiDrawItem& item : items) {
        if (text) {
            UiRenderContext ctx{text, item.canvas->scaleFactor()};
            item.graphic->prepareForRender(ctx);
        }
        // Comes after prepareForRender(), which marks a text's mesh dirty when its image changes;
        // the new mesh is then ready in the same frame.
        item.graphic->updateGeometry();
    }
}

void UiRenderer::draw(const std::vector<UiDrawItem>& items, DrawList& list, int screenHeight) {
    const float sw = static_cast<float>(Screen::width()), sh = static_cast<float>(screenHeight);
    std::vector<Vec2> screen;
    for (const UiDrawItem& item : items) {
        Graphic* g = item.graphic;
        const VertexHelper& mesh = g->mesh();
        if (mesh.indices().empty()) continue;
        if (item.clipped && (item.clip.width <= 0 || item.clip.height <= 0)) continue;
        RectTransform* rt = g->rectTransform();
        if (!rt) continue;
        float scale = item.canvas->scaleFactor();
        Affine2 m = rt->localToCanvas();
        // canvas -> screen: scale about the screen's centre.
        Affine2 toScreen{scale, 0, 0, scale, sw * 0.5f, sh * 0.5f};
        // The right-hand matrix applies first. At scale 2 on a 1920x1080 screen, canvas point
        // (100, 50) lands on (1160, 640).
        Affine2 full = toScreen * m;
        screen.resize(mesh.vertices().size());
        float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
        for (size_t i = 0; i < screen.size(); ++i) {
            const Vec3& p = mesh.vertices()[i].position;
            screen[i] = full.apply({p.x, p.y});
            x0 = std::min(x0, screen[i].x);
            y0 = std::min(y0, screen[i].y);
            x1 = std::max(x1, screen[i].x);
            y1 = std::max(y1, screen[i].y);
        }
        Rect bounds = item.clipped ? item.clip : Rect{0, 0, sw, sh};
        if (x1 < bounds.x || y1 < bounds.y || x0 > bounds.x + bounds.width || y0 > bounds.y + bounds.height)
            continue;
        if (g->pixelSnap() && !screen.empty()) {
            // One shift for the whole mesh keeps its shape: a first vertex at (100.3, 49.8) moves
            // everything by (-0.3, 0.2).
            Vec2 snap{std::round(screen[0].x) - screen[0].x, std::round(screen[0].y) - screen[0].y};
            for (Vec2& p : screen)
                p += snap;
        }
        std::optional<ClipRect> clip;
        if (item.clipped) {
            int cx = static_cast<int>(std::lround(item.clip.x));
            // The clip's top edge, measured from the top of the screen. Edges are rounded before
            // subtracting, so clips that share an edge meet on the same pixel.
            int cy = static_cast<int>(std::lround(sh - (item.clip.y + item.clip.height)));
            clip = ClipRect{cx, cy, static_cast<int>(std::lround(item.clip.x + item.clip.width)) - cx,
                            static_cast<int>(std::lround(sh - item.clip.y)) - cy};
        }
        // Plain colour draws untextured: the same look as the white texture, and it needs no
        // texture coordinates (a mesh without a sprite may have none).
        const Texture* tex = g->mainTexture();
        if (tex && tex->empty()) continue; // nothing rasterised yet
        if (tex == Texture::white().get()) tex = nullptr;
        list.setState(tex, clip);
        Color32 tint = Color32::from(g->tint());
        bool tinted = !(tint == Color32{});
        // Taken before the vertices are added: the mesh counts its indices from 0, the list from
        // its own start.
        int base = list.vertexBase();
        for (size_t i = 0; i < screen.size(); ++i) {
            const UIVertex& v = mesh.vertices()[i];
            list.vertex(screen[i], tinted ? v.color * tint : v.color, v.uv0);
        }
        const auto& idx = mesh.indices();
        int n = static_cast<int>(screen.size());
        for (size_t i = 0; i + 2 < idx.size(); i += 3) {
            if (idx[i] < 0 || idx[i] >= n || idx[i + 1] < 0 || idx[i + 1] >= n || idx[i + 2] < 0 ||
                idx[i + 2] >= n)
                continue; // a broken mesh draws what it can
            list.triangle(base + idx[i], base + idx[i + 1], base + idx[i + 2]);
        }
    }
}

} // namespace flail
