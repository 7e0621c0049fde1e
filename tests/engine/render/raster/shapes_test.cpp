// Shape rasterisers and the pixel buffer's compositing: anti-aliased edges, exact interior and
// exterior values, shapes confined to their bounds, and straight-alpha "over" arithmetic.
#include "engine/base/log.h"
#include "engine/render/raster/pixel_buffer.h"
#include "engine/render/raster/sdf.h"
#include "engine/render/raster/shapes.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>

using namespace flail;

namespace {
// Opaque and without a shared channel, so the red and blue parts of a blended pixel show how much
// each layer gave.
constexpr Color RED{1, 0, 0, 1};
constexpr Color BLUE{0, 0, 1, 1};

// Adds up coverage in whole pixels: alpha 255 counts 1 and alpha 128 about 0.5. For an opaque
// shape on an empty buffer the sum approximates its area.
double alphaSum(const PixelBuffer& b) {
    double s = 0;
    for (const Rgba8& p : b.pixels())
        s += p.a / 255.0;
    return s;
}
} // namespace

TEST(PixelBuffer, BlendOverUsesStraightAlpha) {
    PixelBuffer b(2, 1);
    b.at(0, 0) = Rgba8::from(BLUE);
    b.blendOver(0, 0, {1, 0, 0, 0.5f});
    // Both layers give 0.5 * 255 = 127.5, stored as 128, while alpha is 0.5 + 1 * 0.5 = 1.
    EXPECT_EQ(b.at(0, 0), (Rgba8{128, 0, 128, 255}));
    // Over a transparent pixel the colour stays pure (not darkened by premultiplying).
    b.blendOver(1, 0, RED, 0.5f);
    EXPECT_EQ(b.at(1, 0), (Rgba8{255, 0, 0, 128}));
    // Half over half: alpha 0.75, colour weighted 2:1 towards the top layer.
    b.blendOver(1, 0, {0, 0, 1, 0.5f});
    // The lower alpha is the stored 128/255, slightly over a half, so the result is 0.751 * 255 =
    // 191.5, rounded to 192. Blue is 0.5 / 0.751 of the colour, hence 170, and red gets the
    // remaining 85.
    EXPECT_EQ(b.at(1, 0), (Rgba8{85, 0, 170, 192}));
    b.blendOver(5, 5, RED); // outside: ignored
    EXPECT_EQ(b.get(5, 5), Rgba8{});
}

TEST(PixelBuffer, NegativeSizeIsLoggedAndEmpty) {
    // Must exist before the buffer, whose constructor logs the warning.
    LogCapture log;
    PixelBuffer b(-3, 4);
    EXPECT_TRUE(b.empty());
    EXPECT_EQ(b.width(), 0);
    EXPECT_TRUE(log.has(LogLevel::Warning, "negative"));
}

TEST(Shapes, DiscIsExactInsideClearOutsideAndSmoothOnTheEdge) {
    PixelBuffer b(64, 64);
    const Vec2 c{32, 32};
    const float r = 20.3f;
    drawDisc(b, c, r, {RED});
    EXPECT_EQ(b.at(32, 32), Rgba8::from(RED));
    EXPECT_EQ(b.at(2, 2).a, 0);
    int partial = 0;
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            // Signed distance from the pixel's centre to the rim, negative inside. On row 32, x =
            // 51 gives -0.79 and must be full, x = 53 gives 1.21 and must be clear, and x = 52
            // gives 0.21, inside the one-pixel band where partial alpha is allowed.
            float d = Vec2::distance({static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f}, c) - r;
            std::uint8_t a = b.at(x, y).a;
            if (d < -0.5f) {
                ASSERT_EQ(a, 255) << x << "," << y;
            }
            if (d > 0.5f) {
                ASSERT_EQ(a, 0) << x << "," << y;
            }
            if (a > 0 && a < 255) {
                ++partial;
                EXPECT_EQ(b.at(x, y).r, 255) << "edge colour must stay unpremultiplied";
            }
        }
    }
    EXPECT_GT(partial, 100); // a whole ring of edge pixels, not a few
    // Partial pixels must add up to the true area, about 1295, within 13 pixels; an edge ramp
    // shifted in or out would change the sum.
    EXPECT_NEAR(alphaSum(b), PI * r * r, PI * r * r * 0.01);
}

