// Texture storage, its record of changed regions, and the list of released ids the render
// device purges each frame.
#include "engine/render/texture.h"

#include "engine/base/log.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace flail {
namespace {
// Ids count up from 1 and are not reused, so a released id cannot be confused with a newer
// texture.
uint64_t g_nextId = 1;
// While set, assign() drops the texels and keeps the size, and updates to device-resident textures
// are not queued.
bool g_nothingDrawn = false;
// Deliberately never freed: textures held by statics die after any ordinary static would.
std::vector<uint64_t>& released() {
    static auto* list = new std::vector<uint64_t>();
    return *list;
}
} // namespace

Texture::Texture(int width, int height, std::vector<uint8_t> rgba) : id_(g_nextId++) {
    assign(width, height, std::move(rgba));
}

// Only records the id; whoever calls takeReleased() does the actual clean-up.
Texture::~Texture() {
    released().push_back(id_);
}

std::shared_ptr<Texture> Texture::fromPixels(int width, int height, std::vector<uint8_t> rgba) {
    return std::make_shared<Texture>(width, height, std::move(rgba));
}

std::shared_ptr<Texture> Texture::deviceResident(int width, int height) {
    // Created as 0x0 because assign() rejects a real size that comes with no bytes; the size is
    // filled in afterwards.
    auto t = std::make_shared<Texture>(0, 0, std::vector<uint8_t>{});
    t->width_ = std::max(width, 0);
    t->height_ = std::max(height, 0);
    t->resident_ = true;
    return t;
}

void Texture::setNothingDrawn(bool nothingDrawn) {
    g_nothingDrawn = nothingDrawn;
}

void Texture::sent(uint32_t version) const {
    // Updates newer than `version` stay queued: of 5, 6 and 7, sent(6) leaves 7.
    std::erase_if(pending_, [version](const Region& r) { return r.version <= version; });
}

std::vector<uint8_t> Texture::read(TexelRect area) const {
    area.width = std::max(area.width, 0);
    area.height = std::max(area.height, 0);
    // Starts as zeros, so any part of the area that no source covers reads as transparent black.
    std::vector<uint8_t> out(static_cast<size_t>(area.width) * static_cast<size_t>(area.height) * 4);
    auto copy = [&](const uint8_t* src, TexelRect from) { // later writes over earlier ones
        // Overlap in texture coordinates. An area at x 10, width 20, and a source at x 25, width
        // 30, share columns 25 to 29, which land at column 15 of the output.
        const int x0 = std::max(area.x, from.x), x1 = std::min(area.x + area.width, from.x + from.width);
        const int y0 = std::max(area.y, from.y), y1 = std::min(area.y + area.height, from.y + from.height);
        // The x0 < x1 test matters: without it a negative width would turn into a huge byte count.
        for (int y = y0; y < y1 && x0 < x1; ++y)
            std::memcpy(&out[(static_cast<size_t>(y - area.y) * static_cast<size_t>(area.width) +
                              static_cast<size_t>(x0 - area.x)) *
                             4],
                        src + (static_cast<size_t>(y - from.y) * static_cast<size_t>(from.width) +
                               static_cast<size_t>(x0 - from.x)) *
                                  4,
                        static_cast<size_t>(x1 - x0) * 4);
    };
    if (!resident_) {
        // The texels can be empty although the size is set, when they were dropped because nothing
        // is drawn.
        if (!rgba_.empty()) copy(rgba_.data(), {0, 0, width_, height_});
    } else {
        // Oldest first, so where updates overlap the newest one shows.
        for (const Region& r : pending_)
            copy(r.rgba.data(), r.area);
    }
    return out;
}

const std::shared_ptr<Texture>& Texture::white() {
    // Never freed, so sprites held by statics can still use it at exit.
    static auto* tex = new std::shared_ptr<Texture>(fromPixels(4, 4, std::vector<uint8_t>(4 * 4 * 4, 255)));
    return *tex;
}

