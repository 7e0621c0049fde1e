// The "AdsDemo" sandbox: a menu-like screen whose buttons call every operation of the ad and
// share manager, with a live readout of the simulated network (what is loaded, the interstitial
// cap, the banner, the last reward) and of the game clock, which stands still under a card.
// Headless, a short tour plays by itself for screenshots: the banner from the start, an
// interstitial a second after the status text is in (3 s long, its close button after 2 s)
// and a rewarded video 4 s later (6 s long); the log says when. `flail --scene AdsDemo` opens it.
#include "core/data.h"
#include "engine/base/log.h"
#include "engine/platform/prefs.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/engine.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/scene/time.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_factory.h"
#include "services/ads_control.h"
#include "services/ads_tovak.h"
#include "services/fb.h"
#include "services/gp.h"
#include "services/review_manger.h"
#include "services/services_look.h"
#include "services/simulated_ad_network.h"
#include "ui/widgets/recolor.h"

#include <cmath>
#include <cstdio>

namespace flail {
namespace {
using namespace services_look;

// The reward button and the headless tour both pass this purpose, so they make the same request.
constexpr const char* DEMO_PURPOSE = "demo_reward";

// Gives one decimal, so 12.34 becomes "12.3"; the result is limited to 31 characters.
std::string fixed1(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.1f", v);
    return buf;
}

// A card with a title and a rule, as on the other menu screens; returns its body.
GameObject* menuCard(const std::string& name, GameObject* parent, const UiLayout& layout, const std::string& title) {
    // Only the copy is shifted and enlarged, as the card is created from the original layout
    // further down.
    UiLayout shadowLayout = layout;
    shadowLayout.position += Vec2{0, -8};
    shadowLayout.size += Vec2{36, 36};
    UiFactory::image(name + "Shadow", parent, shadowLayout, art().shadow, SHADOW)->raycastTarget = false;
    Image* c = UiFactory::image(name, parent, layout, art().card, CARD);
    UiFactory::text("Title", c->gameObject(), UiLayout::stretch({0, 1}, {1, 1}, {32, -72}, {-32, -18}), title, 30, INK,
                    TextAnchor::MiddleLeft, FontStyle::Bold)
        ->setShadow({0, 0, 0, 0.35f});
    UiFactory::image("Rule", c->gameObject(), UiLayout::stretch({0, 1}, {1, 1}, {32, -78}, {-32, -76}), nullptr,
                     {1, 1, 1, 0.08f})
        ->raycastTarget = false;
    return UiFactory::element("Body", c->gameObject(), UiLayout::stretch({0, 0}, {1, 1}, {0, 0}, {0, -80}))->gameObject();
}

// Buttons stacked from the top of a card's body.
Button* rowButton(GameObject* body, int row, const std::string& name, const std::string& label, Color color) {
    // Each row takes 104 units, 88 for the button and 16 for the gap. Row 0 runs from -40 to -128
    // below the body's top, row 1 from -144 to -232, and row 4, the last one used, ends at -544.
    return UiFactory::button(name, body,
                             UiLayout::stretch({0, 1}, {1, 1}, {40, -40 - 104.0f * static_cast<float>(row + 1) + 16},
                                               {-40, -40 - 104.0f * static_cast<float>(row)}),
                             art().pill, color, label, 32);
}

// The manager is looked up at the moment of the tap, not when the button is built, so no pointer
// to it is stored and a tap without a manager does nothing. The action is copied into the
// listener, so it must not refer to locals of the builder by reference.
template <class F> void onTap(Button* b, F action) {
    b->onClick.addListener([action] {
        if (AdsTovak* ads = AdsTovak::Instence()) action(*ads);
    });
}

// The right-hand card: what the network and the manager are doing right now.
class AdsReadout : public Component {
  public:
    // buildReadoutCard fills all seven entries, and update() writes to each by its fixed index, so
    // the array, that loop and update() have to change together.
    Text* lines[7] = {};
    std::string lastReward = "none yet";

