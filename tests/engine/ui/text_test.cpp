// Text: rasterised once until it changes, re-tinted without rasterising, and drawn.
#include "engine/render/camera.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "support/ui_harness.h"

#include <gtest/gtest.h>

using namespace flail;
using namespace flail::test;

TEST(Text, UnchangedTextIsRasterisedOnce) {
    UiHarness ui(1280, 720, true);
    GameObject* canvas = makeCanvas();
    auto* t = makeElement("label", canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {800, 100})
                  ->gameObject()
                  ->addComponent<Text>();
    t->setText("Hello, Flail");
    ui.runFrames(30);
    EXPECT_EQ(t->rasterizations(), 1);
    EXPECT_EQ(ui.presentation().textRasterizeCount(), 1);
    t->setColor({1, 0, 0, 1});
    t->setText("Hello, Flail");
    ui.runFrames(5);
    EXPECT_EQ(t->rasterizations(), 1) << "colour alone re-tints";
    t->setText("Goodbye");
    ui.runFrames(5);
    EXPECT_EQ(t->rasterizations(), 2);
    ui.presentation().resize(1920, 1080); // a new scale needs new pixels, once
    ui.runFrames(5);
    EXPECT_EQ(t->rasterizations(), 3);
}

TEST(Text, GlyphsAreDrawnInTheTextColourWithinTheRect) {
    UiHarness ui(640, 360, true);
    GameObject::create("camera")->addComponent<Camera>()->backgroundColor = Color::black();
    GameObject* canvas = makeCanvas();
    auto* t = makeElement("label", canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {1200, 300})
                  ->gameObject()
                  ->addComponent<Text>();
    t->setText("MMMM");
    t->setFontSize(200);
    t->setAlignment(TextAnchor::MiddleCenter);
    t->setColor({0, 1, 0, 1});
    ui.frame();
    PixelImage img;
    ASSERT_TRUE(ui.presentation().readPixels(img));
    int green = 0, elsewhere = 0;
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x) {
            const uint8_t* p =
                &img.rgba[(static_cast<size_t>(y) * static_cast<size_t>(img.width) + static_cast<size_t>(x)) *
                          4];
            if (p[1] < 128 || p[0] > 40 || p[2] > 40) continue;     // not a green glyph pixel
            bool inside = x > 120 && x < 520 && y > 130 && y < 230; // the text's box on a 1/3 scale screen
            ++(inside ? green : elsewhere);
        }
    EXPECT_GT(green, 2000);
    EXPECT_EQ(elsewhere, 0);
    EXPECT_GT(t->renderedSize().x, 300);
}

// A label goes into the shared atlas, so a screen's labels draw in one call with its sprites;
// one too large for the atlas keeps a texture of its own. Both show their glyphs where they are.
TEST(Text, LabelsShareAnAtlasPageAndALargeOneKeepsItsOwnTexture) {
    UiHarness ui(640, 360, true);
    GameObject::create("camera")->addComponent<Camera>()->backgroundColor = Color::black();
    GameObject* canvas = makeCanvas();
    auto label = [&](const char* name, Vec2 at, Vec2 size) {
        auto* t = makeElement(name, canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, at, size)
                      ->gameObject()
                      ->addComponent<Text>();
        t->setAlignment(TextAnchor::MiddleCenter);
        t->setColor({0, 1, 0, 1});
        return t;
    };
    Text* left = label("left", {-400, 0}, {600, 300});
    Text* right = label("right", {400, 0}, {600, 300});
    left->setText("MMM");
    left->setFontSize(150);
    right->setText("MM");
    right->setFontSize(150);
    right->setShadow({0, 0, 0, 1});
    ui.frame();
    auto greenIn = [&](int x0, int x1) { // green glyph pixels in the columns [x0, x1) of the middle band
        PixelImage img;
        EXPECT_TRUE(ui.presentation().readPixels(img));
        int n = 0;
        for (int y = 110; y < 250 && !img.rgba.empty(); ++y)
            for (int x = x0; x < x1; ++x) {
                const uint8_t* p = &img.rgba[(static_cast<size_t>(y) * static_cast<size_t>(img.width) +
                                              static_cast<size_t>(x)) *
                                             4];
                n += p[1] >= 128 && p[0] <= 40 && p[2] <= 40;
            }
        return n;
    };
    ASSERT_NE(left->mainTexture(), nullptr);
    EXPECT_EQ(left->mainTexture(), right->mainTexture()) << "one atlas page";
    EXPECT_TRUE(left->mainTexture()->isDeviceResident());
    EXPECT_EQ(ui.presentation().lastFrameStats().drawCalls, 2) << "the clear and one call for both labels";
    EXPECT_GT(greenIn(0, 320), 500);
    EXPECT_GT(greenIn(320, 640), 300);

    left->setText("MMMMMMMMMMMM"); // wider than the atlas takes
    left->setHorizontalOverflow(HorizontalWrapMode::Overflow);
    ui.frame();
    EXPECT_NE(left->mainTexture(), right->mainTexture());
    EXPECT_FALSE(left->mainTexture()->isDeviceResident());
    EXPECT_GT(greenIn(0, 320), 500);
    EXPECT_EQ(left->rasterizations(), 2);
}
