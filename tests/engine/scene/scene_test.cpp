// Scene loading, persistent objects, templates and resource look-ups.
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/scene/engine.h"
#include "engine/scene/resources.h"
#include "engine/scene/scene.h"
#include "support/harness.h"
#include "support/probe.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

using namespace flail;
using namespace flail::test;

namespace {
// Scene builders take no arguments, so the journal reaches them through this global. A test must
// set it before it loads a scene.
Journal* g_journal = nullptr;
void buildSceneA() {
    GameObject::create("inA")->addComponent<Probe>(g_journal, "inA");
}
void buildSceneB() {
    GameObject::create("inB")->addComponent<Probe>(g_journal, "inB");
}
// The constructors of these objects register the builders by name before main runs, so every test
// can load the scenes.
RegisterScene sceneA("TestSceneA", &buildSceneA);
RegisterScene sceneB("TestSceneB", &buildSceneB);

// Returns the root, which the caller then places. The child shows that a whole hierarchy is built
// for each copy.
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
    // Marked before the next load, which destroys all the other objects of the old scene.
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
            // Asks for the load once only, should the loader be updated again.
            if (done) return;
            done = true;
            // The request comes from the middle of the update pass, so the probe of the old scene
            // still has its lateUpdate to run in this frame.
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
    // A frame is run as well, so a load wrongly put off to the end of a frame would show up here.
    h.frame();
    EXPECT_EQ(h.engine().sceneName(), "TestSceneA");
    EXPECT_NE(GameObject::find("inA"), nullptr);
    EXPECT_TRUE(log.has(LogLevel::Error, "NoSuchScene"));
    g_journal = nullptr;
}

TEST(Resources, TemplatesMakeFreshPlacedCopiesAndMissingPathsGiveNone) {
    Harness h;
    // The arguments after the path are the position and the rotation in degrees.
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
    // One message for the unknown template and one for each of the three texts: a missing name, a
    // path that climbs out with "..", and an absolute path. Errors and warnings are added up, so
    // the test does not fix which level each one uses.
    EXPECT_EQ(log.count(LogLevel::Error) + log.count(LogLevel::Warning), 4);
}

TEST(Resources, ATextThatIsAFifoADeviceOrHugeIsRefusedWithoutWaiting) {
    // mkdtemp writes the real name over the X characters in place, so the string must be writable
    // and is read only after the call.
    std::string pattern = (std::filesystem::temp_directory_path() / "flail-assets-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    const std::filesystem::path dir = pattern;
    const std::string saved = Resources::assetsDir();
    // Opening a FIFO for reading normally blocks until a writer comes, and none ever does here: a
    // plain open would hang the test.
    ASSERT_EQ(::mkfifo((dir / "fifo.txt").c_str(), 0644), 0);
    // Reading /dev/zero never reaches an end, so a loader that reads to the end of the file would
    // not return.
    std::filesystem::create_symlink("/dev/zero", dir / "zero.txt");
    std::ofstream(dir / "huge.txt").close();
    // One byte over the limit, the smallest size that has to be refused.
    std::filesystem::resize_file(dir / "huge.txt", Resources::MAX_TEXT_BYTES + 1); // sparse
    Resources::setAssetsDir(dir.string());
    // Cached results could hide the new directory, so the cache is emptied after each change of
    // directory.
    Resources::clearCache();
    LogCapture log;
    for (const char* name : {"fifo", "zero", "huge"})
        EXPECT_EQ(Resources::loadText(name), std::nullopt) << name;
    // Only the huge file is refused for its size; the other two must be turned down for another
    // reason.
    EXPECT_EQ(log.count(LogLevel::Error, "more than the"), 1);
    Resources::setAssetsDir(saved);
    Resources::clearCache();
    std::filesystem::remove_all(dir);
}

TEST(RandomSource, SeededRangesAreRepeatableAndInBounds) {
    Random::seed(42);
    std::vector<int> first;
    // Records the reference sequence with no other draws in between; the upper bound 3 is
    // exclusive.
    for (int i = 0; i < 50; ++i)
        first.push_back(Random::fight().range(0, 3));
    // The same seed rewinds the streams, so the second run must repeat the first value for value.
    Random::seed(42);
    int seen[3] = {};
    for (int i = 0; i < 50; ++i) {
        // Draws for looks in between never move the fight's stream.
        for (int k = 0; k < i % 4; ++k)
            Random::looks().insideUnitSphere();
        int v = Random::fight().range(0, 3);
        EXPECT_EQ(v, first[static_cast<size_t>(i)]);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 3);
        ++seen[v];
    }
    // The product is above zero only if each of 0, 1 and 2 was drawn at least once.
    EXPECT_GT(seen[0] * seen[1] * seen[2], 0);
    // An empty range gives its lower bound.
    EXPECT_EQ(Random::fight().range(5, 5), 5);
    // The margin allows for rounding in the length of a point near the surface of the sphere.
    for (int i = 0; i < 200; ++i)
        EXPECT_LE(Random::looks().insideUnitSphere().magnitude(), 1.0f + 1e-6f);
    // A purpose's stream seed depends on the run seed and the purpose, nothing else.
    EXPECT_EQ(Random::derive(7, "level 5"), Random::derive(7, "level 5"));
    // Changing either the run seed or the purpose has to change the result.
    EXPECT_NE(Random::derive(7, "level 5"), Random::derive(8, "level 5"));
    EXPECT_NE(Random::derive(7, "level 5"), Random::derive(7, "level 6"));
}

