// UiStyle: the one visual language of every screen of the game: the UI colours (taken from the
// art palette), the type sizes and the sizes of touch targets, all in canvas units of the
// 1920x1080 reference. Screens name these instead of writing colours and sizes of their own.
#pragma once

#include "content/art/palette.h"
#include "engine/base/math.h"

namespace flail {

struct UiStyle {
    // Colours.
    static constexpr Color BACKGROUND = Palette::MENU_BACKGROUND;
    static constexpr Color CARD = Color::hex(0x232D48);          // flat cards and strips
    static constexpr Color TRACK = Color::hex(0x161D31);         // empty bars, wells
    static constexpr Color SCRIM = {0.02f, 0.03f, 0.08f, 0.72f}; // behind a modal panel
    static constexpr Color SHADOW = {0, 0, 0, 0.5f};
    static constexpr Color TEXT = Palette::TEXT_LIGHT;
    static constexpr Color TEXT_MUTED = Color::hex(0xA9B3CB); // 4.5:1 or more on a panel
    static constexpr Color TEXT_ON_BUTTON = Palette::TEXT_LIGHT;
    // The orange and the green faces are light: their labels are dark, so they read as well as
    // the white ones on blue (at least 4.5:1).
    static constexpr Color TEXT_ON_LIGHT_BUTTON = Color::hex(0x3B1A00);
    static constexpr Color TEXT_ON_LIGHT_BUTTON_SHADOW = {1, 0.95f, 0.8f, 0.45f};
    static constexpr Color TEXT_SHADOW = {0, 0, 0, 0.45f};
    static constexpr Color TEXT_DISABLED = Color::hex(0xC3C8D6); // labels of a dimmed button
    static constexpr Color ACCENT = Palette::ACCENT;
    static constexpr Color GOLD = Palette::GOLD;
    static constexpr Color GOOD = Palette::GREEN;
    static constexpr Color BAD = Palette::RED;
    static constexpr Color LOCKED = Palette::LOCKED_GREY;
    static constexpr Color ICON_BUTTON = Color::hex(0x36426A);
    static constexpr Color DIMMED = {0.42f, 0.45f, 0.55f, 1}; // multiplies a thing that is not available

    // Type sizes (canvas units). No text is smaller than TYPE_SMALLEST: on the menus' canvas
    // (scaled by the mean of width and height) it is at least 32 px on any 1080 px high screen
    // down to 4:3, and 14 px on an 844x390 phone.
    static constexpr int TYPE_TITLE = 120;             // the game's name
    static constexpr int TYPE_HEADING = 60;            // a screen's name in its top bar
    static constexpr int TYPE_PANEL = 48;              // a panel's title
    static constexpr int TYPE_BUTTON = 44;             // primary and secondary button labels
    static constexpr int TYPE_BODY = 40;               // values, prices, names in lists
    static constexpr int TYPE_SMALLEST = 38;           // the floor for every text
    static constexpr int TYPE_CAPTION = TYPE_SMALLEST; // small explanations under things

    // Sizes.
    // A thumb needs 48 CSS pixels; a phone in landscape 390 CSS pixels high shows the 1080 units
    // of a canvas that matches its height at 0.361 CSS pixels a unit: 133 units.
    static constexpr float MIN_TOUCH = 136;        // no touch target is less high than this
    static constexpr float BUTTON_HEIGHT = 136;    // primary and secondary buttons
    static constexpr float ICON_BUTTON_SIZE = 136; // round icon buttons (back, pause, arrows)
    static constexpr float TOP_BAR_HEIGHT = 168;   // a screen's top bar: back button, heading, coins
    static constexpr float MARGIN = 40;            // from the screen's edges
    static constexpr float BANNER_STRIP = 130;     // the top strip the banner advert covers (125 high)
    static constexpr float CONTENT_TOP = 240; // a screen's content starts under the strip and its heading
};

} // namespace flail
