// Recipes of the menu screens' images: icons (back, pause, music, sound), the on/off switch,
// the blue secondary button, a soft drop shadow, a plain white pill for tinting, the round icon
// button, the flail emblem of the title and the app's icon. The art library lists them by name with its own.
#pragma once

#include "engine/render/raster/pixel_buffer.h"

namespace flail::ui_art {

PixelBuffer buttonBlue();  // 360x128, 32 px corners, a 10 px lip (slice 40)
PixelBuffer pill();        // 96x96 white, 40 px corners (slice 44), tinted by the image colour
PixelBuffer softShadow();  // 160x160 black fading over 32 px (slice 64), drawn under panels
PixelBuffer iconBack();    // 128x128 white arrow pointing left
PixelBuffer iconPause();   // 128x128 white pause bars
PixelBuffer iconMusic();   // 128x128 white double note
PixelBuffer iconSound();   // 128x128 white speaker
PixelBuffer roundButton(); // 144x144 the round icon button's face and shadow
PixelBuffer switchOn();    // 208x112 green track, knob on the right
PixelBuffer switchOff();   // 208x112 grey track, knob on the left
PixelBuffer emblem();      // 256x256 the spiked ball on its chain and handle
/// The app's home-screen icon, `size` x `size`: the emblem on the menu colours, full bleed (fit
/// for a maskable icon: everything that matters inside the middle 60 %).
PixelBuffer appIcon(int size);

} // namespace flail::ui_art
