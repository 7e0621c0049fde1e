// The arrow over the player's fighter.
#include "battle/player_marker.h"

#include "combat/constants.h"
#include "combat/man.h"
#include "content/art/palette.h"
#include "content/fighters/painter.h"
#include "core/event_service.h"
#include "core/message_imp.h"
#include "engine/render/raster/pixel_buffer.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/engine.h"
#include "engine/scene/game_object.h"
#include "engine/scene/time.h"

#include <cmath>

namespace flail {
namespace {

/// A down-pointing triangle, green with a dark edge, 0.8 units across.
const std::shared_ptr<Sprite>& arrowSprite() {
    // Built on the first call and kept for the program's life, so every marker shares one picture.
    static auto s = [] {
        constexpr int W = 64, H = 56;
        PixelBuffer b(W, H);
        auto triangle = [&b](float inset, Color c) {
            // Rows from the top: full width at the top, a point at the bottom.
            for (int y = 0; y < H; ++y) {
                float fy = static_cast<float>(y) + 0.5f;
                if (fy < inset || fy > static_cast<float>(H) - inset * 1.6f) continue;
                // Half the width of this row: full at the inset top, zero at the lowest row drawn.
                // With inset 6 it shrinks from 26 at 6 to 0 at 46.4, since 6 + 40.4 = 46.4.
                float half = (static_cast<float>(W) / 2 - inset) *
                             (1 - (fy - inset) / (static_cast<float>(H) - inset * 2.6f));
                for (int x = 0; x < W; ++x) {
                    float d = std::fabs(static_cast<float>(x) + 0.5f - static_cast<float>(W) / 2);
                    // The last pixel towards the slanted edge is blended by its cover, from 0.5
                    // where d equals half up to 1, which softens the stairs.
                    if (d <= half) b.blendOver(x, y, c, std::min(1.0f, half - d + 0.5f));
                }
            }
        };
        // Dark goes first at full size; the smaller green one covers its middle and leaves the
        // rim. Swapped, the dark would hide the green.
        triangle(0, Color::hex(0x0B0E1C));
        triangle(6, Palette::GREEN);
        return Sprite::fromPixels(W, H, bytesOf(b), 80);
    }();
    return s;
}

} // namespace

void PlayerMarker::awake() {
    EventService::Instance().GetEvent<MessageImp::COUNT_DOWN_FINISH>().Subscribe(
        {this, &PlayerMarker::onCountdownFinish});
    GameObject* go = GameObject::create("PlayerArrow", gameObject());
    arrow_ = go->addComponent<SpriteRenderer>();
    arrow_->sprite = arrowSprite();
    arrow_->sortingOrder = 60; // over the fighters and the walls
    arrow_->setEnabled(false);
}

void PlayerMarker::onDestroy() {
    EventService::Instance().GetEvent<MessageImp::COUNT_DOWN_FINISH>().Unsubscribe(
        {this, &PlayerMarker::onCountdownFinish});
}

bool PlayerMarker::showing() const {
    return arrow_ && arrow_->enabled();
}

void PlayerMarker::look() {
    Man* player = nullptr;
    std::vector<Man*>& others = others_; // both lists keep their storage between looks
    others.clear();
    Engine::get().findObjectsOfType(found_);
    for (Man* m : found_) {
        if (!m->enabled()) continue;
        // The player is taken even when fallen, which keeps player_ set and avoids the quicker
        // search in lateUpdate; opponents count only while alive.
        if (m->gameObject()->tag == Constants::Tag::TAG_PLAYER_1)
            player = m;
        else if (m->isAlive())
            others.push_back(m);
    }
    player_ = player;
    // Worked out afresh in each look, so the arrow of a mirror match goes at the next look after
    // the last lookalike falls, not at once.
    mirror_ = false;
    if (player && player->character)
        for (Man* o : others)
            if (o->character && o->character->id == player->character->id) mirror_ = true;
}

void PlayerMarker::lateUpdate() {
    clock_ += Time::unscaledDeltaTime();
    const int frame = Time::frameCount();
    // With a player known, looks come every 30 frames; with none, every fifth, so a fighter
    // spawned late gets its arrow soon.
    if (frame % FIND_EVERY == 0 || (!player_.get() && frame % 5 == 0)) look();
    Man* p = player_.get();
    bool show = p && p->isAlive() && (countingDown_ || mirror_);
    arrow_->setEnabled(show);
    if (!show) return;
    Vec3 at = p->transform().position();
    // One bob takes 2π / 5, about 1.26 seconds, and moves the arrow between 1.48 and 1.72 units
    // above the root.
    float bob = 0.12f * std::sin(clock_ * 5.0f);
    arrow_->transform().setPosition({at.x, at.y + HEIGHT + bob, 0});
}

} // namespace flail
