// The art-to-sprite cache.
#include "content/art/art_sprites.h"

#include "content/art/art_library.h"
#include "engine/render/sprite.h"

#include <map>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace flail {

std::shared_ptr<Sprite> artSprite(std::string_view name, float pixelsPerUnit) {
    return artSprite(name, pixelsPerUnit, SpriteBorder{});
}

std::shared_ptr<Sprite> artSprite(std::string_view name, float pixelsPerUnit, SpriteBorder border) {
    using Key = std::tuple<std::string, float, float, float, float, float>;
    static std::map<Key, std::shared_ptr<Sprite>> cache;
    Key key{std::string(name), pixelsPerUnit, border.left, border.bottom, border.right, border.top};
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    // The pixels go to the sprite's texture; the drawing is not kept beside them (a sprite asked
    // for again at another size or border is drawn again, which few are).
    const PixelBuffer image = ArtLibrary::make(name);
    std::vector<uint8_t> rgba(image.bytes(), image.bytes() + static_cast<size_t>(image.pitch()) *
                                                                 static_cast<size_t>(image.height()));
    auto sprite = Sprite::fromPixels(image.width(), image.height(), std::move(rgba), pixelsPerUnit,
                                     {0.5f, 0.5f}, border);
    cache.emplace(std::move(key), sprite);
    return sprite;
}

} // namespace flail
