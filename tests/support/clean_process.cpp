// The process-wide reset and the listener that runs it around every test.
#include "support/clean_process.h"

#include "battle/one_level_mode.h"
#include "content/fighters/ragdoll_guard.h"
#include "core/event_service.h"
#include "core/game_options.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/input/input.h"
#include "engine/platform/app.h"
#include "engine/platform/clipboard.h"
#include "engine/platform/web.h"
#include "engine/render/screen.h"
#include "engine/scene/engine.h"
#include "engine/scene/resources.h"
#include "engine/scene/time.h"
#include "scenes/crowd_scene.h"
#include "scenes/duel_scene.h"
#include "scenes/one_endless_scene.h"
#include "scenes/one_level_scene.h"
#include "services/ad_service.h"
#include "services/ads_tovak.h"
#include "services/store_review.h"
#include "support/harness.h"

#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <typeindex>
#include <utility>

namespace flail::test {
namespace {

// What the process had before the first test: registrations made at static initialisation and
// the platform hooks the program would use.
struct Baseline {
    Resources::Registrations resources;
    App::UrlOpener opener;
    Clipboard::Writer writer;
    int frameRate = 0;
    int screenWidth = 0, screenHeight = 0;
    SafeInsets insets;
};
std::optional<Baseline>& baseline() {
    static std::optional<Baseline> b;
    return b;
}

void takeBaseline() {
    Baseline b;
    b.resources = Resources::registrations();
    b.opener = App::setUrlOpener(nullptr);
    App::setUrlOpener(b.opener);
    b.writer = Clipboard::setWriter(nullptr);
    Clipboard::setWriter(b.writer);
    b.frameRate = App::targetFrameRate();
    b.screenWidth = Screen::width();
    b.screenHeight = Screen::height();
    b.insets = Screen::safeInsets();
    baseline() = std::move(b);
}

// Templates and loaders are compared by what they are registered under: a test that put its
// stand-ins in and took them out again leaves the caches alone (they are costly to refill).
bool sameRegistrations(const Resources::Registrations& a, const Resources::Registrations& b) {
    if (a.assetsDir != b.assetsDir || a.templates.size() != b.templates.size() ||
        a.loaders.size() != b.loaders.size())
        return false;
    for (auto ia = a.templates.begin(), ib = b.templates.begin(); ia != a.templates.end(); ++ia, ++ib)
        if (ia->first != ib->first) return false;
    for (auto ia = a.loaders.begin(), ib = b.loaders.begin(); ia != a.loaders.end(); ++ia, ++ib)
        if (ia->first != ib->first) return false;
    return true;
}

class CleanProcess final : public ::testing::EmptyTestEventListener {
    void OnTestProgramStart(const ::testing::UnitTest&) override { takeBaseline(); }
    void OnTestStart(const ::testing::TestInfo&) override { resetProcessState(); }
    void OnTestEnd(const ::testing::TestInfo& test) override {
        if (Engine::current())
            std::fprintf(stderr, "clean process: %s.%s left an engine running\n", test.test_suite_name(),
                         test.name());
        else
            resetProcessState();
    }
};

const bool installed = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new CleanProcess);
    return true;
}();

} // namespace

void resetProcessState() {
    if (!baseline()) takeBaseline();
    const Baseline& b = *baseline();

    // A fresh simulated network: nothing started, no card up, no video loaded.
    AdService::install(nullptr);
    AdsTovak::setDefaultUrl("");
    StoreReviewClient::setFactory(nullptr);
    StoreReviewClient::resetSimulatedQuota();
    EventService::Instance().ClearAll();
    Time::setTimeScale(1);
    if (!Engine::current()) Random::seed(HarnessOptions{}.seed); // an engine has seeded its own

    setGameOptions({});
    DuelScene::settings() = {};
    OneLevelScene::settings() = {};
    OneEndlessScene::settings() = {};
    CrowdScene::settings() = {};
    OneLevelMode::reset();
    RagdollGuard::totals() = {};
    if (!sameRegistrations(Resources::registrations(), b.resources)) Resources::restore(b.resources);

    // A screen's shape outlives its presentation, and a battle sizes its arena by it.
    Screen::setSize(b.screenWidth, b.screenHeight, b.insets);
    Input::reset();
    App::resetQuit();
    App::setUrlOpener(b.opener);
    App::setTargetFrameRate(b.frameRate);
    Clipboard::setWriter(b.writer);
    Log::setMinLevel(LogLevel::Info);

    // Requests still in flight would answer into the next test's frames.
    Web::shutdown();
    Web::setTimeouts(Web::DEFAULT_CONNECT_TIMEOUT, Web::DEFAULT_TOTAL_TIMEOUT);
    Web::setMaxResponseBytes(Web::DEFAULT_MAX_RESPONSE_BYTES);
}

} // namespace flail::test
