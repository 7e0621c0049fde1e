// Walls, floor, camera and the fighter spawner of the sandbox scenes.
#include "battle/arena.h"

#include "battle/arena_ambience.h"
#include "content/arenas/arena_art.h"

#include "combat/character_manager.h"
#include "combat/constants.h"
#include "combat/man_ai.h"
#include "combat/man_player.h"
#include "content/art/palette.h"
#include "content/effects/combat_effects.h"
#include "content/fighters/painter.h"
#include "engine/base/log.h"
#include "engine/physics/box_collider2d.h"
#include "engine/render/camera.h"
#include "engine/render/raster/shapes.h"
#include "engine/render/screen.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/game_object.h"
#include "engine/scene/resources.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace flail {
namespace {

/// A plain white square one unit across (tinted and stretched by its renderer's object).
const std::shared_ptr<Sprite>& unitSquare() {
    static auto s = Sprite::fromPixels(4, 4, std::vector<uint8_t>(4 * 4 * 4, 255), 4);
    return s;
}

SpriteRenderer* quad(GameObject* parent, const char* name, Vec2 at, Vec2 size, Color color, int order,
                     const std::shared_ptr<Sprite>& sprite = unitSquare()) {
    GameObject* go = GameObject::create(name, parent);
    go->transform.setLocalPosition(at);
    go->transform.setLocalScale({size.x, size.y, 1});
    auto* r = go->addComponent<SpriteRenderer>();
    r->sprite = sprite;
    r->color = color;
    r->sortingOrder = order;
    return r;
}

} // namespace

float Arena::halfWidthFor(float orthographicSize) {
    float aspect = std::clamp(Screen::aspect(), 1.2f, 2.4f);
    return orthographicSize * aspect - WALL * 0.9f;
}

Camera* Arena::camera(float orthographicSize, float centreY) {
    GameObject* go = GameObject::create("Main Camera");
    go->tag = "MainCamera";
    go->transform.setPosition({0, centreY, -10});
    auto* cam = go->addComponent<Camera>();
    cam->orthographicSize = orthographicSize;
    cam->backgroundColor = Palette::MENU_BACKGROUND;
    return cam;
}

void Arena::paintSky(Camera* camera, const ArenaTheme& theme) {
    if (camera) camera->backgroundColor = skyOf(theme);
}

ArenaBounds Arena::build(float halfWidth, float halfHeight, const ArenaTheme& theme) {
    CombatEffects::prewarm(); // the first hits of the fight place waiting effects
    GameObject* arena = GameObject::create("Arena");
    // The floor: one picture of the theme's pattern with its centre mark and chalk line.
    GameObject* floor = GameObject::create("Floor", arena);
    for (const ArenaArt::FloorPiece& piece : ArenaArt::floor(theme, halfWidth, halfHeight))
        quad(floor, "FloorPiece", piece.centre, {1, 1}, Color::white(), -20, piece.sprite);

    const float t = WALL;
    struct Side {
        const char* name;
        Vec2 at, size;
    } sides[] = {
        {"WallLeft", {-halfWidth - t * 0.5f, 0}, {t, halfHeight * 2 + t * 2}},
        {"WallRight", {halfWidth + t * 0.5f, 0}, {t, halfHeight * 2 + t * 2}},
        {"WallBottom", {0, -halfHeight - t * 0.5f}, {halfWidth * 2 + t * 2, t}},
        {"WallTop", {0, halfHeight + t * 0.5f}, {halfWidth * 2 + t * 2, t}},
    };
    for (const Side& s : sides) {
        GameObject* wall = GameObject::create(s.name, arena);
        wall->tag = Constants::Tag::TAG_BOUNDER;
        wall->transform.setLocalPosition(s.at);
        // The shape reaches well beyond the visible wall, so nothing squeezed into it gets out.
        Vec2 inward = s.at.x < -halfWidth  ? Vec2{1, 0}
                      : s.at.x > halfWidth ? Vec2{-1, 0}
                      : s.at.y < 0         ? Vec2{0, 1}
                                           : Vec2{0, -1};
        auto* box = wall->addComponent<BoxCollider2D>();
        float extra = BACKING;
        box->setSize(inward.x != 0 ? Vec2{s.size.x + extra, s.size.y + extra * 2}
                                   : Vec2{s.size.x + extra * 2, s.size.y + extra});
        box->setOffset(-inward * (extra * 0.5f));
        box->setFriction(0.2f);
        box->setBounciness(0.3f);
        quad(wall, "Look", {}, s.size, theme.wall, 40);
        // A lighter band along the middle of the wall's top, so it reads as a raised edge.
        Vec2 capSize = inward.x != 0 ? Vec2{t * 0.35f, s.size.y - t * 2} : Vec2{s.size.x - t * 2, t * 0.35f};
        quad(wall, "Cap", -inward * (t * 0.12f), capSize,
             Color(lerpf(theme.wall.r, 1, 0.18f), lerpf(theme.wall.g, 1, 0.18f),
                   lerpf(theme.wall.b, 1, 0.18f)),
             41);
        // A bright rim on the floor side.
        // Each end reaches the rim's own width past the floor's edge, so two rims close the corner.
        Vec2 rimSize =
            inward.x != 0 ? Vec2{0.12f, s.size.y - t * 2 + 0.24f} : Vec2{s.size.x - t * 2 + 0.24f, 0.12f};
        quad(wall, "Rim", inward * (t * 0.5f - 0.06f), rimSize, theme.wallRim, 42);
    }
    return {halfWidth, halfHeight};
}

