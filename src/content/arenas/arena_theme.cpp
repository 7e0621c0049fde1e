// The arena themes' colours and which levels get which.
#include "content/arenas/arena_theme.h"

#include <algorithm>
#include <array>

namespace flail {
namespace {

// Floors sit in the middle of the brightness range and walls are darker with a bright rim, so
// both the dark fighters (Rogue, Smith, Warden) and the pale ones keep their outline against them.
const ArenaTheme CLASSIC{ArenaThemeId::Classic, "Practice",           Color::hex(0x151A33),
                         Color::hex(0x151A33),  Color::hex(0x1A2040), Color::hex(0x1D2545),
                         Color::hex(0x263056),  Color::hex(0x2E3A68), Color::hex(0x2B3A6B),
                         Color::hex(0x86A6FF),  Color::clear(),       Ambience::None};

const std::array<ArenaTheme, 5> THEMES{{
    {ArenaThemeId::DuskMeadow, "Dusk Meadow", Color::hex(0x2A3B2C), Color::hex(0x3C6136),
     Color::hex(0x2F4F2C), Color::hex(0x6E9A55), Color::hex(0x79A75E), Color::hex(0xEDF2D8),
     Color::hex(0x6A4328), Color::hex(0xF0C987), Color::hex(0xFFF3A0), Ambience::Fireflies},
    {ArenaThemeId::StoneCourtyard, "Stone Courtyard", Color::hex(0x3A3833), Color::hex(0x57524A),
     Color::hex(0x4A463F), Color::hex(0x9A9285), Color::hex(0x7C756A), Color::hex(0xD9CFB8),
     Color::hex(0x7D6A50), Color::hex(0xF3E3C0), Color::hex(0xD98A3A), Ambience::Leaves},
    {ArenaThemeId::EmberForge, "Ember Forge", Color::hex(0x1C1210), Color::hex(0x2A1A15),
     Color::hex(0xFF6A1F), Color::hex(0x8E7C70), Color::hex(0x6E5F55), Color::hex(0xFFB36B),
     Color::hex(0x3B2D28), Color::hex(0xFF8A3D), Color::hex(0xFFB050), Ambience::Embers},
    {ArenaThemeId::NightRooftop, "Night Rooftop", Color::hex(0x0B1020), Color::hex(0x121A2E),
     Color::hex(0xFFD878), Color::hex(0x6D8096), Color::hex(0x5A6B80), Color::hex(0xF5E08A),
     Color::hex(0x334055), Color::hex(0x9FD8FF), Color::hex(0xFF5A5A), Ambience::CityLights},
    {ArenaThemeId::SandPit, "Sand Pit", Color::hex(0x10142A), Color::hex(0x10142A), Color::hex(0x1A2040),
     Color::hex(0xC4A270), Color::hex(0xB08F60), Color::hex(0xF6E7C8), Color::hex(0x6B4A2E),
     Color::hex(0xFFD27F), Color::hex(0xF2DDB0), Ambience::Dust},
}};

} // namespace

const ArenaTheme& ArenaThemes::classic() {
    return CLASSIC;
}

std::span<const ArenaTheme> ArenaThemes::all() {
    return THEMES;
}

const ArenaTheme& ArenaThemes::get(ArenaThemeId id) {
    for (const ArenaTheme& t : THEMES)
        if (t.id == id) return t;
    return CLASSIC;
}

const ArenaTheme& ArenaThemes::forLevel(int index) {
    // Fixed runs, so a level's arena never changes when levels are added after it; the last
    // theme takes every level past the third run.
    const int run = std::clamp(index, 0, 3 * LEVELS_PER_THEME) / LEVELS_PER_THEME;
    return THEMES[static_cast<size_t>(run)];
}

const ArenaTheme& ArenaThemes::endless() {
    return THEMES[4];
}

} // namespace flail
