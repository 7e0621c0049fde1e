// Background work without threads (the browser page): what was asked "in the background" is made
// on the calling thread, when it is first needed, and the engine's loaders make it when asked again
// two frames later (the frame that asked is shown first).
#include "engine/base/background.h"
#include "engine/scene/resources.h"
#include "support/harness.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>

namespace flail {
namespace {

struct NoThreads {
    NoThreads() { Background::setThreads(false); }
    ~NoThreads() { Background::setThreads(true); }
};

struct Made {
    std::thread::id by;
};

TEST(Background, WithoutThreadsWorkRunsOnTheCallerAtItsFirstUse) {
    EXPECT_EQ(Background::policy(), std::launch::async);
    NoThreads off;
    EXPECT_FALSE(Background::threads());
    EXPECT_EQ(Background::policy(), std::launch::deferred);
    bool ran = false;
    auto work = std::async(Background::policy(), [&ran] {
        ran = true;
        return std::this_thread::get_id();
    });
    EXPECT_FALSE(ran) << "nothing runs before it is needed";
    EXPECT_EQ(work.get(), std::this_thread::get_id());
    EXPECT_TRUE(ran);
}

TEST(Background, ALoadInTheBackgroundIsMadeTwoFramesOnWithoutThreadsAndOnAWorkerWithThem) {
    test::Harness h;
    Resources::registerLoader<Made>(
        [](std::string_view) { return std::make_shared<Made>(Made{std::this_thread::get_id()}); });
    Resources::clearCache();
    {
        NoThreads off;
        EXPECT_EQ(Resources::loadInBackground<Made>("made/now"), nullptr)
            << "the asking frame is shown first";
        h.frame();
        EXPECT_EQ(Resources::loadInBackground<Made>("made/now"), nullptr);
        h.frame();
        std::shared_ptr<Made> now = Resources::loadInBackground<Made>("made/now");
        ASSERT_NE(now, nullptr) << "two frames on, the make happens in the call";
        EXPECT_EQ(now->by, std::this_thread::get_id());
        EXPECT_EQ(Resources::loadInBackground<Made>("made/now"), now) << "and it is kept";
    }
    std::shared_ptr<Made> later;
    for (int i = 0; i < 2000 && !later; ++i) {
        later = Resources::loadInBackground<Made>("made/later");
        if (!later) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_NE(later, nullptr);
    EXPECT_NE(later->by, std::this_thread::get_id()) << "with threads the make runs on a worker";
    Resources::clearCache();
}

} // namespace
} // namespace flail