  protected:
    void start() override {
        if (AdsControl* c = AdsControl::Instance()) {
            // The listeners are held by AdsControl and may be called after this readout has been
            // destroyed. They therefore capture a Ref instead of the bare pointer and skip the
            // write when it yields null.
            Ref<AdsReadout> self(this);
            c->onRewardVideoComplete.addListener([self](const std::string& p) {
                if (AdsReadout* r = self.get()) r->lastReward = "'" + p + "' rewarded";
            });
            c->onRewardVideoClose.addListener([self](const std::string& p) {
                if (AdsReadout* r = self.get()) r->lastReward = "'" + p + "' closed, no reward";
            });
        }
    }
    void update() override {
        AdsTovak* ads = AdsTovak::Instence();
        SimulatedAdNetwork* n = SimulatedAdNetwork::active();
        // Until both the manager and the network exist, the lines keep their last text, which is
        // empty at first.
        if (!ads || !n) return;
        lines[0]->setText(ads->statusDone() ? "Status  loaded, key " + n->appKey() : "Status  fetching\xE2\x80\xA6");
        std::string inter = n->isInterstitialReady() ? "ready" : "not loaded";
        // The cap is inferred from three facts: an interstitial has been shown before, none is
        // ready now, and no card is open. Before the first one, or while a card is up, the line
        // says "not loaded" instead.
        if (n->interstitialsShown() > 0 && !n->isInterstitialReady() && n->card() == SimulatedAdNetwork::Card::None)
            inter = "capped (one a minute)";
        lines[1]->setText("Interstitial  " + inter + "  \xC2\xB7  shown " + std::to_string(n->interstitialsShown()));
        lines[2]->setText(std::string("Rewarded video  ") + (n->isRewardedVideoAvailable() ? "available" : "loading"));
        lines[3]->setText(std::string("Banner  ") + (n->bannerVisible() ? "on screen" : "hidden"));
        lines[4]->setText("Last reward  " + lastReward);
        // The counter is read from the stored preferences on each update, so a change made
        // elsewhere shows up without any event; a missing entry counts as 0.
        lines[5]->setText("Videos watched  counter " + std::to_string(Prefs::getInt(Data::REWARDED_VIDEO_COUNT, 0)));
        lines[6]->setText("Game clock  " + fixed1(Time::time()) + " s  \xC2\xB7  time scale " + fixed1(Time::timeScale()));
    }
};

// Headless only: plays the ad cards one after another so screenshots can catch each of them.
class AdsDemoTour : public Component {
  protected:
    void start() override {
        // Without an active network that finishes its cards by itself, no routine is started and
        // the component stays idle, which leaves an interactive session to its buttons.
        if (SimulatedAdNetwork* n = SimulatedAdNetwork::active(); n && n->autoFinishing()) {
            // The card length is set before the routine starts, so it is in place well before the
            // interstitial is requested.
            n->settings.autoCardSeconds = 3.0f;
            startRoutine(tour());
        }
    }

