// Drawing through the atlas: the same frame drawn with every image on an atlas page and with each
// on a texture of its own looks the same (the software renderer draws both) in far fewer calls,
// an image packed after the page was uploaded shows up, and big triangles sampling deep into a
// page are cut to what SDL's software rasteriser can address.
#include "engine/backend/sdl/software_triangles.h"
#include "engine/render/camera.h"
#include "engine/render/shape_textures.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture_atlas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "support/ui_harness.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>

using namespace flail;
using namespace flail::test;

namespace {

using MakeSprite = std::function<std::shared_ptr<Sprite>(const PixelImage&, float ppu, SpriteBorder)>;

// On a page of its own atlas below a row of large images, so that texel coordinates run deep
// into the page (what the software rasteriser's limit is about).
std::shared_ptr<Sprite> packed(const PixelImage& img, float ppu, SpriteBorder border) {
    static TextureAtlas atlas(TextureAtlas::PAGE_SIDE, 512);
    static std::vector<std::shared_ptr<AtlasRegion>> filler;
    const std::vector<uint8_t> big(512 * 512 * 4, 0);
    while (filler.size() < 3)
        filler.push_back(atlas.add(512, 512, big.data(), big.size()));
    auto region = atlas.add(img.width, img.height, img.rgba.data(), img.rgba.size());
    EXPECT_NE(region, nullptr);
    EXPECT_GT(TextureAtlas::PAGE_SIDE - region->rect().y, 512);
    return Sprite::fromRegion(region, ppu, {0.5f, 0.5f}, border);
}
std::shared_ptr<Sprite> ownTexture(const PixelImage& img, float ppu, SpriteBorder border) {
    return Sprite::fromTexture(Texture::fromPixels(img.width, img.height, img.rgba), ppu, {0.5f, 0.5f},
                               border);
}

// A battle-like frame: rotated discs, rings and chevrons in several tints over a large, slightly
// turned backdrop, and a stretched 9-sliced panel with an image on a canvas. Returns the pixels.
PixelImage drawScene(const MakeSprite& make, RenderStats& stats) {
    UiHarness ui(640, 360, true);
    GameObject* c = GameObject::create("camera");
    c->tag = "MainCamera";
    c->addComponent<Camera>()->backgroundColor = Color::hex(0x203040);
    PixelImage padImage = ShapeTextures::verticalGradient(32, 64, Color::hex(0x8090F0), Color::hex(0x302060));
    auto backdrop = GameObject::create("backdrop")->addComponent<SpriteRenderer>();
    backdrop->sprite = make(padImage, 1, {}); // larger than the screen
    backdrop->transform().setRotation(3);
    backdrop->sortingOrder = -1;
    const PixelImage shapes[] = {ShapeTextures::disc(40), ShapeTextures::ring(64, 6),
                                 ShapeTextures::chevron(48, 7, true)};
    std::shared_ptr<Sprite> sprites[3];
    for (int i = 0; i < 3; ++i)
        sprites[i] = make(shapes[i], 40, {});
    for (int i = 0; i < 60; ++i) {
        auto* r = GameObject::create("s")->addComponent<SpriteRenderer>();
        r->sprite = sprites[i % 3];
        r->color = Color::hex(static_cast<unsigned>(0x30A0F0 + i * 0x0A1F37));
        r->sortingOrder = i % 4;
        r->transform().setPosition(
            {-7.5f + static_cast<float>(i % 12) * 1.3f, -3.5f + static_cast<float>(i / 12) * 1.6f, 0});
        r->transform().setRotation(static_cast<float>(i) * 23.0f);
    }
    GameObject* canvas = makeCanvas();
    auto* panel =
        makeElement("panel", canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {300, -250}, {700, 380})
            ->gameObject()
            ->addComponent<Image>();
    panel->setSprite(make(ShapeTextures::roundedRect(64, 64, 20), 100, {20, 20, 20, 20}));
    panel->setType(Image::Type::Sliced);
    panel->setColor(Color(1, 1, 1, 0.85f));
    auto* icon =
        makeElement("icon", canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {300, -250}, {200, 200})
            ->gameObject()
            ->addComponent<Image>();
    icon->setSprite(sprites[0]);
    icon->setColor(Color::hex(0xF0C040));
    ui.frame();
    stats = ui.presentation().lastFrameStats();
    PixelImage out;
    EXPECT_TRUE(ui.presentation().readPixels(out));
    return out;
}

} // namespace

