// The screen size shared by cameras, canvases and input.
#include "engine/render/screen.h"

namespace flail {
namespace {
// Process-wide state behind the static Screen accessors, read and written without a lock.
int g_width = 1280, g_height = 720;
SafeInsets g_insets;
bool g_upright = false;

// Needs room >= 0, which holds because setSize raises both sizes to at least 1 first. A negative
// inset becomes 0.
int clampInset(int v, int room) {
    return v < 0 ? 0 : v > room ? room : v;
}
} // namespace
int Screen::width() {
    return g_width;
}
int Screen::height() {
    return g_height;
}
void Screen::setSize(int width, int height, SafeInsets insets) {
    g_width = width < 1 ? 1 : width;
    g_height = height < 1 ? 1 : height;
    // Left is clamped first and right gets only what it leaves: width 100 with insets 80 and 50
    // gives 80 and 19, one column wide.
    g_insets.left = clampInset(insets.left, g_width - 1);
    g_insets.right = clampInset(insets.right, g_width - 1 - g_insets.left);
    // Bottom has the same precedence over top.
    g_insets.bottom = clampInset(insets.bottom, g_height - 1);
    g_insets.top = clampInset(insets.top, g_height - 1 - g_insets.bottom);
}
bool Screen::upright() {
    return g_upright;
}
void Screen::setUpright(bool upright) {
    g_upright = upright;
}
SafeInsets Screen::safeInsets() {
    return g_insets;
}
Rect Screen::safeArea() {
    return {static_cast<float>(g_insets.left), static_cast<float>(g_insets.bottom),
            static_cast<float>(g_width - g_insets.left - g_insets.right),
            static_cast<float>(g_height - g_insets.bottom - g_insets.top)};
}
} // namespace flail
