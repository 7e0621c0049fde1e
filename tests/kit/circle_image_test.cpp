// CircleImage: mesh sizes and shapes, the thickness limit and the ray-crossing hit test.
#include "engine/render/shape_textures.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "kit/widgets/circle_image.h"
#include "support/ui_harness.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace flail;
using namespace flail::test;

namespace {

struct CircleFixture {
    UiHarness ui;
    GameObject* canvas = makeCanvas();
    RectTransform* rt =
        makeElement("circle", canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {100, 100});
    CircleImage* img = rt->gameObject()->addComponent<CircleImage>();

    bool hasTriangle(int a, int b, int c) const {
        const auto& idx = img->mesh().indices();
        for (size_t i = 0; i + 2 < idx.size(); i += 3)
            if (idx[i] == a && idx[i + 1] == b && idx[i + 2] == c) return true;
        return false;
    }
    // A point of the element's local space, as a screen point (1920x1080: scale 1, centre at 960,540).
    static Vec2 at(float x, float y) { return {960 + x, 540 + y}; }
};

// A sprite over a whole texture of its own, so its outer uv is (0,0)-(1,1).
std::shared_ptr<Sprite> anySprite() {
    PixelImage disc = ShapeTextures::disc(32);
    return Sprite::fromTexture(Texture::fromPixels(disc.width, disc.height, disc.rgba));
}

} // namespace

TEST(CircleImage, MeshSizesFollowSegmentsAndFill) {
    struct Case {
        bool fill;
        float percent;
        int vertices, triangles;
        bool closed;
    };
    const Case cases[] = {
        {true, 1.0f, 21, 20, true},    {false, 1.0f, 40, 40, true},   {true, 0.5f, 11, 9, false},
        {false, 0.5f, 20, 18, false},  {true, 0.99f, 20, 18, false},  {true, 1.04f, 21, 19, false},
        {false, 0.99f, 38, 36, false}, {false, 1.04f, 40, 38, false},
    };
    CircleFixture f;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.fill ? "disc " : "ring ") + std::to_string(c.percent));
        f.img->fill = c.fill;
        f.img->fillPercent = c.percent;
        f.img->rebuild();
        EXPECT_EQ(f.img->mesh().currentVertCount(), c.vertices);
        EXPECT_EQ(f.img->mesh().currentIndexCount(), c.triangles * 3);
        if (c.fill)
            EXPECT_EQ(f.hasTriangle(20, 0, 1), c.closed);
        else
            EXPECT_EQ(f.hasTriangle(39, 38, 1) && f.hasTriangle(38, 0, 1), c.closed);
        EXPECT_EQ(f.img->outterVertices.size(),
                  static_cast<size_t>(c.fill ? c.vertices - 1 : c.vertices / 2));
        EXPECT_EQ(f.img->innerVertices.size(), static_cast<size_t>(c.fill ? 0 : c.vertices / 2));
    }
}

TEST(CircleImage, GeometryRadiiColourAndTextureCoordinates) {
    CircleFixture f;
    f.img->setColor({1, 0.5f, 0, 1});
    f.img->setSprite(anySprite()); // outer uv (0,0)-(1,1)
    f.rt->setSizeDelta({100, 50}); // the height scales only v
    f.img->rebuild();
    const auto& v = f.img->mesh().vertices();
    EXPECT_EQ(v[0].position, Vec3(0, 0, 0));
    EXPECT_NEAR(v[0].uv0.x, 0.5f, 1e-6f);
    EXPECT_NEAR(v[1].position.x, 50, 1e-4f); // R = W * px
    EXPECT_NEAR(v[1].position.y, 0, 1e-4f);
    EXPECT_NEAR(v[1].uv0.x, 1.0f, 1e-5f);
    EXPECT_NEAR(v[6].position.y, 50, 1e-3f); // 5 steps of 18 degrees: straight up
    EXPECT_NEAR(v[6].uv0.y, 0.5f + 50.0f / 50.0f, 1e-4f);
    EXPECT_EQ(v[3].color, Color32(255, 128, 0, 255));
    EXPECT_EQ(v[3].normal, Vec3());

    // A half disc ends at its last point, 9 steps (162 degrees), not at 180.
    f.img->fillPercent = 0.5f;
    f.img->rebuild();
    const UIVertex& last = f.img->mesh().vertices().back();
    EXPECT_NEAR(std::atan2(last.position.y, last.position.x) * RAD2DEG, 162, 1e-3);

    // No sprite: every texture coordinate is zero.
    f.img->setSprite(nullptr);
    f.img->rebuild();
    for (const UIVertex& x : f.img->mesh().vertices())
        EXPECT_EQ(x.uv0, Vec2(0, 0));
}

