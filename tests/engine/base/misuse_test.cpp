// Programmer misuse stops debug and sanitize builds at the faulty call; release builds log it.
#include "engine/scene/engine.h"

#include <gtest/gtest.h>

using namespace flail;

#ifndef NDEBUG
TEST(MisuseDeathTest, EngineGetWithNoEngineAborts) {
    ASSERT_EQ(Engine::current(), nullptr);
    EXPECT_DEATH(Engine::get(), "misuse: Engine::get\\(\\) with no engine alive");
}

TEST(MisuseDeathTest, SecondEngineAborts) {
    EXPECT_DEATH(
        {
            Engine first;
            Engine second;
        },
        "misuse: a second Engine was created");
}
#else
TEST(Misuse, ReleaseBuildsLogTheSecondEngineAndGoOn) {
    Engine first;
    {
        Engine second; // logged; the newest engine is the current one until it goes
        EXPECT_EQ(Engine::current(), &second);
    }
    EXPECT_EQ(Engine::current(), nullptr);
}
#endif
