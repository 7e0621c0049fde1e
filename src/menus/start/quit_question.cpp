// QuitQuestion: the panel's layout.
#include "menus/start/quit_question.h"

#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "kit/ui_kit.h"
#include "kit/ui_style.h"
#include "menus/start/start_controller.h"

namespace flail {

// Builds the quit question as a card inside a full shade, so switching the returned root on or off
// shows or hides both together. The buttons hold the raw controller pointer, which must therefore
// stay valid for as long as they can be pressed.
GameObject* QuitQuestion::build(GameObject* canvas, StartController* controller) {
    GameObject* root = UiKit::scrim("QuitPanel", canvas)->gameObject();
    GameObject* body =
        UiKit::panel("QuitCard", root, UiLayout::centred({0.5f, 0.5f}, {0, 0}, {900, 480}), TITLE);
    UiFactory::text("QuitHint", body, UiLayout::stretch({0, 1}, {1, 1}, {50, -110}, {-50, -20}),
                    "Your coins, fighters and levels are kept.", UiStyle::TYPE_CAPTION, UiStyle::TEXT_MUTED);
    // Both actions play their own click.
    UiKit::secondaryButton("QuitButton", body, UiLayout::centred({0.5f, 0}, {-200, 110}, {340, 132}), QUIT,
                           ClickSound::Silent)
        ->onClick.addListener([controller] { controller->quitGame(); });
    // The centres lie 400 apart and each button is 340 wide, which leaves a gap of 60 between
    // them.
    UiKit::primaryButton("StayButton", body, UiLayout::centred({0.5f, 0}, {200, 110}, {340, 132}), STAY,
                         ClickSound::Silent)
        ->onClick.addListener([controller] { controller->stay(); });
    root->setActive(false);
    return root;
}

} // namespace flail
