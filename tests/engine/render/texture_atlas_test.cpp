// The atlas: shelf packing (no overlaps, space given back and reused), pages written with
// framed images, sprites addressing their place, regions freed with their last holder, and the
// texture's record of changed regions that partial uploads read.
#include "engine/render/shelf_packer.h"
#include "engine/render/sprite.h"
#include "engine/render/texture_atlas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

using namespace flail;

namespace {

bool overlap(const ShelfPacker::Slot& a, const ShelfPacker::Slot& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

// A w x h image whose texel (x, y) is (x, y, 7, 255), so any texel tells where it came from.
std::vector<uint8_t> numbered(int w, int h) {
    std::vector<uint8_t> px(static_cast<size_t>(w * h) * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* p = &px[static_cast<size_t>(y * w + x) * 4];
            p[0] = static_cast<uint8_t>(x);
            p[1] = static_cast<uint8_t>(y);
            p[2] = 7;
            p[3] = 255;
        }
    return px;
}

} // namespace

TEST(ShelfPacker, PlacesMixedSizesInsideThePageWithoutOverlap) {
    ShelfPacker p(256, 256);
    std::vector<ShelfPacker::Slot> slots;
    const int sizes[][2] = {{30, 30}, {100, 12}, {7, 9}, {64, 64}, {31, 29}, {256, 3}, {5, 60}, {18, 18}};
    for (int round = 0; round < 3; ++round)
        for (const auto& s : sizes)
            if (auto slot = p.allocate(s[0], s[1])) slots.push_back(*slot);
    ASSERT_GE(slots.size(), 16u);
    long area = 0;
    for (size_t i = 0; i < slots.size(); ++i) {
        const auto& a = slots[i];
        EXPECT_TRUE(a.x >= 0 && a.y >= 0 && a.x + a.width <= 256 && a.y + a.height <= 256);
        area += static_cast<long>(a.width) * a.height;
        for (size_t j = i + 1; j < slots.size(); ++j)
            EXPECT_FALSE(overlap(a, slots[j])) << i << " and " << j;
    }
    EXPECT_EQ(p.usedArea(), area);
    EXPECT_FALSE(p.allocate(257, 1)) << "wider than the page";
    EXPECT_FALSE(p.allocate(0, 5));
}

TEST(ShelfPacker, FreedSpaceIsReusedAndAnEmptyTopShelfGivesItsRowsBack) {
    ShelfPacker p(128, 128);
    std::vector<ShelfPacker::Slot> row;
    for (int i = 0; i < 4; ++i)
        row.push_back(*p.allocate(32, 30)); // one shelf of four
    auto big = p.allocate(128, 90);
    ASSERT_TRUE(big);
    EXPECT_FALSE(p.allocate(32, 30)) << "full";
    // The two middle ones freed merge into one run that takes a 64-wide image.
    p.release(row[1]);
    p.release(row[2]);
    auto wide = p.allocate(64, 30);
    ASSERT_TRUE(wide);
    EXPECT_EQ(wide->x, 32);
    EXPECT_EQ(wide->y, row[0].y);
    // Emptying the bottom shelf gives its rows back for a taller image.
    p.release(*big);
    EXPECT_EQ(p.usedHeight(), 32);
    EXPECT_TRUE(p.allocate(100, 96));
    p.release(row[0]);
    p.release(row[3]);
    p.release(*wide);
    EXPECT_FALSE(p.empty());
}

TEST(TextureAtlas, WritesEachImageFramedByItsOwnEdgeAndTheSpriteAddressesIt) {
    TextureAtlas atlas(64, 32);
    auto region = atlas.add(5, 3, numbered(5, 3).data(), 5 * 3 * 4);
    ASSERT_NE(region, nullptr);
    auto sprite = Sprite::fromRegion(region, 10);
    EXPECT_TRUE(sprite->packed());
    EXPECT_EQ(sprite->texture()->width(), 64);
    EXPECT_EQ(sprite->pixels(), numbered(5, 3)) << "the sprite's rect is exactly the image";
    EXPECT_EQ(sprite->size(), Vec2(0.5f, 0.3f));
    // Every texel of the frame repeats the nearest edge texel of the image.
    const Rect r = region->rect();
    EXPECT_TRUE(region->texture()->pixels().empty()) << "a page keeps no image of its own";
    const auto page = region->texture()->read({0, 0, 64, 64});
    const int left = static_cast<int>(r.x), top = 64 - static_cast<int>(r.y + r.height);
    for (int y = -1; y <= 3; ++y)
        for (int x = -1; x <= 5; ++x) {
            const uint8_t* p = &page[static_cast<size_t>((top + y) * 64 + left + x) * 4];
            SCOPED_TRACE(testing::Message() << x << "," << y);
            EXPECT_EQ(p[0], std::clamp(x, 0, 4));
            EXPECT_EQ(p[1], std::clamp(y, 0, 2));
            EXPECT_EQ(p[3], 255);
        }
}

TEST(TextureAtlas, RefusesWhatItCannotPackAndFromPixelsFallsBackToAnOwnTexture) {
    TextureAtlas atlas(64, 32);
    auto px = numbered(33, 2);
    EXPECT_EQ(atlas.add(33, 2, px.data(), px.size()), nullptr) << "over the size class";
    EXPECT_EQ(atlas.add(4, 4, px.data(), 10), nullptr) << "bytes do not match";
    EXPECT_EQ(atlas.add(0, 4, px.data(), 0), nullptr);

    auto huge =
        Sprite::fromPixels(TextureAtlas::MAX_SIDE + 1, 2,
                           std::vector<uint8_t>(static_cast<size_t>(TextureAtlas::MAX_SIDE + 1) * 2 * 4, 9));
    EXPECT_FALSE(huge->packed());
    EXPECT_EQ(huge->texture()->width(), TextureAtlas::MAX_SIDE + 1);
    auto small = Sprite::fromPixels(3, 3, std::vector<uint8_t>(3 * 3 * 4, 9));
    EXPECT_TRUE(small->packed());
    EXPECT_EQ(small->pixels(), std::vector<uint8_t>(3 * 3 * 4, 9));
}

TEST(TextureAtlas, OpensPagesAsNeededAndFreesPlacesWithTheirLastHolder) {
    TextureAtlas atlas(64, 30);
    auto px = numbered(30, 30);
    std::vector<std::shared_ptr<AtlasRegion>> held;
    for (int i = 0; i < 5; ++i)
        held.push_back(atlas.add(30, 30, px.data(), px.size())); // four (32 framed) fit a page
    EXPECT_EQ(atlas.pageCount(), 2);
    EXPECT_EQ(atlas.regionCount(), 5);
    EXPECT_NE(held[0]->texture(), held[4]->texture());
    std::weak_ptr<Texture> second = held[4]->texture();
    held.pop_back();
    EXPECT_EQ(atlas.pageCount(), 1) << "an emptied page other than the first goes";
    EXPECT_TRUE(second.expired());
    held.erase(held.begin() + 1);
    auto again = atlas.add(30, 30, px.data(), px.size());
    EXPECT_EQ(again->texture(), held[0]->texture()) << "the freed place is used again";
    EXPECT_EQ(atlas.pageCount(), 1);
    held.clear();
    again.reset();
    EXPECT_EQ(atlas.regionCount(), 0);
    EXPECT_EQ(atlas.pageCount(), 1) << "the first page stays for the next scene";
}

TEST(TextureAtlas, AnImageFollowsTheLastOneOntoItsPageBeforeFillingAnOlderGap) {
    TextureAtlas atlas(64, 30);
    auto px = numbered(30, 30);
    std::vector<std::shared_ptr<AtlasRegion>> held;
    for (int i = 0; i < 5; ++i)
        held.push_back(atlas.add(30, 30, px.data(), px.size())); // the fifth opens page 2
    held.erase(held.begin() + 1);                                // a gap on page 1
    auto next = atlas.add(30, 30, px.data(), px.size());
    EXPECT_EQ(next->texture(), held.back()->texture()) << "beside the image made just before";
    held.push_back(next);
    for (int i = 0; i < 2; ++i)
        held.push_back(atlas.add(30, 30, px.data(), px.size())); // page 2 is full after these
    auto gap = atlas.add(30, 30, px.data(), px.size());
    EXPECT_EQ(gap->texture(), held[0]->texture()) << "a full open page sends it to the older gap";
    EXPECT_EQ(atlas.pageCount(), 2);
}

TEST(Texture, RemembersWhichRegionsChangedForPartialUploads) {
    Texture t(16, 16, std::vector<uint8_t>(16 * 16 * 4, 0));
    const uint32_t v0 = t.version();
    EXPECT_EQ(t.changedSince(v0), TexelRect{}) << "nothing changed";
    EXPECT_EQ(t.changedSince(0), std::nullopt) << "a device that never had it takes it whole";
    std::vector<uint8_t> block(2 * 3 * 4, 200);
    t.updateRegion({1, 2, 2, 3}, block.data());
    const uint32_t v1 = t.version();
    t.updateRegion({10, 10, 2, 3}, block.data());
    EXPECT_EQ(t.pixels()[(2 * 16 + 1) * 4], 200);
    EXPECT_EQ(t.pixels()[(2 * 16 + 0) * 4], 0);
    EXPECT_EQ(t.changedSince(v0), (TexelRect{1, 2, 11, 11})) << "both edits";
    EXPECT_EQ(t.changedSince(v1), (TexelRect{10, 10, 2, 3})) << "only the later one";
    t.updateRegion({15, 15, 2, 2}, block.data()); // past the edge: ignored
    EXPECT_EQ(t.changedSince(v1), (TexelRect{10, 10, 2, 3}));
    t.setPixels(16, 16, std::vector<uint8_t>(16 * 16 * 4, 1));
    EXPECT_EQ(t.changedSince(v1), std::nullopt) << "replaced whole";
    EXPECT_EQ(t.changedSince(t.version()), TexelRect{});
    // A device far behind (more edits than are remembered) takes it whole too.
    const uint32_t v2 = t.version();
    for (int i = 0; i < 100; ++i)
        t.updateRegion({0, 0, 1, 1}, block.data());
    EXPECT_EQ(t.changedSince(v2), std::nullopt);
    EXPECT_EQ(t.changedSince(t.version() - 1), (TexelRect{0, 0, 1, 1}));
}

// A page's texels live on the device: the images wait as regions until a window's device has
// sent them, then only the device holds them; what is still waiting can be read back.
TEST(TextureAtlas, APageKeepsOnlyTheImagesNotYetSent) {
    TextureAtlas atlas(64, 32);
    auto a = atlas.add(5, 3, numbered(5, 3).data(), 5 * 3 * 4);
    auto b = atlas.add(4, 2, numbered(4, 2).data(), 4 * 2 * 4);
    ASSERT_TRUE(a && b);
    const Texture& page = *a->texture();
    ASSERT_TRUE(page.isDeviceResident());
    ASSERT_EQ(page.pendingRegions().size(), 2u);
    EXPECT_EQ(Sprite::fromRegion(b, 10)->pixels(), numbered(4, 2));
    const uint32_t first = page.pendingRegions().front().version;
    page.sent(first);
    ASSERT_EQ(page.pendingRegions().size(), 1u) << "the later image still waits";
    EXPECT_EQ(Sprite::fromRegion(b, 10)->pixels(), numbered(4, 2));
    EXPECT_EQ(Sprite::fromRegion(a, 10)->pixels(), std::vector<uint8_t>(5 * 3 * 4, 0))
        << "sent: the device's";
    page.sent(page.version());
    EXPECT_TRUE(page.pendingRegions().empty());

    Texture::setNothingDrawn(true); // a headless run without pictures keeps nothing at all
    auto c = atlas.add(3, 3, numbered(3, 3).data(), 3 * 3 * 4);
    Texture::setNothingDrawn(false);
    ASSERT_NE(c, nullptr);
    EXPECT_TRUE(c->texture()->pendingRegions().empty());
}
