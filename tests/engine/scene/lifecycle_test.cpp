// The frame order and the component life cycle.
#include "engine/base/log.h"
#include "engine/scene/engine.h"
#include "support/harness.h"
#include "support/probe.h"

#include <gtest/gtest.h>

using namespace flail;
using namespace flail::test;

namespace {
// Writes one line for each hook into the same journal as the component probes, so that a single
// list shows how the two interleave. The journal is borrowed and must outlive the hooks.
struct HookProbe : FrameHooks {
    Journal* j;
    explicit HookProbe(Journal* journal) : j(journal) {}
    void pollEvents(Engine&) override { j->push_back("hooks.events"); }
    void dispatchPointer(Engine&) override { j->push_back("hooks.pointer"); }
    void render(Engine&) override { j->push_back("hooks.render"); }
};
} // namespace

TEST(Lifecycle, OneFrameRunsTheStepsInOrder) {
    Journal j; // outlives the harness, whose shutdown still journals
    Harness h;
    HookProbe hooks(&j);
    h.engine().addHooks(&hooks);
    auto* p = GameObject::create("a")->addComponent<Probe>(&j, "a");
    // Both run inside addComponent, before any frame; start waits for the first frame.
    EXPECT_EQ(j, (Journal{"a.awake", "a.onEnable"}));
    j.clear();
    // A delay of 0 does not call tick at once: it fires in the coming frame, after update.
    p->invoke(&Probe::tick, 0);
    p->startRoutine(p->everyFrame());
    p->startRoutine(p->atEndOfFrame());
    h.frame(0.02); // exactly one fixed step
    // The list is compared whole, so an extra, missing or swapped step fails. Pointer input comes
    // before the components' updates, and end-of-frame routines resume after rendering.
    EXPECT_EQ(j, (Journal{"hooks.events", "hooks.pointer", "a.start", "a.fixedUpdate", "a.update", "a.invoke",
                          "a.routine-frame", "a.lateUpdate", "hooks.render", "a.routine-end"}));
    // The engine holds a pointer to hooks, which is destroyed before h because it was declared
    // later, so it has to be taken out first.
    h.engine().removeHooks(&hooks);
}

TEST(Lifecycle, StartNeverRunsInTheCallStackThatCreatedTheComponent) {
    struct Spawner : Component {
        Journal* j;
        Probe* made = nullptr;
        bool startedWhenReturned = true;
        explicit Spawner(Journal* jj) : j(jj) {}
        void update() override {
            if (made) return;
            made = gameObject()->addComponent<Probe>(j, "child");
            // Looked up right after addComponent returns, while still in the caller's update;
            // indexOf gives -1 when the line is absent.
            startedWhenReturned = indexOf(*j, "child.start") >= 0;
        }
    };
    Journal j; // outlives the harness, whose shutdown still journals
    Harness h;
    auto* s = GameObject::create("s")->addComponent<Spawner>(&j);
    h.frame();
    ASSERT_NE(s->made, nullptr);
    EXPECT_FALSE(s->startedWhenReturned);
    EXPECT_EQ(indexOf(j, "child.update"), -1) << "joins the update pass only after it started";
    h.frame();
    int start = indexOf(j, "child.start"), update = indexOf(j, "child.update");
    EXPECT_GE(start, 0);
    EXPECT_GT(update, start);
}

TEST(Lifecycle, InactiveObjectDefersAwakeAndDisabledComponentDefersStart) {
    Journal j; // outlives the harness, whose shutdown still journals
    Harness h;
    GameObject* go = GameObject::create("g");
    // Deactivated before the component is added, so addComponent cannot run awake, and the frame
    // that follows leaves the journal empty.
    go->setActive(false);
    auto* p = go->addComponent<Probe>(&j, "p");
    h.frame();
    EXPECT_TRUE(j.empty());
    go->setActive(true);
    EXPECT_EQ(j, (Journal{"p.awake", "p.onEnable"}));
    j.clear();
    // Disabled before its first frame, so start is still owed when it is enabled again below.
    p->setEnabled(false);
    h.frame();
    EXPECT_EQ(j, (Journal{"p.onDisable"})) << "disabled: no start, no updates";
    j.clear();
    p->setEnabled(true);
    h.frame();
    EXPECT_EQ(indexOf(j, "p.onEnable"), 0);
    EXPECT_EQ(countOf(j, "p.start"), 1);
}

TEST(Lifecycle, FixedStepsFollowGameTimeAndAreBoundedPerFrame) {
    Journal j; // outlives the harness, whose shutdown still journals
    Harness h;
    GameObject::create("g")->addComponent<Probe>(&j, "p");
    h.frame(0.1); // 5 steps of 0.02
    EXPECT_EQ(countOf(j, "p.fixedUpdate"), 5);
    j.clear();
    // The cap gives 0.1 / 0.02 = 5 steps, where the full two seconds would have needed 100.
    h.frame(2.0); // a stall: still at most 0.1 s of game time
    EXPECT_EQ(countOf(j, "p.fixedUpdate"), 5);
    j.clear();
    // With no game time there is no fixed step, yet update still runs once per frame.
    Time::setTimeScale(0);
    h.frame(0.1);
    EXPECT_EQ(countOf(j, "p.fixedUpdate"), 0);
    EXPECT_EQ(countOf(j, "p.update"), 1);
    Time::setTimeScale(0.5f);
    h.frame(0.08); // 0.04 s of game time
    // 0.08 s at half speed is 0.04 s of game time, or two steps of 0.02. The journal was not
    // cleared, but the frozen frame had added no fixed step.
    EXPECT_EQ(countOf(j, "p.fixedUpdate"), 2);
    // The scale is set through a static call and not on this harness, so the test puts it back to
    // normal.
    Time::setTimeScale(1);
}

