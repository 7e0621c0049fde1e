// The boot flow: where the welcome scene leads (guide or not), what it does with the stored
// version and the remote configuration cache, and the splash's two seconds.
#include "core/data.h"
#include "engine/platform/app.h"
#include "engine/platform/prefs.h"
#include "menus/boot/welcome.h"
#include "menus/menu_fixture.h"
#include "services/file_helper.h"
#include "services/path_helper.h"

#include <filesystem>

using namespace flail;
using namespace flail::test;

// Every row runs in a MenuScreen of its own and counts on that starting without stored values: the
// second row stores no version although the first row's run ended with one saved.
TEST(BootFlow, TheVersionCheckAndTheRouteOut) {
    const std::string now(App::version());
    struct Case {
        const char* stored; // nullptr: a new install
        bool guideDone;
        bool cacheKept;
        const char* next;
    } cases[] = {
        {nullptr, false, true, "OneLevel_gaint"}, // new install: straight into level 0 with the guide
        {nullptr, true, true, "Splash"},
        {"same", true, true, "Splash"},       // same version: nothing stored or deleted
        {"0.0.1-old", true, false, "Splash"}, // an update: the cache goes
        {"0.0.1-old", false, false, "OneLevel_gaint"},
    };
    for (const Case& c : cases) {
        MenuScreen s;
        // An empty string stands for no stored version and is not written, so the key stays
        // absent; "same" becomes the running version; other text is stored as it is.
        std::string stored = c.stored == nullptr ? "" : (std::string(c.stored) == "same" ? now : c.stored);
        if (!stored.empty()) Prefs::setString(Data::CLIENT_VERSION, stored);
        if (c.guideDone) Data::setUserGuideFinish();
        std::filesystem::path cache = PathHelper::CACHE_REMOTE_CONFIG_FILE();
        // Written before the scene loads, so whether the file is there afterwards shows if the
        // version check deleted it.
        FileHelper::WriteAllText(cache, R"({"interstitialInterval":30})");
        ASSERT_TRUE(std::filesystem::exists(cache));
        // Starts at 30 so that the 60 expected below can only come from the boot flow itself.
        App::setTargetFrameRate(30);

        ASSERT_TRUE(s.ui.loadScene("Welcome"));
        s.ui.runFrames(2);
        const std::string label =
            std::string("stored '") + stored + "', guide " + (c.guideDone ? "done" : "not done");
        EXPECT_TRUE(s.waitForScene(c.next)) << label << " ended in " << s.scene();
        EXPECT_EQ(App::targetFrameRate(), 60);
        EXPECT_EQ(Prefs::getString(Data::CLIENT_VERSION), now) << label;
        EXPECT_EQ(std::filesystem::exists(cache), c.cacheKept) << label;
        if (!c.guideDone) {
            EXPECT_EQ(Data::getLevelCurrent(), 0);
        }
    }
}

// The order matters: the first call finds no version and stores the current one, which is why the
// second, on a new component, no longer sees a new user. An older version also counts as a known
// user.
TEST(BootFlow, OnlyAMissingVersionMarksANewUser) {
    MenuScreen s;
    auto* first = GameObject::create("First")->addComponent<Welcome>();
    first->checkClientUpdate();
    EXPECT_TRUE(first->isNewUser);
    auto* second = GameObject::create("Second")->addComponent<Welcome>();
    second->checkClientUpdate();
    EXPECT_FALSE(second->isNewUser);
    Prefs::setString(Data::CLIENT_VERSION, "0.0.1-old");
    auto* updated = GameObject::create("Updated")->addComponent<Welcome>();
    updated->checkClientUpdate();
    EXPECT_FALSE(updated->isNewUser);
}

TEST(BootFlow, TheSplashOpensTheStartScreenAfterTwoSeconds) {
    MenuScreen s;
    ASSERT_TRUE(s.ui.loadScene("Splash"));
    // The two waits bracket the limit: at 1.9 s the splash must still be up, at 2.1 s it must be
    // gone.
    s.ui.runSeconds(1.9);
    EXPECT_EQ(s.scene(), "Splash");
    s.ui.runSeconds(0.2);
    EXPECT_EQ(s.scene(), "Start");
}
