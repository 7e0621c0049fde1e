// The damage numbers and the combo text read over every arena. Each text colour against the black
// outline round its glyphs reaches 4.5:1 (WCAG relative luminance), and every colour an arena puts
// on screen — drawn here, floor, walls, the land, the fade into the sky and the drifting motes —
// is 4.5:1 or more from the outline or from the white halo round it, so the ringed number's edge
// stands out from whatever it floats over.
#include "battle/arena.h"
#include "battle/hit_feel.h"
#include "content/arenas/arena_theme.h"
#include "content/art/palette.h"
#include "engine/render/camera.h"
#include "support/ui_harness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <unordered_set>
#include <vector>

using namespace flail;
using namespace flail::test;

namespace {

float channel(float c) {
    return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}
float luminance(Color c) {
    return 0.2126f * channel(c.r) + 0.7152f * channel(c.g) + 0.0722f * channel(c.b);
}
float contrast(Color a, Color b) {
    float la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

/// Every distinct colour on screen with `theme`'s arena drawn, the camera over the floor's centre
/// and then over a corner, where the walls, the land and the sky show.
std::vector<Color> arenaColours(const ArenaTheme& theme) {
    std::unordered_set<uint32_t> seen;
    for (Vec2 at : {Vec2{0, 0}, Vec2{20, 10}}) {
        UiHarness ui(960, 540, true);
        Camera* cam = Arena::camera(11);
        Arena::paintSky(cam, theme);
        cam->transform().setPosition({at.x, at.y, -10});
        Arena::build(24, 13, theme);
        Arena::surroundings(24, 13, theme);
        Arena::ambience(24, 13, theme);
        ui.runFrames(30); // the motes drift in
        PixelImage img;
        EXPECT_TRUE(ui.presentation().readPixels(img)) << theme.name;
        for (size_t i = 0; i + 3 < img.rgba.size(); i += 4)
            seen.insert(uint32_t{img.rgba[i]} << 16 | uint32_t{img.rgba[i + 1]} << 8 | img.rgba[i + 2]);
    }
    std::vector<Color> out;
    for (uint32_t c : seen)
        out.push_back(Color::hex(c));
    return out;
}

} // namespace

TEST(NumberContrast, EveryTextColourReadsOverEveryArena) {
    EXPECT_GT(contrast(Color::white(), Color(0, 0, 0)), 20.9f); // the formula's own end points
    const struct Ink {
        const char* name;
        Color fill;
    } inks[] = {{"player's damage", HitFeel::PLAYER_NUMBER},
                {"opponents' damage", HitFeel::OPPONENT_NUMBER},
                {"combo", Palette::GOLD}};
    for (const Ink& ink : inks) {
        const float ring = contrast(ink.fill, HitFeel::OUTLINE);
        EXPECT_GE(ring, 4.5f) << ink.name;
        std::printf("%-18s against its outline %.1f:1\n", ink.name, static_cast<double>(ring));
    }
    std::vector<ArenaTheme> themes(ArenaThemes::all().begin(), ArenaThemes::all().end());
    themes.push_back(ArenaThemes::classic());
    for (const ArenaTheme& t : themes) {
        const std::vector<Color> drawn = arenaColours(t);
        ASSERT_GT(drawn.size(), 20u) << t.name << ": the arena drew next to nothing";
        float worst = 100, outlineOnly = 100, haloOnly = 100;
        Color worstAt{};
        for (Color bg : drawn) {
            const float dark = contrast(HitFeel::OUTLINE, bg), light = contrast(HitFeel::HALO, bg);
            outlineOnly = std::min(outlineOnly, dark);
            haloOnly = std::min(haloOnly, light);
            if (std::max(dark, light) < worst) worst = std::max(dark, light), worstAt = bg;
        }
        EXPECT_GE(worst, 4.5f) << t.name << ": over rgb(" << worstAt.r * 255 << ", " << worstAt.g * 255
                               << ", " << worstAt.b * 255 << ") neither ring stands out";
        std::printf("%-16s %5zu colours: the rings at worst %.1f:1 (the outline alone %.1f:1, the halo "
                    "alone %.1f:1)\n",
                    t.name, drawn.size(), static_cast<double>(worst), static_cast<double>(outlineOnly),
                    static_cast<double>(haloOnly));
    }
}
