// World rendering: camera conversions, sprite placement and pose, material tints, sorting and
// batching, checked on offscreen pixels.
#include "engine/base/log.h"
#include "engine/render/camera.h"
#include "engine/render/shape_textures.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/resources.h"
#include "support/ui_harness.h"

#include <gtest/gtest.h>

using namespace flail;
using namespace flail::test;

namespace {

// A 320x180 screen, camera at the origin showing 5 units up and down: 18 pixels per unit.
struct World {
    // Declared before cam, so it is constructed first: the constructor body below already creates
    // a game object and needs the harness in place.
    UiHarness ui{320, 180, true};
    Camera* cam = nullptr;
    // The camera keeps its default position, and its black background makes a pixel with nothing
    // drawn on it equal to BLACK.
    World() {
        GameObject* c = GameObject::create("camera");
        c->tag = "MainCamera";
        cam = c->addComponent<Camera>();
        cam->backgroundColor = Color::black();
    }
    // A sprite `w` x `h` world units (solid white unless given pixels).
    SpriteRenderer* sprite(const std::string& name, float w, float h, Vec3 at,
                           std::shared_ptr<Sprite> s = nullptr) {
        // When `s` is given, w and h are ignored and the sprite keeps its own size.
        auto* r = GameObject::create(name)->addComponent<SpriteRenderer>();
        // At 10 pixels per unit a 4 x 0.5 sprite becomes 40 x 5 pixels, and 4 * 0.5 * 100 * 4
        // gives the 800 bytes they need. Sizes must be multiples of 0.1, or the truncated width
        // and height no longer match the byte count.
        r->sprite =
            s ? s
              : Sprite::fromPixels(static_cast<int>(w * 10), static_cast<int>(h * 10),
                                   std::vector<uint8_t>(static_cast<size_t>(w * h * 100) * 4, 255), 10);
        r->transform().setPosition(at);
        return r;
    }
    // Reads a pixel that has already been drawn, so a test that changes a sprite has to run
    // ui.frame() before it looks here.
    Color32 at(Vec3 world) { return ui.pixelAt(cam->worldToScreenPoint(world).xy()); }
};

constexpr Color32 BLACK{0, 0, 0, 255};

} // namespace

TEST(Camera, ConvertsBetweenScreenAndWorld) {
    UiHarness ui(1280, 720);
    GameObject* go = GameObject::create("camera");
    auto* cam = go->addComponent<Camera>();
    go->transform.setPosition({2, 1, -10});
    // The view is 10 units high, so 720 / 10 = 72 pixels per unit.
    EXPECT_FLOAT_EQ(cam->pixelsPerUnit(), 72);
    EXPECT_EQ(cam->screenToWorldPoint({640, 360, 10}), Vec3(2, 1, 0));
    // The camera's position maps to the screen centre: x is 640 + (3 - 2) * 72 = 712, y is 360 +
    // (0 - 1) * 72 = 288, and z is the distance from the camera, 0 - (-10) = 10.
    EXPECT_EQ(cam->worldToScreenPoint({3, 0, 0}), Vec3(712, 288, 10));
    Vec3 back = cam->screenToWorldPoint(cam->worldToScreenPoint({-4.5f, 3.25f, 0}));
    EXPECT_NEAR(back.x, -4.5f, 1e-4f);
    EXPECT_NEAR(back.y, 3.25f, 1e-4f);
    // The rectangle is left, bottom, width, height. The half width is 5 units times the 16:9
    // aspect, and the bottom is 1 - 5 = -4.
    EXPECT_EQ(cam->viewRect(), (Rect{2 - 5 * 16.0f / 9, -4, 10 * 16.0f / 9, 10}));
}

