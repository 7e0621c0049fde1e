// Shapes and canvases of the service overlays.
#include "services/services_look.h"
#include "engine/base/background.h"

#include "engine/render/raster/shapes.h"
#include "engine/render/render_device.h"
#include "engine/render/shape_textures.h"
#include "engine/scene/engine.h"
#include "engine/scene/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_factory.h"

#include <array>
#include <future>

namespace flail::services_look {
namespace {
// Every measure scales with `size`: at 128, half is 64, so the star is centred at (64, 67.84) with
// radii 26.88 and 60.8.
PixelImage starImage(int size) {
    PixelBuffer buf(size, size);
    float half = static_cast<float>(size) * 0.5f;
    drawStar(buf, {half, half * 1.06f}, 5, half * 0.42f, half * 0.95f, 0, ShapeStyle{}, half * 0.08f);
    PixelImage image{size, size, {}};
    // Four bytes a pixel, so 65536 bytes at size 128. They are copied out because `buf` ends with
    // this function.
    image.rgba.assign(buf.bytes(), buf.bytes() + buf.pixels().size() * 4);
    return image;
}

// The pictures behind the sprites: a few milliseconds of drawing (the soft shadows most), so
// they can be drawn on a worker while the program starts; the sprites are made on first use.
using ArtImages = std::array<PixelImage, 7>;
// The order matters: art() picks these pictures by index, so a picture added or moved here must be
// matched there.
ArtImages drawArt() {
    return {ShapeTextures::roundedRect(96, 96, 28),
            ShapeTextures::roundedRect(64, 64, 22),
            ShapeTextures::softShadow(160, 160, 40, 28),
            ShapeTextures::disc(128),
            ShapeTextures::roundedRect(640, 32, 16),
            ShapeTextures::softShadow(256, 256, 128, 70),
            starImage(128)};
}
// The future is valid from prepareArt() until art() collects the pictures.
std::future<ArtImages>& drawing() {
    static std::future<ArtImages> f;
    return f;
}
} // namespace

void prepareArt() {
    if (drawing().valid()) return;
    drawing() = std::async(Background::policy(), drawArt);
}

const Art& art() {
    static const Art a = [] {
        // get() waits if the worker is still drawing, and leaves the future invalid; that is
        // enough because this initialiser runs once. Without prepareArt() the pictures are drawn
        // here.
        ArtImages img = drawing().valid() ? drawing().get() : drawArt();
        return Art{
            ShapeTextures::sprite(img[0], 100, {32, 32, 32, 32}),
            ShapeTextures::sprite(img[1], 100, {24, 24, 24, 24}),
            ShapeTextures::sprite(img[2], 100, {64, 64, 64, 64}),
            ShapeTextures::sprite(img[3]),
            ShapeTextures::sprite(img[4], 100, {16, 16, 16, 16}),
            ShapeTextures::sprite(img[5], 64),
            ShapeTextures::sprite(img[6]),
        };
    }();
    return a;
}

GameObject* overlayCanvas(const std::string& name, int order) {
    GameObject* root = UiFactory::canvas(name);
    // The Canvas is used unchecked, so UiFactory::canvas must put one on the root it returns.
    root->getComponent<Canvas>()->sortingOrder = order;
    dontDestroyOnLoad(root);
    return root;
}

GameObject* card(const std::string& name, GameObject* parent, Vec2 anchor, Vec2 position, Vec2 size,
                 Color color) {
    // The shadow is made before the card, as its sibling. A 400 by 200 card gets a 436 by 236
    // shadow shifted by 8, and that larger rectangle must not catch touches meant for what lies
    // around the card.
    UiFactory::image(name + "Shadow", parent,
                     UiLayout::centred(anchor, position + Vec2{0, -8}, size + Vec2{36, 36}), art().shadow,
                     SHADOW)
        ->raycastTarget = false;
    return UiFactory::image(name, parent, UiLayout::centred(anchor, position, size), art().card, color)
        ->gameObject();
}

} // namespace flail::services_look
