// The menu screens' images, in the palette's colours (white ones are tinted where used).
#include "content/art/ui_icon_art.h"

#include "content/art/palette.h"
#include "engine/render/raster/shapes.h"

#include <cmath>

namespace flail::ui_art {
namespace {

constexpr Color WHITE = Color::white();

Color withAlpha(Color c, float a) {
    return {c.r, c.g, c.b, a};
}

PixelBuffer switchArt(bool on) {
    PixelBuffer img(208, 112);
    Color top = on ? Color::hex(0x6BF08F) : Palette::LOCKED_GREY;
    Color bottom = on ? Palette::GREEN : Palette::LOCKED_GREY_DARK;
    Color border = on ? Palette::GREEN_DARK : Color::hex(0x2C3040);
    PanelStyle track{top, bottom, border, 4.0f, withAlpha(WHITE, 0.35f), 2.0f};
    drawPanel(img, {4, 8, 200, 96}, 48.0f, track);
    Vec2 knob{on ? 152.0f : 56.0f, 56.0f};
    drawDisc(img, knob + Vec2{0, 4}, 40.0f, {withAlpha(Color::black(), 0.3f)});
    drawDisc(img, knob, 40.0f, {WHITE, Color::hex(0xC9D0E2), 3.0f});
    return img;
}

} // namespace

PixelBuffer buttonBlue() {
    PixelBuffer img(360, 128);
    PanelStyle s{Color::hex(0x4A66D4),
                 Color::hex(0x3A52B8),
                 Color::hex(0xA9BCFF, 0.9f),
                 4.0f,
                 withAlpha(WHITE, 0.5f),
                 3.0f,
                 10.0f,
                 Color::hex(0x22307A)};
    drawPanel(img, {0, 0, 360, 128}, 32.0f, s);
    return img;
}

PixelBuffer pill() {
    PixelBuffer img(96, 96);
    drawRoundedRect(img, {0, 0, 96, 96}, 40.0f, {WHITE});
    return img;
}

PixelBuffer softShadow() {
    PixelBuffer img(160, 160);
    // Nested rounded rects of falling alpha: a blur without a blur pass.
    for (int i = 0; i < 16; ++i) {
        float inset = static_cast<float>(i) * 2.0f;
        drawRoundedRect(img, {inset, inset, 160 - 2 * inset, 160 - 2 * inset}, 48.0f - inset * 0.5f,
                        {withAlpha(Color::black(), 0.07f)});
    }
    return img;
}

PixelBuffer iconBack() {
    PixelBuffer img(128, 128);
    drawArrow(img, {60, 64}, 96.0f, ArrowDirection::Left, ArrowKind::Arrow, 20.0f, {WHITE});
    return img;
}

PixelBuffer iconPause() {
    PixelBuffer img(128, 128);
    drawRoundedRect(img, {30, 20, 24, 88}, 8.0f, {WHITE});
    drawRoundedRect(img, {74, 20, 24, 88}, 8.0f, {WHITE});
    return img;
}

PixelBuffer iconMusic() {
    PixelBuffer img(128, 128);
    // Two note heads joined by a beam (y grows downward).
    drawDisc(img, {36, 96}, 16.0f, {WHITE});
    drawDisc(img, {96, 84}, 16.0f, {WHITE});
    drawCapsule(img, {48, 96}, {48, 28}, 5.0f, {WHITE});
    drawCapsule(img, {108, 84}, {108, 16}, 5.0f, {WHITE});
    drawCapsule(img, {48, 30}, {108, 18}, 9.0f, {WHITE});
    return img;
}

PixelBuffer iconSound() {
    PixelBuffer img(128, 128);
    drawRoundedRect(img, {14, 46, 30, 36}, 6.0f, {WHITE});
    // A three-pointed star whose inner radius is half its outer one is a triangle: the cone.
    drawStar(img, {52, 64}, 3, 22.0f, 44.0f, -90.0f, {WHITE}, 3.0f);
    drawCapsule(img, {88, 48}, {88, 80}, 6.0f, {WHITE});
    drawCapsule(img, {108, 34}, {108, 94}, 6.0f, {WHITE});
    return img;
}

PixelBuffer roundButton() {
    PixelBuffer img(144, 144);
    // The face fills the middle 128 px; the shadow below it is part of the image, so hiding the
    // button hides its shadow too.
    drawDisc(img, {72, 78}, 64.0f, {withAlpha(Color::black(), 0.35f)});
    drawDisc(img, {72, 72}, 64.0f, {Color::hex(0x36426A), Color::hex(0x5A6894), 6.0f});
    drawRing(img, {72, 72}, 54.0f, 57.0f, {withAlpha(WHITE, 0.08f)});
    return img;
}

PixelBuffer switchOn() {
    return switchArt(true);
}
PixelBuffer switchOff() {
    return switchArt(false);
}

namespace {
/// The emblem drawn into `img` with its 256-pixel design scaled by `k` and moved by `at`.
void paintEmblem(PixelBuffer& img, Vec2 at, float k) {
    auto p = [&](float x, float y) { return at + Vec2{x, y} * k; };
    // Handle from bottom-left, chain links up to the spiked ball at top-right.
    drawCapsule(img, p(34, 226), p(86, 174), 15.0f * k, {Palette::WOOD, Palette::WOOD_DARK, 4.0f * k});
    drawCapsule(img, p(80, 180), p(92, 168), 18.0f * k, {Palette::STEEL, Palette::STEEL_DARK, 4.0f * k});
    for (int i = 0; i < 3; ++i) {
        Vec2 c = p(108.0f + 20.0f * static_cast<float>(i), 152.0f - 20.0f * static_cast<float>(i));
        drawRing(img, c, 6.0f * k, 12.0f * k, {Palette::STEEL_DARK});
        drawRing(img, c, 7.5f * k, 10.5f * k, {Palette::STEEL});
    }
    Vec2 ball = p(178, 84);
    drawStar(img, ball, 8, 44.0f * k, 76.0f * k, 11.0f * k, {Palette::STEEL, Palette::STEEL_DARK, 4.0f * k},
             3.0f * k);
    drawDisc(img, ball, 50.0f * k, {Palette::STEEL_DARK, Color::hex(0x4A5468), 4.0f * k});
    drawDisc(img, ball + Vec2{-4, -4} * k, 40.0f * k, {Palette::STEEL});
    drawDisc(img, ball + Vec2{-16, -18} * k, 13.0f * k, {withAlpha(WHITE, 0.8f)});
}
} // namespace

PixelBuffer emblem() {
    PixelBuffer img(256, 256);
    paintEmblem(img, {}, 1.0f);
    return img;
}

PixelBuffer appIcon(int size) {
    size = size < 16 ? 16 : size;
    const auto s = static_cast<float>(size);
    // Full bleed, as a maskable icon must be: the launcher cuts its own shape out of the square,
    // so the emblem keeps to the middle 60 % (inside the safe circle of any mask).
    PixelBuffer img(size, size, Palette::MENU_BACKGROUND);
    // Flat shapes, no soft glow: the icon is downloaded with the game and compresses to a third.
    drawDisc(img, {s * 0.5f, s * 0.5f}, s * 0.4f, {Palette::MENU_BACKGROUND_LIGHT});
    drawRing(img, {s * 0.5f, s * 0.5f}, s * 0.4f, s * 0.425f, {Palette::ACCENT});
    const float k = s * 0.6f / 256.0f;
    paintEmblem(img, Vec2{s * 0.2f, s * 0.2f}, k);
    return img;
}

} // namespace flail::ui_art
