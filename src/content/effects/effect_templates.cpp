// The combat effect templates and materials: blood, sparks, the head and body impact bursts,
// the floating coin text, the hit flash and the two recolouring tints. All procedural: the
// particle and ring sprites are painted once, at boot on a worker (prepareEffectArt) or else the
// first time an effect is made.
#include "combat/coin_add.h"
#include "combat/constants.h"
#include "combat/fight_collider.h"
#include "content/art/palette.h"
#include "content/effects/coin_float.h"
#include "content/effects/combat_effects.h"
#include "content/effects/effect_art.h"
#include "content/effects/impact_burst.h"
#include "content/effects/splash.h"
#include "content/fighters/painter.h"
#include "engine/base/background.h"
#include "engine/render/material.h"
#include "engine/render/raster/shapes.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/game_object.h"
#include "engine/scene/resources.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

#include <algorithm>

#include <array>
#include <future>
#include <memory>
#include <vector>

namespace flail {
namespace {

// Builds the effects of a fight in code and makes them available to Resources by name. The static
// Registrar hands over one builder function per effect; a builder makes a root object with the
// behaviour component and child objects for what is seen. Pictures take a separate path: paintAll
// yields raw pixels, perhaps on a worker, and effectSprite turns them into sprites that the blood,
// sparks and bursts share. prepareEffectArt therefore has to run before the first of those is
// built, including copies built by prewarm, to save any time.
constexpr int EFFECT_ORDER = 30; // over every fighter part

// The four particle pictures, painted from nothing: a few milliseconds, which the first hit of
// a fight would spend inside its frame unless prepareEffectArt had them painted on a worker.
enum EffectPicture { Droplet, Spark, Ring, Flash, PICTURE_COUNT };
// Holds bare pixels, so painting on the worker creates no Sprite; that is left to the thread that
// calls effectSprite.
struct Painted {
    int w = 0, h = 0;
    std::vector<uint8_t> rgba;
};
using EffectPictures = std::array<Painted, PICTURE_COUNT>;

Painted paint(int w, int h, void (*draw)(PixelBuffer&)) {
    PixelBuffer buf(w, h);
    draw(buf);
    return {w, h, bytesOf(buf)};
}

// The results are looked up by EffectPicture value, so their order here must match the enum. All
// four are painted in white so that each renderer's colour can tint them.
EffectPictures paintAll() {
    return {paint(24, 24,
                  [](PixelBuffer& b) {
                      drawDisc(b, {12, 12}, 10.5f, ShapeStyle{Color::white()});
                  }),
            paint(40, 14,
                  [](PixelBuffer& b) {
                      // Lies along the x axis because Splash turns a stretched particle by the
                      // angle of its velocity. The ends reach x = 1.5 and 38.5, which leaves 1.5
                      // px free on each side.
                      drawCapsule(b, {7, 7}, {33, 7}, 5.5f, ShapeStyle{Color::white()});
                  }),
            paint(128, 128,
                  [](PixelBuffer& b) {
                      drawRing(b, {64, 64}, 50, 60, ShapeStyle{Color::white()});
                  }),
            paint(128, 128, [](PixelBuffer& b) {
                drawGlow(b, {64, 64}, 62, Color::white());
                drawStar(b, {64, 64}, 8, 12, 44, 0, ShapeStyle{Color(1, 1, 1, 0.85f)});
            })};
}

// An empty future is not valid(), which is how the other functions tell that no painting was
// started.
std::future<EffectPictures>& painting() {
    static std::future<EffectPictures> f;
    return f;
}

const std::shared_ptr<Sprite>& effectSprite(EffectPicture which) {
    // The initialiser of a local static runs once, as it must here: get() may be called only once
    // on a future.
    static const std::array<std::shared_ptr<Sprite>, PICTURE_COUNT> sprites = [] {
        // Waits if the worker is still painting. If the task was deferred, get() runs paintAll on
        // this thread.
        EffectPictures pictures = painting().valid() ? painting().get() : paintAll();
        std::array<std::shared_ptr<Sprite>, PICTURE_COUNT> out;
        for (size_t i = 0; i < out.size(); ++i) {
            Painted& p = pictures[i];
            out[i] = Sprite::fromPixels(p.w, p.h, std::move(p.rgba), 100, {0.5f, 0.5f});
        }
        return out;
    }();
    return sprites[static_cast<size_t>(which)];
}
const std::shared_ptr<Sprite>& dropletSprite() {
    return effectSprite(Droplet);
}
const std::shared_ptr<Sprite>& sparkSprite() {
    return effectSprite(Spark);
}
const std::shared_ptr<Sprite>& ringSprite() {
    return effectSprite(Ring);
}
const std::shared_ptr<Sprite>& flashSprite() {
    return effectSprite(Flash);
}

SpriteRenderer* child(GameObject* parent, const char* name, const std::shared_ptr<Sprite>& sprite,
                      int order) {
    GameObject* go = GameObject::create(name, parent);
    auto* r = go->addComponent<SpriteRenderer>();
    r->sprite = sprite;
    r->sortingOrder = order;
    return r;
}

// All particle objects are made here, and Splash only gives them new random values when it starts
// over, so a reused splash adds no children.
GameObject* splash(const char* name, int count, const std::shared_ptr<Sprite>& sprite,
                   const Splash::Settings& s) {
    GameObject* root = GameObject::create(name);
    auto* fx = root->addComponent<Splash>();
    fx->settings = s;
    for (int i = 0; i < count; ++i) {
        SpriteRenderer* r = child(root, "Particle", sprite, EFFECT_ORDER);
        r->color = Color::clear(); // shown from the first update on
        fx->addParticle(r);
    }
    return root;
}

// Each droplet lives 0.6 to 1.0 of the life value, so 0.48 to 0.8 s. Drag 5 cuts the speed to
// about 37 % in 0.2 s, and each droplet's colour is a random mix of the two reds.
GameObject* buildBlood() {
    Splash::Settings s;
    s.speedMin = 2.5f;
    s.speedMax = 7.5f;
    s.drag = 5;
    s.fall = 3;
    s.life = 0.8f;
    s.sizeStart = 1.1f;
    s.sizeEnd = 0.35f;
    s.colorA = Color::hex(0xA3101C);
    s.colorB = Color::hex(0xE8323F);
    return splash("blood", 14, dropletSprite(), s);
}

GameObject* buildSparks() {
    Splash::Settings s;
    s.speedMin = 4;
    s.speedMax = 11;
    s.drag = 7;
    s.life = 0.4f;
    s.sizeStart = 0.9f;
    s.sizeEnd = 0.2f;
    s.stretch = true;
    s.colorA = Palette::GOLD_LIGHT;
    s.colorB = Color::white();
    return splash("sparks", 10, sparkSprite(), s);
}

// Kick is the component that ends the effect, while ImpactBurst only animates it. The size scales
// the ring alone; the flash grows from 0.6 to 1.1 in every burst.
template <class Kick> GameObject* buildBurst(const char* name, Color ring, Color flash, float size) {
    GameObject* root = GameObject::create(name);
    root->addComponent<Kick>(); // removes the object 2 s after it first becomes active
    auto* fx = root->addComponent<ImpactBurst>();
    fx->flash = child(root, "Flash", flashSprite(), EFFECT_ORDER + 1);
    fx->ring = child(root, "Ring", ringSprite(), EFFECT_ORDER + 2);
    // Both stay transparent until ImpactBurst::update writes their real colours.
    fx->flash->color = Color::clear();
    fx->ring->color = Color::clear();
    // For the head burst, size 1.7 makes the ring grow from 0.425 to 2.04; for the body burst,
    // 1.25 gives 0.3125 to 1.5.
    fx->ringFrom = 0.25f * size;
    fx->ringTo = 1.2f * size;
    fx->ringColor = ring;
    fx->flashColor = flash;
    return root;
}

GameObject* buildHeadKick() {
    return buildBurst<HeadKick>("headKick", Palette::GOLD_LIGHT, Color(1, 1, 0.9f, 0.95f), 1.7f);
}
GameObject* buildBodyKick() {
    return buildBurst<BodyKick>("bodyKick", Palette::ACCENT_LIGHT, Color(1, 0.85f, 0.6f, 0.8f), 1.25f);
}

// CoinAdd and CoinFloat share the same Text: the first gets it as txt, the second moves its
// rectangle and fades its colour.
GameObject* buildAddCoin() {
    GameObject* root = GameObject::create("add_coin");
    root->addComponent<RectTransform>();
    root->addComponent<Canvas>()->sortingOrder = 50;
    GameObject* label = GameObject::create("Text", root);
    auto* rt = label->addComponent<RectTransform>();
    rt->set({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {360, 80});
    auto* text = label->addComponent<Text>();
    text->setFontSize(48);
    text->setFontStyle(FontStyle::Bold);
    text->setAlignment(TextAnchor::MiddleCenter);
    text->setHorizontalOverflow(HorizontalWrapMode::Overflow);
    text->setColor(Palette::GOLD);
    text->setShadow(Color(0, 0, 0, 0.6f));
    text->raycastTarget = false;
    auto* coin = root->addComponent<CoinAdd>();
    coin->txt = text;
    auto* fl = root->addComponent<CoinFloat>();
    fl->label = rt;
    fl->text = text;
    // Ties the fade to CoinAdd's constant, so changing that one value also changes the float. The
    // text stays opaque for the first 60 % of this time.
    fl->lifetime = CoinAdd::LIFETIME;
    return root;
}

// Its constructor does all the work when g_registrar is initialised. It passes the builders'
// addresses rather than finished objects.
struct Registrar {
    Registrar() {
        Resources::registerTemplate(Constants::Prefabs::PREFAB_BLOOD, &buildBlood);
        Resources::registerTemplate(Constants::Prefabs::PREFAB_BLOOD_NO, &buildSparks);
        Resources::registerTemplate(Constants::Prefabs::PREFAB_HEAD_KICK, &buildHeadKick);
        Resources::registerTemplate(Constants::Prefabs::PREFAB_BODY_KICK, &buildBodyKick);
        // Not marked as pooled below: CoinFloat sets its start point once and never resets its
        // age, so a reused copy would appear already faded.
        Resources::registerTemplate(Constants::Prefabs::PREFAB_ADD_COIN, &buildAddCoin);
        // Blood, sparks and the impact bursts come with nearly every contact: their objects are reused.
        Resources::setPooled(Constants::Prefabs::PREFAB_BLOOD);
        Resources::setPooled(Constants::Prefabs::PREFAB_BLOOD_NO);
        Resources::setPooled(Constants::Prefabs::PREFAB_HEAD_KICK);
        Resources::setPooled(Constants::Prefabs::PREFAB_BODY_KICK);
        // The hit flash, and two tints that tell apart fighters of the same character.
        Material::define(Constants::Material::MATERIAL_COLOR_RED, Color(1, 0.3f, 0.3f, 1));
        Material::define(Constants::Material::MATERIAL_COLOR_CHANGE1, Color(0.6f, 0.8f, 1, 1));
        Material::define(Constants::Material::MATERIAL_COLOR_CHANGE2, Color(1, 0.8f, 0.5f, 1));
    }
} g_registrar;

} // namespace

// Rounds an odd fighter up to a whole pair and never goes below one: 3 fighters count as 2 pairs,
// which asks for 12 blood, 48 spark and 12 of each burst.
void CombatEffects::prewarm(int fighters) {
    const int pairs = std::max(1, (fighters + 1) / 2);
    Resources::prewarm(Constants::Prefabs::PREFAB_BLOOD, BLOOD * pairs);
    Resources::prewarm(Constants::Prefabs::PREFAB_BLOOD_NO, SPARKS * pairs);
    Resources::prewarm(Constants::Prefabs::PREFAB_HEAD_KICK, BURSTS * pairs);
    Resources::prewarm(Constants::Prefabs::PREFAB_BODY_KICK, BURSTS * pairs);
}

void prepareEffectArt() {
    // Assigning over a future from std::async can block until its task ends, so a pending painting
    // is left alone. Nothing here is locked, so call this on the thread that builds the effects.
    if (painting().valid()) return;
    painting() = std::async(Background::policy(), paintAll);
}
} // namespace flail
