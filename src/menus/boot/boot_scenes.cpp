// The boot scenes. "Welcome" is the game's first scene: the backdrop and the Welcome controller,
// which leaves at once. "Splash" shows the title over a filling bar for two seconds, then the
// start screen opens.
#include "battle/battle_back_key.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/scene/time.h"
#include "kit/ui_kit.h"
#include "kit/ui_style.h"
#include "menus/boot/splash_tovak.h"
#include "menus/boot/welcome.h"

namespace flail {
namespace {

// The splash's bar fills over the splash's two seconds.
class SplashBar : public Component {
  public:
    Image* fill = nullptr;

  protected:
    void update() override {
        elapsed_ += Time::deltaTime();
        fill->setFillAmount(elapsed_ / SplashTovak::WAIT_SECONDS);
    }

  private:
    float elapsed_ = 0;
};

void buildWelcomeScene() {
    UiKit::menuScreen("Canvas");
    // Lives for the whole run: what every scene needs from the boot (the back key in battles).
    BattleBackKey::install();
    GameObject::create("Welcome")->addComponent<Welcome>();
}

void buildSplashScene() {
    GameObject* canvas = UiKit::menuScreen("Canvas");
    UiKit::gameTitle("Title", canvas, UiLayout::centred({0.5f, 0.5f}, {-20, 60}, {760, 220}));
    UiFactory::text("Tagline", canvas, UiLayout::centred({0.5f, 0.5f}, {0, -100}, {900, 50}),
                    "Drag to swing. Flail to win.", UiStyle::TYPE_BODY, UiStyle::TEXT_MUTED);
    UiLayout bar = UiLayout::centred({0.5f, 0.5f}, {0, -200}, {520, 24});
    UiKit::noTouch(UiFactory::image("LoadTrack", canvas, bar, UiKit::bar(), UiStyle::TRACK));
    Image* fill = UiFactory::image("LoadFill", canvas, bar, UiKit::bar(), UiStyle::ACCENT);
    fill->setType(Image::Type::Filled);
    fill->setFillMethod(Image::FillMethod::Horizontal);
    fill->setFillAmount(0);
    UiKit::noTouch(fill);
    canvas->addComponent<SplashBar>()->fill = fill;
    GameObject::create("SplashTovak")->addComponent<SplashTovak>();
}

const RegisterScene welcome("Welcome", &buildWelcomeScene);
const RegisterScene splash("Splash", &buildSplashScene);

} // namespace
} // namespace flail