namespace {
// A pooled template whose copies journal their life cycle; the reset counts its calls and can
// refuse a copy.
Journal* g_poolJournal = nullptr;
// Plain globals, because the reset function below captures nothing and still has to count its
// calls and be told to refuse.
int g_resets = 0;
bool g_resetRefuses = false;
// A probe on the root and another on the child, so the journal shows whether the life cycle
// reaches the whole hierarchy.
GameObject* buildPooled() {
    GameObject* go = GameObject::create("pooled");
    go->addComponent<Probe>(g_poolJournal, "fx");
    GameObject::create("child", go)->addComponent<Probe>(g_poolJournal, "child");
    return go;
}
// Two paths share one builder, so that pooling with a reset and without one can be compared on the
// same kind of object.
RegisterTemplate pooledTemplate("Test/pooled", &buildPooled);
RegisterTemplate pooledPlain("Test/pooledPlain", &buildPooled);
} // namespace

TEST(Resources, ReleasedCopiesWaitAndComeBackWithTheirLifeCycleOnceMore) {
    Journal j;
    g_poolJournal = &j;
    g_resets = 0;
    // The reset runs on a waiting copy before it is handed out again. Returning true accepts the
    // copy; returning false has it destroyed and another one built.
    Resources::setPooled("Test/pooled", [](GameObject* go) {
        ++g_resets;
        go->transform.setLocalScale({1, 1, 1});
        return !g_resetRefuses;
    });
    Resources::setPooled("Test/pooledPlain");
    {
        Harness h;
        GameObject* a = Resources::instantiate("Test/pooled", {1, 0, 0});
        auto* probe = a->getComponent<Probe>();
        probe->invoke(&Probe::tick, 0.5f); // a delayed call of the first placing
        h.frame();
        a->transform.setLocalScale({3, 3, 1});
        // The object is switched off and kept in the pool, not destroyed, so the pointer `a` can
        // still be used below.
        Resources::release(a);
        EXPECT_FALSE(a->activeSelf());
        EXPECT_EQ(Resources::pooledCount("Test/pooled"), 1);
        Resources::release(a); // twice is once
        EXPECT_EQ(Resources::pooledCount("Test/pooled"), 1);
        j.clear();
        GameObject* b = Resources::instantiate("Test/pooled", {5, 6, 0}, 45);
        EXPECT_EQ(b, a) << "the waiting copy is handed out";
        EXPECT_EQ(g_resets, 1);
        EXPECT_EQ(b->transform.position(), (Vec3{5, 6, 0}));
        EXPECT_FLOAT_EQ(b->transform.rotation(), 45);
        EXPECT_EQ(b->transform.localScale(), (Vec3{1, 1, 1})) << "reset before it is placed";
        // A full second takes the clock past the 0.5 s of the call made in the first placing,
        // which would fire now if it had survived the release.
        h.runSeconds(1);
        EXPECT_EQ(countOf(j, "fx.awake"), 0) << "awake ran when it was built";
        EXPECT_EQ(countOf(j, "fx.onEnable"), 1);
        EXPECT_EQ(countOf(j, "fx.start"), 1) << "starts again like a fresh copy";
        EXPECT_EQ(countOf(j, "child.start"), 1);
        EXPECT_EQ(countOf(j, "fx.invoke"), 0) << "the earlier placing's delayed call was dropped";

        // A late release of an earlier placing leaves the copy that is out now alone.
        Resources::release(b, 0.5f);
        // This immediate release overtakes the one due in 0.5 s, which is still pending when the
        // copy goes out again as c.
        Resources::release(b);
        GameObject* c = Resources::instantiate("Test/pooled");
        ASSERT_EQ(c, a);
        Resources::release(c, 2.0f);
        // Passes the 0.5 s of the old release but not the 2 s of c's own; the 1.1 s below bring
        // the total to 2.1.
        h.runSeconds(1);
        EXPECT_TRUE(c->activeSelf()) << "the release of the earlier placing is moot";
        h.runSeconds(1.1);
        EXPECT_FALSE(c->activeSelf()) << "its own release comes";

        // A reset that refuses: the copy goes and a fresh one is built.
        g_resetRefuses = true;
        // c waits in the pool at this point. The reference shows its end without reading a
        // destroyed object through the raw pointer.
        Ref<GameObject> refused = c;
        GameObject* d = Resources::instantiate("Test/pooled");
        EXPECT_NE(d, nullptr);
        // Destruction takes effect at the end of a frame, so one has to pass before the reference
        // reads as none.
        h.frame();
        EXPECT_FALSE(refused) << "destroyed";
        g_resetRefuses = false;

        // Without a reset, a copy placed again only passes onDisable / onEnable.
        GameObject* p = Resources::instantiate("Test/pooledPlain");
        h.frame();
        Resources::release(p);
        j.clear();
        // The same object comes back, but its start does not run a second time, unlike a copy that
        // went through a reset.
        EXPECT_EQ(Resources::instantiate("Test/pooledPlain"), p);
        h.frame();
        EXPECT_EQ(countOf(j, "fx.onEnable"), 1);
        EXPECT_EQ(countOf(j, "fx.start"), 0);

        // Copies made ahead wait in the pool and start when first placed, as fresh ones do.
        Resources::prewarm("Test/pooledPlain", 3);
        // p is still out, so the pool was empty and holds just the three new copies.
        EXPECT_EQ(Resources::pooledCount("Test/pooledPlain"), 3);
        // Drops the lines written while the copies were made; awake is among them, which is why it
        // counts 0 below.
        j.clear();
        Resources::instantiate("Test/pooledPlain");
        h.frame();
        EXPECT_EQ(countOf(j, "fx.awake"), 0);
        EXPECT_EQ(countOf(j, "fx.start"), 1);
        EXPECT_EQ(Resources::pooledCount("Test/pooledPlain"), 2);

        // Not pooled, or under a parent: released means destroyed.
        Ref<GameObject> spark = Resources::instantiate("Test/spark");
        // This path was never given to setPooled, so once the delay has passed the release ends in
        // destruction.
        Resources::release(spark.get(), 0.3f);
        h.runSeconds(0.4);
        EXPECT_FALSE(spark);
    }
    // Cleared only after the inner scope has ended the harness, so no builder can run with it
    // unset.
    g_poolJournal = nullptr;
}