TEST(AtlasRendering, AFrameThroughTheAtlasMatchesOneWithOwnTexturesInFewerCalls) {
    RenderStats own, atlas;
    PixelImage a = drawScene(ownTexture, own);
    PixelImage b = drawScene(packed, atlas);
    ASSERT_EQ(a.width, b.width);
    ASSERT_EQ(a.rgba.size(), b.rgba.size());
    long differing = 0, far = 0, visible = 0;
    int worst = 0;
    for (size_t i = 0; i < a.rgba.size(); i += 4) {
        int d = 0;
        for (size_t k = 0; k < 4; ++k)
            d = std::max(d, std::abs(a.rgba[i + k] - b.rgba[i + k]));
        worst = std::max(worst, d);
        differing += d > 0;
        visible += d > 6;
        far += d > 24;
    }
    const long pixels = static_cast<long>(a.rgba.size() / 4);
    // The backdrop sits deep in its page, so its triangles are cut for the software rasteriser:
    // inside it the magnified gradient may step a few levels apart where a cut rounds its texel
    // steps anew. Beyond that only edge pixels may differ: nothing moves, vanishes or recolours.
    EXPECT_GT(atlas.triangles, own.triangles) << "the backdrop was cut";
    EXPECT_LT(visible, pixels / 2000)
        << "worst channel difference " << worst << ", any difference " << differing;
    EXPECT_LT(far, pixels / 10000) << "worst channel difference " << worst;
    EXPECT_GE(own.drawCalls, 60);
    EXPECT_LE(atlas.drawCalls, 8) << "the world in one call, the panel and icon in one more";
}

TEST(AtlasRendering, AnImagePackedAfterThePageWasUploadedIsDrawn) {
    UiHarness ui(320, 180, true);
    GameObject* c = GameObject::create("camera");
    c->addComponent<Camera>()->backgroundColor = Color::black();
    auto* first = GameObject::create("first")->addComponent<SpriteRenderer>();
    first->sprite = Sprite::fromPixels(8, 8, std::vector<uint8_t>(8 * 8 * 4, 255), 4);
    first->transform().setPosition({-3, 0, 0});
    ui.frame();
    // A red image joins the page the device already holds: only its region is sent.
    std::vector<uint8_t> red(8 * 8 * 4, 0);
    for (size_t i = 0; i < red.size(); i += 4)
        red[i] = red[i + 3] = 255;
    auto* second = GameObject::create("second")->addComponent<SpriteRenderer>();
    second->sprite = Sprite::fromPixels(8, 8, red, 4);
    second->transform().setPosition({3, 0, 0});
    ASSERT_EQ(second->sprite->texture(), first->sprite->texture());
    ui.frame();
    auto* cam = Camera::main();
    EXPECT_EQ(ui.pixelAt(cam->worldToScreenPoint({3, 0, 0}).xy()), Color32(255, 0, 0, 255));
    EXPECT_EQ(ui.pixelAt(cam->worldToScreenPoint({-3, 0, 0}).xy()), Color32(255, 255, 255, 255));
    EXPECT_EQ(ui.presentation().lastFrameStats().textureUploads, 1);
}

