// ArtLibrary: the game's procedural images by name ("ui/panel", "shape/capsule", "fx/spark"...),
// each drawn once on first request and cached. Sizes suit a 1920x1080 reference canvas.
#pragma once

#include "engine/render/raster/pixel_buffer.h"

#include <functional>
#include <map>
#include <span>
#include <string>
#include <string_view>

namespace flail {

class ArtLibrary {
  public:
    /// The image called `name`, drawn on the first call and cached. The library owns it and the
    /// reference stays valid until the library is destroyed. An unknown name logs a warning (once
    /// per name) and gives a small magenta placeholder. Main thread only.
    const PixelBuffer& get(std::string_view name);
    /// The image called `name`, drawn now and not kept (an unknown name: the placeholder, with
    /// the warning). For callers that keep what they make of it, not the pixels.
    static PixelBuffer make(std::string_view name);
    /// Whether `name` is one of names().
    static bool has(std::string_view name);
    /// Every image the library can draw, in a stable order (UI, shapes, effects, weapons).
    static std::span<const std::string_view> names();
    /// Number of images drawn so far (placeholders included).
    std::size_t cachedCount() const { return cache_.size(); }

    static constexpr int PLACEHOLDER_SIZE = 16;

  private:
    std::map<std::string, PixelBuffer, std::less<>> cache_;
};

} // namespace flail
