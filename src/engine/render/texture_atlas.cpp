// Atlas pages: shelf-packed, each image written with its edge texels copied one texel outwards.
#include "engine/render/texture_atlas.h"

#include "engine/base/log.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace flail {

struct AtlasRegion::Page {
    TextureAtlas* owner = nullptr; // none once the atlas is gone
    std::shared_ptr<Texture> texture;
    ShelfPacker packer;
    int regions = 0;
    std::optional<Vec2> white; // the centre of its white block, once written
    bool noRoomForWhite = false;
    Page(TextureAtlas* atlas, int size)
        : owner(atlas), texture(Texture::deviceResident(size, size)), // the page's texels live on the device
          packer(size, size) {}
};

AtlasRegion::AtlasRegion(std::shared_ptr<Page> page, ShelfPacker::Slot slot, Rect rect)
    : page_(std::move(page)), texture_(page_->texture), slot_(slot), rect_(rect) {
    ++page_->regions;
}

AtlasRegion::~AtlasRegion() {
    page_->packer.release(slot_);
    if (--page_->regions == 0 && page_->owner) page_->owner->pageEmptied(page_.get());
}

TextureAtlas::TextureAtlas(int pageSize, int maxSide)
    : pageSize_(std::max(pageSize, 4)), maxSide_(std::clamp(maxSide, 1, std::max(pageSize, 4) - 2 * BORDER)) {
}

TextureAtlas::~TextureAtlas() {
    for (auto& p : pages_)
        p->owner = nullptr; // regions still held keep their page and free into it alone
}

TextureAtlas& TextureAtlas::shared() {
    // Never destroyed: sprites held by statics let go of their regions after any ordinary static.
    static auto* atlas = new TextureAtlas();
    return *atlas;
}

const std::shared_ptr<Texture>& TextureAtlas::page(int index) const {
    return pages_[static_cast<size_t>(index)]->texture;
}

int TextureAtlas::regionCount() const {
    int n = 0;
    for (const auto& p : pages_)
        n += p->regions;
    return n;
}

double TextureAtlas::fill() const {
    if (pages_.empty()) return 0;
    double used = 0;
    for (const auto& p : pages_)
        used += static_cast<double>(p->packer.usedArea());
    return used / (static_cast<double>(pages_.size()) * pageSize_ * pageSize_);
}

std::optional<Vec2> TextureAtlas::whiteTexel(const Texture& page) {
    for (const auto& p : pages_) {
        if (p->texture.get() != &page) continue;
        if (p->white || p->noRoomForWhite) return p->white;
        // Four texels a side, all white: a filtered sample at its centre reads only white. The
        // block is the page's own, not a region, so it never keeps an emptied page alive.
        constexpr int SIDE = 4;
        std::optional<ShelfPacker::Slot> slot = p->packer.allocate(SIDE, SIDE);
        if (!slot) {
            p->noRoomForWhite = true;
            return std::nullopt;
        }
        const std::vector<uint8_t> white(SIDE * SIDE * 4, 255);
        p->texture->updateRegion({slot->x, slot->y, SIDE, SIDE}, white.data());
        const float size = static_cast<float>(pageSize_);
        p->white = Vec2{(static_cast<float>(slot->x) + SIDE / 2.0f) / size,
                        (size - static_cast<float>(slot->y) - SIDE / 2.0f) / size};
        return p->white;
    }
    return std::nullopt;
}

void TextureAtlas::pageEmptied(const AtlasRegion::Page* page) {
    // The first page stays (the next scene's art goes straight back into it); others go.
    if (!pages_.empty() && pages_.front().get() == page) return;
    if (open_.get() == page) open_.reset();
    std::erase_if(pages_, [page](const auto& p) { return p.get() == page; });
}

std::shared_ptr<AtlasRegion> TextureAtlas::add(int width, int height, const uint8_t* rgba, size_t byteCount) {
    if (width <= 0 || height <= 0 || width > maxSide_ || height > maxSide_ || !rgba ||
        byteCount != static_cast<size_t>(width) * static_cast<size_t>(height) * 4)
        return nullptr;
    const int w = width + 2 * BORDER, h = height + 2 * BORDER;
    // The page that took the last image is tried first, so images made together (a fighter's
    // parts, a screen's icons) share a page and a draw call even when an older page has a gap.
    std::shared_ptr<AtlasRegion::Page> page;
    std::optional<ShelfPacker::Slot> slot;
    if (open_ && (slot = open_->packer.allocate(w, h))) page = open_;
    for (size_t i = 0; !slot && i < pages_.size(); ++i)
        if (pages_[i] != open_ && (slot = pages_[i]->packer.allocate(w, h))) page = pages_[i];
    if (!slot) {
        page = std::make_shared<AtlasRegion::Page>(this, pageSize_);
        slot = page->packer.allocate(w, h);
        if (!slot) return nullptr;
        pages_.push_back(page);
        Log::info("texture atlas: page " + std::to_string(pages_.size()) + " opened (" +
                  std::to_string(pageSize_) + "x" + std::to_string(pageSize_) + ")");
    }
    // The image framed by its own edge: row and column 0 and the last repeated outwards.
    std::vector<uint8_t> framed(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    for (int y = 0; y < h; ++y) {
        const int sy = std::clamp(y - BORDER, 0, height - 1);
        const uint8_t* src = rgba + static_cast<size_t>(sy) * static_cast<size_t>(width) * 4;
        uint8_t* dst = &framed[static_cast<size_t>(y) * static_cast<size_t>(w) * 4];
        for (int x = 0; x < BORDER; ++x) {
            std::memcpy(dst + static_cast<size_t>(x) * 4, src, 4);
            std::memcpy(dst + static_cast<size_t>(BORDER + width + x) * 4,
                        src + static_cast<size_t>(width - 1) * 4, 4);
        }
        std::memcpy(dst + static_cast<size_t>(BORDER) * 4, src, static_cast<size_t>(width) * 4);
    }
    open_ = page;
    page->texture->updateRegion({slot->x, slot->y, w, h}, framed.data());
    Rect rect{static_cast<float>(slot->x + BORDER), static_cast<float>(pageSize_ - slot->y - BORDER - height),
              static_cast<float>(width), static_cast<float>(height)};
    return std::shared_ptr<AtlasRegion>(new AtlasRegion(page, *slot, rect));
}

} // namespace flail