void Texture::setPixels(int width, int height, std::vector<uint8_t> rgba) {
    resident_ = false; // an image of its own again
    pending_.clear();
    assign(width, height, std::move(rgba));
    ++version_;
    // A device holding any older version now gets no answer from changedSince() and must take the
    // whole image. The recorded edits described the old image, so they go too.
    wholeSince_ = version_;
    edits_.clear();
}

void Texture::updateRegion(TexelRect area, const uint8_t* rgba) {
    // Compares against width_ - area.width instead of adding x and width, which could overflow for
    // a huge x.
    if (!rgba || area.width <= 0 || area.height <= 0 || area.x < 0 || area.y < 0 ||
        area.x > width_ - area.width || area.y > height_ - area.height) {
        Log::error("texture region " + std::to_string(area.width) + "x" + std::to_string(area.height) +
                   " at (" + std::to_string(area.x) + ", " + std::to_string(area.y) + ") is outside the " +
                   std::to_string(width_) + "x" + std::to_string(height_) + " texture; ignored");
        return;
    }
    const size_t row = static_cast<size_t>(area.width) * 4, pitch = static_cast<size_t>(width_) * 4;
    if (resident_) {
        // The version moves on even when the update is not queued.
        ++version_;
        if (g_nothingDrawn) return;
        pending_.push_back(
            {version_, area, std::vector<uint8_t>(rgba, rgba + row * static_cast<size_t>(area.height))});
        return;
    }
    // The source rows are tightly packed while the texture's rows are `pitch` bytes apart, so they
    // are copied one by one.
    for (int y = 0; y < area.height; ++y)
        std::memcpy(&rgba_[static_cast<size_t>(area.y + y) * pitch + static_cast<size_t>(area.x) * 4],
                    rgba + static_cast<size_t>(y) * row, row);
    ++version_;
    if (edits_.size() == MAX_EDITS) { // forget the oldest: a device that far behind sends it all
        // If the dropped edit was version 5, a device at 5 already has it and can still be
        // patched, while one at 4 needs the whole image.
        wholeSince_ = edits_.front().version;
        edits_.erase(edits_.begin());
    }
    edits_.push_back({version_, area});
}

std::optional<TexelRect> Texture::changedSince(uint32_t version) const {
    // A version this texture has not reached cannot be patched either.
    if (version < wholeSince_ || version > version_) return std::nullopt;
    // Starts as an inverted box that the first edit replaces. The result is one bounding box: 4x4
    // edits at (0, 0) and (10, 10) give 14x14 from the origin, untouched texels included.
    int x0 = width_, y0 = height_, x1 = 0, y1 = 0;
    for (const Edit& e : edits_) {
        if (e.version <= version) continue;
        x0 = std::min(x0, e.area.x);
        y0 = std::min(y0, e.area.y);
        x1 = std::max(x1, e.area.x + e.area.width);
        y1 = std::max(y1, e.area.y + e.area.height);
    }
    // An empty rectangle means nothing to send, unlike nullopt, which means send everything.
    if (x1 <= x0 || y1 <= y0) return TexelRect{};
    return TexelRect{x0, y0, x1 - x0, y1 - y0};
}

void Texture::assign(int width, int height, std::vector<uint8_t> rgba) {
    // Negative sizes are rejected before the casts, which would turn them into huge values. A 4x4
    // image needs exactly 64 bytes.
    if (width < 0 || height < 0 ||
        rgba.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 4) {
        Log::error("texture of " + std::to_string(width) + "x" + std::to_string(height) + " given " +
                   std::to_string(rgba.size()) + " bytes; left empty");
        // The size is zeroed together with the texels so that the two still agree.
        width_ = height_ = 0;
        rgba_.clear();
        return;
    }
    width_ = width;
    height_ = height;
    rgba_ = std::move(rgba);
    if (g_nothingDrawn) rgba_ = {}; // nobody will ever send it: its size is all that is needed
}

std::vector<uint64_t> Texture::takeReleased() {
    std::vector<uint64_t> out;
    // The swap hands the list over and empties it in one step, so each id is reported once.
    out.swap(released());
    return out;
}

} // namespace flail
