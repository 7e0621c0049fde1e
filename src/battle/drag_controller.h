// DragController: how the on-screen drag controller answers a finger in both battles. At rest
// it is invisible (scaled up out of the way, alpha 0); while a finger steers it shows half
// transparent and a little smaller under the point where the finger went down, and the handle's
// offset from the base's centre is the direction handed to the player's fighter. The spawners
// keep their own dragBegin / drag / dragEnd and call these.
#pragma once

namespace flail {

class Image;
class ManPlayer;
class RectTransform;

namespace DragController {

inline constexpr float REST_SCALE = 100;   // at rest: scaled far up, and invisible
inline constexpr float DRAG_SCALE = 0.85f; // while a finger steers
inline constexpr float DRAG_ALPHA = 0.5f;  // the base's and the handle's alpha while steering

/// Sets an image's alpha, keeping its colour. A null image is ignored.
void setAlpha(Image* image, float alpha);
/// The controller at rest: scale 100 on all axes, base and handle at alpha 0.
void rest(Image* base, Image* dot);
/// A finger went down: scale 0.85, alpha 0.5, the base moved under the touch's press point
/// (in the canvas the base sits on) with its local z at 0.
void show(Image* base, Image* dot);
/// The finger moved: the handle's local position is the fighter's drag direction.
void steer(ManPlayer* player, RectTransform* dot);

} // namespace DragController
} // namespace flail
