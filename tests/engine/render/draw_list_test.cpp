// The draw list hands each frame to the device in pieces (one call per texture and clip), and
// leaves a frame that would look exactly like the last one drawn off the device altogether.
#include "engine/render/draw_list.h"
#include "engine/render/texture.h"
#include "engine/render/texture_atlas.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace flail;

namespace {

/// Counts what reaches it, and keeps each call's vertices and indices as sent.
class CountingDevice : public RenderDevice {
  public:
    int width = 200, height = 100;
    int begins = 0, ends = 0;
    bool plainFromTexture = false; // as a GPU window says
    bool drawsPlainFromTexture() const override { return plainFromTexture; }
    struct Call {
        const Texture* texture;
        bool clipped;
        std::vector<RenderVertex> vertices;
        std::vector<int> indices;
    };
    std::vector<Call> calls;
    int outputWidth() const override { return width; }
    int outputHeight() const override { return height; }
    void beginFrame(Color) override {
        ++begins;
        calls.clear();
    }
    void drawTriangles(const Texture* texture, const ClipRect* clip, const RenderVertex* v, int vertexCount,
                       const int* indices, int indexCount) override {
        calls.push_back({texture, clip != nullptr, {v, v + vertexCount}, {indices, indices + indexCount}});
    }
    void endFrame() override { ++ends; }
    bool readPixels(PixelImage&) override { return false; }
    const RenderStats& stats() const override { return stats_; }

  private:
    RenderStats stats_;
};

struct Scene {
    std::shared_ptr<Texture> a = Texture::fromPixels(2, 2, std::vector<uint8_t>(16, 255));
    std::shared_ptr<Texture> b = Texture::fromPixels(2, 2, std::vector<uint8_t>(16, 128));
    Color background = Color::black();
    Color32 tint{255, 255, 255, 255};
    std::optional<ClipRect> clip;
    const Texture* second = nullptr; // the second quad's texture (default: b)

    /// Two quads on two textures: two pieces.
    bool draw(DrawList& list, CountingDevice& device, bool redraw = false) {
        const Vec2 uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        const Vec2 left[4] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
        const Vec2 right[4] = {{20, 0}, {30, 0}, {30, 10}, {20, 10}};
        list.begin(&device, device.height);
        list.setBackground(background);
        list.setState(a.get(), std::nullopt);
        list.quad(left, Color32{255, 255, 255, 255}, uv);
        list.setState(second ? second : b.get(), clip);
        list.quad(right, tint, uv);
        bool drawn = list.finish(redraw);
        list.present();
        return drawn;
    }
};

} // namespace

TEST(DrawList, EachPieceReachesTheDeviceWithItsOwnVerticesAndIndices) {
    CountingDevice device;
    DrawList list;
    Scene s;
    ASSERT_TRUE(s.draw(list, device));
    EXPECT_EQ(device.begins, 1);
    EXPECT_EQ(device.ends, 1);
    ASSERT_EQ(device.calls.size(), 2u);
    EXPECT_EQ(list.submitted(), 2);
    for (const CountingDevice::Call& c : device.calls) {
        ASSERT_EQ(c.vertices.size(), 4u);
        EXPECT_EQ(c.indices, (std::vector<int>{0, 1, 2, 0, 2, 3})); // relative to the piece
    }
    EXPECT_EQ(device.calls[0].texture, s.a.get());
    EXPECT_EQ(device.calls[1].texture, s.b.get());
    EXPECT_EQ(device.calls[1].vertices[0].x, 20);  // the second quad's own corner
    EXPECT_EQ(device.calls[1].vertices[0].y, 100); // y turned down: the bottom edge of a 100 px screen
}

