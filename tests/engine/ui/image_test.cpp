// Image meshes: fills and nine-slicing.
#include "engine/render/shape_textures.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "support/ui_harness.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace flail;
using namespace flail::test;

namespace {
// Checks the geometry that images generate, by area and by the position of chosen vertices. The
// helper adds up the area of the indexed triangles, taking absolute values so that winding doesn't
// matter; overlapping triangles would count twice. Each test sets the image up, calls rebuild
// itself instead of running a frame, and then reads the mesh.
float meshArea(const VertexHelper& m) {
    float area = 0;
    const auto& v = m.vertices();
    const auto& i = m.indices();
    // Adding 2 to k, not subtracting it from the unsigned size, keeps an empty mesh from wrapping
    // round; it yields 0.
    for (size_t k = 0; k + 2 < i.size(); k += 3) {
        auto corner = [&](size_t n) { return v[static_cast<size_t>(i[n])].position.xy(); };
        Vec2 a = corner(k), b = corner(k + 1), c = corner(k + 2);
        area += std::fabs(Vec2::cross(b - a, c - a)) * 0.5f;
    }
    return area;
}
} // namespace

TEST(Image, FilledImagesCoverTheirShare) {
    UiHarness ui;
    GameObject* canvas = makeCanvas();
    auto* img = makeElement("fill", canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {200, 200})
                    ->gameObject()
                    ->addComponent<Image>();
    img->setType(Image::Type::Filled);
    img->setFillMethod(Image::FillMethod::Radial360);
    for (float amount : {0.25f, 0.5f, 0.75f, 1.0f}) {
        img->setFillAmount(amount);
        img->rebuild();
        EXPECT_NEAR(meshArea(img->mesh()), amount * 40000, 1) << amount;
    }
    // An empty fill must emit no vertices at all, not triangles of zero area.
    img->setFillAmount(0);
    img->rebuild();
    EXPECT_EQ(img->mesh().currentVertCount(), 0);

    img->setFillMethod(Image::FillMethod::Horizontal);
    img->setFillAmount(0.3f);
    img->rebuild();
    EXPECT_NEAR(meshArea(img->mesh()), 0.3f * 40000, 1);
    // A 0.3 fill of 200 units is a 60-unit strip: -100 to -40 from the left, 40 to 100 from the
    // right. Vertex 0 is on its left edge in both cases.
    EXPECT_NEAR(img->mesh().vertices()[0].position.x, -100, 1e-4f);
    img->setFillOrigin(Image::ORIGIN_RIGHT);
    img->rebuild();
    EXPECT_NEAR(img->mesh().vertices()[0].position.x, 40, 1e-4f);
    img->setFillAmount(7); // clamped
    EXPECT_EQ(img->fillAmount(), 1);
}

TEST(Image, SlicedKeepsItsBordersAtAnySize) {
    UiHarness ui;
    GameObject* canvas = makeCanvas();
    RectTransform* rt =
        makeElement("panel", canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {300, 100});
    auto* img = rt->gameObject()->addComponent<Image>();
    img->setSprite(ShapeTextures::sprite(ShapeTextures::roundedRect(64, 64, 24), 100, {24, 24, 24, 24}));
    img->setType(Image::Type::Sliced);
    img->rebuild();
    // A 4x4 grid of vertices makes nine quads of two triangles each.
    ASSERT_EQ(img->mesh().currentVertCount(), 16);
    EXPECT_EQ(img->mesh().currentIndexCount(), 9 * 6);
    // The inner columns sit one 24-unit border in from the edges: -150 + 24 = -126, and 126 on the
    // right.
    EXPECT_NEAR(img->mesh().vertices()[1].position.x, -126, 1e-4f);
    EXPECT_NEAR(img->mesh().vertices()[2].position.x, 126, 1e-4f);
    rt->setSizeDelta({40, 100}); // narrower than both borders: they shrink to fit
    img->rebuild();
    // Borders of 24 + 24 don't fit in 40, so each shrinks to 20 and the inner column lands at -20
    // + 20 = 0.
    EXPECT_NEAR(img->mesh().vertices()[1].position.x, 0, 1e-4f);
}
