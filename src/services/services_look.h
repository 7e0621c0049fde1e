// The look of the service overlays (ad cards, the banner, the rating card, notices): the menus'
// colours (UiStyle) and rounded shapes, and the canvas order that puts them above every scene's
// own canvas.
#pragma once

#include "engine/base/math.h"
#include "engine/render/sprite.h"
#include "kit/ui_style.h"

#include <memory>
#include <string>

namespace flail {

class GameObject;

namespace services_look {

/// Canvas orders above any scene canvas (scenes use 0 and small numbers).
constexpr int AD_CANVAS_ORDER = 1000;
constexpr int REVIEW_CANVAS_ORDER = 1010;
constexpr int NOTICE_CANVAS_ORDER = 1020;

constexpr Color INK = UiStyle::TEXT;
constexpr Color MUTED = UiStyle::TEXT_MUTED;
constexpr Color CARD = UiStyle::CARD;
constexpr Color TRACK = UiStyle::TRACK;
constexpr Color ORANGE = UiStyle::ACCENT;
constexpr Color TEAL = Color::hex(0x2BB3A3);
constexpr Color GOLD = UiStyle::GOLD;
constexpr Color SCRIM{0.02f, 0.03f, 0.06f, 0.9f}; // darker than a menu's: an advert covers the game
constexpr Color SHADOW = UiStyle::SHADOW;

struct Art {
    std::shared_ptr<Sprite> card, pill, shadow, disc, bar, glow, star;
};
/// Shared sprites, made once.
const Art& art();
/// Starts drawing art()'s pictures on a worker, so the first overlay (made when the ad network
/// starts, a few frames into the first scene) does not draw them inside a frame. Main thread;
/// a second call does nothing.
void prepareArt();

/// A persistent root object with a Canvas at `order` (kept across scene loads).
GameObject* overlayCanvas(const std::string& name, int order);
/// A rounded card with a soft shadow under `parent`; returns the card's object.
GameObject* card(const std::string& name, GameObject* parent, Vec2 anchor, Vec2 position, Vec2 size,
                 Color color = CARD);

} // namespace services_look
} // namespace flail
