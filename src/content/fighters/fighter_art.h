// FighterArt: the procedural look of a fighter. Every part is painted from its layout in the
// character's colours; the part sprites are made once per character and shared by all its copies,
// and the two portraits (full figure and head) are painted from the same parts in the rest pose.
#pragma once

#include "content/fighters/character_description.h"
#include "content/fighters/fighter_layout.h"
#include "content/fighters/painter.h"
#include "engine/render/sprite.h"

#include <memory>
#include <vector>

namespace flail {

struct FighterColors {
    Color primary, secondary, skin, trim, hair, weapon, handle;
    Color boots = Color::hex(0x2E231C);
    Color steel = Color::hex(0xC9D1DC);

    static FighterColors of(const CharacterDescription& d);
};

/// Outline width of every part, world units.
constexpr float OUTLINE = 0.034f;
/// Pixels per world unit of the part sprites.
constexpr float FIGHTER_PPU = 100;

/// Paints the parts of the head style in front of or behind the head (head space, radius `r`).
void paintHeadStyle(Painter& p, const std::string& style, float r, const FighterColors& c, bool front);
/// Paints a weapon handle or edge (part space).
void paintWeaponPart(Painter& p, const PartLayout& part, const CharacterDescription& d,
                     const FighterColors& c);

class FighterArt {
  public:
    struct SpriteSet {
        std::vector<std::shared_ptr<Sprite>> parts; // by layout index
        std::shared_ptr<Sprite> headBack, headFront;
    };

    /// Paints `part` in its own space.
    static void paintPart(Painter& p, const PartLayout& part, const CharacterDescription& d,
                          const FighterColors& c);
    /// The part sprites of `d` (painted on the first call for its key, then shared). Main thread.
    static const SpriteSet& sprites(const CharacterDescription& d, const FighterLayout& layout);
    /// The whole fighter in its rest pose, `height` pixels tall, transparent around it.
    static PixelBuffer portrait(const CharacterDescription& d, const FighterLayout& layout, int height);
    /// The head with its style, `size` x `size` pixels.
    static PixelBuffer headPortrait(const CharacterDescription& d, const FighterLayout& layout, int size);
};

} // namespace flail
