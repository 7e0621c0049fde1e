// Destructions queued in one frame: a child queued after its parent, and an object queued in the
// last frame before the engine shuts down, are each destroyed once (the sanitizer run catches a
// read of a freed object here).
#include "engine/scene/game_object.h"
#include "support/harness.h"

#include <gtest/gtest.h>

using namespace flail;
using namespace flail::test;

namespace {

struct CountsDestroy : Component {
    int* count = nullptr;
    void onDestroy() override { ++*count; }
};

TEST(DestroyQueue, AChildQueuedAfterItsParentAndARootQueuedBeforeShutDownGoOnce) {
    int destroyed = 0;
    {
        Harness h;
        GameObject* parent = GameObject::create("Parent");
        GameObject* child = GameObject::create("Child", parent);
        GameObject* last = GameObject::create("Last");
        for (GameObject* go : {parent, child, last})
            go->addComponent<CountsDestroy>()->count = &destroyed;
        h.frame();
        destroy(parent);
        destroy(child);
        h.frame();
        EXPECT_EQ(destroyed, 2);
        EXPECT_EQ(h.find("Child"), nullptr);
        destroy(last); // still queued when the engine goes
    }
    EXPECT_EQ(destroyed, 3);
}

} // namespace
