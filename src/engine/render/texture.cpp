// Texture storage and the list of released ids the render device purges each frame.
#include "engine/render/texture.h"

#include "engine/base/log.h"

#include <string>

namespace flail {
namespace {
uint64_t g_nextId = 1;
// Deliberately never freed: textures held by statics die after any ordinary static would.
std::vector<uint64_t>& released() {
    static auto* list = new std::vector<uint64_t>();
    return *list;
}
} // namespace

Texture::Texture(int width, int height, std::vector<uint8_t> rgba) : id_(g_nextId++) {
    assign(width, height, std::move(rgba));
}

Texture::~Texture() {
    released().push_back(id_);
}

std::shared_ptr<Texture> Texture::fromPixels(int width, int height, std::vector<uint8_t> rgba) {
    return std::make_shared<Texture>(width, height, std::move(rgba));
}

const std::shared_ptr<Texture>& Texture::white() {
    static auto* tex = new std::shared_ptr<Texture>(fromPixels(4, 4, std::vector<uint8_t>(4 * 4 * 4, 255)));
    return *tex;
}

void Texture::setPixels(int width, int height, std::vector<uint8_t> rgba) {
    assign(width, height, std::move(rgba));
    ++version_;
}

void Texture::assign(int width, int height, std::vector<uint8_t> rgba) {
    if (width < 0 || height < 0 ||
        rgba.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 4) {
        Log::error("texture of " + std::to_string(width) + "x" + std::to_string(height) + " given " +
                   std::to_string(rgba.size()) + " bytes; left empty");
        width_ = height_ = 0;
        rgba_.clear();
        return;
    }
    width_ = width;
    height_ = height;
    rgba_ = std::move(rgba);
}

std::vector<uint64_t> Texture::takeReleased() {
    std::vector<uint64_t> out;
    out.swap(released());
    return out;
}

} // namespace flail
