// "Sandbox": the engine on its own — a walled zero-gravity arena where a few jointed bodies
// drift, collide and log their contacts. `flail --headless --scene Sandbox --seconds 5` shows
// objects, the frame, physics, joints and contact delivery working end to end.
#include "content/art/art_sprites.h"
#include "content/art/palette.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/physics/collision.h"
#include "engine/physics/hinge_joint2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene.h"

#include <cstdio>
#include <string>

namespace flail {
namespace {

// Sets up a camera, four walls and four spinners at load, then leaves the motion to physics and
// the reporting to ContactLogger. Each spinner is a hub with two paddles on hinges, and only the
// hub is pushed, so the paddles are set moving through their joints. Colliders sit on the main
// objects and sprites on child objects, which keeps the stretching of an image away from the
// physics shapes. The arena sizes are half extents measured to the walls' inner faces.
constexpr float ARENA_HALF_WIDTH = 9;
constexpr float ARENA_HALF_HEIGHT = 5;
constexpr Color WALL_COLOR = Palette::STEEL_DARK;

Color spinnerColor(int index) {
    return Palette::fighter(index).primary;
}

/// A white art image stretched over `size` world units on a child of `go`, tinted `color`.
void decorate(GameObject* go, const char* image, Vec2 size, Color color, int order) {
    GameObject* look = GameObject::create(go->name + ".look", go);
    auto sprite = artSprite(image, 100);
    Vec2 native = sprite->size();
    // Divides the wanted size by the sprite's own size: a sprite 2 units wide scaled over a 19
    // unit wall gets 9.5.
    look->transform.setLocalScale({size.x / native.x, size.y / native.y, 1});
    auto* r = look->addComponent<SpriteRenderer>();
    r->sprite = sprite;
    r->color = color;
    r->sortingOrder = order;
}
void decorateBox(GameObject* go, Vec2 size, Color color) {
    decorate(go, "shape/box", size, color, 1);
}
// Discs sort above boxes, 2 against 1, so a hub covers any paddle that overlaps it.
void decorateDisc(GameObject* go, float radius, Color color) {
    decorate(go, "shape/disc", {2 * radius, 2 * radius}, color, 2);
}

void makeSandboxCamera(float halfHeight) {
    GameObject* go = GameObject::create("Main Camera");
    go->tag = "MainCamera";
    go->transform.setPosition({0, 0, -10});
    auto* cam = go->addComponent<Camera>();
    cam->orthographicSize = halfHeight;
    cam->backgroundColor = Palette::MENU_BACKGROUND;
}

/// Logs each contact begin it hears, with the first point.
class ContactLogger : public Component {
  public:
    int contacts = 0;

  protected:
    // Hubs and paddles carry their own logger and count, so a contact between two of them can be
    // reported from both sides, while one with a wall is reported only by the moving part.
    void onCollisionEnter(const Collision& c) override {
        ++contacts;
        char line[160];
        // A collision without points is logged at (0, 0).
        Vec2 p = c.contactCount > 0 ? c.contacts[0].point : Vec2{};
        std::snprintf(line, sizeof line, "contact: %s <-> %s at (%.2f, %.2f), closing speed %.2f",
                      gameObject()->name.c_str(), c.gameObject ? c.gameObject->name.c_str() : "?", p.x, p.y,
                      c.relativeVelocity.magnitude());
        Log::info(line);
    }
};

// Has a collider but no Rigidbody2D, so the spinners bounce off it without moving it.
void wall(const char* name, Vec2 center, Vec2 size) {
    GameObject* go = GameObject::create(name);
    go->tag = "Bounder";
    go->transform.setPosition(center);
    go->addComponent<BoxCollider2D>()->setSize(size);
    decorateBox(go, size, WALL_COLOR);
}

/// A "spinner": a disc hub with two hinged paddles, pushed off in a random direction.
void spinner(int index, Vec2 at) {
    std::string base = "spinner" + std::to_string(index);
    GameObject* hub = GameObject::create(base);
    hub->transform.setPosition(at);
    auto* hubBody = hub->addComponent<Rigidbody2D>();
    hubBody->setMass(1);
    hub->addComponent<CircleCollider2D>()->setRadius(0.5f);
    hub->addComponent<ContactLogger>();
    decorateDisc(hub, 0.5f, spinnerColor(index));
    for (int side : {-1, 1}) {
        GameObject* paddle = GameObject::create(base + (side < 0 ? ".left" : ".right"));
        // A paddle is 1.2 long, so with its centre 1.1 from the hub's its inner end lies at 1.1 -
        // 0.6 = 0.5, right on the hub's rim.
        paddle->transform.setPosition(at + Vec2{static_cast<float>(side) * 1.1f, 0});
        auto* body = paddle->addComponent<Rigidbody2D>();
        body->setMass(0.3f);
        paddle->addComponent<BoxCollider2D>()->setSize({1.2f, 0.25f});
        paddle->addComponent<ContactLogger>();
        auto* hinge = paddle->addComponent<HingeJoint2D>();
        hinge->setConnectedBody(hubBody);
        // The anchor is in the paddle's own space, at the end facing the hub: (-0.6, 0) for the
        // right paddle and (0.6, 0) for the left.
        hinge->setAnchor({static_cast<float>(-side) * 0.6f, 0});
        hinge->setUseLimits(true);
        hinge->setLimits(-60, 60);
        decorateBox(paddle, {1.2f, 0.25f}, spinnerColor(index));
    }
    Vec2 dir = Random::fight().insideUnitCircle().normalized();
    // A draw at the exact centre of the circle has no direction, and without this fallback the hub
    // would get no push.
    if (dir == Vec2{}) dir = {1, 0};
    hubBody->setVelocity(dir * Random::fight().range(3.0f, 6.0f));
    hubBody->setAngularVelocity(Random::fight().range(-180.0f, 180.0f));
}

void buildSandbox() {
    // The extra 0.5 is the wall thickness, so the view's top and bottom edges meet the walls'
    // outer faces at 5.5.
    makeSandboxCamera(ARENA_HALF_HEIGHT + 0.5f);
    float w = ARENA_HALF_WIDTH, h = ARENA_HALF_HEIGHT, t = 0.5f;
    // Centred half a thickness outside the floor, so the inner face lies at 5. The top and bottom
    // walls are 2 * 9 + 2 * 0.5 = 19 wide and close the corners that the 10 unit high side walls
    // leave open.
    wall("wall.top", {0, h + t / 2}, {2 * w + 2 * t, t});
    wall("wall.bottom", {0, -h - t / 2}, {2 * w + 2 * t, t});
    wall("wall.left", {-w - t / 2, 0}, {t, 2 * h});
    wall("wall.right", {w + t / 2, 0}, {t, 2 * h});
    // A spinner reaches 1.1 + 0.6 = 1.7 from its hub. The closest two hubs, (0, -2) and (-4, -3),
    // are about 4.1 apart, more than the 3.4 two spinners need, so none start overlapping.
    const Vec2 starts[] = {{-5, 2}, {0, -2}, {5, 2}, {-4, -3}};
    for (int i = 0; i < 4; ++i)
        spinner(i, starts[i]);
}

RegisterScene sandbox("Sandbox", &buildSandbox);

} // namespace
} // namespace flail
