// The art-to-sprite cache.
#include "content/art/art_sprites.h"

#include "content/art/art_library.h"
#include "engine/render/sprite.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace flail {

std::shared_ptr<Sprite> artSprite(std::string_view name, float pixelsPerUnit) {
    static ArtLibrary library;
    static std::map<std::pair<std::string, float>, std::shared_ptr<Sprite>> cache;
    auto key = std::make_pair(std::string(name), pixelsPerUnit);
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    const PixelBuffer& image = library.get(name);
    std::vector<uint8_t> rgba(image.bytes(), image.bytes() + static_cast<size_t>(image.pitch()) * image.height());
    auto sprite = Sprite::fromPixels(image.width(), image.height(), std::move(rgba), pixelsPerUnit);
    cache.emplace(std::move(key), sprite);
    return sprite;
}

} // namespace flail
