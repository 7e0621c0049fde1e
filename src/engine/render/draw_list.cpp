// DrawList batching: a state change flushes, everything else appends.
#include "engine/render/draw_list.h"

namespace flail {

void DrawList::begin(RenderDevice* device, int screenHeight) {
    device_ = device;
    screenHeight_ = static_cast<float>(screenHeight);
    texture_ = nullptr;
    clip_.reset();
    vertices_.clear();
    indices_.clear();
    submitted_ = 0;
    origin_ = {};
}

void DrawList::setScreen(Vec2 deviceTopLeft, int screenHeight) {
    flush();
    origin_ = deviceTopLeft;
    screenHeight_ = static_cast<float>(screenHeight);
}

void DrawList::setState(const Texture* texture, std::optional<ClipRect> clip) {
    if (clip) {
        clip->x += static_cast<int>(origin_.x);
        clip->y += static_cast<int>(origin_.y);
    }
    if (texture == texture_ && clip == clip_) return;
    flush();
    texture_ = texture;
    clip_ = clip;
}

int DrawList::vertex(Vec2 screen, Color32 color, Vec2 uv) {
    RenderVertex v;
    v.x = origin_.x + screen.x;
    v.y = origin_.y + screenHeight_ - screen.y;
    v.r = color.r;
    v.g = color.g;
    v.b = color.b;
    v.a = color.a;
    v.u = uv.x;
    v.v = 1.0f - uv.y;
    vertices_.push_back(v);
    return static_cast<int>(vertices_.size()) - 1;
}

void DrawList::triangle(int a, int b, int c) {
    indices_.push_back(a);
    indices_.push_back(b);
    indices_.push_back(c);
}

void DrawList::quad(const Vec2 corners[4], Color32 color, const Vec2 uvs[4]) {
    int base = vertex(corners[0], color, uvs[0]);
    for (int i = 1; i < 4; ++i)
        vertex(corners[i], color, uvs[i]);
    triangle(base, base + 1, base + 2);
    triangle(base, base + 2, base + 3);
}

void DrawList::flush() {
    if (!device_ || indices_.empty()) {
        vertices_.clear();
        indices_.clear();
        return;
    }
    const ClipRect* clip = clip_ ? &*clip_ : nullptr;
    device_->drawTriangles(texture_, clip, vertices_.data(), static_cast<int>(vertices_.size()),
                           indices_.data(), static_cast<int>(indices_.size()));
    ++submitted_;
    vertices_.clear();
    indices_.clear();
}

} // namespace flail
