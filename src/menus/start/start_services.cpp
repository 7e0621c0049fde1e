// The start screen's feedback panel, "More" corner and review prompt.
#include "menus/start/start_services.h"

#include "engine/platform/app.h"
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "kit/ui_kit.h"
#include "kit/ui_style.h"
#include "menus/menu_links.h"
#include "services/fb.h"
#include "services/gp.h"
#include "services/review_manger.h"

namespace flail {
namespace {

const Vec2 MID{0.5f, 0.5f};

void showOnClick(Button* b, GameObject* target, bool visible) {
    Ref<GameObject> t(target);
    b->onClick.addListener([t, visible] {
        if (GameObject* g = t.get()) g->setActive(visible);
    });
}

// Asked for by the remote status: a short word and the rate-us button. Rating hides it for good
// (the ad manager never shows it again once the rated key is 1).
GameObject* buildFeedbackPanel(GameObject* canvas) {
    GameObject* root = UiKit::scrim("PanelFeedback", canvas)->gameObject();
    GameObject* body =
        UiKit::panel("FeedbackCard", root, UiLayout::centred(MID, {0, 0}, {1000, 560}), "Enjoying Flail?");
    UiFactory::text("FeedbackText", body, UiLayout::stretch({0, 0.45f}, {1, 1}, {60, 0}, {-60, -20}),
                    "A rating helps a small game find new players. It takes a moment.", UiStyle::TYPE_BODY,
                    UiStyle::TEXT_MUTED);
    Button* rate =
        UiKit::primaryButton("RateUsButton", body, UiLayout::centred({0.5f, 0}, {200, 110}, {400, 132}),
                             "Rate us", ClickSound::Play);
    rate->onClick.addListener([] { MenuLinks::rateUs(); });
    showOnClick(rate, root, false);
    showOnClick(UiKit::secondaryButton("FeedbackLater", body,
                                       UiLayout::centred({0.5f, 0}, {-200, 110}, {360, 132}), "Not now",
                                       ClickSound::Play),
                root, false);
    root->setActive(false);
    MenuLinks::setFeedbackPanel(root);
    return root;
}

// The lower-left corner: "More" opens a panel of the outward links.
GameObject* buildMorePanel(GameObject* canvas) {
    Button* more = UiKit::secondaryButton(
        "MoreButton", canvas, UiLayout::at({0, 0}, {UiStyle::MARGIN, UiStyle::MARGIN}, {260, 120}, {0, 0}),
        "More", ClickSound::Play);
    GameObject* root = UiKit::scrim("PanelMore", canvas)->gameObject();
    showOnClick(more, root, true);
    GameObject* body =
        UiKit::panel("MoreCard", root, UiLayout::centred(MID, {0, 0}, {860, 680}), "More from Flail");
    // Two columns, three rows: share and rate, more games and our page, then close (beside the
    // store listing on a phone).
    const Vec2 size{360, 132};
    const float left = -195, right = 195;
    UiKit::secondaryButton("ShareButton", body, UiLayout::centred(MID, {left, 150}, size), "Share",
                           ClickSound::Play)
        ->onClick.addListener([] { MenuLinks::share(); });
    UiKit::secondaryButton("RateButton", body, UiLayout::centred(MID, {right, 150}, size), "Rate Flail",
                           ClickSound::Play)
        ->onClick.addListener([] { MenuLinks::rateUs(); });
    UiKit::secondaryButton("MoreGamesButton", body, UiLayout::centred(MID, {left, 0}, size), "More games",
                           ClickSound::Play)
        ->onClick.addListener([] { MenuLinks::moreGames(); });
    // fb and gp play their own click and bind themselves to the button they sit on.
    UiKit::secondaryButton("FollowButton", body, UiLayout::centred(MID, {right, 0}, size), "Follow us",
                           ClickSound::Silent)
        ->gameObject()
        ->addComponent<fb>();
    float closeX = 0;
    if (!gp::storeUrl(App::platform()).empty()) { // on the desktop there is no listing to open
        UiKit::secondaryButton("StoreButton", body, UiLayout::centred(MID, {left, -150}, size), "Store page",
                               ClickSound::Silent)
            ->gameObject()
            ->addComponent<gp>();
        closeX = right;
    }
    showOnClick(UiKit::primaryButton("MoreClose", body, UiLayout::centred(MID, {closeX, -150}, size), "Close",
                                     ClickSound::Play),
                root, false);
    root->setActive(false);
    return root;
}

} // namespace

StartServices::Panels StartServices::build(GameObject* canvas) {
    Panels panels;
    panels.more = buildMorePanel(canvas);
    panels.feedback = buildFeedbackPanel(canvas);
    // One count per showing of the start screen; the store is asked on the 1st and the 3rd.
    GameObject::create("ReviewManger")->addComponent<ReviewManger>();
    return panels;
}

} // namespace flail
