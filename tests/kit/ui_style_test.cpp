// The kit's text colours read on every surface the kit puts text on: a contrast of at least
// 4.5:1 (the usual rule for body text), worked out as WCAG does from relative luminance.
#include "kit/ui_style.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace flail;

namespace {
float luminance(Color c) {
    auto lin = [](float v) { return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f); };
    return 0.2126f * lin(c.r) + 0.7152f * lin(c.g) + 0.0722f * lin(c.b);
}
float contrast(Color a, Color b) {
    float la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}
} // namespace

TEST(UiStyle, TextKeepsFourAndAHalfToOneOnEverySurface) {
    struct Surface {
        const char* name;
        Color colour;
    };
    const Surface surfaces[] = {{"background", UiStyle::BACKGROUND},
                                {"card", UiStyle::CARD},
                                {"track", UiStyle::TRACK},
                                {"panel top", Palette::PANEL_TOP},
                                {"panel bottom", Palette::PANEL_BOTTOM},
                                {"menu light", Palette::MENU_BACKGROUND_LIGHT},
                                {"icon button", UiStyle::ICON_BUTTON}};
    for (const Surface& s : surfaces) {
        EXPECT_GE(contrast(UiStyle::TEXT, s.colour), 4.5f) << "text on " << s.name;
        EXPECT_GE(contrast(UiStyle::TEXT_MUTED, s.colour), 4.5f) << "muted text on " << s.name;
    }
    EXPECT_NEAR(contrast(Color::hex(0xFFFFFF), Color::hex(0x000000)), 21.0f, 0.01f);
}