TEST(Lifecycle, DestroyTakesEffectAtEndOfFrameAndRefsReadAsNone) {
    struct Killer : Component {
        GameObject* victim = nullptr;
        bool aliveAfterCall = false;
        void update() override {
            if (!victim) return;
            destroy(victim);
            // A reference made after destroy() still reads as set, because the object lives on
            // until the end of the frame.
            aliveAfterCall = Ref<GameObject>(victim) != nullptr;
            // Cleared so that a later update does not touch the object once it has been destroyed.
            victim = nullptr;
        }
    };
    Journal j; // outlives the harness, whose shutdown still journals
    Harness h;
    GameObject* parent = GameObject::create("parent");
    GameObject* child = GameObject::create("child", parent);
    child->addComponent<Probe>(&j, "c");
    parent->addComponent<Probe>(&j, "p");
    Ref<GameObject> refParent(parent), refChild(child);
    auto* k = GameObject::create("k")->addComponent<Killer>();
    // Only the parent is named; the child has to go with it, its components passing onDisable
    // before onDestroy.
    k->victim = parent;
    h.frame();
    EXPECT_TRUE(k->aliveAfterCall);
    EXPECT_EQ(refParent, nullptr);
    EXPECT_EQ(refChild, nullptr);
    EXPECT_EQ(countOf(j, "c.onDestroy"), 1);
    EXPECT_EQ(countOf(j, "p.onDestroy"), 1);
    EXPECT_LT(indexOf(j, "c.onDisable"), indexOf(j, "c.onDestroy"));
    EXPECT_EQ(GameObject::find("child"), nullptr);
}

TEST(Lifecycle, DelayedDestroyWaitsForGameTime) {
    Journal j; // outlives the harness, whose shutdown still journals
    Harness h;
    GameObject* go = GameObject::create("fx");
    go->addComponent<Probe>(&j, "fx");
    Ref<GameObject> ref(go);
    destroy(go, 2.0f);
    Time::setTimeScale(0);
    h.runSeconds(5);
    EXPECT_NE(ref, nullptr) << "frozen game time holds the destruction";
    Time::setTimeScale(1);
    // The five frozen seconds did not count, so 1.9 s falls short of the 2 s delay and the next
    // 0.2 s takes it past.
    h.runSeconds(1.9);
    EXPECT_NE(ref, nullptr);
    h.runSeconds(0.2);
    EXPECT_EQ(ref, nullptr);
    EXPECT_EQ(countOf(j, "fx.onDestroy"), 1);
}

TEST(Lifecycle, ApplicationPauseReachesLiveComponents) {
    Journal j; // outlives the harness, whose shutdown still journals
    Harness h;
    GameObject::create("a")->addComponent<Probe>(&j, "a");
    auto* b = GameObject::create("b")->addComponent<Probe>(&j, "b");
    b->setEnabled(false);
    j.clear();
    // b is disabled, so it hears neither the pause nor the resume.
    h.engine().broadcastApplicationPause(true);
    h.engine().broadcastApplicationPause(false);
    EXPECT_EQ(j, (Journal{"a.pause", "a.resume"}));
}

TEST(Lifecycle, TransformHierarchyComposesPositionRotationAndScale) {
    Harness h;
    GameObject* root = GameObject::create("root");
    GameObject* arm = GameObject::create("arm", root);
    root->transform.setPosition({10, 0, 0});
    root->transform.setRotation(90);
    root->transform.setLocalScale({2, 2, 1});
    arm->transform.setLocalPosition({1, 0, 0});
    // Scale comes first, then rotation, then position: (1, 0) doubles to (2, 0), turns by 90
    // degrees to (0, 2), and moves by (10, 0) to (10, 2).
    Vec3 p = arm->transform.position();
    EXPECT_NEAR(p.x, 10, 1e-4);
    EXPECT_NEAR(p.y, 2, 1e-4);
    // Takes a world position and works back through the parent: (-10, 0) from the root, turned
    // back to (0, 10), halved to a local (0, 5).
    arm->transform.setPosition({0, 0, 0});
    EXPECT_NEAR(arm->transform.position().x, 0, 1e-4);
    EXPECT_NEAR(arm->transform.position().y, 0, 1e-4);
    // Without a second argument the world pose is kept, so the arm takes over the 90 degrees it
    // had from the root.
    arm->transform.setParent(nullptr);
    EXPECT_NEAR(arm->transform.position().x, 0, 1e-4);
    EXPECT_NEAR(arm->transform.rotation(), 90, 1e-4);
    EXPECT_EQ(root->transform.childCount(), 0);
}
