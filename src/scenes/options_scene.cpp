// The "Options" scene: a card with the music and the sound switches, each with its icon and
// name, the calm-fights switch (no screen shake or hit flash), and the back button.
#include "content/art/art_sprites.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "ui/kit/ui_kit.h"
#include "ui/kit/ui_style.h"
#include "ui/options_controller.h"
#include "ui/toggle.h"

namespace flail {
namespace {

/// One switch row; `icon` nullptr: the caption alone.
Toggle* switchRow(GameObject* body, const char* name, const char* caption, const KitIcon* icon, float y) {
    if (icon)
        UiKit::noTouch(UiFactory::image(std::string(name) + "Icon", body,
                                        UiLayout::centred({0, 1}, {110, y}, {88, 88}),
                                        UiKit::iconSprite(*icon), UiStyle::TEXT));
    // The caption starts at 180 whether or not there is an icon, so the rows stay aligned.
    UiFactory::text(std::string(name) + "Caption", body, UiLayout::at({0, 1}, {180, y}, {470, 70}, {0, 0.5f}),
                    caption, UiStyle::TYPE_BUTTON, UiStyle::TEXT, TextAnchor::MiddleLeft, FontStyle::Bold);
    GameObject* go = UiFactory::image(name, body, UiLayout::centred({1, 1}, {-170, y}, {232, 125}),
                                      artSprite("ui/switch_on"))
                         ->gameObject();
    // Toggle is added while the object is inactive so that both sprites are set before it wakes at
    // setActive(true); added to an active object it could wake without them.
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
    // The listener holds the raw controller pointer, so the controller has to live as long as the
    // button; both belong to this scene.
    UiKit::topBar(canvas, "Options", ClickSound::Silent)->onClick.addListener([c] { c->back(); });
    GameObject* body = UiKit::panel(
        "OptionsCard", canvas,
        UiLayout::centred({0.5f, 0.5f}, {0, -UiStyle::TOP_BAR_HEIGHT * 0.5f}, {820, 700}), "Settings");
    // switchRow takes the icon by pointer so that nullptr can mean none; it reads the value during
    // the call only, so these locals need not outlive the build.
    const KitIcon music = KitIcon::Music, sound = KitIcon::Sound;
    // Rows are 160 units apart and a switch is 125 tall, leaving 35 between neighbours.
    c->music = switchRow(body, "MusicToggle", "Music", &music, -110);
    c->sound = switchRow(body, "SoundToggle", "Sound effects", &sound, -270);
    c->calm = switchRow(body, "CalmToggle", "Calm fights", nullptr, -430);
    UiFactory::text("OptionsHint", body, UiLayout::stretch({0, 0}, {1, 0}, {40, 24}, {-40, 80}),
                    "Calm: no shake or flash. Changes are kept at once.", UiStyle::TYPE_CAPTION,
                    UiStyle::TEXT_MUTED);
}

const RegisterScene registration("Options", &buildOptionsScene);

} // namespace
} // namespace flail