TEST(Shapes, EachShapeStaysInsideItsBoundsAndIsAntiAliased) {
    struct Case {
        const char* name;
        Rect bounds; // everything drawn must lie inside (pixels may touch the 1 px rim)
        std::function<void(PixelBuffer&)> draw;
    };
    const ShapeStyle s{RED, BLUE, 2.0f};
    const std::array<Case, 10> cases{{
        {"ring",
         {10, 10, 40, 40},
         [&](PixelBuffer& b) {
             // Each bounds rectangle follows from the draw arguments: here centre 30 and outer
             // radius 20 span 10 to 50 on both axes.
             drawRing(b, {30, 30}, 12, 20, s);
         }},
        {"capsule",
         {8, 20, 48, 24},
         [&](PixelBuffer& b) {
             drawCapsule(b, {20, 32}, {44, 32}, 12, s);
         }},
        {"tapered",
         {16, 6, 28, 40},
         [&](PixelBuffer& b) {
             // The wide end reaches down to 32 + 14 = 46 and the narrow one up to 8 - 2 = 6,
             // giving the height of 40.
             drawTaperedCapsule(b, {30, 32}, 14, {30, 8}, 2, s);
         }},
        {"rounded",
         {5, 9, 50, 30},
         [&](PixelBuffer& b) {
             drawRoundedRect(b, {5, 9, 50, 30}, 8, s);
         }},
        {"blade",
         {22, 4, 20, 56},
         [&](PixelBuffer& b) {
             drawBlade(b, {32, 60}, {32, 4}, 20, s, BLUE);
         }},
        {"axe",
         {4, 2, 56, 60},
         [&](PixelBuffer& b) {
             drawAxeHead(b, {4, 32}, {60, 32}, 20, 60, s);
         }},
        {"star",
         {8, 8, 48, 48},
         [&](PixelBuffer& b) {
             drawStar(b, {32, 32}, 6, 10, 24, 15, s, 1.5f);
         }},
        {"lock",
         {12, 6, 40, 52},
         [&](PixelBuffer& b) {
             drawLock(b, {12, 6, 40, 52}, {RED, BLUE, BLUE, BLUE, 2});
         }},
        {"arrow",
         {12, 12, 40, 40},
         [&](PixelBuffer& b) {
             drawArrow(b, {32, 32}, 40, ArrowDirection::Left, ArrowKind::Arrow, 8, s);
         }},
        {"panel",
         {6, 6, 52, 40},
         [&](PixelBuffer& b) {
             drawPanel(b, {6, 6, 52, 40}, 10, {RED, BLUE, BLUE, 2, {1, 1, 1, 0.5f}, 2, 5, BLUE});
         }},
    }};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PixelBuffer b(64, 64);
        c.draw(b);
        int inside = 0, partial = 0;
        for (int y = 0; y < 64; ++y) {
            for (int x = 0; x < 64; ++x) {
                std::uint8_t a = b.at(x, y).a;
                const float fx = static_cast<float>(x), fy = static_cast<float>(y);
                // A pixel covers x to x + 1 and passes if it even touches the bounds. For the
                // ring, columns 9 and 50 are tolerated, 8 and 51 must be clear.
                bool in = fx + 1 >= c.bounds.x && fx <= c.bounds.x + c.bounds.width && fy + 1 >= c.bounds.y &&
                          fy <= c.bounds.y + c.bounds.height;
                if (!in) {
                    ASSERT_EQ(a, 0) << "drawn outside its bounds at " << x << "," << y;
                }
                inside += a == 255;
                partial += a > 0 && a < 255;
            }
        }
        // Without these minimums a shape that drew nothing would pass the bounds check.
        EXPECT_GT(inside, 20);
        EXPECT_GT(partial, 8);
    }
}

TEST(Shapes, RingIsHollowAndOutlineSitsOnTheInsideOfTheEdge) {
    PixelBuffer ring(64, 64);
    drawRing(ring, {32, 32}, 10, 20, {RED});
    EXPECT_EQ(ring.at(32, 32).a, 0);
    // Column 47 is 15 px from the centre, midway between the radii 10 and 20.
    EXPECT_EQ(ring.at(32 + 15, 32), Rgba8::from(RED));

    PixelBuffer box(40, 40);
    drawRoundedRect(box, {0, 0, 40, 40}, 6, {RED, BLUE, 4});
    EXPECT_EQ(box.at(20, 20), Rgba8::from(RED));
    EXPECT_EQ(box.at(20, 1), Rgba8::from(BLUE)); // inside the 4 px outline band
    // The pixel's centre is 5.5 * sqrt(2) = 7.8 px from the corner's centre at (6, 6), beyond the
    // radius of 6.
    EXPECT_EQ(box.at(0, 0).a, 0);                // cut by the corner radius
}

