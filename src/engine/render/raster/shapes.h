// Anti-aliased shape rasterisers: each draws one shape into a PixelBuffer through its signed
// distance, composited "over" what is already there. Coordinates are pixels, y grows downward,
// (0,0) is the top-left corner of the image and pixel (x, y) has its centre at (x+0.5, y+0.5).
#pragma once

#include "engine/base/math.h"
#include "engine/render/raster/pixel_buffer.h"

namespace flail {

/// Fill colour plus an optional outline drawn on the inside of the shape's edge.
struct ShapeStyle {
    Color fill = Color::white();
    Color outline = Color::clear();
    float outlineWidth = 0.0f; // pixels; 0 = no outline
};

/// Vertical gradient face with a border, a soft top highlight and an optional "thickness" lip.
struct PanelStyle {
    Color top = Color::white();
    Color bottom = Color::white();
    Color border = Color::clear();
    float borderWidth = 0.0f;                   // pixels
    Color highlight = {1.0f, 1.0f, 1.0f, 0.0f}; // a line just inside the border, fading by mid-height
    float highlightWidth = 2.0f;                // pixels
    float depth = 0.0f;                         // pixels of darker lip below the face (arcade buttons)
    Color depthColor = Color::black();
};

struct LockStyle {
    Color body = Color::white();
    Color shackle = Color::white();
    Color keyhole = Color::black();
    Color outline = Color::clear();
    float outlineWidth = 0.0f;
};

enum class ArrowDirection { Left, Right };
enum class ArrowKind { Chevron, Arrow }; // a bare ">" or a ">" with a shaft

/// All calls below draw once into `buf` (caller owns it); parts outside the image are clipped.
/// Sizes and positions are in pixels.
void drawDisc(PixelBuffer& buf, Vec2 centre, float radius, const ShapeStyle& style);
void drawRing(PixelBuffer& buf, Vec2 centre, float innerRadius, float outerRadius, const ShapeStyle& style);
void drawCapsule(PixelBuffer& buf, Vec2 a, Vec2 b, float radius, const ShapeStyle& style);
/// A capsule tapering from `radiusA` at `a` to `radiusB` at `b` (limbs, droplets).
void drawTaperedCapsule(PixelBuffer& buf, Vec2 a, float radiusA, Vec2 b, float radiusB,
                        const ShapeStyle& style);
/// `rect` is the min corner (top-left) plus size.
void drawRoundedRect(PixelBuffer& buf, const Rect& rect, float cornerRadius, const ShapeStyle& style);
/// A sword blade from the guard end `base` to the point `tip`; `fuller` (if visible) is the groove.
void drawBlade(PixelBuffer& buf, Vec2 base, Vec2 tip, float width, const ShapeStyle& style,
               Color fuller = Color::clear());
/// An axe head: narrow at the haft end `eye` (height `eyeHeight`), widening to a curved cutting
/// edge centred at `edge` (height `edgeHeight`), with bearded, hollow flanks.
void drawAxeHead(PixelBuffer& buf, Vec2 eye, Vec2 edge, float eyeHeight, float edgeHeight,
                 const ShapeStyle& style);
/// A star with `points` tips (at least 3), first tip pointing up at rotation 0 (degrees, clockwise).
void drawStar(PixelBuffer& buf, Vec2 centre, int points, float innerRadius, float outerRadius,
              float rotationDegrees, const ShapeStyle& style, float cornerRounding = 0.0f);
/// A padlock filling `rect`: a shackle arch on top of a rounded body with a keyhole.
void drawLock(PixelBuffer& buf, const Rect& rect, const LockStyle& style);
/// An arrow or chevron of height `size` centred at `centre`, strokes `thickness` px thick.
void drawArrow(PixelBuffer& buf, Vec2 centre, float size, ArrowDirection direction, ArrowKind kind,
               float thickness, const ShapeStyle& style);
/// A rounded panel or button filling `rect` (the lip, if any, is inside `rect` at the bottom).
void drawPanel(PixelBuffer& buf, const Rect& rect, float cornerRadius, const PanelStyle& style);
/// A soft radial glow: alpha falls from `color.a` at the centre to 0 at `radius`.
void drawGlow(PixelBuffer& buf, Vec2 centre, float radius, Color color);

} // namespace flail