TEST(Camera, MainIsTheTaggedCameraElseTheFirst) {
    UiHarness ui;
    auto* first = GameObject::create("a")->addComponent<Camera>();
    EXPECT_EQ(Camera::main(), first);
    GameObject* tagged = GameObject::create("b");
    tagged->tag = "MainCamera";
    auto* mainCam = tagged->addComponent<Camera>();
    EXPECT_EQ(Camera::main(), mainCam);
    // A disabled camera no longer counts even with the tag, so the choice falls back to the first
    // one.
    mainCam->setEnabled(false);
    EXPECT_EQ(Camera::main(), first);
}

TEST(SpriteRenderer, DrawsAtItsWorldPositionInMaterialTintTimesColour) {
    World w;
    auto* r = w.sprite("s", 1, 1, {2, 0, 0});
    auto red = std::make_shared<Material>("Red", Color(1, 0, 0, 1));
    r->setSharedMaterial(red);
    // Tint and colour multiply per channel: (1, 0, 0) x (1, 1, 0) leaves pure red.
    r->color = {1, 1, 0, 1};
    w.ui.frame();
    EXPECT_EQ(w.at({2, 0, 0}), Color32(255, 0, 0, 255));
    EXPECT_EQ(w.at({0, 0, 0}), BLACK);
    r->setMaterial(std::make_shared<Material>("Blue", Color(0, 0, 1, 1))); // replacing recolours
    w.ui.frame();
    EXPECT_EQ(w.at({2, 0, 0}), BLACK) << "blue x yellow is black";
    // With white as the colour the tint shows unchanged, which proves the black pixel before came
    // from the product and not from a sprite that was missing.
    r->color = Color::white();
    w.ui.frame();
    EXPECT_EQ(w.at({2, 0, 0}), Color32(0, 0, 255, 255));
}

TEST(SpriteRenderer, FollowsRotationScaleParentsAndFlip) {
    World w;
    auto* bar = w.sprite("bar", 4, 0.5f, {0, 0, 0});
    // Turned by 90 degrees the bar reaches 2 units up and down but only 0.25 to each side, so the
    // probe 1.6 up hits it and the one 1.6 to the right misses.
    bar->transform().setRotation(90);
    w.ui.frame();
    EXPECT_NE(w.at({0, 1.6f, 0}), BLACK);
    EXPECT_EQ(w.at({1.6f, 0, 0}), BLACK);

    GameObject* parent = GameObject::create("parent");
    parent->transform.setPosition({-3, 2, 0});
    parent->transform.setLocalScale({2, 2, 1});
    // With false the bar's own scale is not adjusted to cancel the parent's, so it doubles in
    // length to 8 units. Centred on x = -3 it then ends at -3 + 4 = 1, between the two probes at
    // 0.8 and 1.3.
    bar->transform().setParent(parent, false);
    bar->transform().setLocalPosition({});
    bar->transform().setLocalRotation(0);
    w.ui.frame();
    EXPECT_NE(w.at({-3 + 3.8f, 2, 0}), BLACK) << "scaled by the parent to 8 units";
    EXPECT_EQ(w.at({-3 + 4.3f, 2, 0}), BLACK);

    // A sprite opaque on its left half only; flipped, the right half shows.
    std::vector<uint8_t> px(20 * 20 * 4, 255);
    // Clears only the alpha byte, the fourth of each pixel, in columns 10 to 19. The colour bytes
    // stay white, so it is transparency alone that hides the right half.
    for (size_t y = 0; y < 20; ++y)
        for (size_t x = 10; x < 20; ++x)
            px[(y * 20 + x) * 4 + 3] = 0;
    // The sprite covers x from 2 to 4, so the probes at 2.5 and 3.5 fall in the middle of its left
    // and right halves.
    auto* half = w.sprite("half", 2, 2, {3, -2, 0}, Sprite::fromPixels(20, 20, px, 10));
    w.ui.frame();
    EXPECT_NE(w.at({2.5f, -2, 0}), BLACK);
    EXPECT_EQ(w.at({3.5f, -2, 0}), BLACK);
    half->flipX = true;
    w.ui.frame();
    EXPECT_EQ(w.at({2.5f, -2, 0}), BLACK);
    EXPECT_NE(w.at({3.5f, -2, 0}), BLACK);
}