Color Arena::skyOf(const ArenaTheme& theme) {
    return theme.id == ArenaThemeId::Classic ? Palette::MENU_BACKGROUND : theme.sky;
}

Arena::Surround Arena::surroundFor(float halfWidth, float halfHeight) {
    Surround s;
    const float outX = halfWidth + WALL, outY = halfHeight + WALL;
    s.fadeStart = {outX + 2.0f, outY + 1.5f};
    s.fadeEnd = {outX + 10.0f, outY + 6.0f};
    return s;
}

void Arena::surroundings(float halfWidth, float halfHeight, const ArenaTheme& theme) {
    GameObject* ground = GameObject::create("Surroundings");
    const Surround sr = surroundFor(halfWidth, halfHeight);
    // The theme's land in a ring of tiles round the walls, just past where the fade turns solid;
    // beyond that the camera's clear colour is the sky, so a wide view costs no more sprites.
    const float tile = ArenaArt::GROUND_TILE;
    const auto sprite = ArenaArt::groundTile(theme);
    const int cols = static_cast<int>(std::ceil((sr.fadeEnd.x + 0.5f) * 2 / tile));
    const int rows = static_cast<int>(std::ceil((sr.fadeEnd.y + 0.5f) * 2 / tile));
    const float x0 = -static_cast<float>(cols) * tile / 2, y0 = -static_cast<float>(rows) * tile / 2;
    for (int c = 0; c < cols; ++c)
        for (int r = 0; r < rows; ++r) {
            float x = x0 + static_cast<float>(c) * tile, y = y0 + static_cast<float>(r) * tile;
            bool underFloor =
                x >= -halfWidth && x + tile <= halfWidth && y >= -halfHeight && y + tile <= halfHeight;
            if (underFloor) continue;
            quad(ground, "Ground", {x + tile / 2, y + tile / 2}, {1, 1}, Color::white(), -30, sprite);
        }
    const float spanX = static_cast<float>(cols) * tile + 2, spanY = static_cast<float>(rows) * tile + 2;
    // The land darkens into the sky away from the walls, so the fight stays the brightest thing
    // on screen and the view's edge never shows where the tiles end.
    const Color sky = skyOf(theme);
    const float lenX = (sr.fadeEnd.x - sr.fadeStart.x) / ArenaArt::FADE_SOLID;
    const float lenY = (sr.fadeEnd.y - sr.fadeStart.y) / ArenaArt::FADE_SOLID;
    using Towards = ArenaArt::Towards;
    struct Band {
        const char* name;
        Vec2 at, size;
        Towards towards;
    } bands[] = {
        {"FadeRight", {sr.fadeStart.x + lenX / 2, 0}, {lenX, spanY}, Towards::Right},
        {"FadeLeft", {-sr.fadeStart.x - lenX / 2, 0}, {lenX, spanY}, Towards::Left},
        {"FadeTop", {0, sr.fadeStart.y + lenY / 2}, {spanX, lenY}, Towards::Up},
        {"FadeBottom", {0, -sr.fadeStart.y - lenY / 2}, {spanX, lenY}, Towards::Down},
    };
    for (const Band& b : bands)
        quad(ground, b.name, b.at, b.size, sky, -27, ArenaArt::fade(b.towards));
    // Solid sky over what is left of the tiles beyond the ramps.
    const float endX = sr.fadeStart.x + lenX - 0.05f, endY = sr.fadeStart.y + lenY - 0.05f;
    const float outerX = spanX / 2 + 1 - endX, outerY = spanY / 2 + 1 - endY;
    if (outerX > 0) {
        quad(ground, "SkyRight", {endX + outerX / 2, 0}, {outerX, spanY}, sky, -27);
        quad(ground, "SkyLeft", {-endX - outerX / 2, 0}, {outerX, spanY}, sky, -27);
    }
    if (outerY > 0) {
        quad(ground, "SkyTop", {0, endY + outerY / 2}, {spanX, outerY}, sky, -27);
        quad(ground, "SkyBottom", {0, -endY - outerY / 2}, {spanX, outerY}, sky, -27);
    }
    // A shadow cast by the walls, darkest against them and gone 2 units out.
    const float band = 2.0f, t = WALL, shade = 0.4f;
    const Color shadow(0, 0, 0, shade);
    const float alongY = halfHeight * 2 + t * 2, alongX = halfWidth * 2 + t * 2;
    quad(ground, "ShadowL", {-halfWidth - t - band / 2, 0}, {band, alongY}, shadow, -28,
         ArenaArt::fade(Towards::Right));
    quad(ground, "ShadowR", {halfWidth + t + band / 2, 0}, {band, alongY}, shadow, -28,
         ArenaArt::fade(Towards::Left));
    quad(ground, "ShadowB", {0, -halfHeight - t - band / 2}, {alongX, band}, shadow, -28,
         ArenaArt::fade(Towards::Up));
    quad(ground, "ShadowT", {0, halfHeight + t + band / 2}, {alongX, band}, shadow, -28,
         ArenaArt::fade(Towards::Down));
    // The four squares past the walls' corners, where the side shadows meet: without them each
    // showed as a lighter square.
    const float cx = halfWidth + t + band / 2, cy = halfHeight + t + band / 2;
    quad(ground, "ShadowTR", {cx, cy}, {band, band}, shadow, -28,
         ArenaArt::cornerFade(Towards::Left, Towards::Down));
    quad(ground, "ShadowTL", {-cx, cy}, {band, band}, shadow, -28,
         ArenaArt::cornerFade(Towards::Right, Towards::Down));
    quad(ground, "ShadowBR", {cx, -cy}, {band, band}, shadow, -28,
         ArenaArt::cornerFade(Towards::Left, Towards::Up));
    quad(ground, "ShadowBL", {-cx, -cy}, {band, band}, shadow, -28,
         ArenaArt::cornerFade(Towards::Right, Towards::Up));
}

