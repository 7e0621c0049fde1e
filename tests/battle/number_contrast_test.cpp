// The damage numbers and the combo text read over every arena. Every glyph's edge is against the
// near-black ring drawn round it, whatever lies behind: each text colour against the ring
// reaches 4.5:1 (WCAG relative luminance). And the ringed shape stands out from each theme's
// floor, pattern, land, sky and walls: the fill or the ring against it reaches 3:1 (the measure
// for shapes; no one colour pair reaches 4.5:1 against the mid-dark floor patterns).
#include "battle/hit_feel.h"
#include "content/arenas/arena_theme.h"
#include "content/art/palette.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

using namespace flail;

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

} // namespace

TEST(NumberContrast, EveryTextColourReadsOverEveryArena) {
    struct Ink {
        const char* name;
        Color fill;
    } inks[] = {{"player's damage", HitFeel::PLAYER_NUMBER},
                {"opponents' damage", HitFeel::OPPONENT_NUMBER},
                {"combo", Palette::GOLD}};
    EXPECT_GT(contrast(Color::white(), Color(0, 0, 0)), 20.9f); // the formula's own end points
    for (const Ink& ink : inks) {
        const float ring = contrast(ink.fill, HitFeel::OUTLINE);
        EXPECT_GE(ring, 4.5f) << ink.name;
        float worst = 100;
        for (const ArenaTheme& t : ArenaThemes::all()) {
            const Color behind[] = {t.floor,        t.floorDetail, t.floorMark, t.ground,
                                    t.groundDetail, t.sky,         t.wall};
            for (Color bg : behind) {
                float best = std::max(contrast(ink.fill, bg), contrast(HitFeel::OUTLINE, bg));
                worst = std::min(worst, best);
                EXPECT_GE(best, 3.0f) << ink.name << " over a colour of theme " << static_cast<int>(t.id);
            }
        }
        std::printf("%-18s against its ring %.1f:1, the outlined text against the arenas at worst %.1f:1\n",
                    ink.name, static_cast<double>(ring), static_cast<double>(worst));
    }
}
