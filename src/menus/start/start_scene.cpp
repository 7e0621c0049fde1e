// The "Start" scene: the game's title, the coin balance, the mode buttons (Play for the level
// battles, Endless, Characters, Continue to the prepare screen, Options) and the daily reward
// panel with its five days, hidden until the controller finds a reward due; under it the online
// services (the feedback panel, the "More" corner, the review prompt).
#include "core/data.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "kit/coin_balance.h"
#include "kit/ui_kit.h"
#include "kit/ui_style.h"
#include "menus/menu_links.h"
#include "menus/start/daily_reward.h"
#include "menus/start/quit_question.h"
#include "menus/start/start_controller.h"
#include "menus/start/start_services.h"

#include <string>

namespace flail {
namespace {

// The reward panel: five day cards and the collect button, over a scrim.
GameObject* buildRewardPanel(GameObject* canvas, StartController* controller, DailyReward** outDaily) {
    // The scrim is the root of the whole panel and the object returned, so one setActive on it
    // shows or hides the dimming, the card and the button together.
    GameObject* root = UiKit::scrim("RewardPanel", canvas)->gameObject();
    GameObject* body = UiKit::panel("RewardCard", root, UiLayout::centred({0.5f, 0.5f}, {0, 0}, {1280, 700}),
                                    "Daily reward");
    UiFactory::text("RewardHint", body, UiLayout::stretch({0, 1}, {1, 1}, {40, -70}, {-40, -12}),
                    "A gift for every day you play, five in all.", UiStyle::TYPE_CAPTION,
                    UiStyle::TEXT_MUTED);
    // The component sits on the root; the loop below fills its daily list in day order, so entry 0
    // is Day 1 and entry 4 is Day 5.
    auto* daily = root->addComponent<DailyReward>();
    for (int i = 0; i < static_cast<int>(StartController::DAILY_REWARDS.size()); ++i) {
        // The 2.0 is the middle index of five cards, so the row is centred only while
        // DAILY_REWARDS has five entries. With a step of 232, x runs -464, -232, 0, 232, 464;
        // cards 212 wide leave gaps of 20, and the outer edges at 570 stay inside the panel's half
        // width of 640.
        float x = (static_cast<float>(i) - 2.0f) * 232.0f;
        Image* card = UiFactory::image("Day" + std::to_string(i + 1), body,
                                       UiLayout::centred({0.5f, 0.5f}, {x, 30}, {212, 280}), UiKit::pill(),
                                       UiStyle::CARD);
        card->raycastTarget = false;
        GameObject* c = card->gameObject();
        UiFactory::text(DailyReward::DAY, c, UiLayout::stretch({0, 1}, {1, 1}, {0, -62}, {0, -10}),
                        "Day " + std::to_string(i + 1), UiStyle::TYPE_BODY, UiStyle::TEXT,
                        TextAnchor::MiddleCenter, FontStyle::Bold);
        UiFactory::image(DailyReward::ICON, c, UiLayout::centred({0.5f, 0.5f}, {0, 4}, {112, 112}),
                         UiKit::coin())
            ->raycastTarget = false;
        UiFactory::text(DailyReward::AMOUNT, c, UiLayout::stretch({0, 0}, {1, 0}, {0, 14}, {0, 70}),
                        std::to_string(StartController::DAILY_REWARDS[static_cast<size_t>(i)]),
                        UiStyle::TYPE_BODY + 6, UiStyle::GOLD, TextAnchor::MiddleCenter, FontStyle::Bold);
        // A holder without a sprite and fully clear: only its children draw, the disc first and
        // the mark over it, so switching this one object shows or hides the whole tick.
        Image* tick =
            UiFactory::image(DailyReward::TICK, c, UiLayout::centred({0.5f, 0.5f}, {46, -36}, {60, 60}),
                             nullptr, Color::clear());
        tick->raycastTarget = false;
        UiFactory::image("Disc", tick->gameObject(), UiLayout::fill(), UiKit::pill(), UiStyle::GOOD)
            ->raycastTarget = false;
        UiFactory::image("Mark", tick->gameObject(), UiLayout::fill(10), UiKit::tick())->raycastTarget =
            false;
        tick->gameObject()->setActive(false);
        daily->daily.push_back(c);
    }
    Button* collect =
        UiKit::primaryButton("CollectButton", body, UiLayout::centred({0.5f, 0}, {0, 100}, {460, 132}),
                             "Collect", ClickSound::Silent);
    collect->onClick.addListener([controller] { controller->collectReward(); });
    *outDaily = daily;
    root->setActive(false);
    return root;
}

// The order matters: objects built later on the canvas lie over earlier ones, so the buttons come
// first, then the service panels, the reward and the quit question. The controller is created
// early, because the buttons' listeners need its pointer, but it is activated only at the end.
void buildStartScene() {
    GameObject* canvas = UiKit::menuScreen("Canvas");
    Text* coins = UiKit::coinLabel(
        "Coins", canvas, UiLayout::at({1, 1}, {-UiStyle::MARGIN, -UiStyle::MARGIN}, {320, 96}, {1, 1}),
        Data::getCoins());
    canvas->addComponent<CoinBalance>()->label = coins;
    UiKit::gameTitle("Title", canvas, UiLayout::centred({0.5f, 1}, {0, -250}, {760, 220}));
    UiFactory::text("Tagline", canvas, UiLayout::centred({0.5f, 1}, {0, -388}, {900, 44}),
                    "Drag to swing. Flail to win.", UiStyle::TYPE_CAPTION, UiStyle::TEXT_MUTED);

    GameObject* ctrlObj = GameObject::create("StartController");
    // Inactive while the scene is put together, so the controller does not start working with
    // reward, dailyReward, quitPanel and panels still unset.
    ctrlObj->setActive(false);
    auto* controller = ctrlObj->addComponent<StartController>();

    const Vec2 mid{0.5f, 0.5f};
    // The listener copies the controller pointer and the method pointer, since this function's
    // locals are gone by the time a button is pressed.
    auto wire = [controller](Button* b, void (StartController::*op)()) {
        b->onClick.addListener([controller, op] { (controller->*op)(); });
    };
    // The mode buttons' actions play their own click (the characters button plays none).
    // Each mode button says, under its name, where it leads.
    Button* play = UiKit::primaryButton("PlayButton", canvas, UiLayout::centred(mid, {-250, -70}, {460, 150}),
                                        "Play", ClickSound::Silent);
    UiKit::subLabel(play, "Fight the levels");
    wire(play, &StartController::onePlayer);
    Button* endless =
        UiKit::primaryButton("EndlessButton", canvas, UiLayout::centred(mid, {250, -70}, {460, 150}),
                             "Endless", ClickSound::Silent);
    UiKit::subLabel(endless, "Until you fall");
    wire(endless, &StartController::oneEndless);
    wire(UiKit::secondaryButton("CharactersButton", canvas, UiLayout::centred(mid, {-380, -250}, {360, 132}),
                                "Characters", ClickSound::Silent),
         &StartController::onCharacter);
    Button* cont =
        UiKit::secondaryButton("ContinueButton", canvas, UiLayout::centred(mid, {0, -250}, {360, 132}),
                               "Continue", ClickSound::Play);
    // The stored level counts from 0, so 0 reads "Last: level 1". The text is set once, while the
    // scene is built.
    UiKit::subLabel(cont, Data::isLastPlayEndless()
                              ? std::string("Last: Endless")
                              : "Last: level " + std::to_string(Data::getUnlockedLevel() + 1));
    // Goes straight to the prepare screen without the controller, so this button has to play its
    // own click, unlike the wired ones.
    cont->onClick.addListener([] { MenuLinks::load(MenuLinks::PREPARE_ONE); });
    wire(UiKit::secondaryButton("OptionsButton", canvas, UiLayout::centred(mid, {380, -250}, {360, 132}),
                                "Options", ClickSound::Silent),
         &StartController::options);

    StartServices::Panels services = StartServices::build(canvas);
    // openPanel() returns the first one showing, so feedback, which is built after More and lies
    // over it, is listed first.
    controller->panels = {services.feedback, services.more};
    DailyReward* daily = nullptr;
    controller->reward = buildRewardPanel(canvas, controller, &daily);
    controller->dailyReward = daily;
    controller->quitPanel = QuitQuestion::build(canvas, controller);
    ctrlObj->setActive(true);
}

// The constructor enters the builder under the scene's name during static set-up, before main; the
// scene itself is built later, when it is loaded.
const RegisterScene registration("Start", &buildStartScene);

} // namespace
} // namespace flail
