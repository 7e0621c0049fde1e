// The game's palette: a dark, vivid arcade look that reads well on a phone in any light.
// UI and effects take their colours from here, and each of the eight fighters has its scheme.
#pragma once

#include "engine/base/math.h"

#include <optional>
#include <span>
#include <string_view>

namespace flail {

struct FighterScheme {
    const char* name;
    Color primary;   // shirt / main body parts
    Color secondary; // trousers, trims, weapon wraps
    Color skin;      // head and hands
};

struct NamedColor {
    const char* name;
    Color color;
};

class Palette {
  public:
    static constexpr Color MENU_BACKGROUND = Color::hex(0x12162B);
    static constexpr Color MENU_BACKGROUND_LIGHT = Color::hex(0x24305E);
    static constexpr Color PANEL_TOP = Color::hex(0x2F3F78);
    static constexpr Color PANEL_BOTTOM = Color::hex(0x1B2450);
    static constexpr Color PANEL_BORDER = Color::hex(0x6F8CF0);
    static constexpr Color ACCENT = Color::hex(0xFF8A1F);
    static constexpr Color ACCENT_LIGHT = Color::hex(0xFFB347);
    static constexpr Color ACCENT_DARK = Color::hex(0xB4500A);
    static constexpr Color GOLD = Color::hex(0xFFCC33);
    static constexpr Color GOLD_LIGHT = Color::hex(0xFFE88A);
    static constexpr Color GOLD_DARK = Color::hex(0xB97F0B);
    static constexpr Color RED = Color::hex(0xF03A47);
    static constexpr Color RED_DARK = Color::hex(0x9C1B2B);
    static constexpr Color GREEN = Color::hex(0x3DDC6F);
    static constexpr Color GREEN_DARK = Color::hex(0x1C8A43);
    static constexpr Color TEXT_LIGHT = Color::hex(0xF4F6FF);
    static constexpr Color TEXT_DARK = Color::hex(0x171A2A);
    static constexpr Color LOCKED_GREY = Color::hex(0x8089A0);
    static constexpr Color LOCKED_GREY_DARK = Color::hex(0x454B5E);
    static constexpr Color STEEL = Color::hex(0xD5DDE8);
    static constexpr Color STEEL_DARK = Color::hex(0x7E8BA0);
    static constexpr Color WOOD = Color::hex(0x8A5A2E);
    static constexpr Color WOOD_DARK = Color::hex(0x573617);
    static constexpr Color PLACEHOLDER = Color::hex(0xFF00FF);

    static constexpr int FIGHTER_COUNT = 8;

    /// The scheme of fighter `index` (0..7). Out of range is logged and wraps around. Static data.
    static const FighterScheme& fighter(int index);
    /// The scheme whose name matches (case-insensitive), if any.
    static std::optional<FighterScheme> fighterByName(std::string_view name);
    /// A palette colour by its snake_case name ("gold", "panel_border"...), for data files.
    static std::optional<Color> byName(std::string_view name);
    /// Every named colour, in a fixed order.
    static std::span<const NamedColor> named();
};

} // namespace flail
