// The "Kit" sandbox: every piece of the shared UI look on one screen (title, panel, buttons,
// icon buttons, coin label, stars, lock badge), to judge the look at any screen shape.
// `flail --scene Kit` opens it.
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "kit/ui_kit.h"
#include "kit/ui_style.h"

namespace flail {
namespace {

void buildKitScene() {
    GameObject* canvas = UiKit::menuScreen("Canvas");
    UiKit::topBar(canvas, "UI kit", ClickSound::Play);
    UiKit::coinLabel("Coins", canvas, UiLayout::at({1, 1}, {-UiStyle::MARGIN, -44}, {300, 84}, {1, 1}), 1250);
    UiKit::gameTitle("Title", canvas, UiLayout::centred({0.27f, 0.62f}, {0, 0}, {760, 220}));
    GameObject* body =
        UiKit::panel("Panel", canvas, UiLayout::centred({0.72f, 0.5f}, {0, -40}, {760, 660}), "Daily reward");
    UiKit::primaryButton("Primary", body, UiLayout::centred({0.5f, 0}, {0, 110}, {420, 132}), "Collect",
                         ClickSound::Play);
    UiKit::starRow("Stars", body, UiLayout::centred({0.5f, 1}, {0, -110}, {330, 120})).show(2);
    UiKit::lockBadge("Lock", body, UiLayout::centred({0.5f, 0.5f}, {0, 0}, {120, 120}));
    UiKit::secondaryButton("Secondary", canvas, UiLayout::centred({0.27f, 0.3f}, {-190, 0}, {340, 132}),
                           "Options", ClickSound::Play);
    UiKit::primaryButton("Play", canvas, UiLayout::centred({0.27f, 0.3f}, {190, 0}, {340, 132}), "Play",
                         ClickSound::Play)
        ->setInteractable(true);
    int i = 0;
    for (KitIcon icon : {KitIcon::Pause, KitIcon::Left, KitIcon::Right, KitIcon::Music, KitIcon::Sound}) {
        UiKit::iconButton("Icon" + std::to_string(i), canvas, {0.27f, 0.12f},
                          {static_cast<float>(i - 2) * 150.0f, 0}, icon, ClickSound::Play);
        ++i;
    }
}

const RegisterScene registration("Kit", &buildKitScene);

} // namespace
} // namespace flail
