// The recipes behind each named image, in the palette's colours. White images ("ui/circle",
// "shape/*") are meant to be tinted by the sprite or image colour; the rest carry their colours.
#include "content/art/art_library.h"

#include "content/art/palette.h"
#include "content/art/ui_icon_art.h"
#include "engine/base/log.h"
#include "engine/render/raster/shapes.h"

#include <array>

namespace flail {
namespace {

using Recipe = PixelBuffer (*)();

constexpr Color WHITE = Color::white();

// The new alpha replaces the colour's own instead of multiplying it, so an already translucent
// colour ends up at exactly `a`.
Color withAlpha(Color c, float a) {
    return {c.r, c.g, c.b, a};
}

PixelBuffer panel() {
    PixelBuffer img(480, 360);
    PanelStyle s{Palette::PANEL_TOP,      Palette::PANEL_BOTTOM,
                 Palette::PANEL_BORDER,   5.0f,
                 withAlpha(WHITE, 0.35f), 3.0f};
    drawPanel(img, {0, 0, 480, 360}, 36.0f, s);
    return img;
}

// The accent, green and grey buttons differ only in the four colours passed here; sharing one size
// and corner radius lets one stand in for another without any change of layout.
PixelBuffer button(Color top, Color bottom, Color border, Color lip) {
    PixelBuffer img(360, 128);
    PanelStyle s{top, bottom, border, 4.0f, withAlpha(WHITE, 0.55f), 3.0f, 10.0f, lip};
    drawPanel(img, {0, 0, 360, 128}, 32.0f, s);
    return img;
}

// The recipe table holds plain function pointers without arguments, so each colour variant needs a
// small wrapper that fixes the arguments.
PixelBuffer buttonAccent() {
    return button(Palette::ACCENT_LIGHT, Palette::ACCENT, withAlpha(Palette::GOLD_LIGHT, 0.9f),
                  Palette::ACCENT_DARK);
}
PixelBuffer buttonGreen() {
    return button(Color::hex(0x6BF08F), Palette::GREEN, Color::hex(0xB9FFC9, 0.9f), Palette::GREEN_DARK);
}
PixelBuffer buttonGrey() {
    return button(Palette::LOCKED_GREY, Palette::LOCKED_GREY_DARK, Color::hex(0xA9B1C6, 0.9f),
                  Color::hex(0x2C3040));
}

// A five-pointed star reaches 61 pixels along one point but only about 49 (61 x cos 36°) on the
// opposite side, so its centre sits at 67 and not at the middle, 64.
PixelBuffer star(Color fill, Color outline, Color bevel) {
    PixelBuffer img(128, 128);
    Vec2 c{64, 67};
    drawStar(img, c, 5, 27.0f, 61.0f, 0.0f, {fill, outline, 5.0f}, 4.0f);
    // A bevel with zero alpha, as the unlit star passes, skips this step. Otherwise the small
    // star's points reach 27 pixels, the same radius as the notches of the big one.
    if (bevel.a > 0.0f) drawStar(img, c + Vec2{0, -3}, 5, 12.0f, 27.0f, 0.0f, {bevel}, 2.0f);
    return img;
}
PixelBuffer starOn() {
    return star(Palette::GOLD, Palette::GOLD_DARK, withAlpha(Palette::GOLD_LIGHT, 0.75f));
}
PixelBuffer starOff() {
    return star(Palette::LOCKED_GREY_DARK, Color::hex(0x2A2F3D), Color::clear());
}

PixelBuffer lock() {
    PixelBuffer img(128, 128);
    LockStyle s{Palette::LOCKED_GREY, Palette::STEEL, Palette::TEXT_DARK, Palette::LOCKED_GREY_DARK, 5.0f};
    drawLock(img, {14, 6, 100, 118}, s);
    return img;
}

PixelBuffer arrow(ArrowDirection d) {
    PixelBuffer img(128, 128);
    drawArrow(img, {64, 64}, 120.0f, d, ArrowKind::Chevron, 24.0f, {WHITE});
    return img;
}
PixelBuffer arrowLeft() {
    return arrow(ArrowDirection::Left);
}
PixelBuffer arrowRight() {
    return arrow(ArrowDirection::Right);
}

// The layers go from back to front: the thin ring at 31 to 34 lies between the star's points at 21
// and the coin's edge at 46, and the highlight comes last so that it lies over the others.
PixelBuffer coin() {
    PixelBuffer img(96, 96);
    Vec2 c{48, 48};
    drawDisc(img, c, 46.0f, {Palette::GOLD, Palette::GOLD_DARK, 5.0f});
    drawRing(img, c, 31.0f, 34.0f, {withAlpha(Palette::GOLD_DARK, 0.55f)});
    drawStar(img, c + Vec2{0, 1}, 5, 9.0f, 21.0f, 0.0f,
             {Palette::GOLD_LIGHT, withAlpha(Palette::GOLD_DARK, 0.8f), 2.5f}, 1.5f);
    drawCapsule(img, {26, 30}, {33, 21}, 4.0f, {withAlpha(WHITE, 0.55f)});
    return img;
}

// Radius 63 about the centre 64 leaves a pixel free at the sides, so the round edge is not cut off
// by the image.
PixelBuffer circle() {
    PixelBuffer img(128, 128);
    drawDisc(img, {64, 64}, 63.0f, {WHITE});
    return img;
}

// The outer radius matches the one in circle(), so a ring laid over a circle of the same size
// shares its edge.
PixelBuffer ring() {
    PixelBuffer img(128, 128);
    drawRing(img, {64, 64}, 52.0f, 63.0f, {WHITE});
    return img;
}

PixelBuffer knob() {
    PixelBuffer img(96, 96);
    // The corner radius used below, 46, is half of the 92 pixel square, which turns the panel into
    // a round knob.
    PanelStyle s{WHITE, Color::hex(0xC9D0E2), Color::hex(0x8D96AD), 3.0f, withAlpha(WHITE, 0.9f), 2.0f};
    drawPanel(img, {2, 2, 92, 92}, 46.0f, s);
    return img;
}

PixelBuffer bar() {
    PixelBuffer img(256, 40);
    // A radius of 20 is half the height, so both ends are full half circles.
    drawRoundedRect(img, {0, 0, 256, 40}, 20.0f, {WHITE});
    return img;
}

// Same pixels as "ui/circle", but the cache goes by name, so asking for both draws and keeps two
// copies.
PixelBuffer shapeDisc() {
    return circle();
}

// The end centres lie 32 pixels from the top and bottom and the radius is 31, so the shape spans 1
// to 191 of the 192 pixels.
PixelBuffer shapeCapsule() {
    PixelBuffer img(64, 192);
    drawCapsule(img, {32, 32}, {32, 160}, 31.0f, {WHITE});
    return img;
}

PixelBuffer shapeBox() {
    PixelBuffer img(128, 128);
    drawRoundedRect(img, {0, 0, 128, 128}, 6.0f, {WHITE});
    return img;
}

PixelBuffer spark() {
    PixelBuffer img(64, 64);
    Vec2 c{32, 32};
    drawGlow(img, c, 31.0f, Color::hex(0xFFD98A, 0.85f));
    drawStar(img, c, 4, 4.0f, 30.0f, 0.0f, {Color::hex(0xFFF4D6)});
    // The shorter, fainter star is turned by 45 degrees so that its rays fall between the four
    // long ones.
    drawStar(img, c, 4, 2.5f, 14.0f, 45.0f, {Color::hex(0xFFF4D6, 0.8f)});
    drawDisc(img, c, 5.0f, {WHITE});
    return img;
}

PixelBuffer droplet() {
    PixelBuffer img(32, 48);
    drawTaperedCapsule(img, {16, 33}, 13.0f, {16, 4}, 1.5f, {Palette::RED});
    drawDisc(img, {11.5f, 32}, 3.5f, {withAlpha(WHITE, 0.45f)});
    return img;
}

PixelBuffer blade() {
    PixelBuffer img(48, 192);
    drawBlade(img, {24, 191}, {24, 2}, 40.0f, {Palette::STEEL, Palette::STEEL_DARK, 3.0f},
              withAlpha(Palette::STEEL_DARK, 0.55f));
    return img;
}

PixelBuffer axeHead() {
    PixelBuffer img(128, 128);
    drawAxeHead(img, {4, 64}, {124, 64}, 44.0f, 122.0f, {Palette::STEEL, Palette::STEEL_DARK, 3.0f});
    return img;
}

PixelBuffer handle() {
    PixelBuffer img(32, 192);
    drawCapsule(img, {16, 16}, {16, 176}, 14.0f, {Palette::WOOD, Palette::WOOD_DARK, 3.0f});
    // Three grip bands, each 6 pixels high with 10 between them: 40 to 46, 56 to 62 and 72 to 78.
    for (float y : {40.0f, 56.0f, 72.0f})
        drawRoundedRect(img, {5, y, 22, 6}, 2.0f, {withAlpha(Palette::WOOD_DARK, 0.8f)});
    return img;
}

struct Entry {
    std::string_view name;
    Recipe make;
};

// The order here is the order names() reports. The size must be raised with each added entry: too
// many entries fail to compile, while a size left too large fills the tail with empty names and
// null recipes. The lambdas capture nothing, which is what lets them convert to Recipe.
constexpr std::array<Entry, 35> RECIPES{{
    {"ui/panel", panel},
    {"ui/button", buttonAccent},
    {"ui/button_green", buttonGreen},
    {"ui/button_grey", buttonGrey},
    {"ui/star_on", starOn},
    {"ui/star_off", starOff},
    {"ui/lock", lock},
    {"ui/arrow_left", arrowLeft},
    {"ui/arrow_right", arrowRight},
    {"ui/coin", coin},
    {"ui/circle", circle},
    {"ui/ring", ring},
    {"ui/knob", knob},
    {"ui/bar", bar},
    {"shape/disc", shapeDisc},
    {"shape/capsule", shapeCapsule},
    {"shape/box", shapeBox},
    {"fx/spark", spark},
    {"fx/droplet", droplet},
    {"weapon/blade", blade},
    {"weapon/axe_head", axeHead},
    {"weapon/handle", handle},
    {"fx/glow",
     [] {
         PixelBuffer img(64, 64);
         drawGlow(img, {32, 32}, 31.0f, WHITE);
         return img;
     }},
    {"ui/tick",
     [] {
         PixelBuffer img(96, 96);
         Vec2 a{18, 50}, b{38, 72}, c{80, 24};
         drawCapsule(img, a, b, 9.0f, {WHITE});
         // Both strokes share the point `b`, so their round ends merge into one smooth corner.
         drawCapsule(img, b, c, 9.0f, {WHITE});
         return img;
     }},
    {"ui/button_blue", ui_art::buttonBlue},
    {"ui/pill", ui_art::pill},
    {"ui/shadow", ui_art::softShadow},
    {"ui/icon_back", ui_art::iconBack},
    {"ui/icon_pause", ui_art::iconPause},
    {"ui/icon_music", ui_art::iconMusic},
    {"ui/icon_sound", ui_art::iconSound},
    {"ui/round_button", ui_art::roundButton},
    {"ui/switch_on", ui_art::switchOn},
    {"ui/switch_off", ui_art::switchOff},
    {"ui/emblem", ui_art::emblem},
}};

// Built from RECIPES at compile time, so the two lists cannot drift apart, and static, so the span
// handed out by names() stays valid.
constexpr std::array<std::string_view, RECIPES.size()> NAMES = [] {
    std::array<std::string_view, RECIPES.size()> n{};
    for (std::size_t i = 0; i < RECIPES.size(); ++i)
        n[i] = RECIPES[i].name;
    return n;
}();

// A linear search for an exact, case-sensitive match; if a name were listed twice, the first entry
// would win. Null means unknown, which make() and has() both rely on.
Recipe findRecipe(std::string_view name) {
    for (const Entry& e : RECIPES)
        if (e.name == name) return e.make;
    return nullptr;
}

} // namespace

PixelBuffer ArtLibrary::make(std::string_view name) {
    if (Recipe recipe = findRecipe(name)) return recipe();
    Log::warning("ArtLibrary: no image named '" + std::string(name) + "', using a placeholder");
    return PixelBuffer(PLACEHOLDER_SIZE, PLACEHOLDER_SIZE, Palette::PLACEHOLDER);
}

// The map's transparent comparison finds a string_view without building a string; only a miss
// copies the name into an owned key. Map nodes do not move on insertion, so references given out
// earlier stay valid. A placeholder is stored like any other image, which is why its warning comes
// once here but on every direct call of make(). Nothing locks the map.
const PixelBuffer& ArtLibrary::get(std::string_view name) {
    if (auto it = cache_.find(name); it != cache_.end()) return it->second;
    return cache_.emplace(std::string(name), make(name)).first->second;
}

// Looks only at the table, so asking neither draws an image nor logs a warning.
bool ArtLibrary::has(std::string_view name) {
    return findRecipe(name) != nullptr;
}

std::span<const std::string_view> ArtLibrary::names() {
    return NAMES;
}

} // namespace flail