TEST(SpriteRenderer, HigherSortingOrderDrawsOnTop) {
    World w;
    auto* a = w.sprite("a", 2, 2, {0, 0, 0});
    auto* b = w.sprite("b", 2, 2, {0, 0, 0});
    a->color = {1, 0, 0, 1};
    b->color = {0, 1, 0, 1};
    w.ui.frame();
    EXPECT_EQ(w.at({0, 0, 0}), Color32(0, 255, 0, 255)) << "equal orders: creation order";
    // Now the order outranks creation: a, the older sprite, covers b.
    a->sortingOrder = 5;
    w.ui.frame();
    EXPECT_EQ(w.at({0, 0, 0}), Color32(255, 0, 0, 255));
}

TEST(SpriteRenderer, SpritesSharingATextureBatchIntoOneCall) {
    World w;
    auto disc = ShapeTextures::sprite(ShapeTextures::disc(32), 32);
    // Lays out 20 columns by 10 rows, from (-8, -4) to (7.2, 3.2), so the whole grid lies inside
    // the view.
    for (int i = 0; i < 200; ++i)
        w.sprite("s" + std::to_string(i), 1, 1,
                 {-8.0f + static_cast<float>(i % 20) * 0.8f, -4.0f + static_cast<float>(i / 20) * 0.8f, 0},
                 disc);
    // Another image packed beside the disc shares its page and its call; one over a texture of its
    // own, drawn last, needs a call of its own.
    w.sprite("packed", 1, 1, {1, 0, 0});
    auto own = Sprite::fromTexture(Texture::fromPixels(10, 10, std::vector<uint8_t>(10 * 10 * 4, 255)), 10);
    // The higher order places it after all the sprites of order 0, where it cannot split their
    // batch in two.
    w.sprite("own", 1, 1, {0, 0, 0}, own)->sortingOrder = 1;
    w.ui.frame();
    const RenderStats& st = w.ui.presentation().lastFrameStats();
    EXPECT_EQ(st.drawCalls, 3); // clear, the 200 discs with the packed sprite, the own texture
    // Each sprite is a quad of two triangles: 200 discs, the packed sprite and the one with its
    // own texture.
    EXPECT_EQ(st.triangles, 2 * 202);
}

TEST(RenderResources, MaterialsAndSpritesLoadByPathOnceAndBadInputIsLogged) {
    Material::define("Test/Material/Red", {1, 0, 0, 1});
    Sprite::define("Test/Sprite/Dot", [] { return ShapeTextures::sprite(ShapeTextures::disc(8)); });
    auto m = Resources::load<Material>("Test/Material/Red");
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->color(), Color(1, 0, 0, 1));
    EXPECT_EQ(Resources::load<Material>("Test/Material/Red"), m) << "cached";
    auto s = Resources::load<Sprite>("Test/Sprite/Dot");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->name, "Test/Sprite/Dot");
    // The disc is 8 pixels wide and no scale was given, so the default of 100 pixels per unit
    // makes it 0.08 units.
    EXPECT_EQ(s->size(), Vec2(0.08f, 0.08f));

    // Capturing starts after the successful loads, so the count below covers just the two unknown
    // paths and the short pixel buffer.
    LogCapture log;
    EXPECT_EQ(Resources::load<Material>("Test/Material/None"), nullptr);
    EXPECT_EQ(Resources::load<Sprite>("Test/Sprite/None"), nullptr);
    // A 4 x 4 image needs 64 bytes. The result is still a sprite that can be used as an object,
    // with an empty texture in place of a null pointer.
    auto broken = Sprite::fromPixels(4, 4, std::vector<uint8_t>(10, 255)); // too few bytes
    EXPECT_TRUE(broken->texture()->empty());
    EXPECT_EQ(log.count(LogLevel::Error), 3);
}
