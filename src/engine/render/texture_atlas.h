// TextureAtlas: packs many small images into a few large page textures, so that sprites drawn
// one after another mostly share a texture and the draw list sends them in one call. Each image
// is framed by a copy of its own edge texels (one on every side), so a filtered sample at a
// sprite's edge reads the sprite's own colour and never its neighbour's. A new image goes to the
// page the last one went to while that has room, else to the first page with room. Images larger
// than the size class keep a texture of their own. A region goes back to its page when the last
// holder of it lets go; a page left empty (other than the first) is dropped. Main thread only,
// like all drawing state.
#pragma once

#include "engine/base/math.h"
#include "engine/render/shelf_packer.h"
#include "engine/render/texture.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace flail {

class TextureAtlas;

/// One image's place on a page; giving it up frees the place.
class AtlasRegion {
  public:
    ~AtlasRegion();
    AtlasRegion(const AtlasRegion&) = delete;
    AtlasRegion& operator=(const AtlasRegion&) = delete;

    /// The page texture.
    const std::shared_ptr<Texture>& texture() const { return texture_; }
    /// The image on the page, texels from the page's bottom-left (y up), as Sprite takes it.
    Rect rect() const { return rect_; }

  private:
    friend class TextureAtlas;
    struct Page;
    AtlasRegion(std::shared_ptr<Page> page, ShelfPacker::Slot slot, Rect rect);
    std::shared_ptr<Page> page_;
    std::shared_ptr<Texture> texture_;
    ShelfPacker::Slot slot_;
    Rect rect_;
};

class TextureAtlas {
  public:
    static constexpr int PAGE_SIDE = 2048;
    /// Largest image side that is packed: sprites, effects, icons, panels and floor pieces fit;
    /// portraits and other large images keep their own textures.
    static constexpr int MAX_SIDE = 256;
    /// Copied edge texels around every image.
    static constexpr int BORDER = 1;

    explicit TextureAtlas(int pageSize = PAGE_SIDE, int maxSide = MAX_SIDE);
    ~TextureAtlas();
    TextureAtlas(const TextureAtlas&) = delete;
    TextureAtlas& operator=(const TextureAtlas&) = delete;

    /// The process's atlas, which Sprite::fromPixels packs into.
    static TextureAtlas& shared();

    /// Packs a `width` x `height` RGBA8 image (`rgba` top row first, width*height*4 bytes).
    /// nullptr when it is empty, larger than the size class, or the bytes do not match.
    std::shared_ptr<AtlasRegion> add(int width, int height, const uint8_t* rgba, size_t byteCount);

    int pageCount() const { return static_cast<int>(pages_.size()); }
    /// Page `index`'s texture (0 <= index < pageCount()).
    const std::shared_ptr<Texture>& page(int index) const;
    /// The texture coordinates (v up) of a white texel on `page`, when it is one of this atlas'
    /// pages: a small white block is written there the first time one is asked for. None for
    /// another texture, or a page with no room left for the block.
    std::optional<Vec2> whiteTexel(const Texture& page);
    /// Images packed and still held, over all pages.
    int regionCount() const;
    /// Texels those images take, borders included, over the pages' total.
    double fill() const;

  private:
    friend class AtlasRegion;
    void pageEmptied(const AtlasRegion::Page* page);

    int pageSize_, maxSide_;
    std::vector<std::shared_ptr<AtlasRegion::Page>> pages_;
    std::shared_ptr<AtlasRegion::Page> open_; // the page the last image went to
};

} // namespace flail
