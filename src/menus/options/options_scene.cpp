// The "Options" scene: a card with the music and the sound switches and the calm-fights switch
// (no screen shake or hit flash), each with its icon and name, and the back button.
#include "content/art/art_sprites.h"
#include "content/fighters/painter.h"
#include "engine/render/raster/pixel_buffer.h"
#include "engine/render/raster/shapes.h"
#include "engine/render/sprite.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "kit/ui_kit.h"
#include "kit/ui_style.h"
#include "kit/widgets/toggle.h"
#include "menus/options/options_controller.h"

#include <cmath>
#include <memory>

namespace flail {
namespace {

/// The calm-fights row's icon: two gentle waves, drawn in the kit icons' white.
std::shared_ptr<Sprite> calmIcon() {
    static std::shared_ptr<Sprite> icon = [] {
        constexpr int S = 96;
        PixelBuffer b(S, S);
        for (float row : {36.0f, 62.0f}) {
            Vec2 last{10, row};
            for (int i = 1; i <= 24; ++i) {
                float x = 10 + static_cast<float>(i) * (S - 20) / 24.0f;
                Vec2 next{x, row + 7 * std::sin((x - 10) / (S - 20) * 2 * 3.14159265f)};
                drawCapsule(b, last, next, 5, ShapeStyle{Color::white()});
                last = next;
            }
        }
        return Sprite::fromPixels(S, S, bytesOf(b), S);
    }();
    return icon;
}

constexpr int ROWS = 3;
constexpr float HINT_STRIP = 80; // the hint's line along the card's bottom

/// Switch row `row` (from the top) with its icon and caption. The rows share what the card's
/// body holds above the hint evenly, however tall the screen lets the card be.
Toggle* switchRow(GameObject* body, const char* name, const char* caption, std::shared_ptr<Sprite> icon,
                  int row) {
    const float share = (static_cast<float>(row) + 0.5f) / ROWS;
    const float along = 1 - share, y = HINT_STRIP * share; // the row's middle
    UiKit::noTouch(UiFactory::image(std::string(name) + "Icon", body,
                                    UiLayout::centred({0, along}, {110, y}, {88, 88}), std::move(icon),
                                    UiStyle::TEXT));
    UiFactory::text(std::string(name) + "Caption", body,
                    UiLayout::at({0, along}, {180, y}, {470, 70}, {0, 0.5f}), caption, UiStyle::TYPE_BUTTON,
                    UiStyle::TEXT, TextAnchor::MiddleLeft, FontStyle::Bold);
    GameObject* go = UiFactory::image(name, body, UiLayout::centred({1, along}, {-170, y}, {232, 125}),
                                      artSprite("ui/switch_on"))
                         ->gameObject();
    go->setActive(false);
    auto* t = go->addComponent<Toggle>();
    t->on = artSprite("ui/switch_on");
    t->off = artSprite("ui/switch_off");
    go->setActive(true);
    return t;
}

void buildOptionsScene() {
    GameObject* canvas = UiKit::menuScreen("Canvas");
    GameObject* ctrlObj = GameObject::create("OptionsController");
    auto* c = ctrlObj->addComponent<OptionsController>();
    UiKit::topBar(canvas, "Options", ClickSound::Silent)->onClick.addListener([c] { c->back(); });
    GameObject* body = UiKit::bandPanel("OptionsCard", canvas, 0, {840, 760}, "Settings");
    c->music = switchRow(body, "MusicToggle", "Music", UiKit::iconSprite(KitIcon::Music), 0);
    c->sound = switchRow(body, "SoundToggle", "Sound effects", UiKit::iconSprite(KitIcon::Sound), 1);
    c->calm = switchRow(body, "CalmToggle", "Calm fights", calmIcon(), 2);
    UiFactory::text("OptionsHint", body, UiLayout::stretch({0, 0}, {1, 0}, {40, 24}, {-40, HINT_STRIP}),
                    "Calm fights: no shake, no flash.", UiStyle::TYPE_CAPTION, UiStyle::TEXT_MUTED);
}

const RegisterScene registration("Options", &buildOptionsScene);

} // namespace
} // namespace flail
