// Color32: an 8-bit RGBA colour, the form vertex colours and pixels take. Conversions to and
// from the float Color of math.h round to the nearest step.
#pragma once

#include "engine/base/math.h"

#include <cstdint>

namespace flail {

struct Color32 {
    uint8_t r = 255, g = 255, b = 255, a = 255;
    constexpr Color32() = default;
    constexpr Color32(uint8_t r_, uint8_t g_, uint8_t b_, uint8_t a_ = 255) : r(r_), g(g_), b(b_), a(a_) {}
    constexpr bool operator==(const Color32&) const = default;

    /// From a float colour (channels clamped to 0..1).
    static Color32 from(Color c) {
        auto q = [](float v) { return static_cast<uint8_t>(clampf(v, 0, 1) * 255.0f + 0.5f); };
        return {q(c.r), q(c.g), q(c.b), q(c.a)};
    }
    constexpr Color toColor() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }
    /// Channel-wise product, as a tint applies to a vertex colour.
    constexpr Color32 operator*(Color32 o) const {
        return {static_cast<uint8_t>((r * o.r + 127) / 255), static_cast<uint8_t>((g * o.g + 127) / 255),
                static_cast<uint8_t>((b * o.b + 127) / 255), static_cast<uint8_t>((a * o.a + 127) / 255)};
    }
};

} // namespace flail
