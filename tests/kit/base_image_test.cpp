// BaseImage: sprite and override sprite, the texture drawn, and the sizes it offers to layouts.
#include "engine/render/shape_textures.h"
#include "engine/ui/rect_transform.h"
#include "kit/widgets/base_image.h"
#include "support/ui_harness.h"

#include <gtest/gtest.h>

using namespace flail;
using namespace flail::test;

// Drives one image from having no sprite, through a sprite and an override, back to the sprite
// alone. The checks share that image and build on each other, so their order matters: each size
// follows from the sprites set before it.
TEST(BaseImage, OverrideSpriteTextureAndLayoutSizes) {
    UiHarness ui;
    GameObject* canvas = makeCanvas();
    auto* img = makeElement("img", canvas)->gameObject()->addComponent<BaseImage>();
    EXPECT_EQ(img->mainTexture(), Texture::white().get());
    EXPECT_EQ(img->preferredWidth(), 0);
    EXPECT_FLOAT_EQ(img->pixelsPerUnit(), 1);
    EXPECT_TRUE(img->isRaycastLocationValid({0, 0}, nullptr));

    auto plain = Sprite::fromPixels(64, 32, std::vector<uint8_t>(64 * 32 * 4, 255), 200);
    auto over = ShapeTextures::sprite(ShapeTextures::disc(48));
    img->setSprite(plain);
    EXPECT_FLOAT_EQ(img->pixelsPerUnit(), 2); // 200 / the canvas' 100
    // 64 px / 2 px per unit = 32 wide, and 32 px / 2 = 16 high.
    EXPECT_FLOAT_EQ(img->preferredWidth(), 32);
    EXPECT_FLOAT_EQ(img->preferredHeight(), 16);
    img->setOverrideSprite(over);
    EXPECT_EQ(img->overrideSprite(), over);
    EXPECT_EQ(img->sprite(), plain);
    EXPECT_EQ(img->mainTexture(), over->texture().get());
    // 48 px / 2 = 24: the scale still comes from the plain sprite.
    EXPECT_FLOAT_EQ(img->preferredWidth(), 24) << "the override's size at the sprite's pixels per unit";
    EXPECT_EQ(img->flexibleWidth(), -1);
    EXPECT_EQ(img->minHeight(), 0);
    img->setOverrideSprite(nullptr);
    // With no override set, the getter falls back to the plain sprite, not null.
    EXPECT_EQ(img->overrideSprite(), plain);

    // Only a real change marks the graphic for rebuild.
    img->rebuild();
    img->setSprite(plain);
    // The rebuild above cleared the flag, so it stays clear only if setting the same sprite is
    // skipped.
    EXPECT_FALSE(img->verticesDirty());
    img->setSprite(nullptr);
    EXPECT_TRUE(img->verticesDirty());
}
