// The top-row panels fade over fighters under them.
#include "battle/hud_yield.h"

#include "battle/camera_resize.h"
#include "combat/man.h"
#include "engine/render/camera.h"
#include "engine/scene/game_object.h"
#include "engine/scene/time.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

#include <algorithm>

namespace flail {
namespace {

// Fades panels according to the overlap of fighters' screen boxes with them. Adding a panel
// gathers the graphics of its whole subtree once, so ones created under it later do not fade
// along. Each late update rebuilds the fighters' boxes, then steps every showing panel's opacity
// towards its goal and writes it into the graphics' tints.
void collect(GameObject* go, std::vector<Ref<Graphic>>& out) {
    for (const auto& c : go->components())
        if (auto* g = dynamic_cast<Graphic*>(c.get())) out.emplace_back(g);
    for (GameObject* child : go->transform.children())
        collect(child, out);
}

// The first enabled Man decides; an object without one counts as not living.
bool living(GameObject* go) {
    for (const auto& c : go->components())
        if (auto* m = dynamic_cast<Man*>(c.get()); m && m->enabled()) return m->isAlive();
    return false;
}

} // namespace

void HudYield::add(RectTransform* panel) {
    if (!panel) return;
    Panel p;
    p.rect = panel;
    collect(panel->gameObject(), p.graphics);
    panels_.push_back(std::move(p));
}

float HudYield::opacity(const RectTransform* panel) const {
    for (const Panel& p : panels_)
        if (p.rect.get() == panel) return p.opacity;
    return -1;
}

void HudYield::lateUpdate() {
    fighters_.clear();
    CameraResize* cr = framing.get();
    Camera* cam = cr ? cr->getComponent<Camera>() : nullptr;
    // Without a camera the list stays empty, so faded panels return to solid.
    if (cam) {
        // At 50 pixels per unit r is 65, giving a box 130 pixels wide.
        const float r = REACH * cam->pixelsPerUnit();
        for (const Ref<GameObject>& f : cr->manEntity)
            if (GameObject* go = f.get(); go && living(go)) {
                Vec3 s = cam->worldToScreenPoint(go->transform.position());
                fighters_.push_back({s.x - r, s.y - r, 2 * r, 2 * r});
            }
    }
    const float step = FADE_RATE * Time::unscaledDeltaTime();
    for (Panel& p : panels_) {
        RectTransform* rt = p.rect.get();
        if (!rt || !rt->gameObject()->activeInHierarchy() || !rt->canvas()) continue;
        Vec2 corners[4];
        rt->getCanvasCorners(corners);
        const Canvas* canvas = rt->canvas();
        Vec2 lo = canvas->canvasToScreen(corners[0]), hi = canvas->canvasToScreen(corners[2]);
        bool under = false;
        for (const Rect& b : fighters_)
            under = under || (b.x < hi.x && b.x + b.width > lo.x && b.y < hi.y && b.y + b.height > lo.y);
        const float goal = under ? FADED : 1.0f;
        // Stopping exactly at the goal lets the equality test below skip settled panels. At 60
        // frames a second a step is 0.1, so a full fade takes about 7 frames.
        const float next =
            p.opacity < goal ? std::min(goal, p.opacity + step) : std::max(goal, p.opacity - step);
        if (next == p.opacity) continue;
        p.opacity = next;
        for (const Ref<Graphic>& g : p.graphics)
            if (Graphic* gr = g.get()) {
                Color t = gr->tint();
                t.a = next;
                gr->setTint(t);
            }
    }
}

} // namespace flail
