// The screen size shared by cameras, canvases and input.
#include "engine/render/screen.h"

namespace flail {
namespace {
int g_width = 1280, g_height = 720;
}
int Screen::width() { return g_width; }
int Screen::height() { return g_height; }
void Screen::setSize(int width, int height) {
    g_width = width < 1 ? 1 : width;
    g_height = height < 1 ? 1 : height;
}
} // namespace flail