  private:
    Routine tour() {
        // The status text arrives after a few frames (headless frames run faster than real time).
        while (!AdsTovak::Instence()->statusDone()) co_await nextFrame();
        Log::info("AdsDemo tour: status in at " + fixed1(Time::realtimeSinceStartup()) + " s");
        // The waits use real time because the game clock stands still under a card, and a wait on
        // that clock would stall with it.
        co_await waitForSecondsRealtime(1.0f);
        Log::info("AdsDemo tour: interstitial");
        AdsTovak::Instence()->Showinterstitialplay();
        // The interstitial stays for 3 seconds, so 4 seconds leave one to spare before the next
        // card is requested.
        co_await waitForSecondsRealtime(4.0f);
        // The network is fetched afresh after the wait rather than kept across it, and the longer
        // duration is set before the video is requested.
        if (SimulatedAdNetwork* n = SimulatedAdNetwork::active()) n->settings.autoCardSeconds = 6.0f;
        Log::info("AdsDemo tour: rewarded video");
        AdsTovak::Instence()->Showrewarded(DEMO_PURPOSE);
    }
};

// This function, buildTitleBar and registration share their names with those of the Widgets scene.
// The unnamed namespace gives each source file its own, so they do not collide when linked.
void buildBackdrop() {
    GameObject* camObj = GameObject::create("Main Camera");
    camObj->tag = "MainCamera";
    camObj->transform.setPosition({0, 0, -10});
    auto* cam = camObj->addComponent<Camera>();
    cam->backgroundColor = Color::hex(0x111728);
    cam->orthographicSize = 5;
    const struct {
        Vec2 at;
        float scale;
        Color color;
    } glows[] = {{{-7.0f, -2.8f}, 3.0f, {0.95f, 0.45f, 0.2f, 0.45f}}, {{7.5f, 2.6f}, 3.4f, {0.2f, 0.7f, 0.75f, 0.4f}}};
    for (const auto& g : glows) {
        GameObject* go = GameObject::create("Glow");
        go->transform.setPosition(g.at);
        go->transform.setLocalScale({g.scale, g.scale, 1});
        go->addComponent<SpriteRenderer>()->sprite = art().glow;
        go->addComponent<Recolor>()->color = g.color;
    }
}

void buildTitleBar(GameObject* canvas) {
    // The bar is 140 units high and the cards begin 176 below the top, which leaves a gap of 36. A
    // taller bar needs a larger top inset in all three card builders.
    Image* bar = UiFactory::image("TitleBar", canvas, UiLayout::stretch({0, 1}, {1, 1}, {0, -140}, {0, 0}), nullptr,
                                  {0.05f, 0.07f, 0.12f, 0.88f});
    GameObject* b = bar->gameObject();
    UiFactory::image("Accent", b, UiLayout::stretch({0, 0}, {1, 0}, {0, 0}, {0, 3}), nullptr, ORANGE);
    UiFactory::text("TitleText", b, UiLayout::stretch({0, 0}, {0.3f, 1}, {48, 40}, {0, -10}), "Ads & services", 50, INK,
                    TextAnchor::MiddleLeft, FontStyle::Bold)
        ->setShadow({0, 0, 0, 0.4f});
    UiFactory::text("Subtitle", b, UiLayout::stretch({0, 0}, {0.3f, 0}, {50, 12}, {0, 50}), "simulated ad network", 24,
                    MUTED, TextAnchor::MiddleLeft);
}

void buildAdsCard(GameObject* canvas) {
    // The bottom inset of 110 keeps the card clear of the hint line, which occupies 30 to 84. The
    // neighbouring insets of 12 add up to a gap of 24 between cards.
    GameObject* body = menuCard("AdsCard", canvas, UiLayout::stretch({0, 0}, {0.333f, 1}, {32, 110}, {-12, -176}),
                                "Ad requests");
    onTap(rowButton(body, 0, "InterstitialButton", "Interstitial", ORANGE), [](AdsTovak& a) { a.Showinterstitialplay(); });
    // This request passes no purpose, while the next button passes DEMO_PURPOSE, so the two can be
    // compared in the readout.
    onTap(rowButton(body, 1, "RewardedButton", "Rewarded video", TEAL), [](AdsTovak& a) { a.Showrewarded(); });
    onTap(rowButton(body, 2, "RewardedPurposeButton", "Rewarded, with reward", Color::hex(0x2E8F83)),
          [](AdsTovak& a) { a.Showrewarded(DEMO_PURPOSE); });
    onTap(rowButton(body, 3, "BannerButton", "Show banner", Color::hex(0x36426A)), [](AdsTovak& a) { a.LoadBanner(); });
    onTap(rowButton(body, 4, "HideBannerButton", "Hide banner", Color::hex(0x36426A)), [](AdsTovak& a) { a.hideBanner(); });
}

void buildLinksCard(GameObject* canvas) {
    GameObject* body = menuCard("LinksCard", canvas, UiLayout::stretch({0.333f, 0}, {0.667f, 1}, {12, 110}, {-12, -176}),
                                "Share & links");
    onTap(rowButton(body, 0, "ShareButton", "Share", ORANGE), [](AdsTovak& a) { a.ShareClick(); });
    onTap(rowButton(body, 1, "RateUsButton", "Rate us", Color::hex(0x36426A)), [](AdsTovak& a) { a.RateUsButton(); });
    onTap(rowButton(body, 2, "MoreGamesButton", "More games", Color::hex(0x36426A)), [](AdsTovak& a) { a.MoreGameButton(); });
    Button* review = rowButton(body, 3, "ReviewButton", "Review in the store", Color::hex(0x8E5FB8));
    // The component sits on the button's own object, so both share one lifetime. This button
    // bypasses onTap because its action needs the ReviewManger and not the ads manager; the Ref is
    // tested on each tap in the same way.
    auto* reviews = review->gameObject()->addComponent<ReviewManger>();
    Ref<ReviewManger> r(reviews);
    review->onClick.addListener([r] {
        if (ReviewManger* m = r.get()) m->ReviewM();
    });
    Button* store = rowButton(body, 4, "StoreButton", "Store page", Color::hex(0x36426A));
    store->gameObject()->addComponent<gp>();
}

void buildReadoutCard(GameObject* canvas) {
    GameObject* body = menuCard("NetworkCard", canvas, UiLayout::stretch({0.667f, 0}, {1, 1}, {12, 110}, {-32, -176}),
                                "Network");
    auto* readout = body->addComponent<AdsReadout>();
    for (int i = 0; i < 7; ++i)
        readout->lines[i] = UiFactory::text("Line" + std::to_string(i + 1), body,
                                            UiLayout::stretch({0, 1}, {1, 1}, {40, -40 - 80.0f * static_cast<float>(i + 1)},
                                                              {-32, -40 - 80.0f * static_cast<float>(i)}),
                                            "", 27, i == 6 ? MUTED : INK, TextAnchor::MiddleLeft);
}

void buildAdsDemoScene() {
    buildBackdrop();
    GameObject* canvas = UiFactory::canvas("Canvas");
    buildTitleBar(canvas);
    buildAdsCard(canvas);
    buildLinksCard(canvas);
    buildReadoutCard(canvas);
    UiFactory::text("Hint", canvas, UiLayout::stretch({0, 0}, {1, 0}, {48, 30}, {-48, 84}),
                    "Cards stop the game clock and take every touch. Interstitials: at most one a minute.", 24, MUTED);
    canvas->addComponent<AdsDemoTour>();
    // The returned pointer is not needed here: the call is made for its effect, once the screen is
    // complete.
    AdsTovak::Instence(); // the manager fetches the status text and then starts the network
}

const RegisterScene registration("AdsDemo", &buildAdsDemoScene);

} // namespace
} // namespace flail
