// The engine's registries of live cameras, canvases and sprite renderers: they follow enabling,
// activation and destruction at once, keep creation order whatever order things were enabled
// in, and see a component in the frame it was added.
#include "engine/render/camera.h"
#include "engine/render/scene_query.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/engine.h"
#include "engine/ui/canvas.h"
#include "support/harness.h"

#include <gtest/gtest.h>

using namespace flail;
using namespace flail::test;

TEST(ComponentRegistry, FollowsTheLifeCycleInCreationOrder) {
    Harness h;
    GameObject* a = GameObject::create("a");
    GameObject* b = GameObject::create("b");
    GameObject* parent = GameObject::create("parent");
    GameObject* child = GameObject::create("child", parent);
    auto* rb = b->addComponent<SpriteRenderer>();
    auto* ra = a->addComponent<SpriteRenderer>(); // added later, but on the older object
    auto* rc = child->addComponent<SpriteRenderer>();
    using List = std::vector<SpriteRenderer*>;
    EXPECT_EQ(liveComponents<SpriteRenderer>(h.engine()), (List{ra, rb, rc})); // before any frame

    ra->setEnabled(false);
    parent->setActive(false);
    EXPECT_EQ(liveComponents<SpriteRenderer>(h.engine()), (List{rb}));
    parent->setActive(true); // re-enabled late: still in creation order
    ra->setEnabled(true);
    EXPECT_EQ(liveComponents<SpriteRenderer>(h.engine()), (List{ra, rb, rc}));

    destroy(rb);
    EXPECT_EQ(liveComponents<SpriteRenderer>(h.engine()), (List{ra, rc})); // pending counts as gone
    h.frame();
    destroy(parent);
    h.frame();
    EXPECT_EQ(liveComponents<SpriteRenderer>(h.engine()), (List{ra}));
    // Other kinds keep their own lists.
    EXPECT_TRUE(liveComponents<Camera>(h.engine()).empty());
    auto* cam = a->addComponent<Camera>();
    EXPECT_EQ(liveComponents<Camera>(h.engine()), (std::vector<Camera*>{cam}));
    EXPECT_EQ(Camera::main(), cam);
    EXPECT_EQ(liveComponents<SpriteRenderer>(h.engine()), (List{ra}));
}

TEST(ComponentRegistry, CanvasesSortByOrderAndLeaveWhenDisabled) {
    Harness h;
    auto* back = GameObject::create("back")->addComponent<Canvas>();
    auto* front = GameObject::create("front")->addComponent<Canvas>();
    auto* mid = GameObject::create("mid")->addComponent<Canvas>();
    front->sortingOrder = 10;
    mid->sortingOrder = 5;
    EXPECT_EQ(Canvas::allSorted(h.engine()), (std::vector<Canvas*>{back, mid, front}));
    mid->gameObject()->setActive(false);
    EXPECT_EQ(Canvas::allSorted(h.engine()), (std::vector<Canvas*>{back, front}));
}
