// The markers at the screen's edge for opponents out of view.
#include "battle/offscreen_marker.h"

#include "battle/camera_resize.h"
#include "combat/constants.h"
#include "combat/man.h"
#include "content/art/palette.h"
#include "content/fighters/painter.h"
#include "engine/render/camera.h"
#include "engine/render/raster/pixel_buffer.h"
#include "engine/render/screen.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/game_object.h"
#include "engine/scene/resources.h"
#include "engine/scene/time.h"

#include <algorithm>
#include <cmath>

namespace flail {
namespace {

constexpr int PX = 128;      // the disc's diameter in the pointer's picture
constexpr float TIP = 0.42f; // how far the point reaches past the disc, share of its diameter

/// A red disc with a dark edge and a point to the right (+x); its centre is the sprite's pivot.
/// One unit is the disc's diameter.
const std::shared_ptr<Sprite>& pointerSprite() {
    static auto s = [] {
        const int w = static_cast<int>(static_cast<float>(PX) * (1 + TIP)) + 4, h = PX + 4;
        PixelBuffer b(w, h);
        const float cx = static_cast<float>(h) / 2, cy = static_cast<float>(h) / 2;
        auto shape = [&](float inset, Color c) {
            const float r = static_cast<float>(PX) / 2 - inset;
            const float tipX = static_cast<float>(PX) * (1 + TIP) + 2 - inset * 1.8f;
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) {
                    float px = static_cast<float>(x) + 0.5f - cx, py = static_cast<float>(y) + 0.5f - cy;
                    float disc = r - std::sqrt(px * px + py * py);
                    // The point: a triangle from the disc's top and bottom tangents to the tip.
                    float along = (tipX - cx) - px;                  // distance back from the tip
                    float halfAt = along * (r * 0.8f) / (tipX - cx); // its half-width there
                    float tri = px > 0 ? std::min(along, halfAt - std::fabs(py)) : -1;
                    float cover = std::clamp(std::max(disc, tri) + 0.5f, 0.0f, 1.0f);
                    if (cover > 0) b.blendOver(x, y, c, cover);
                }
        };
        shape(0, Color::hex(0x0B0E1C));
        shape(7, Palette::RED);
        shape(14, Color::hex(0x2A1018));
        // Pivot on the disc's centre, not the picture's.
        return Sprite::fromPixels(w, h, bytesOf(b), static_cast<float>(PX),
                                  {cx / static_cast<float>(w), 0.5f});
    }();
    return s;
}

/// The enabled fighter component of a fighter's root (its ManPlayer or its ManAI), if alive.
Man* livingMan(GameObject* go) {
    for (const auto& c : go->components())
        if (auto* m = dynamic_cast<Man*>(c.get()); m && m->enabled() && m->isAlive()) return m;
    return nullptr;
}

} // namespace

Vec2 OffscreenMarker::edgePoint(Rect inner, Vec2 at) {
    return {clampf(at.x, inner.x, inner.x + inner.width), clampf(at.y, inner.y, inner.y + inner.height)};
}

OffscreenMarker::Pointer& OffscreenMarker::pointer(size_t i) {
    while (pointers_.size() <= i) {
        Pointer p;
        p.root = GameObject::create("OffscreenPointer", gameObject());
        p.arrow = GameObject::create("Arrow", p.root);
        auto* r = p.arrow->addComponent<SpriteRenderer>();
        r->sprite = pointerSprite();
        r->sortingOrder = 70; // over the fighters, the walls and the player's arrow
        GameObject* face = GameObject::create("Face", p.root);
        p.face = face->addComponent<SpriteRenderer>();
        p.face->sortingOrder = 71;
        p.root->setActive(false);
        pointers_.push_back(p);
    }
    return pointers_[i];
}

