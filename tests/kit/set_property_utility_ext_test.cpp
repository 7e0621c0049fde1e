// SetPropertyUtilityExt: assign only on a real change, and say so.
#include "engine/render/sprite.h"
#include "kit/widgets/set_property_utility_ext.h"

#include <gtest/gtest.h>

using namespace flail;

// Checks setters that take the current value by reference, overwrite it only if the new one
// differs, and return whether they did. Callers can use that result to decide whether anything
// needs refreshing.
TEST(SetPropertyUtilityExt, SetColorAssignsOnlyWhenAChannelDiffers) {
    Color32 c{10, 20, 30, 40};
    EXPECT_FALSE(SetPropertyUtilityExt::SetColor(c, {10, 20, 30, 40}));
    // Alpha alone differs, 40 against 41, and that is enough to count as a change.
    EXPECT_TRUE(SetPropertyUtilityExt::SetColor(c, {10, 20, 30, 41}));
    EXPECT_EQ(c, Color32(10, 20, 30, 41));
}

TEST(SetPropertyUtilityExt, SetClassComparesPresenceAndIdentity) {
    std::shared_ptr<Sprite> current, none;
    auto s1 = Sprite::fromPixels(1, 1, {255, 255, 255, 255});
    auto s2 = Sprite::fromPixels(1, 1, {255, 255, 255, 255});
    EXPECT_FALSE(SetPropertyUtilityExt::SetClass(current, none)) << "both absent";
    EXPECT_TRUE(SetPropertyUtilityExt::SetClass(current, s1));
    EXPECT_FALSE(SetPropertyUtilityExt::SetClass(current, s1)) << "same one";
    // Pointers are compared, not pixels, so an identical-looking sprite still replaces the old
    // one.
    EXPECT_TRUE(SetPropertyUtilityExt::SetClass(current, s2)) << "equal pixels, another sprite";
    // Going from a sprite to none is a change as well.
    EXPECT_TRUE(SetPropertyUtilityExt::SetClass(current, none));
    EXPECT_EQ(current, nullptr);
}