TEST(SoftwareTriangles, CutsOnlyTrianglesTooBigForTheirTexelsAndKeepsTheMapping) {
    auto vert = [](float x, float y, float u, float v) {
        RenderVertex r;
        r.x = x;
        r.y = y;
        r.u = u;
        r.v = v;
        return r;
    };
    // A small triangle near the page's corner and a screen-sized one deep in a 2048 page.
    const RenderVertex vs[] = {vert(0, 0, 0, 0),           vert(40, 0, 0.01f, 0),
                               vert(0, 40, 0, 0.01f),      vert(0, 0, 0.9f, 0.9f),
                               vert(1900, 0, 0.95f, 0.9f), vert(1900, 1000, 0.95f, 0.95f)};
    const int small[] = {0, 1, 2};
    std::vector<RenderVertex> outV;
    std::vector<int> outI;
    EXPECT_FALSE(splitForSoftwareRaster(vs, 6, small, 3, 2048, 2048, 0, 0, outV, outI));
    EXPECT_TRUE(softwareTriangleSafe(vs[3], vs[4], vs[5], 64, 64))
        << "the same triangle from a small texture";
    ASSERT_FALSE(softwareTriangleSafe(vs[3], vs[4], vs[5], 2048, 2048));

    const int both[] = {0, 1, 2, 3, 4, 5};
    ASSERT_TRUE(splitForSoftwareRaster(vs, 6, both, 6, 2048, 2048, 0, 0, outV, outI));
    ASSERT_GT(outI.size(), 6u);
    EXPECT_EQ(std::vector<int>(outI.begin(), outI.begin() + 3), std::vector<int>({0, 1, 2})) << "order kept";
    double area = 0;
    for (size_t i = 3; i < outI.size(); i += 3) {
        const RenderVertex &a = outV[static_cast<size_t>(outI[i])],
                           &b = outV[static_cast<size_t>(outI[i + 1])],
                           &c = outV[static_cast<size_t>(outI[i + 2])];
        EXPECT_TRUE(softwareTriangleSafe(a, b, c, 2048, 2048));
        double cross = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
        EXPECT_GT(cross, 0) << "winding kept";
        area += cross / 2;
        // Each new corner keeps the original triangle's affine texture mapping.
        for (const RenderVertex* p : {&a, &b, &c}) {
            EXPECT_NEAR(p->u, 0.9f + 0.05f * p->x / 1900, 1e-5f);
            EXPECT_NEAR(p->v, 0.9f + 0.05f * p->y / 1000, 1e-5f);
        }
    }
    EXPECT_NEAR(area, 1900.0 * 1000.0 / 2, 1.0) << "the pieces cover the triangle";
}

TEST(SoftwareTriangles, LeavesWhatSdlCopiesAsARectangleAndDrawsOnlyWhatIsOnTheOutput) {
    auto vert = [](float x, float y, float u, float v) {
        RenderVertex r;
        r.x = x;
        r.y = y;
        r.u = u;
        r.v = v;
        return r;
    };
    // A screen-sized quad deep in a 2048 page (bl, br, tr, tl; y down), its triangles in an order
    // SDL recognises as a rectangle.
    const RenderVertex quad[] = {vert(0, 1000, 0.9f, 0.95f), vert(1900, 1000, 0.95f, 0.95f),
                                 vert(1900, 0, 0.95f, 0.9f), vert(0, 0, 0.9f, 0.9f)};
    const int two[] = {3, 0, 1, 3, 1, 2};
    EXPECT_EQ(softwareBlitsTriangles(quad, 4, two, 6), std::vector<bool>({false, false}))
        << "copied as a rect";
    std::vector<RenderVertex> outV;
    std::vector<int> outI;
    EXPECT_FALSE(splitForSoftwareRaster(quad, 4, two, 6, 2048, 2048, 1920, 1080, outV, outI));

    // Turned a little it is blitted as two triangles, and cut.
    RenderVertex turned[4];
    std::copy(std::begin(quad), std::end(quad), turned);
    turned[2].x += 0.25f; // top right
    EXPECT_EQ(softwareBlitsTriangles(turned, 4, two, 6), std::vector<bool>({true, true}));
    EXPECT_TRUE(splitForSoftwareRaster(turned, 4, two, 6, 2048, 2048, 1920, 1080, outV, outI));

    // A triangle reaching thousands of pixels past the output keeps only its part on the output.
    const RenderVertex huge[] = {vert(-14000, 15000, 0.5f, 0.5f), vert(16000, 15000, 0.6f, 0.5f),
                                 vert(1000, -15000, 0.55f, 0.6f)};
    const int one[] = {0, 1, 2};
    ASSERT_TRUE(splitForSoftwareRaster(huge, 3, one, 3, 2048, 2048, 1920, 1080, outV, outI));
    EXPECT_LT(outI.size(), 3u * 64) << "clipped first, so a few cuts do";
    for (int i : outI) {
        const RenderVertex& p = outV[static_cast<size_t>(i)];
        EXPECT_TRUE(p.x >= -1.01f && p.x <= 1921.01f && p.y >= -1.01f && p.y <= 1081.01f)
            << p.x << "," << p.y;
    }
    for (size_t i = 0; i < outI.size(); i += 3)
        EXPECT_TRUE(softwareTriangleSafe(outV[static_cast<size_t>(outI[i])],
                                         outV[static_cast<size_t>(outI[i + 1])],
                                         outV[static_cast<size_t>(outI[i + 2])], 2048, 2048));
}
