// Recolor tints its renderer's own material once; renderers sharing the material keep theirs.
#include "engine/render/shape_textures.h"
#include "engine/render/sprite_renderer.h"
#include "kit/widgets/recolor.h"
#include "support/harness.h"

#include <gtest/gtest.h>

using namespace flail;
using namespace flail::test;

// Two renderers start on one shared white material, and only the first carries the recolor
// component. The first frame applies the tint; a second frame with another colour shows that it is
// not applied again.
TEST(Recolor, TintsOnlyItsOwnRendererOnceAtStart) {
    Harness h;
    auto shared = std::make_shared<Material>("Shared", Color::white());
    auto sprite = ShapeTextures::sprite(ShapeTextures::disc(16));
    auto* a = GameObject::create("a")->addComponent<SpriteRenderer>();
    auto* b = GameObject::create("b")->addComponent<SpriteRenderer>();
    a->sprite = b->sprite = sprite;
    a->setSharedMaterial(shared);
    b->setSharedMaterial(shared);
    a->color = {0.5f, 0.5f, 0.5f, 1};
    auto* recolor = a->gameObject()->addComponent<Recolor>();
    // Set before the first frame, because the tint is read when that frame runs.
    recolor->color = {1, 0, 0, 1};
    h.frame();
    EXPECT_EQ(a->drawnColor(), Color(0.5f, 0, 0, 1)); // tint x renderer colour
    EXPECT_EQ(b->drawnColor(), Color::white());
    // The shared material must stay white, or the second renderer would turn red too.
    EXPECT_EQ(shared->color(), Color::white());
    // The tinted renderer now points to a different material from the one it was given.
    EXPECT_NE(a->sharedMaterial(), shared);

    recolor->color = {0, 1, 0, 1}; // acts only once
    h.frame();
    EXPECT_EQ(a->drawnColor(), Color(0.5f, 0, 0, 1));
}

TEST(Recolor, WithoutARendererDoesNothing) {
    Harness h;
    GameObject::create("bare")->addComponent<Recolor>();
    EXPECT_NO_THROW(h.runFrames(2));
}