void Arena::ambience(float halfWidth, float halfHeight, const ArenaTheme& theme) {
    if (theme.ambience == Ambience::None) return;
    GameObject* go = GameObject::create("Ambience");
    auto* a = go->addComponent<ArenaAmbience>();
    a->setUp(theme, halfWidth, halfHeight);
}

Man* Arena::spawn(int characterId, Vec2 at, bool asPlayer, const char* tag, float hp) {
    const Character& c = CharacterManager::findCharacterById(characterId);
    GameObject* go = Resources::instantiate(c.prefab, Vec3(at));
    if (!go) return nullptr;
    // Straight after making it, before its parts first become active (they pick their owner then).
    auto* player = go->getComponent<ManPlayer>();
    auto* ai = go->getComponent<ManAI>();
    if (!player || !ai) {
        Log::error("template '" + c.prefab + "' has no ManPlayer and ManAI on its root");
        return nullptr;
    }
    player->setEnabled(asPlayer);
    ai->setEnabled(!asPlayer);
    go->tag = asPlayer ? Constants::Tag::TAG_PLAYER_1 : tag;
    Man* man = asPlayer ? static_cast<Man*>(player) : static_cast<Man*>(ai);
    man->character = &c;
    man->HP = hp;
    man->HP_BASE = hp;
    return man;
}

} // namespace flail
