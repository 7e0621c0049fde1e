// UiHarness: a headless presentation over the harness, and the input driver and readers.
#include "support/ui_harness.h"

#include "engine/render/screen.h"
#include "engine/scene/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

#include <cmath>
#include <stdexcept>

namespace flail::test {

// The harness is built first because the engine must exist before the presentation can be hooked
// into it.
UiHarness::UiHarness(int width, int height, bool draw, HarnessOptions options, std::filesystem::path dataDir)
    : harness_(options, std::move(dataDir)) {
    PresentationConfig cfg;
    cfg.headless = true;
    cfg.width = width;
    cfg.height = height;
    cfg.draw = draw;
    presentation_ = Presentation::create(cfg);
    // Throwing here skips the destructor, which is harmless to the hooks as none has been added
    // yet.
    if (!presentation_) throw std::runtime_error("headless presentation could not be made");
    harness_.engine().addHooks(presentation_.get());
}

UiHarness::~UiHarness() {
    // The engine was given a raw pointer, so it is unhooked while both objects are still alive.
    harness_.engine().removeHooks(presentation_.get());
    presentation_.reset();
}

void UiHarness::tap(Vec2 screen) {
    press(screen);
    // This frame keeps press and release apart, so the press is applied before the release is
    // queued.
    frame();
    release(screen);
    frame();
}

void UiHarness::drag(Vec2 from, Vec2 to, int steps, double secondsEach) {
    press(from);
    frame(secondsEach);
    for (int i = 1; i <= steps; ++i) {
        // With 10 steps from x = 0 to x = 100 the moves land on 10, 20, up to 100, so the release
        // adds no travel. Zero steps skip the loop and jump straight to the release.
        move(from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)));
        frame(secondsEach);
    }
    release(to);
    frame(secondsEach);
}

Vec2 UiHarness::screenPointOf(const GameObject* element, Vec2 local) {
    auto* rt = element ? element->getComponent<RectTransform>() : nullptr;
    if (!rt) return {};
    Rect r = rt->rect();
    // A zero `local` means the centre, so local point (0, 0) cannot be requested unless it is the
    // centre.
    return RectTransformUtility::localPointToScreenPoint(*rt, local == Vec2{} ? r.center() : local);
}

std::string UiHarness::textOf(std::string_view name) {
    GameObject* go = GameObject::find(name);
    auto* t = go ? go->getComponent<Text>() : nullptr;
    return t ? t->text() : std::string();
}

float UiHarness::fillOf(std::string_view name) {
    GameObject* go = GameObject::find(name);
    auto* img = go ? go->getComponent<Image>() : nullptr;
    return img ? img->fillAmount() : -1.0f;
}

Color32 UiHarness::pixelAt(Vec2 screen) {
    PixelImage img;
    if (!presentation_->readPixels(img)) return {0, 0, 0, 0};
    // Rows are stored top first, so y is flipped: at height 1080, screen y 0 reads row 1079.
    // Flooring turns -0.5 into -1, which the bounds check rejects; a plain cast would give 0.
    int x = static_cast<int>(std::floor(screen.x)),
        y = img.height - 1 - static_cast<int>(std::floor(screen.y));
    if (x < 0 || y < 0 || x >= img.width || y >= img.height) return {0, 0, 0, 0};
    const uint8_t* p =
        &img.rgba[(static_cast<size_t>(y) * static_cast<size_t>(img.width) + static_cast<size_t>(x)) * 4];
    return {p[0], p[1], p[2], p[3]};
}

GameObject* makeCanvas(const std::string& name) {
    GameObject* go = GameObject::create(name);
    go->addComponent<RectTransform>();
    go->addComponent<Canvas>();
    return go;
}

// Adds no Canvas itself, so pass a makeCanvas() object, or something beneath one, as the parent.
RectTransform* makeElement(const std::string& name, GameObject* parent, Vec2 anchorMin, Vec2 anchorMax,
                           Vec2 pivot, Vec2 position, Vec2 size) {
    GameObject* go = GameObject::create(name, parent);
    auto* rt = go->addComponent<RectTransform>();
    rt->set(anchorMin, anchorMax, pivot, position, size);
    return rt;
}

} // namespace flail::test
