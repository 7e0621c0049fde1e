// Palette lookups: the fighter schemes and the name table that data files refer to.
#include "content/art/palette.h"

#include "engine/base/log.h"

#include <array>
#include <cctype>
#include <string>

namespace flail {
namespace {

// Two constant tables hold the colours, and the lookups read them in place. An index is simply a
// position in the scheme table, so reordering the rows changes which scheme each fighter index
// gets. Name lookups scan a table from the top through sameText, so both treat case alike, and
// they return a copy or nullopt.
constexpr std::array<FighterScheme, Palette::FIGHTER_COUNT> FIGHTERS{{
    {"crimson", Color::hex(0xE63946), Color::hex(0x1D2B53), Color::hex(0xF2C6A0)},
    {"azure", Color::hex(0x2F8CFF), Color::hex(0xF1F3F8), Color::hex(0xDDA57C)},
    {"jade", Color::hex(0x2CC77F), Color::hex(0x123F35), Color::hex(0xC4875A)},
    {"amber", Color::hex(0xFFA41B), Color::hex(0x3B2616), Color::hex(0xF6D0A8)},
    {"violet", Color::hex(0x9D5CF0), Color::hex(0xFF5FB8), Color::hex(0xD99F78)},
    {"cyan", Color::hex(0x10C8D8), Color::hex(0xF7E03C), Color::hex(0x8E5B3C)},
    {"onyx", Color::hex(0x3A3E4C), Color::hex(0xFF4D6A), Color::hex(0xEBC29C)},
    {"lime", Color::hex(0xB6E81E), Color::hex(0x2A2C44), Color::hex(0xA96F4D)},
}};

// The count is written by hand and must follow the list: an extra entry does not compile, and a
// larger count would leave null names that cannot become a string_view.
constexpr std::array<NamedColor, 24> NAMED{{
    {"menu_background", Palette::MENU_BACKGROUND},
    {"menu_background_light", Palette::MENU_BACKGROUND_LIGHT},
    {"panel_top", Palette::PANEL_TOP},
    {"panel_bottom", Palette::PANEL_BOTTOM},
    {"panel_border", Palette::PANEL_BORDER},
    {"accent", Palette::ACCENT},
    {"accent_light", Palette::ACCENT_LIGHT},
    {"accent_dark", Palette::ACCENT_DARK},
    {"gold", Palette::GOLD},
    {"gold_light", Palette::GOLD_LIGHT},
    {"gold_dark", Palette::GOLD_DARK},
    {"red", Palette::RED},
    {"red_dark", Palette::RED_DARK},
    {"green", Palette::GREEN},
    {"green_dark", Palette::GREEN_DARK},
    {"text_light", Palette::TEXT_LIGHT},
    {"text_dark", Palette::TEXT_DARK},
    {"locked_grey", Palette::LOCKED_GREY},
    {"locked_grey_dark", Palette::LOCKED_GREY_DARK},
    {"steel", Palette::STEEL},
    {"steel_dark", Palette::STEEL_DARK},
    {"wood", Palette::WOOD},
    {"wood_dark", Palette::WOOD_DARK},
    {"placeholder", Palette::PLACEHOLDER},
}};

// Compares byte by byte after the length check, which also keeps b[i] in range. Two empty texts
// are equal.
bool sameText(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        // tolower is undefined for negative values other than EOF, so a signed char must be cast
        // first.
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}

} // namespace

const FighterScheme& Palette::fighter(int index) {
    if (index < 0 || index >= FIGHTER_COUNT) {
        Log::warning("Palette: fighter scheme " + std::to_string(index) + " is out of range 0.." +
                     std::to_string(FIGHTER_COUNT - 1) + ", wrapping");
        // The remainder keeps the sign of a negative index, hence the added count: -1 gives -1,
        // then 7, while 8 gives 0.
        index = ((index % FIGHTER_COUNT) + FIGHTER_COUNT) % FIGHTER_COUNT;
    }
    return FIGHTERS[static_cast<std::size_t>(index)];
}

std::optional<FighterScheme> Palette::fighterByName(std::string_view name) {
    for (const FighterScheme& f : FIGHTERS)
        if (sameText(f.name, name)) return f;
    return std::nullopt;
}

// An unknown name is not logged; the caller sees nullopt and picks its own fallback.
std::optional<Color> Palette::byName(std::string_view name) {
    for (const NamedColor& c : NAMED)
        if (sameText(c.name, name)) return c.color;
    return std::nullopt;
}

std::span<const NamedColor> Palette::named() {
    return NAMED;
}

} // namespace flail
