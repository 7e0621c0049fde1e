// Sprites and their resource loader (Resources::load<Sprite>).
#include "engine/render/sprite.h"

#include "engine/base/log.h"
#include "engine/scene/resources.h"

#include <algorithm>
#include <map>

namespace flail {
namespace {
// A function-local static is built on first use, so define() works from another file's static
// initialiser. std::less<> lets the loader search by string_view without building a string.
std::map<std::string, std::function<std::shared_ptr<Sprite>()>, std::less<>>& makers() {
    static std::map<std::string, std::function<std::shared_ptr<Sprite>()>, std::less<>> m;
    return m;
}
// Initialised for its side effect: running the lambda registers the sprite loader during static
// initialisation.
const bool g_loaderInstalled = [] {
    Resources::registerLoader<Sprite>([](std::string_view path) -> std::shared_ptr<Sprite> {
        auto it = makers().find(path);
        if (it == makers().end()) {
            Log::error("no sprite is defined at '" + std::string(path) + "'");
            return nullptr;
        }
        auto sprite = it->second();
        // A name set by the maker is kept; the path only fills an empty one.
        if (sprite && sprite->name.empty()) sprite->name = std::string(path);
        return sprite;
    });
    return true;
}();
} // namespace

Sprite::Sprite(std::shared_ptr<Texture> texture, Rect rect, Vec2 pivot, float pixelsPerUnit,
               SpriteBorder border)
    : texture_(std::move(texture)), rect_(rect), pivot_(pivot), pixelsPerUnit_(pixelsPerUnit),
      border_(border) {
    // The other methods dereference texture_ unchecked, so a null texture is replaced by the white
    // one. The rect is left as given.
    if (!texture_) texture_ = Texture::white();
    // Written as a negated comparison so that NaN is caught as well as zero and negatives; size()
    // divides by this value.
    if (!(pixelsPerUnit_ > 0)) {
        Log::warning("sprite given pixels per unit " + std::to_string(pixelsPerUnit) + "; using 100");
        pixelsPerUnit_ = 100;
    }
}

std::shared_ptr<Sprite> Sprite::fromPixels(int width, int height, std::vector<uint8_t> rgba,
                                           float pixelsPerUnit, Vec2 pivot, SpriteBorder border) {
    // The atlas gets a pointer rather than the vector, so when no region comes back the bytes can
    // still be moved into a separate texture.
    if (auto region = TextureAtlas::shared().add(width, height, rgba.data(), rgba.size()))
        return fromRegion(std::move(region), pixelsPerUnit, pivot, border);
    return fromTexture(Texture::fromPixels(width, height, std::move(rgba)), pixelsPerUnit, pivot, border);
}

std::shared_ptr<Sprite> Sprite::fromRegion(std::shared_ptr<AtlasRegion> region, float pixelsPerUnit,
                                           Vec2 pivot, SpriteBorder border) {
    // Without a region the result is a sprite with an empty 0x0 rect over the white texture, not a
    // null pointer.
    if (!region) return fromTexture(nullptr, pixelsPerUnit, pivot, border);
    auto sprite = std::make_shared<Sprite>(region->texture(), region->rect(), pivot, pixelsPerUnit, border);
    // Moved in last, after its texture and rect have been read; from here on packed() is true.
    sprite->region_ = std::move(region);
    return sprite;
}

std::shared_ptr<Sprite> Sprite::fromTexture(std::shared_ptr<Texture> texture, float pixelsPerUnit, Vec2 pivot,
                                            SpriteBorder border) {
    // The size is read here because the next statement moves the texture away.
    Rect r{0, 0, texture ? static_cast<float>(texture->width()) : 0.0f,
           texture ? static_cast<float>(texture->height()) : 0.0f};
    return std::make_shared<Sprite>(std::move(texture), r, pivot, pixelsPerUnit, border);
}

std::vector<uint8_t> Sprite::pixels() const {
    const int tw = texture_->width(), th = texture_->height();
    // x1 is clamped from x0 upwards, so a rect partly or wholly off the texture gives a narrower
    // or zero width, not a negative one.
    const int x0 = std::clamp(static_cast<int>(rect_.x), 0, tw),
              x1 = std::clamp(static_cast<int>(rect_.x + rect_.width), x0, tw);
    // The rect counts rows from the bottom; the texture stores the top row first.
    const int top = std::clamp(th - static_cast<int>(rect_.y + rect_.height), 0, th),
              bottom = std::clamp(th - static_cast<int>(rect_.y), top, th);
    // Such a texture keeps only updates that are not yet sent, so read() builds the area from
    // those and leaves the rest zero.
    if (texture_->isDeviceResident()) return texture_->read({x0, top, x1 - x0, bottom - top});
    std::vector<uint8_t> out;
    out.reserve(static_cast<size_t>(x1 - x0) * static_cast<size_t>(bottom - top) * 4);
    const auto& px = texture_->pixels();
    // In a texture 256 high, a rect with y 10 and height 20 covers stored rows 226 to 245.
    for (int y = top; y < bottom; ++y) {
        auto row = px.begin() + (static_cast<long>(y) * tw + x0) * 4;
        out.insert(out.end(), row, row + static_cast<long>(x1 - x0) * 4);
    }
    return out;
}

// Needs no flip, as rect and coordinates both count from the bottom: in a 256-pixel texture, x 64
// and width 32 give u from 0.25 to 0.375. An empty texture gives all zeros instead of a division
// by zero.
UvRect Sprite::outerUV() const {
    float w = static_cast<float>(texture_->width()), h = static_cast<float>(texture_->height());
    if (w <= 0 || h <= 0) return {};
    return {rect_.x / w, rect_.y / h, (rect_.x + rect_.width) / w, (rect_.y + rect_.height) / h};
}

// The outer rectangle moved in by the border on each side: borders of 8 on x 64 and width 32 in
// 256 pixels give u from 72/256 to 88/256.
UvRect Sprite::innerUV() const {
    float w = static_cast<float>(texture_->width()), h = static_cast<float>(texture_->height());
    if (w <= 0 || h <= 0) return {};
    return {(rect_.x + border_.left) / w, (rect_.y + border_.bottom) / h,
            (rect_.x + rect_.width - border_.right) / w, (rect_.y + rect_.height - border_.top) / h};
}

// Stores the maker without running it; a later define for the same path replaces the earlier one.
void Sprite::define(std::string path, std::function<std::shared_ptr<Sprite>()> make) {
    makers()[std::move(path)] = std::move(make);
}

} // namespace flail
