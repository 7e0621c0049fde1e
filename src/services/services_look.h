// The look of the service overlays (ad cards, the banner, the rating card, notices): the same
// palette and rounded shapes as the game's menus, and the canvas order that puts them above every
// scene's own canvas.
#pragma once

#include "engine/base/math.h"
#include "engine/render/sprite.h"

#include <memory>
#include <string>

namespace flail {

class GameObject;

namespace services_look {

/// Canvas orders above any scene canvas (scenes use 0 and small numbers).
constexpr int AD_CANVAS_ORDER = 1000;
constexpr int REVIEW_CANVAS_ORDER = 1010;
constexpr int NOTICE_CANVAS_ORDER = 1020;

constexpr Color INK = Color::hex(0xEEF2FA);
constexpr Color MUTED = Color::hex(0x9AA6C0);
constexpr Color CARD = Color::hex(0x232D48);
constexpr Color TRACK = Color::hex(0x161D31);
constexpr Color ORANGE = Color::hex(0xF28C28);
constexpr Color TEAL = Color::hex(0x2BB3A3);
constexpr Color GOLD = Color::hex(0xF3C623);
constexpr Color SCRIM{0.02f, 0.03f, 0.06f, 0.9f};
constexpr Color SHADOW{0, 0, 0, 0.45f};

struct Art {
    std::shared_ptr<Sprite> card, pill, shadow, disc, bar, glow, star;
};
/// Shared sprites, made once.
const Art& art();

/// A persistent root object with a Canvas at `order` (kept across scene loads).
GameObject* overlayCanvas(const std::string& name, int order);
/// A rounded card with a soft shadow under `parent`; returns the card's object.
GameObject* card(const std::string& name, GameObject* parent, Vec2 anchor, Vec2 position, Vec2 size,
                 Color color = CARD);

} // namespace services_look
} // namespace flail