TEST(CircleImage, PivotAtLeftEdgeCollapsesTheShape) {
    CircleFixture f;
    f.rt->setPivot({0, 0.5f});
    f.img->fill = false;
    f.img->thickness = 5;
    f.img->rebuild();
    for (const Vec3& p : f.img->outterVertices)
        EXPECT_NEAR(p.magnitude(), 0, 1e-6f);
    EXPECT_NEAR(f.img->innerVertices[0].x, -5, 1e-6f); // inner radius -thickness
}

TEST(CircleImage, ThicknessIsLimitedEachFrameButAppliesAtTheNextRebuild) {
    CircleFixture f;
    f.img->fill = false;
    f.img->thickness = 10;
    f.ui.frame(); // first build
    EXPECT_NEAR(f.img->innerVertices[0].x, 40, 1e-4f);
    f.img->thickness = 80;
    f.ui.frame();
    EXPECT_FLOAT_EQ(f.img->thickness, 50); // half the width
    EXPECT_NEAR(f.img->innerVertices[0].x, 40, 1e-4f) << "the limit alone must not rebuild";
    f.img->setVerticesDirty();
    f.ui.frame();
    EXPECT_NEAR(f.img->innerVertices[0].x, 0, 1e-4f);
    f.img->thickness = -3;
    f.ui.frame();
    EXPECT_FLOAT_EQ(f.img->thickness, 0);
}

TEST(CircleImage, HitTestWithoutSpriteAcceptsTheWholeRectangle) {
    CircleFixture f;
    f.ui.frame();
    EXPECT_TRUE(f.img->raycast(f.at(48, 48), nullptr)); // outside the disc, inside the rect
    EXPECT_TRUE(f.img->raycast(f.at(0, 0), nullptr));
    EXPECT_FALSE(f.img->raycast(f.at(60, 0), nullptr)); // outside the rect
}

TEST(CircleImage, HitTestWithSpriteFollowsTheDrawnShape) {
    CircleFixture f;
    f.img->setSprite(anySprite());
    // Before any build the outlines are empty: nothing is hit.
    EXPECT_FALSE(f.img->isRaycastLocationValid(f.at(0, 0), nullptr));

    f.img->fill = false;
    f.img->thickness = 10; // band from radius 40 to 50
    f.img->rebuild();
    EXPECT_FALSE(f.img->isRaycastLocationValid(f.at(0, 0), nullptr)) << "hole";
    EXPECT_FALSE(f.img->isRaycastLocationValid(f.at(20, -25), nullptr)) << "hole";
    EXPECT_TRUE(f.img->isRaycastLocationValid(f.at(45, 0), nullptr)) << "band";
    EXPECT_TRUE(f.img->isRaycastLocationValid(f.at(-31, -31), nullptr)) << "band";
    EXPECT_FALSE(f.img->isRaycastLocationValid(f.at(40, 40), nullptr)) << "corner outside the circle";

    f.img->fill = true;
    f.img->fillPercent = 0.5f; // the upper half, closed by the chord from 162 degrees back to 0
    f.img->rebuild();
    EXPECT_TRUE(f.img->isRaycastLocationValid(f.at(0, 20), nullptr));
    EXPECT_FALSE(f.img->isRaycastLocationValid(f.at(0, -20), nullptr));
    EXPECT_FALSE(f.img->isRaycastLocationValid(f.at(-45, 5), nullptr)) << "below the chord";
}

TEST(CircleImage, EventSystemHitsOnlyInsideTheRing) {
    CircleFixture f;
    f.img->setSprite(anySprite());
    f.img->fill = false;
    f.img->thickness = 10;
    GameObject* behind = makeElement("behind", f.canvas, {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {})->gameObject();
    behind->addComponent<Image>();
    // `behind` is a later sibling: move the circle after it so the ring is on top.
    f.rt->gameObject()->transform.setParent(nullptr);
    f.rt->gameObject()->transform.setParent(f.canvas, false);
    f.ui.frame();
    EventSystem& es = f.ui.presentation().eventSystem();
    EXPECT_EQ(es.raycast(f.ui.engine(), f.at(45, 0)), f.rt->gameObject());
    EXPECT_EQ(es.raycast(f.ui.engine(), f.at(0, 0)), behind) << "the hole lets the hit through";
}
