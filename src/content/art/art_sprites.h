// Sprites cut from the procedural art library: one texture per named image, made on first use
// and shared. This is how scenes get finished-looking shapes without image files.
#pragma once

#include "engine/render/sprite.h"

#include <memory>
#include <string_view>

namespace flail {

/// The art image `name` as a sprite with `pixelsPerUnit` (its world size is pixels / ppu).
/// Cached per (name, ppu); an unknown name gives the library's placeholder. Main thread.
std::shared_ptr<Sprite> artSprite(std::string_view name, float pixelsPerUnit = 100);
/// The same image with a 9-slice `border` (texture pixels), for panels and buttons that stretch.
/// Cached per (name, ppu, border); shares nothing with the unsliced sprite.
std::shared_ptr<Sprite> artSprite(std::string_view name, float pixelsPerUnit, SpriteBorder border);

} // namespace flail
