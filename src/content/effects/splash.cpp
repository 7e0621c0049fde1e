// Particle flight of a splash.
#include "content/effects/splash.h"

#include "engine/render/sprite_renderer.h"
#include "engine/scene/engine.h"
#include "engine/scene/resources.h"
#include "engine/scene/time.h"

#include <cmath>

namespace flail {

uint32_t nextEffectSeed() {
    static uint32_t counter = 0;
    return ++counter * 2654435761u + 0x9E3779B9u;
}

float Splash::random01() {
    // xorshift32: cheap, private to the effect.
    rng_ ^= rng_ << 13;
    rng_ ^= rng_ >> 17;
    rng_ ^= rng_ << 5;
    return static_cast<float>(rng_ >> 8) / static_cast<float>(1u << 24);
}

void Splash::addParticle(SpriteRenderer* sprite) {
    Particle p;
    p.sprite = sprite;
    particles_.push_back(p);
}

void Splash::start() {
    begun_ = true;
    begin();
}

void Splash::onEnable() {
    if (begun_) begin(); // placed again from the template's pool
}

void Splash::begin() {
    age_ = 0;
    rng_ = nextEffectSeed();
    if (rng_ == 0) rng_ = 1;
    for (Particle& p : particles_) {
        float a = random01() * 2 * PI;
        float s = lerpf(settings.speedMin, settings.speedMax, random01());
        p.velocity = Vec2{std::cos(a), std::sin(a)} * s;
        p.offset = p.velocity * 0.01f;
        p.life = settings.life * lerpf(0.6f, 1.0f, random01());
        p.size = lerpf(0.7f, 1.2f, random01());
        float mix = random01();
        const Color& a0 = settings.colorA;
        const Color& b0 = settings.colorB;
        p.color = {lerpf(a0.r, b0.r, mix), lerpf(a0.g, b0.g, mix), lerpf(a0.b, b0.b, mix),
                   lerpf(a0.a, b0.a, mix)};
    }
    update();
}

void Splash::update() {
    float dt = Time::deltaTime();
    age_ += dt;
    float damp = std::exp(-settings.drag * dt);
    for (Particle& p : particles_) {
        // A particle shown at the end of its life (faded out) in an earlier frame stays as it is:
        // most of an effect's lifetime is spent with its particles gone, and a crowd makes many.
        if (!p.sprite || age_ - dt >= p.life) continue;
        p.velocity = p.velocity * damp + Vec2{0, -settings.fall * dt};
        p.offset += p.velocity * dt;
        float t = clampf(age_ / p.life, 0, 1);
        float scale = p.size * lerpf(settings.sizeStart, settings.sizeEnd, t);
        Transform& tr = p.sprite->transform();
        tr.setLocalPosition(p.offset);
        if (settings.stretch) {
            float speed = p.velocity.magnitude();
            tr.setLocalRotation(std::atan2(p.velocity.y, p.velocity.x) * RAD2DEG);
            tr.setLocalScale({scale * (0.6f + speed * 0.12f), scale * 0.5f, 1});
        } else {
            tr.setLocalScale({scale, scale, 1});
        }
        Color c = p.color;
        c.a *= 1 - t * t;
        p.sprite->color = c;
    }
    // Back to the pool (or destroyed, when not made from a pooled template).
    if (age_ >= settings.lifetime) Resources::release(gameObject());
}

} // namespace flail
