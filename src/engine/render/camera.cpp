// Camera conversions and look-ups.
#include "engine/render/camera.h"

#include "engine/base/insertion_sort.h"
#include "engine/render/scene_query.h"
#include "engine/render/screen.h"
#include "engine/scene/engine.h"

namespace flail {

// Maps between screen pixels and world units by scaling about the camera's position and the
// screen's centre, both directions sharing the scale from pixelsPerUnit(). The look-ups go through
// the engine's live cameras.
const RegistryTag Camera::REGISTRY{"Camera"};

Camera* Camera::main() {
    Engine* e = Engine::current();
    if (!e) return nullptr;
    Camera* first = nullptr;
    for (Camera* c : liveComponents<Camera>(*e)) {
        // A tagged camera ends the search at once; the first one met is only remembered as the
        // fallback.
        if (c->gameObject()->compareTag("MainCamera")) return c;
        if (!first) first = c;
    }
    return first;
}

void Camera::allSorted(const Engine& engine, std::vector<Camera*>& out) {
    liveComponents<Camera>(engine, out);
    // Strictly less, so cameras of equal depth keep their order.
    insertionSort(out, [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
}

float Camera::pixelsPerUnit() const {
    // The floor keeps a zero or negative size from dividing by zero or mirroring the view.
    float size = orthographicSize > 1e-4f ? orthographicSize : 1e-4f;
    return static_cast<float>(Screen::height()) / (2 * size);
}

float Camera::aspect() const {
    return Screen::aspect();
}

// With size 5 on a 720-pixel-high screen the scale is 72, so a point 144 pixels right of centre
// lies 2 units right of the camera.
Vec3 Camera::screenToWorldPoint(Vec3 s) const {
    Vec3 c = transform().position();
    float ppu = pixelsPerUnit();
    return {c.x + (s.x - static_cast<float>(Screen::width()) * 0.5f) / ppu,
            c.y + (s.y - static_cast<float>(Screen::height()) * 0.5f) / ppu, c.z + s.z};
}

Vec3 Camera::worldToScreenPoint(Vec3 w) const {
    Vec3 c = transform().position();
    float ppu = pixelsPerUnit();
    return {(w.x - c.x) * ppu + static_cast<float>(Screen::width()) * 0.5f,
            (w.y - c.y) * ppu + static_cast<float>(Screen::height()) * 0.5f, w.z - c.z};
}

Rect Camera::viewRect() const {
    Vec3 c = transform().position();
    float h = orthographicSize, w = h * aspect();
    return {c.x - w, c.y - h, 2 * w, 2 * h};
}

} // namespace flail