TEST(Shapes, StarHasTipsAndNotches) {
    PixelBuffer b(100, 100);
    drawStar(b, {50, 50}, 5, 18, 45, 0, {RED});
    EXPECT_EQ(b.at(50, 50).a, 255);
    EXPECT_EQ(b.at(50, 9).a, 255); // along the top tip
    EXPECT_EQ(b.at(63, 14).a, 0);  // between the top tip and the next one
    // Tips reach 45 px but notches only 18, and this pixel is 30 px straight below the centre.
    EXPECT_EQ(b.at(50, 80).a, 0);  // the bottom is a notch for a 5-point star
}

TEST(Shapes, LeftArrowIsTheMirrorOfTheRightArrow) {
    for (ArrowKind kind : {ArrowKind::Chevron, ArrowKind::Arrow}) {
        PixelBuffer l(64, 64), r(64, 64);
        drawArrow(l, {32, 32}, 56, ArrowDirection::Left, kind, 10, {RED});
        drawArrow(r, {32, 32}, 56, ArrowDirection::Right, kind, 10, {RED});
        int tipX = -1, rowSum = 0, rows = 0;
        for (int y = 0; y < 64; ++y) {
            for (int x = 0; x < 64; ++x) {
                // Centre 32 lies between columns 31 and 32, so column x mirrors to 63 - x. One
                // alpha level of rounding is allowed.
                ASSERT_NEAR(l.at(x, y).a, r.at(63 - x, y).a, 1) << x << "," << y;
                if (r.at(x, y).a <= 128) continue;
                // A column further right restarts the tally, so in the end only rows of the
                // outermost column are averaged.
                if (x > tipX) {
                    tipX = x;
                    rowSum = 0;
                    rows = 0;
                }
                if (x == tipX) {
                    rowSum += y;
                    ++rows;
                }
            }
        }
        // The pixels furthest in the pointing direction form the tip, centred on the middle row.
        EXPECT_GT(tipX, 44);
        // Rows 31 and 32 straddle the centre line y = 32, so their mean index is 31.5.
        EXPECT_NEAR(static_cast<double>(rowSum) / rows, 31.5, 1.0);
    }
}

TEST(Sdf, PolygonSignDoesNotDependOnWinding) {
    // The same square listed in opposite directions; the distance must stay negative inside for
    // both.
    const std::array<Vec2, 4> cw{{{0, 0}, {10, 0}, {10, 10}, {0, 10}}};
    const std::array<Vec2, 4> ccw{{{0, 0}, {0, 10}, {10, 10}, {10, 0}}};
    for (Vec2 p : {Vec2{5, 5}, Vec2{1, 5}, Vec2{-3, 4}, Vec2{13, 14}}) {
        EXPECT_FLOAT_EQ(sdf::polygon(p, cw), sdf::polygon(p, ccw));
    }
    EXPECT_FLOAT_EQ(sdf::polygon({5, 5}, cw), -5.0f);
    EXPECT_FLOAT_EQ(sdf::polygon({-3, 5}, cw), 3.0f);
    // Past a corner the nearest point is the corner itself: offsets 3 and 4 from (10, 10) give 5.
    EXPECT_FLOAT_EQ(sdf::polygon({13, 14}, cw), 5.0f);
}

TEST(Shapes, ShapesPartlyOffTheImageAreClipped) {
    PixelBuffer b(16, 16);
    // The centre is off the image, yet pixel (0, 0) is only 6.4 px from it, within the radius of
    // 12.
    drawDisc(b, {-4, -4}, 12, {RED});
    // Both ends lie outside, so only the middle of the band, rows 5 to 10, crosses the image.
    drawCapsule(b, {-50, 8}, {100, 8}, 3, {RED});
    drawPanel(b, {-20, 10, 100, 100}, 8, {RED, BLUE});
    EXPECT_EQ(b.at(0, 0).a, 255);
    EXPECT_EQ(b.at(15, 8).a, 255);
    EXPECT_EQ(b.at(15, 15).a, 255);
    // Clear of all three shapes: above the band and the panel, and right of the disc.
    EXPECT_EQ(b.at(15, 2).a, 0);
}