void OffscreenMarker::aim(Pointer& p, Man* man, Rect inner, float diameter) {
    Vec3 at3 = man->transform().position();
    Vec2 at{at3.x, at3.y};
    Vec2 spot = edgePoint(inner, at);
    p.root->transform.setPosition({spot.x, spot.y, 0});
    p.root->transform.setLocalScale({diameter, diameter, 1});
    float degrees = std::atan2(at.y - spot.y, at.x - spot.x) * 180.0f / 3.14159265f;
    // SDL's software renderer takes a quad turned by a quarter turn exactly for an upright
    // rectangle and draws the picture unturned into it (squashed, pointing the wrong way): half a
    // degree off, it is drawn as turned triangles.
    const float quarter = std::fmod(degrees + 360.0f, 90.0f);
    if (quarter < 0.5f || quarter > 89.5f) degrees += 0.5f;
    p.arrow->transform.setLocalRotation(degrees);
    const void* who = man->character;
    if (p.faceOf != who) {
        p.faceOf = who;
        p.face->sprite = man->character ? Resources::load<Sprite>(man->character->head) : nullptr;
        float scale = 0;
        if (p.face->sprite) {
            Vec2 size = p.face->sprite->size();
            float longest = std::max(size.x, size.y);
            scale = longest > 0 ? 0.62f / longest : 0;
        }
        p.face->transform().setLocalScale({scale, scale, 1});
    }
    p.target = man->gameObject();
}

void OffscreenMarker::place() {
    const int frame = Time::frameCount();
    if (placedFrame_ == frame) return;
    placedFrame_ = frame;
    size_t used = 0;
    CameraResize* cr = framing.get();
    Camera* cam = cr ? cr->getComponent<Camera>() : nullptr;
    if (cam && cr->countDownFinish && !cr->gameFinish) {
        const Rect view = cam->viewRect();
        const float ppu = cam->pixelsPerUnit();
        const float diameter = SIZE * view.height;
        // The safe area in world units, less the HUD's top row and a small gap; the marker's
        // centre keeps a radius and its point inside that.
        const SafeInsets in = Screen::safeInsets();
        const float safeW = static_cast<float>(Screen::width() - in.left - in.right);
        const float topRow = TOP_ROW * safeW / 1920.0f / ppu;
        const float gap = EDGE_GAP * view.height + diameter * (0.5f + TIP);
        Rect inner{view.x + static_cast<float>(in.left) / ppu + gap,
                   view.y + static_cast<float>(in.bottom) / ppu + gap, 0, 0};
        inner.width = view.x + view.width - static_cast<float>(in.right) / ppu - gap - inner.x;
        inner.height = view.y + view.height - static_cast<float>(in.top) / ppu - topRow - gap - inner.y;
        inner.width = std::max(inner.width, 0.0f);
        inner.height = std::max(inner.height, 0.0f);
        for (const Ref<GameObject>& r : cr->manEntity) {
            GameObject* go = r.get();
            if (!go || go->tag == Constants::Tag::TAG_PLAYER_1) continue;
            Man* man = livingMan(go);
            if (!man) continue;
            Vec3 at = go->transform.position();
            if (view.contains({at.x, at.y})) continue;
            Pointer& p = pointer(used++);
            aim(p, man, inner, diameter);
            if (!p.root->activeSelf()) p.root->setActive(true);
        }
    }
    for (size_t i = used; i < pointers_.size(); ++i) {
        if (pointers_[i].root->activeSelf()) pointers_[i].root->setActive(false);
        pointers_[i].target = nullptr;
    }
    used_ = used;
}

void OffscreenMarker::start() {
    prepare();
}

void OffscreenMarker::prepare() {
    for (size_t i = 0; i < MADE_AHEAD; ++i)
        pointer(i);
    // The portraits of the opponents on the floor now; a battle that brings others on later (the
    // endless spawner) makes theirs with its roster.
    if (CameraResize* cr = framing.get())
        for (const Ref<GameObject>& r : cr->manEntity)
            if (GameObject* go = r.get(); go && go->tag != Constants::Tag::TAG_PLAYER_1)
                if (Man* man = livingMan(go); man && man->character)
                    Resources::load<Sprite>(man->character->head);
}

void OffscreenMarker::lateUpdate() {
    place();
}

bool OffscreenMarker::marked(const GameObject* fighter) {
    place();
    for (size_t i = 0; i < used_; ++i)
        if (pointers_[i].target.get() == fighter) return true;
    return false;
}

int OffscreenMarker::showing() {
    place();
    return static_cast<int>(used_);
}

} // namespace flail
