// The process-wide reset and the listener that runs it around every test.
#include "support/clean_process.h"
#include "battle/framing_monitor.h"

#include "battle/endless/one_endless_scene.h"
#include "battle/level/one_level_mode.h"
#include "battle/level/one_level_scene.h"
#include "content/fighters/ragdoll_guard.h"
#include "core/event_service.h"
#include "core/game_options.h"
#include "core/stored_counter.h"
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
#include "sandbox/crowd_scene.h"
#include "sandbox/duel_scene.h"
#include "services/ad_service.h"
#include "services/ads_tovak.h"
#include "services/store_review.h"
#include "support/harness.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <set>
#include <string>
#include <thread>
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

// A test that hangs in a run of the whole binary would otherwise stall it silently until an
// outer time limit kills it with no name given: past FLAIL_TEST_WATCHDOG seconds (default 600; 0
// turns it off) the running test is named and the process aborts. It watches only runs of more
// than one test (ctest runs one a process, under its own time limit), so a process that forks
// in a test is single-threaded there, as ThreadSanitizer requires.
class Watchdog {
  public:
    void arm(const ::testing::UnitTest& run) {
        if (run.test_to_run_count() > 1 && limit() > 0) std::thread([this] { watch(); }).detach();
    }
    void start(const ::testing::TestInfo& test) {
        started_.store(now(), std::memory_order_relaxed);
        current_.store(&test, std::memory_order_release);
    }
    void stop() { current_.store(nullptr, std::memory_order_release); }

  private:
    static long long now() {
        return std::chrono::duration_cast<std::chrono::seconds>(
                   std::chrono::steady_clock::now().time_since_epoch())
            .count();
    }
    static long long limit() {
        const char* v = std::getenv("FLAIL_TEST_WATCHDOG");
        return v ? std::atoll(v) : 600;
    }
    [[noreturn]] void watch() {
        const long long max = limit();
        for (;;) {
            std::this_thread::sleep_for(std::chrono::seconds(1));
            const ::testing::TestInfo* t = current_.load(std::memory_order_acquire);
            const long long ran = now() - started_.load(std::memory_order_relaxed);
            if (t && ran > max) {
                std::fprintf(stderr,
                             "test watchdog: %s.%s has run for %lld s (FLAIL_TEST_WATCHDOG=%lld); aborting\n",
                             t->test_suite_name(), t->name(), ran, max);
                std::fflush(stderr);
                std::abort();
            }
        }
    }
    std::atomic<const ::testing::TestInfo*> current_{nullptr};
    std::atomic<long long> started_{0};
};

// Never destroyed: its thread outlives the listeners, which go at exit.
Watchdog& watchdog() {
    static auto* w = new Watchdog;
    return *w;
}

class CleanProcess final : public ::testing::EmptyTestEventListener {
    void OnTestProgramStart(const ::testing::UnitTest& run) override {
        takeBaseline();
        watchdog().arm(run);
    }
    void OnTestStart(const ::testing::TestInfo& test) override {
        watchdog().start(test);
        resetProcessState();
    }
    void OnTestEnd(const ::testing::TestInfo& test) override {
        watchdog().stop();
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

    // Background makes (a tune a menu asked for, say) finish before the next test: left running
    // they would take its CPU, and a test that forks would copy a process whose workers hold
    // the allocator's locks, a child that then hangs on its first allocation.
    Resources::waitForBackground();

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
    StoredCounter::forgetWarnings();
    RagdollGuard::totals() = {};
    if (!sameRegistrations(Resources::registrations(), b.resources)) Resources::restore(b.resources);

    // A screen's shape outlives its presentation, and a battle sizes its arena by it.
    Screen::setSize(b.screenWidth, b.screenHeight, b.insets);
    Screen::setUpright(false);
    FramingTally::process() = {};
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
