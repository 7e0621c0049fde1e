// The drifting motes of a themed arena.
#include "battle/arena_ambience.h"

#include "content/arenas/arena_art.h"
#include "core/event_service.h"
#include "core/message_imp.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/game_object.h"
#include "engine/scene/time.h"

#include <cmath>

namespace flail {

// Stores the theme's kind and colour, then makes MOTES child objects, each with its own renderer,
// and records their resting values in motes_. Meant to run once per component, since the loop
// appends to motes_ and does not clear it first.
void ArenaAmbience::setUp(const ArenaTheme& theme, float halfWidth, float halfHeight) {
    kind_ = theme.ambience;
    colour_ = theme.mote;
    halfWidth_ = halfWidth;
    halfHeight_ = halfHeight;
    // The numbers come from a local hash seeded by the theme's id, so a given theme and floor size
    // lays out the same motes on every run. unit() gives 0 to 0.9999.
    uint32_t h = 0x2545F491u + static_cast<uint32_t>(theme.id);
    auto unit = [&h] {
        h = (h ^ 0x9E3779B9u) * 16777619u;
        h ^= h >> 13;
        return static_cast<float>(h % 10000) / 10000.0f;
    };
    for (int i = 0; i < MOTES; ++i) {
        GameObject* go = GameObject::create("Mote", gameObject());
        auto* r = go->addComponent<SpriteRenderer>();
        r->sprite = ArenaArt::mote();
        r->color = colour_;
        // Over the floor, under the fighters and the walls.
        r->sortingOrder = -15;
        float size = kind_ == Ambience::CityLights ? 0.55f : kind_ == Ambience::Leaves ? 0.45f : 0.3f;
        // Braced initialisers run left to right, so the draws are always x, y, phase, speed, size.
        // Phase covers a full turn, speed runs from 0.5 to 1.5.
        motes_.push_back({r,
                          {(unit() * 2 - 1) * halfWidth, (unit() * 2 - 1) * halfHeight},
                          unit() * 6.283f,
                          0.5f + unit(),
                          size * (0.7f + unit() * 0.6f)});
        // Odd motes go to a side edge and even ones to the top or bottom, on the side they already
        // fell on: with halfWidth 10, x = -3 becomes -9.5.
        if (kind_ == Ambience::CityLights) { // beacons stand on the roof's edge
            Mote& m = motes_.back();
            if (i % 2)
                m.home.x = (m.home.x < 0 ? -1.0f : 1.0f) * (halfWidth - 0.5f);
            else
                m.home.y = (m.home.y < 0 ? -1.0f : 1.0f) * (halfHeight - 0.5f);
        }
        go->transform.setLocalScale({motes_.back().size, motes_.back().size, 1});
    }
    // Places and tints the motes at once; until then they all sit at the parent's origin.
    update();
}

void ArenaAmbience::awake() {
    EventService::Instance().GetEvent<MessageImp::PAUSE>().Subscribe({this, &ArenaAmbience::onPause});
    EventService::Instance().GetEvent<MessageImp::UNPAUSE>().Subscribe({this, &ArenaAmbience::onResume});
}

void ArenaAmbience::onDestroy() {
    EventService::Instance().GetEvent<MessageImp::PAUSE>().Unsubscribe({this, &ArenaAmbience::onPause});
    EventService::Instance().GetEvent<MessageImp::UNPAUSE>().Unsubscribe({this, &ArenaAmbience::onResume});
}

void ArenaAmbience::update() {
    if (paused_) return;
    // Real time, so the arena keeps breathing through the hits' slow motion.
    time_ += Time::unscaledDeltaTime();
    // Folds v into the range from -half up to half: with half 10, 13 comes back as -7 and -13 as
    // 7. The second step is needed because fmod keeps the sign of its input.
    auto wrap = [](float v, float half) {
        float span = half * 2;
        v = std::fmod(v + half, span);
        return (v < 0 ? v + span : v) - half;
    };
    for (Mote& m : motes_) {
        float t = time_ * m.speed + m.phase;
        Vec2 p = m.home;
        float alpha = 1;
        switch (kind_) {
        case Ambience::Fireflies:
            p += {std::sin(t * 0.7f) * 1.2f, std::cos(t * 0.5f) * 0.9f};
            alpha = 0.35f + 0.45f * (0.5f + 0.5f * std::sin(t * 2.1f));
            break;
        case Ambience::Leaves:
        case Ambience::Dust:
            p.x = wrap(p.x + time_ * m.speed * 0.6f, halfWidth_);
            p.y += std::sin(t) * 0.5f;
            alpha = kind_ == Ambience::Dust ? 0.3f : 0.7f;
            break;
        case Ambience::Embers:
            p.y = wrap(p.y + time_ * m.speed * 0.9f, halfHeight_);
            p.x += std::sin(t * 1.3f) * 0.4f;
            alpha = 0.5f + 0.4f * std::sin(t * 3.0f);
            break;
        case Ambience::CityLights: // beacons on the roof's edge: a slow blink
            // The sine is above 0.6 for about three tenths of its cycle, so a beacon is dim for
            // longer than it is lit.
            alpha = std::sin(t * 1.5f) > 0.6f ? 0.9f : 0.15f;
            break;
        case Ambience::None:
            break;
        }
        m.renderer->transform().setLocalPosition(p);
        m.renderer->color = Color(colour_.r, colour_.g, colour_.b, clampf(alpha, 0, 1) * colour_.a);
    }
}

} // namespace flail
