// The per-fighter tuning record as the level file writes it.
#include "combat/man_config.h"
#include "engine/base/json.h"
#include "engine/base/log.h"

#include <gtest/gtest.h>

using namespace flail;

// Reads small JSON records into ManConfig and checks them member by member: a present, well-typed
// key replaces the default, while an absent or wrongly typed one leaves it and does not fail the
// read. A record built in code is checked alongside.
TEST(ManConfigRecord, MissingKeysKeepTheirDefaultsAndPresentOnesReplaceThem) {
    auto c = Json::read<ManConfig>(R"({"dr":0.5,"hp":120,"bs":1.2,"mi":3,"pos":{"x":-4,"y":1}})", "level 7");
    ASSERT_TRUE(c);
    EXPECT_FLOAT_EQ(c->dr, 0.5f);
    EXPECT_FLOAT_EQ(c->hp, 120);
    EXPECT_FLOAT_EQ(c->bs, 1.2f);
    EXPECT_EQ(c->mi, 3);
    EXPECT_FLOAT_EQ(c->ac, 95);
    EXPECT_FLOAT_EQ(c->wa, 10);
    EXPECT_FLOAT_EQ(c->adc, 10);
    // The z key is absent, so the default rule also holds inside the nested vector.
    EXPECT_EQ(c->pos, (Vec3{-4, 1, 0}));
    ManConfig fresh;
    EXPECT_EQ(fresh.hp, 0);
    EXPECT_EQ(fresh.ac, 95);
    ManConfig made(0.5f, 80, 1, {1, 2, 0});
    made.setAttackProperty(50, 20, 30);
    EXPECT_EQ(made.ac, 50);
    EXPECT_EQ(made.adc, 30);
    EXPECT_EQ(made.hp, 80);
}

TEST(ManConfigRecord, AWrongTypedMemberKeepsItsDefaultWithAWarning) {
    LogCapture log;
    auto c = Json::read<ManConfig>(R"({"hp":"lots","ac":40})", "level 2");
    ASSERT_TRUE(c);
    EXPECT_FLOAT_EQ(c->hp, 0);
    EXPECT_FLOAT_EQ(c->ac, 40);
    EXPECT_TRUE(log.has(LogLevel::Warning, "hp"));
}
