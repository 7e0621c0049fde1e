// Scene loading, persistent objects, templates and resource look-ups.
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/scene/engine.h"
#include "engine/scene/resources.h"
#include "engine/scene/scene.h"
#include "support/harness.h"
#include "support/probe.h"

#include <gtest/gtest.h>

using namespace flail;
using namespace flail::test;

namespace {
Journal* g_journal = nullptr;
void buildSceneA() {
    GameObject::create("inA")->addComponent<Probe>(g_journal, "inA");
}
void buildSceneB() {
    GameObject::create("inB")->addComponent<Probe>(g_journal, "inB");
}
RegisterScene sceneA("TestSceneA", &buildSceneA);
RegisterScene sceneB("TestSceneB", &buildSceneB);

GameObject* buildSpark() {
    GameObject* go = GameObject::create("spark");
    GameObject::create("glow", go);
    return go;
}
RegisterTemplate sparkTemplate("Test/spark", &buildSpark);
} // namespace

TEST(Scenes, LoadKeepsPersistentObjectsAndDestroysTheRest) {
    Journal j; // outlives the harness, whose shutdown still journals
    Harness h;
    g_journal = &j;
    ASSERT_TRUE(h.loadScene("TestSceneA"));
    GameObject* keeper = GameObject::create("keeper");
    keeper->addComponent<Probe>(&j, "keeper");
    dontDestroyOnLoad(keeper);
    h.frame();
    j.clear();
    h.loadScene("TestSceneB"); // outside a frame: at once
    EXPECT_EQ(h.engine().sceneName(), "TestSceneB");
    EXPECT_EQ(countOf(j, "inA.onDestroy"), 1);
    EXPECT_EQ(countOf(j, "keeper.onDestroy"), 0);
    EXPECT_NE(GameObject::find("keeper"), nullptr);
    EXPECT_EQ(GameObject::find("inA"), nullptr);
    EXPECT_NE(GameObject::find("inB"), nullptr);
    g_journal = nullptr;
}

TEST(Scenes, LoadDuringAFrameWaitsForItsEnd) {
    struct Loader : Component {
        bool done = false;
        void update() override {
            if (done) return;
            done = true;
            Engine::get().loadScene("TestSceneB");
        }
    };
    Journal j; // outlives the harness, whose shutdown still journals
    Harness h;
    g_journal = &j;
    h.loadScene("TestSceneA");
    GameObject::create("loader")->addComponent<Loader>();
    h.frame();
    EXPECT_EQ(h.engine().sceneName(), "TestSceneB");
    EXPECT_EQ(countOf(j, "inA.lateUpdate"), 1) << "the old scene finished its frame first";
    g_journal = nullptr;
}

TEST(Scenes, UnknownNameLogsAndKeepsTheCurrentScene) {
    Journal j; // outlives the harness, whose shutdown still journals
    Harness h;
    g_journal = &j;
    h.loadScene("TestSceneA");
    LogCapture log;
    EXPECT_FALSE(h.loadScene("NoSuchScene"));
    h.frame();
    EXPECT_EQ(h.engine().sceneName(), "TestSceneA");
    EXPECT_NE(GameObject::find("inA"), nullptr);
    EXPECT_TRUE(log.has(LogLevel::Error, "NoSuchScene"));
    g_journal = nullptr;
}

TEST(Resources, TemplatesMakeFreshPlacedCopiesAndMissingPathsGiveNone) {
    Harness h;
    GameObject* a = Resources::instantiate("Test/spark", {3, 4, 0}, 30);
    GameObject* b = Resources::instantiate("Test/spark");
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_NE(a, b);
    EXPECT_EQ(a->transform.position(), (Vec3{3, 4, 0}));
    EXPECT_FLOAT_EQ(a->transform.rotation(), 30);
    EXPECT_EQ(a->transform.childCount(), 1);
    LogCapture log;
    EXPECT_EQ(Resources::instantiate("Test/none"), nullptr);
    EXPECT_EQ(Resources::loadText("no/such/text"), std::nullopt);
    EXPECT_EQ(Resources::loadText("../../etc/passwd"), std::nullopt);
    EXPECT_EQ(Resources::loadText("/etc/passwd"), std::nullopt);
    EXPECT_EQ(log.count(LogLevel::Error) + log.count(LogLevel::Warning), 4);
}

TEST(RandomSource, SeededRangesAreRepeatableAndInBounds) {
    Random::seed(42);
    std::vector<int> first;
    for (int i = 0; i < 50; ++i)
        first.push_back(Random::range(0, 3));
    Random::seed(42);
    int seen[3] = {};
    for (int i = 0; i < 50; ++i) {
        int v = Random::range(0, 3);
        EXPECT_EQ(v, first[static_cast<size_t>(i)]);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 3);
        ++seen[v];
    }
    EXPECT_GT(seen[0] * seen[1] * seen[2], 0);
    EXPECT_EQ(Random::range(5, 5), 5);
    for (int i = 0; i < 200; ++i)
        EXPECT_LE(Random::insideUnitSphere().magnitude(), 1.0f + 1e-6f);
}