TEST(DrawList, AFrameLikeTheLastIsNotDrawnAndAnyChangeDrawsIt) {
    struct Case {
        std::string name;
        std::function<void(Scene&, CountingDevice&, DrawList&)> change;
        size_t calls = 2;
    };
    const std::vector<Case> cases = {
        {"a colour",
         [](Scene& s, CountingDevice&, DrawList&) {
             s.tint = {255, 0, 0, 255};
         }},
        {"a texture's pixels",
         [](Scene& s, CountingDevice&, DrawList&) { s.b->setPixels(2, 2, std::vector<uint8_t>(16, 7)); }},
        // Both quads on one texture: one call.
        {"another texture", [](Scene& s, CountingDevice&, DrawList&) { s.second = s.a.get(); }, 1},
        {"the background", [](Scene& s, CountingDevice&, DrawList&) { s.background = Color(0, 0, 1, 1); }},
        {"a clip",
         [](Scene& s, CountingDevice&, DrawList&) {
             s.clip = ClipRect{0, 0, 50, 50};
         }},
        {"the output size", [](Scene&, CountingDevice& d, DrawList&) { d.width = 400; }},
        {"the last frame forgotten", [](Scene&, CountingDevice&, DrawList& l) { l.forgetLastFrame(); }},
    };
    for (const Case& c : cases) {
        CountingDevice device;
        DrawList list;
        Scene s;
        ASSERT_TRUE(s.draw(list, device)) << c.name;
        EXPECT_FALSE(s.draw(list, device)) << c.name << ": nothing changed";
        EXPECT_EQ(list.submitted(), 0) << c.name;
        EXPECT_EQ(device.begins, 1) << c.name << ": the screen keeps the frame drawn";
        EXPECT_EQ(device.ends, 1) << c.name << ": and nothing is presented";
        c.change(s, device, list);
        EXPECT_TRUE(s.draw(list, device)) << c.name;
        EXPECT_EQ(device.begins, 2) << c.name;
        EXPECT_EQ(device.calls.size(), c.calls) << c.name;
        EXPECT_FALSE(s.draw(list, device)) << c.name << ": and then it is the last frame";
    }
    // Asked to, it draws an unchanged frame too.
    CountingDevice device;
    DrawList list;
    Scene s;
    s.draw(list, device);
    EXPECT_TRUE(s.draw(list, device, true));
    EXPECT_EQ(device.begins, 2);
}

// Plain colour after an atlas sprite joins the sprite's call, drawn from the page's white texel,
// where the device draws it alike; elsewhere (and after any other texture, or under another clip)
// it stays a call of its own with its texture coordinates left alone.
TEST(DrawList, PlainColourJoinsTheAtlasPageBeforeItWhereTheDeviceAllows) {
    TextureAtlas atlas(64, 16);
    auto region = atlas.add(2, 2, std::vector<uint8_t>(16, 200).data(), 16);
    ASSERT_NE(region, nullptr);
    const Texture* page = region->texture().get();
    auto own = Texture::fromPixels(2, 2, std::vector<uint8_t>(16, 255));
    const Vec2 uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    const Vec2 at[4] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    auto draw = [&](CountingDevice& device, const Texture* first, std::optional<ClipRect> plainClip) {
        DrawList list;
        list.begin(&device, device.height);
        list.setState(first, std::nullopt);
        list.quad(at, {255, 255, 255, 255}, uv);
        list.setState(nullptr, plainClip);
        list.quad(at, {10, 20, 30, 255}, uv);
        return list.finish(true);
    };
    // The shared atlas is the one draw lists ask; a page of another atlas is like any texture.
    auto shared = TextureAtlas::shared().add(2, 2, std::vector<uint8_t>(16, 200).data(), 16);
    ASSERT_NE(shared, nullptr);
    const Texture* sharedPage = shared->texture().get();

    CountingDevice gpu;
    gpu.plainFromTexture = true;
    ASSERT_TRUE(draw(gpu, sharedPage, std::nullopt));
    ASSERT_EQ(gpu.calls.size(), 1u) << "one call for the sprite and the plain quad";
    EXPECT_EQ(gpu.calls[0].texture, sharedPage);
    const RenderVertex& plain = gpu.calls[0].vertices[4];
    EXPECT_EQ(plain.r, 10);
    std::vector<uint8_t> texel =
        sharedPage->read({static_cast<int>(plain.u * TextureAtlas::PAGE_SIDE),
                          static_cast<int>(plain.v * TextureAtlas::PAGE_SIDE), 1, 1});
    EXPECT_EQ(texel, std::vector<uint8_t>(4, 255)) << "the plain quad samples white";
    for (int i = 5; i < 8; ++i)
        EXPECT_EQ(std::make_pair(gpu.calls[0].vertices[static_cast<size_t>(i)].u,
                                 gpu.calls[0].vertices[static_cast<size_t>(i)].v),
                  std::make_pair(plain.u, plain.v));

    struct Case {
        const char* what;
        bool gpu;
        const Texture* first;
        std::optional<ClipRect> clip;
    } cases[] = {
        {"a device that draws plain colour untextured", false, sharedPage, std::nullopt},
        {"after a texture of its own", true, own.get(), std::nullopt},
        {"after a page of another atlas", true, page, std::nullopt},
        {"under another clip", true, sharedPage, ClipRect{0, 0, 50, 50}},
    };
    for (const Case& c : cases) {
        CountingDevice device;
        device.plainFromTexture = c.gpu;
        ASSERT_TRUE(draw(device, c.first, c.clip));
        ASSERT_EQ(device.calls.size(), 2u) << c.what;
        EXPECT_EQ(device.calls[1].texture, nullptr) << c.what;
        EXPECT_EQ(device.calls[1].vertices[2].u, 1.0f) << c.what << ": its own coordinates";
    }
}
