// World drawing: sprites sorted by order, culled to the camera, as transformed quads.
#include "engine/render/world_renderer.h"

#include "engine/render/camera.h"
#include "engine/render/draw_list.h"
#include "engine/render/scene_query.h"
#include "engine/render/screen.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/engine.h"

#include <algorithm>
#include <cstdint>

namespace flail {

void WorldRenderer::draw(const Engine& engine, DrawList& list) {
    // Kept across frames (drawing is main-thread only): a frame allocates nothing here.
    static std::vector<Camera*> cams;
    Camera::allSorted(engine, cams);
    list.setBackground(cams.empty() ? Color::hex(0x10131C) : cams.front()->backgroundColor);
    if (cams.empty()) return;
    static std::vector<SpriteRenderer*> live;
    // By sorting order, the registry's order among equals. A stable sort would take a buffer
    // every frame; sorting on (order, place) in place gives the same order.
    struct Keyed {
        int order;
        uint32_t place;
        SpriteRenderer* renderer;
    };
    static std::vector<Keyed> sprites;
    liveComponents(engine, live);
    sprites.clear();
    for (SpriteRenderer* r : live)
        if (r->sprite) sprites.push_back({r->sortingOrder, static_cast<uint32_t>(sprites.size()), r});
    std::sort(sprites.begin(), sprites.end(), [](const Keyed& a, const Keyed& b) {
        return a.order != b.order ? a.order < b.order : a.place < b.place;
    });
    const float sw = static_cast<float>(Screen::width()), sh = static_cast<float>(Screen::height());
    for (Camera* cam : cams) {
        Vec3 c = cam->transform().position();
        float ppu = cam->pixelsPerUnit();
        for (const Keyed& k : sprites) {
            SpriteRenderer* r = k.renderer;
            const Sprite& s = *r->sprite;
            Vec2 size = s.size(), pv = s.pivot();
            float x0 = -pv.x * size.x, x1 = x0 + size.x, y0 = -pv.y * size.y, y1 = y0 + size.y;
            // Mirror about the pivot: the corner showing uMin moves to the other side.
            if (r->flipX) {
                x0 = -x0;
                x1 = -x1;
            }
            if (r->flipY) {
                y0 = -y0;
                y1 = -y1;
            }
            Affine2 m = r->transform().localToWorld();
            Vec2 local[4] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
            Vec2 corners[4];
            float lx = 1e30f, ly = 1e30f, hx = -1e30f, hy = -1e30f;
            for (int i = 0; i < 4; ++i) {
                Vec2 w = m.apply(local[i]);
                corners[i] = {(w.x - c.x) * ppu + sw * 0.5f, (w.y - c.y) * ppu + sh * 0.5f};
                lx = std::min(lx, corners[i].x);
                ly = std::min(ly, corners[i].y);
                hx = std::max(hx, corners[i].x);
                hy = std::max(hy, corners[i].y);
            }
            if (hx < 0 || hy < 0 || lx > sw || ly > sh) continue;
            UvRect uv = s.outerUV();
            Vec2 uvs[4] = {{uv.uMin, uv.vMin}, {uv.uMax, uv.vMin}, {uv.uMax, uv.vMax}, {uv.uMin, uv.vMax}};
            list.setState(s.texture().get(), std::nullopt);
            list.quad(corners, Color32::from(r->drawnColor()), uvs);
        }
    }
}

} // namespace flail
