// Sprites cut from the procedural art library: one texture per named image, made on first use
// and shared. This is how scenes get finished-looking shapes without image files.
#pragma once

#include <memory>
#include <string_view>

namespace flail {

class Sprite;

/// The art image `name` as a sprite with `pixelsPerUnit` (its world size is pixels / ppu).
/// Cached per (name, ppu); an unknown name gives the library's placeholder. Main thread.
std::shared_ptr<Sprite> artSprite(std::string_view name, float pixelsPerUnit = 100);

} // namespace flail
