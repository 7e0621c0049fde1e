// The arena themes' pictures, drawn with the raster shapes and a fixed hash (the game's seeded
// chance stays untouched, and a theme looks the same every time).
#include "content/arenas/arena_art.h"

#include "content/fighters/painter.h"
#include "engine/render/raster/pixel_buffer.h"
#include "engine/render/raster/shapes.h"
#include "engine/render/sprite.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

namespace flail {
namespace {

// Paints floors, the ground around them and a few soft white overlays into pixel buffers and turns
// them into sprites. floor() and groundTile() start from the theme's base colour, let code chosen
// by theme id add the detail, and keep the result in static caches. floor() also adds the centre
// mark and cuts the picture into pieces placed around the arena's middle. Painters work in pixels
// with y growing downwards, so lengths in units are multiplied by ppu. Those that use chance seed
// their own Hash, which makes the order of rolls part of a picture's look.
struct Hash {
    uint32_t h;
    // The multiplication wraps in 32 bits. Each call moves the state on, so adding or dropping one
    // roll in a painter changes the rolls after it.
    uint32_t next() {
        h = (h ^ 0x9E3779B9u) * 16777619u;
        h ^= h >> 13;
        return h;
    }
    // Yields 0 to 0.9999 in steps of 0.0001 and not 1, so a position scaled by the width stays
    // inside the picture.
    float unit() { return static_cast<float>(next() % 10000) / 10000.0f; }
};

Color mix(Color a, Color b, float t) {
    return {lerpf(a.r, b.r, t), lerpf(a.g, b.g, t), lerpf(a.b, b.b, t), lerpf(a.a, b.a, t)};
}

// A factor above 1 lightens and one below 1 darkens; clamping holds 0.9 x 1.2 at 1 instead of
// 1.08. Alpha is left alone.
Color shade(Color c, float f) {
    return {clampf(c.r * f, 0, 1), clampf(c.g * f, 0, 1), clampf(c.b * f, 0, 1), c.a};
}

// The right and bottom edges are exclusive and the corners are cut to the buffer, so painters may
// run past the border and neighbours that share an edge do not blend twice. Fractions are dropped:
// a strip from 10.2 to 10.9 covers no pixel, one from 10.9 to 11.1 covers pixel 10.
void fillRect(PixelBuffer& b, float x0, float y0, float x1, float y1, Color c) {
    int ix0 = std::max(0, static_cast<int>(x0)), iy0 = std::max(0, static_cast<int>(y0));
    int ix1 = std::min(b.width(), static_cast<int>(x1)), iy1 = std::min(b.height(), static_cast<int>(y1));
    for (int y = iy0; y < iy1; ++y)
        for (int x = ix0; x < ix1; ++x)
            b.blendOver(x, y, c);
}

void strokeRing(PixelBuffer& b, Vec2 c, float r, float width, Color col) {
    drawRing(b, c, r - width / 2, r + width / 2, ShapeStyle{col});
}

std::shared_ptr<Sprite> toSprite(const PixelBuffer& b, float ppu) {
    return Sprite::fromPixels(b.width(), b.height(), bytesOf(b), ppu);
}

void meadowFloor(PixelBuffer& b, const ArenaTheme& t, float ppu) {
    // Mown stripes two units wide, tufts, and a chalk line and circle.
    const float stripe = 2 * ppu;
    for (int i = 0; static_cast<float>(i) * stripe < static_cast<float>(b.width()); ++i)
        if (i % 2)
            fillRect(b, static_cast<float>(i) * stripe, 0, static_cast<float>(i + 1) * stripe,
                     static_cast<float>(b.height()), t.floorDetail);
    Hash h{17};
    // One tuft per 900 pixels keeps the density equal on floors of different sizes: 900 x 600
    // pixels get 600.
    for (int i = 0; i < b.width() * b.height() / 900; ++i) {
        Vec2 p{h.unit() * static_cast<float>(b.width()), h.unit() * static_cast<float>(b.height())};
        drawDisc(b, p, 1.5f + h.unit() * 2, ShapeStyle{shade(t.floor, 0.86f + h.unit() * 0.1f)});
    }
}

void courtyardFloor(PixelBuffer& b, const ArenaTheme& t, float ppu) {
    // Flagstones in offset rows, each its own tone, with mortar between.
    const float w = 2.5f * ppu, hgt = 1.7f * ppu, mortar = 0.09f * ppu;
    Hash h{29};
    // Odd rows start half a stone left of the edge, which staggers the joints; fillRect cuts off
    // the overhang.
    int row = 0;
    for (float y = 0; y < static_cast<float>(b.height()); y += hgt, ++row)
        for (float x = (row % 2) ? -w / 2 : 0; x < static_cast<float>(b.width()); x += w) {
            Color stone = shade(t.floor, 0.9f + h.unit() * 0.18f);
            fillRect(b, x, y, x + w, y + hgt, t.floorDetail);
            fillRect(b, x + mortar, y + mortar, x + w - mortar, y + hgt - mortar, stone);
            // About a quarter of the stones get a darker spot, anywhere on them. What spills over
            // the right or lower edge is covered by the stones painted later.
            if (h.unit() < 0.25f) // a worn corner
                drawDisc(b, {x + w * h.unit(), y + hgt * h.unit()}, 0.25f * ppu,
                         ShapeStyle{shade(stone, 0.93f)});
        }
}

void forgeFloor(PixelBuffer& b, const ArenaTheme& t, float ppu) {
    // Riveted iron plates, a little rust, and a few glowing cracks.
    const float plate = 3 * ppu, seam = 0.1f * ppu;
    Hash h{41};
    for (float y = 0; y < static_cast<float>(b.height()); y += plate)
        for (float x = 0; x < static_cast<float>(b.width()); x += plate) {
            Color iron = shade(t.floor, 0.92f + h.unit() * 0.14f);
            fillRect(b, x, y, x + plate, y + plate, t.floorDetail);
            fillRect(b, x + seam, y + seam, x + plate - seam, y + plate - seam, iron);
            // The offsets are in units on a 3-unit plate, so each rivet sits 0.25 units in from
            // two edges; a changed plate size needs new offsets.
            for (Vec2 c : {Vec2{0.25f, 0.25f}, Vec2{2.75f, 0.25f}, Vec2{0.25f, 2.75f}, Vec2{2.75f, 2.75f}})
                drawDisc(b, {x + c.x * ppu, y + c.y * ppu}, 0.09f * ppu, ShapeStyle{shade(iron, 0.7f)});
        }
    // Rust over the seams, after all the plates, so no plate covers half a patch.
    for (int i = 0; i < b.width() * b.height() / 40000; ++i)
        drawDisc(b, {h.unit() * static_cast<float>(b.width()), h.unit() * static_cast<float>(b.height())},
                 ppu * (0.3f + h.unit() * 0.4f), ShapeStyle{Color(0.55f, 0.3f, 0.18f, 0.22f)});
    for (int i = 0; i < 6; ++i) {
        Vec2 a{h.unit() * static_cast<float>(b.width()), h.unit() * static_cast<float>(b.height())};
        for (int k = 0; k < 4; ++k) {
            Vec2 n{a.x + (h.unit() - 0.5f) * ppu * 1.6f, a.y + (h.unit() - 0.5f) * ppu * 1.6f};
            drawCapsule(b, a, n, 0.04f * ppu, ShapeStyle{Color(1, 0.55f, 0.2f, 0.55f)});
            a = n;
        }
    }
}

void rooftopFloor(PixelBuffer& b, const ArenaTheme& t, float ppu) {
    // Roof deck boards, vents, and a landing pad's yellow ring (the centre mark adds the circle).
    const float board = 1.2f * ppu;
    Hash h{53};
    for (int i = 0; static_cast<float>(i) * board < static_cast<float>(b.height()); ++i) {
        float y = static_cast<float>(i) * board;
        fillRect(b, 0, y, static_cast<float>(b.width()), y + 0.06f * ppu, t.floorDetail);
        // The first joint falls within 6 units of the left edge and the next ones 4 to 8 units
        // apart, rolled afresh for each board so that the rows differ.
        for (float x = h.unit() * 6 * ppu; x < static_cast<float>(b.width()); x += (4 + h.unit() * 4) * ppu)
            fillRect(b, x, y, x + 0.06f * ppu, y + board, t.floorDetail);
    }
    for (int i = 0; i < 5; ++i) {
        float x = h.unit() * static_cast<float>(b.width()), y = h.unit() * static_cast<float>(b.height());
        drawRoundedRect(b, Rect{x, y, 1.4f * ppu, 1.0f * ppu}, 0.2f * ppu, ShapeStyle{shade(t.floor, 0.75f)});
        for (int k = 1; k < 4; ++k)
            fillRect(b, x + 0.15f * ppu, y + static_cast<float>(k) * 0.25f * ppu, x + 1.25f * ppu,
                     y + static_cast<float>(k) * 0.25f * ppu + 0.06f * ppu, shade(t.floor, 0.55f));
    }
}

void sandFloor(PixelBuffer& b, const ArenaTheme& t, float ppu) {
    // Raked sand: gentle waves across the pit and a sprinkle of grains.
    for (int y = 0; y < b.height(); ++y)
        for (int x = 0; x < b.width(); ++x) {
            float fx = static_cast<float>(x), fy = static_cast<float>(y);
            // A crest comes about every 3.1 units down the picture, and the inner sine bends it by
            // up to 0.75 units. The 0.82 threshold keeps only the top of each wave, a band of
            // about 0.6 units.
            float wave = std::sin(fy / (0.5f * ppu) + std::sin(fx / (4 * ppu)) * 1.5f);
            if (wave > 0.82f) b.blendOver(x, y, t.floorDetail, 0.6f);
        }
    Hash h{67};
    for (int i = 0; i < b.width() * b.height() / 600; ++i)
        drawDisc(b, {h.unit() * static_cast<float>(b.width()), h.unit() * static_cast<float>(b.height())},
                 1.2f, ShapeStyle{shade(t.floor, 0.8f + h.unit() * 0.35f)});
}

void classicFloor(PixelBuffer& b, const ArenaTheme& t, float) {
    // Seven lines two pixels wide, at eighths of the width: a floor 800 pixels wide has them at
    // 100, 200 and so on to 700.
    for (int i = -3; i <= 3; ++i) {
        float x = static_cast<float>(b.width()) * (0.5f + static_cast<float>(i) / 8);
        fillRect(b, x - 1, 0, x + 1, static_cast<float>(b.height()), t.floorDetail);
    }
}

void groundPattern(PixelBuffer& b, const ArenaTheme& t) {
    const float S = static_cast<float>(b.width());
    Hash h{static_cast<uint32_t>(t.id) * 977u + 5u};
    // Everything is drawn again one tile over so the tiles join without a seam.
    auto wrapped = [&](auto draw) {
        // Nine copies are drawn, shifted by whole tiles. A disc of radius 14 centred 3 pixels from
        // the right edge thus also shows 11 pixels of itself at the left. Rolls must be made
        // before the call, since one made inside `draw` would differ between the copies.
        for (float wx : {-S, 0.0f, S})
            for (float wy : {-S, 0.0f, S})
                draw(Vec2{wx, wy});
    };
    switch (t.id) {
    case ArenaThemeId::DuskMeadow: // tree tops and flowers on dark grass
        for (int i = 0; i < 9; ++i) {
            Vec2 c{h.unit() * S, h.unit() * S};
            float r = 14 + h.unit() * 16;
            wrapped([&](Vec2 o) {
                // Shadow, crown and highlight go down in that order, each over the last. The
                // offsets put the light at the upper left, so the shadow falls to the lower right.
                drawDisc(b, {c.x + o.x + 4, c.y + o.y + 5}, r, ShapeStyle{Color(0, 0, 0, 0.25f)});
                drawDisc(b, {c.x + o.x, c.y + o.y}, r, ShapeStyle{Color::hex(0x2C5230)});
                drawDisc(b, {c.x + o.x - r * 0.3f, c.y + o.y - r * 0.3f}, r * 0.5f,
                         ShapeStyle{Color::hex(0x3D6E3C)});
            });
        }
        for (int i = 0; i < 40; ++i) {
            Vec2 c{h.unit() * S, h.unit() * S};
            Color f = (i % 3 == 0)   ? Color::hex(0xF2E6A0)
                      : (i % 3 == 1) ? Color::hex(0xE79AC0)
                                     : Color::hex(0xFFFFFF);
            wrapped([&](Vec2 o) { drawDisc(b, {c.x + o.x, c.y + o.y}, 1.8f, ShapeStyle{f}); });
        }
        break;
    case ArenaThemeId::StoneCourtyard: // cobbles with moss between
        for (float y = 0; y < S; y += 16)
            for (float x = 0; x < S; x += 16) {
                Color c = shade(t.ground, 0.85f + h.unit() * 0.3f);
                drawRoundedRect(b, Rect{x + 1.5f, y + 1.5f, 13, 13}, 4, ShapeStyle{c});
                // The moss is centred where four stones meet, and all four are already painted, so
                // it lies over their corners.
                if (h.unit() < 0.12f) drawDisc(b, {x, y}, 3.5f, ShapeStyle{Color::hex(0x4E6B3A, 0.7f)});
            }
        break;
    case ArenaThemeId::EmberForge: // coal beds and glowing channels
        for (int i = 0; i < 60; ++i) {
            Vec2 c{h.unit() * S, h.unit() * S};
            float r = 3 + h.unit() * 6;
            wrapped([&](Vec2 o) {
                drawDisc(b, {c.x + o.x, c.y + o.y}, r, ShapeStyle{Color::hex(0x3A2620)});
            });
        }
        for (int i = 0; i < 3; ++i) {
            Vec2 c{h.unit() * S, h.unit() * S};
            wrapped([&](Vec2 o) {
                drawGlow(b, {c.x + o.x, c.y + o.y}, 34, Color::hex(0xFF5A12, 0.55f));
                drawDisc(b, {c.x + o.x, c.y + o.y}, 7, ShapeStyle{Color::hex(0xFFB040)});
            });
        }
        break;
    case ArenaThemeId::NightRooftop: // the lit windows of the city far below
        for (float y = 6; y < S; y += 64)
            for (float x = 6; x < S; x += 48) {
                drawRoundedRect(b, Rect{x, y, 36, 52}, 3, ShapeStyle{Color::hex(0x1A2440)});
                // Six rows of four windows, each lit with a chance of 0.35, so about 8 of 24
                // shine. The second roll, for the tint, is made only for a lit one.
                for (float wy = y + 4; wy < y + 48; wy += 8)
                    for (float wx = x + 4; wx < x + 32; wx += 8)
                        if (h.unit() < 0.35f)
                            fillRect(b, wx, wy, wx + 4, wy + 4,
                                     mix(t.groundDetail, Color::white(), h.unit() * 0.5f));
            }
        break;
    case ArenaThemeId::SandPit: { // the crowd in the stands: rows of spectators, kept dim
        constexpr int CELL = 32;
        const Color shirts[] = {Color::hex(0x2A3566), Color::hex(0x3B2A55), Color::hex(0x24404A),
                                Color::hex(0x4A3A2A), Color::hex(0x30304A)};
        const Color skins[] = {Color::hex(0x5E4A40), Color::hex(0x4C3B33), Color::hex(0x6B5648)};
        const int cells = b.width() / CELL;
        for (int row = 0; row < cells; ++row)
            for (int col = 0; col < cells; ++col) {
                // Odd rows shift by half a cell and each spectator by 0 to 4 pixels to the left,
                // which breaks up the grid. The last one in an odd row can reach over the right
                // edge, and its wrapped copy then shows at the left.
                float x = static_cast<float>(col * CELL + CELL / 2 + (row % 2) * (CELL / 2)) -
                          static_cast<float>(h.next() % 5);
                float y = static_cast<float>(row * CELL + CELL / 2);
                Color shirt = shade(shirts[h.next() % 5], 0.8f), skin = shade(skins[h.next() % 3], 0.8f);
                wrapped([&](Vec2 o) {
                    drawCapsule(b, {x + o.x - 8, y + o.y + 12}, {x + o.x + 8, y + o.y + 12}, 8,
                                ShapeStyle{shirt});
                    drawDisc(b, {x + o.x, y + o.y}, 7, ShapeStyle{skin});
                });
            }
        break;
    }
    default: // paving, every 3 units
        for (float x = 0; x < S; x += 3 * ArenaArt::PIXELS_PER_UNIT)
            fillRect(b, x, 0, x + 2.5f, S, t.groundDetail);
        for (float y = 0; y < S; y += 3 * ArenaArt::PIXELS_PER_UNIT)
            fillRect(b, 0, y, S, y + 2.5f, t.groundDetail);
        break;
    }
}

} // namespace

// Painted once for each theme id and pixel size, then kept. Theme colours are not part of the key,
// so a later call with the same id and size returns the first picture. Callers may hold the
// reference, because adding to a std::map does not move its other elements.
const std::vector<ArenaArt::FloorPiece>& ArenaArt::floor(const ArenaTheme& theme, float halfWidth,
                                                         float halfHeight) {
    static std::map<std::tuple<int, int, int>, std::vector<FloorPiece>> cache;
    const float ppu = PIXELS_PER_UNIT;
    const int w = static_cast<int>(std::lround(halfWidth * 2 * ppu));
    const int h = static_cast<int>(std::lround(halfHeight * 2 * ppu));
    auto key = std::make_tuple(static_cast<int>(theme.id), w, h);
    if (auto it = cache.find(key); it != cache.end()) return it->second;

    PixelBuffer b(w, h, theme.floor);
    switch (theme.id) {
    case ArenaThemeId::DuskMeadow:
        meadowFloor(b, theme, ppu);
        break;
    case ArenaThemeId::StoneCourtyard:
        courtyardFloor(b, theme, ppu);
        break;
    case ArenaThemeId::EmberForge:
        forgeFloor(b, theme, ppu);
        break;
    case ArenaThemeId::NightRooftop:
        rooftopFloor(b, theme, ppu);
        break;
    case ArenaThemeId::SandPit:
        sandFloor(b, theme, ppu);
        break;
    case ArenaThemeId::Classic:
        classicFloor(b, theme, ppu);
        break;
    }
    // The centre mark: a ring 0.7 of the smaller half-size across, and on the themed floors a
    // chalk line just inside the walls.
    const Vec2 c{static_cast<float>(w) / 2, static_cast<float>(h) / 2};
    // The radius is 0.35 of the smaller half-size: for halves of 10 and 6 units it is 2.1 units,
    // so the ring fits the narrow side.
    const float r = std::min(halfWidth, halfHeight) * 0.35f * ppu;
    Color mark = theme.floorMark;
    if (theme.id != ArenaThemeId::Classic) mark.a = 0.55f;
    strokeRing(b, c, r, 0.14f * ppu, mark);
    if (theme.id != ArenaThemeId::Classic) {
        drawDisc(b, c, 0.18f * ppu, ShapeStyle{mark});
        const float in = 0.6f * ppu, lw = 0.1f * ppu;
        fillRect(b, in, in, static_cast<float>(w) - in, in + lw, mark);
        fillRect(b, in, static_cast<float>(h) - in - lw, static_cast<float>(w) - in,
                 static_cast<float>(h) - in, mark);
        // The side lines stop short of the top and bottom ones, since a translucent mark blended
        // twice would make the corners stand out.
        fillRect(b, in, in + lw, in + lw, static_cast<float>(h) - in - lw, mark);
        fillRect(b, static_cast<float>(w) - in - lw, in + lw, static_cast<float>(w) - in,
                 static_cast<float>(h) - in - lw, mark);
        fillRect(b, c.x - lw / 2, in, c.x + lw / 2, static_cast<float>(h) - in,
                 Color(mark.r, mark.g, mark.b, 0.3f));
    }
    std::vector<FloorPiece> pieces;
    for (int y0 = 0; y0 < h; y0 += FLOOR_PIECE)
        for (int x0 = 0; x0 < w; x0 += FLOOR_PIECE) {
            // Pieces at the right and bottom edges shrink to what is left: a floor 2.5 pieces wide
            // gives 1, 1 and 0.5. The centre uses the cut's own size, so small pieces still meet
            // their neighbours.
            PixelRect cut{x0, y0, std::min(FLOOR_PIECE, w - x0), std::min(FLOOR_PIECE, h - y0)};
            // Rows count from the top in the picture and world y points up.
            Vec2 centre{-halfWidth + (static_cast<float>(x0) + static_cast<float>(cut.w) / 2) / ppu,
                        halfHeight - (static_cast<float>(y0) + static_cast<float>(cut.h) / 2) / ppu};
            pieces.push_back({toSprite(crop(b, cut), ppu), centre});
        }
    return cache[key] = std::move(pieces);
}

std::shared_ptr<Sprite> ArenaArt::groundTile(const ArenaTheme& theme) {
    static std::map<int, std::shared_ptr<Sprite>> cache;
    if (auto it = cache.find(static_cast<int>(theme.id)); it != cache.end()) return it->second;
    const int size = static_cast<int>(GROUND_TILE * PIXELS_PER_UNIT);
    PixelBuffer b(size, size, theme.ground);
    groundPattern(b, theme);
    auto sprite = toSprite(b, PIXELS_PER_UNIT);
    cache[static_cast<int>(theme.id)] = sprite;
    return sprite;
}

std::shared_ptr<Sprite> ArenaArt::fade(Towards towards) {
    static std::map<Towards, std::shared_ptr<Sprite>> cache;
    if (auto it = cache.find(towards); it != cache.end()) return it->second;
    constexpr int N = 64;
    PixelBuffer b(N, N);
    for (int y = 0; y < N; ++y)
        for (int x = 0; x < N; ++x) {
            // Rows count from the top of the picture.
            int along = towards == Towards::Right  ? x
                        : towards == Towards::Left ? N - 1 - x
                        : towards == Towards::Up   ? N - 1 - y
                                                   : y;
            // The added half samples the middle of a pixel. t reaches 1 at the FADE_SOLID share of
            // the width and stays there. The smooth curve turns t = 0.25 into an alpha of about
            // 0.16 and leaves 0.5 at 0.5, so neither end shows an edge.
            float t = std::min(1.0f, (static_cast<float>(along) + 0.5f) / (N * FADE_SOLID));
            b.blendOver(x, y, Color(1, 1, 1, t * t * (3 - 2 * t)));
        }
    return cache[towards] = toSprite(b, N);
}

// An `h` other than Right counts as Left, and a `v` other than Up as Down.
std::shared_ptr<Sprite> ArenaArt::cornerFade(Towards h, Towards v) {
    static std::map<std::pair<Towards, Towards>, std::shared_ptr<Sprite>> cache;
    if (auto it = cache.find({h, v}); it != cache.end()) return it->second;
    constexpr int N = 64;
    PixelBuffer b(N, N);
    for (int y = 0; y < N; ++y)
        for (int x = 0; x < N; ++x) {
            // As fade(): `along` grows towards the opaque side, here the nearer of the two.
            int alongX = h == Towards::Right ? x : N - 1 - x;
            int alongY = v == Towards::Up ? N - 1 - y : y; // rows count from the top
            // Taking the smaller distance lets either clear side win: 60 across and 5 up counts as
            // 5. Along the opaque sides the value equals that of fade(), so corner and side pieces
            // join without a step.
            int along = std::min(alongX, alongY);
            float t = std::min(1.0f, (static_cast<float>(along) + 0.5f) / (N * FADE_SOLID));
            b.blendOver(x, y, Color(1, 1, 1, t * t * (3 - 2 * t)));
        }
    return cache[{h, v}] = toSprite(b, N);
}

std::shared_ptr<Sprite> ArenaArt::mote() {
    // Painted on the first call and shared afterwards. The glow's radius of 30 leaves 2 pixels
    // free at each edge, so it is not cut off.
    static auto s = [] {
        PixelBuffer b(64, 64);
        drawGlow(b, {32, 32}, 30, Color(1, 1, 1, 0.7f));
        drawDisc(b, {32, 32}, 9, ShapeStyle{Color::white()});
        return toSprite(b, 64);
    }();
    return s;
}

} // namespace flail
