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
