// The "AdsDemo" sandbox: a menu screen (built with the UI kit) whose buttons call the operations
// of the ad and share manager, with a live readout of the simulated network (what is loaded, the interstitial
// cap, the banner, the last video) and of the game clock, which stands still under a card.
// Headless, a short tour plays by itself for screenshots: the banner from the start, an
// interstitial a second after the status text is in (3 s long, its close button after 2 s)
// and a rewarded video 4 s later (6 s long); the log says when. `flail --scene AdsDemo` opens it.
#include "core/data.h"
#include "engine/base/log.h"
#include "engine/platform/prefs.h"
#include "engine/scene/engine.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/scene/time.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_factory.h"
#include "kit/ui_kit.h"
#include "kit/ui_style.h"
#include "services/ads_control.h"
#include "services/ads_tovak.h"
#include "services/review_manger.h"
#include "services/simulated_ad_network.h"

#include <cmath>
#include <cstdio>

namespace flail {
namespace {

constexpr const char* DEMO_PURPOSE = "demo_reward";

std::string fixed1(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.1f", v);
    return buf;
}

// Four kit buttons down a panel's body, the first at its top and the last at its bottom with the
// room left shared out between them, so on a wide phone's short canvas they still stand apart.
Button* rowButton(GameObject* body, int row, const std::string& name, const std::string& label,
                  bool primary) {
    constexpr int rows = 4;
    constexpr float h = UiStyle::MIN_TOUCH;
    const float i = static_cast<float>(row), along = 1 - i / (rows - 1);
    const float top = i * h / (rows - 1); // up from the anchor, so the last one ends at the bottom
    UiLayout at = UiLayout::stretch({0, along}, {1, along}, {36, top - h}, {-36, top});
    return primary ? UiKit::primaryButton(name, body, at, label, ClickSound::Play)
                   : UiKit::secondaryButton(name, body, at, label, ClickSound::Play);
}

template <class F> void onTap(Button* b, F action) {
    b->onClick.addListener([action] {
        if (AdsTovak* ads = AdsTovak::Instence()) action(*ads);
    });
}

// The right-hand card: what the network and the manager are doing right now, one short line a
// row. Each row is one line in a slot of its own, and no line is longer than a third of a 4:3
// screen holds at the smallest type (about 20 characters), so the rows never run into each other.
class AdsReadout : public Component {
  public:
    static constexpr int ROWS = 10;
    static constexpr size_t KEY_CHARS = 20; // a longer ad key is cut, with an ellipsis
    Text* lines[ROWS] = {};
    std::string lastVideo = "none yet";

  protected:
    void start() override {
        if (AdsControl* c = AdsControl::Instance()) {
            Ref<AdsReadout> self(this);
            c->onRewardVideoComplete.addListener([self](const std::string&) {
                if (AdsReadout* r = self.get()) r->lastVideo = "paid";
            });
            c->onRewardVideoClose.addListener([self](const std::string&) {
                if (AdsReadout* r = self.get()) r->lastVideo = "unpaid";
            });
        }
    }
    void update() override {
        AdsTovak* ads = AdsTovak::Instence();
        SimulatedAdNetwork* n = SimulatedAdNetwork::active();
        if (!ads || !n) return;
        std::string key = n->appKey();
        if (key.size() > KEY_CHARS) key = key.substr(0, KEY_CHARS - 1) + "\xE2\x80\xA6";
        lines[0]->setText(ads->statusDone() ? "Status  loaded" : "Status  fetching\xE2\x80\xA6");
        lines[1]->setText(ads->statusDone() ? key : "");
        std::string inter = n->isInterstitialReady() ? "ready" : "loading";
        if (n->interstitialsShown() > 0 && !n->isInterstitialReady() &&
            n->card() == SimulatedAdNetwork::Card::None)
            inter = "capped"; // one a minute
        lines[2]->setText("Interstitial  " + inter);
        lines[3]->setText("Ads shown  " + std::to_string(n->interstitialsShown()));
        lines[4]->setText(std::string("Video  ") + (n->isRewardedVideoAvailable() ? "available" : "loading"));
        lines[5]->setText(std::string("Banner  ") + (n->bannerVisible() ? "on screen" : "hidden"));
        lines[6]->setText("Last video  " + lastVideo);
        lines[7]->setText("Watched  " + std::to_string(Prefs::getInt(Data::REWARDED_VIDEO_COUNT, 0)));
        // Both stand still under a card: the card holds the game's time.
        lines[8]->setText("Game clock  " + fixed1(Time::time()) + " s");
        lines[9]->setText("Time scale  " + fixed1(Time::timeScale()));
    }
};

// Headless only: plays the ad cards one after another so screenshots can catch each of them.
class AdsDemoTour : public Component {
  protected:
    void start() override {
        if (SimulatedAdNetwork* n = SimulatedAdNetwork::active(); n && n->autoFinishing()) {
            n->settings.autoCardSeconds = 3.0f;
            startRoutine(tour());
        }
    }

  private:
    Routine tour() {
        // The status text arrives after a few frames (headless frames run faster than real time).
        while (!AdsTovak::Instence()->statusDone())
            co_await nextFrame();
        Log::info("AdsDemo tour: status in at " + fixed1(Time::realtimeSinceStartup()) + " s");
        co_await waitForSecondsRealtime(1.0f);
        Log::info("AdsDemo tour: interstitial");
        AdsTovak::Instence()->Showinterstitialplay();
        co_await waitForSecondsRealtime(4.0f);
        if (SimulatedAdNetwork* n = SimulatedAdNetwork::active()) n->settings.autoCardSeconds = 6.0f;
        Log::info("AdsDemo tour: rewarded video");
        AdsTovak::Instence()->Showrewarded(DEMO_PURPOSE);
    }
};

// The three panels share the band under the heading, which sits under the banner's strip.
constexpr float BAND_TOP = UiStyle::BANNER_STRIP + 110, BAND_BOTTOM = 24;
UiLayout band(float from, float to, float leftInset, float rightInset) {
    return UiLayout::stretch({from, 0}, {to, 1}, {leftInset, BAND_BOTTOM}, {-rightInset, -BAND_TOP});
}

void buildAdsCard(GameObject* canvas) {
    GameObject* body = UiKit::panel("AdsCard", canvas, band(0, 0.333f, UiStyle::MARGIN, 14), "Ad requests");
    onTap(rowButton(body, 0, "InterstitialButton", "Interstitial", true),
          [](AdsTovak& a) { a.Showinterstitialplay(); });
    onTap(rowButton(body, 1, "RewardedButton", "Rewarded video", false),
          [](AdsTovak& a) { a.Showrewarded(); });
    onTap(rowButton(body, 2, "RewardedPurposeButton", "Video for a reward", false),
          [](AdsTovak& a) { a.Showrewarded(DEMO_PURPOSE); });
    onTap(rowButton(body, 3, "BannerButton", "Banner on / off", false), [](AdsTovak& a) {
        SimulatedAdNetwork* n = SimulatedAdNetwork::active();
        if (n && n->bannerVisible())
            a.hideBanner();
        else
            a.LoadBanner();
    });
}

void buildLinksCard(GameObject* canvas) {
    GameObject* body = UiKit::panel("LinksCard", canvas, band(0.333f, 0.667f, 14, 14), "Share & links");
    onTap(rowButton(body, 0, "ShareButton", "Share", true), [](AdsTovak& a) { a.ShareClick(); });
    onTap(rowButton(body, 1, "RateUsButton", "Rate us", false), [](AdsTovak& a) { a.RateUsButton(); });
    onTap(rowButton(body, 2, "MoreGamesButton", "More games", false),
          [](AdsTovak& a) { a.MoreGameButton(); });
    Button* review = rowButton(body, 3, "ReviewButton", "Review in the store", false);
    auto* reviews = review->gameObject()->addComponent<ReviewManger>();
    Ref<ReviewManger> r(reviews);
    review->onClick.addListener([r] {
        if (ReviewManger* m = r.get()) m->ReviewM();
    });
}

void buildReadoutCard(GameObject* canvas) {
    GameObject* body = UiKit::panel("NetworkCard", canvas, band(0.667f, 1, 14, UiStyle::MARGIN), "Network");
    auto* readout = body->addComponent<AdsReadout>();
    GameObject* area =
        UiFactory::element("Rows", body, UiLayout::stretch({0, 0}, {1, 1}, {0, 20}, {0, -4}))->gameObject();
    constexpr int rows = AdsReadout::ROWS;
    for (int i = 0; i < rows; ++i) {
        float top = 1 - static_cast<float>(i) / rows, bottom = 1 - static_cast<float>(i + 1) / rows;
        Text* t = UiFactory::text(
            "Line" + std::to_string(i + 1), area, UiLayout::stretch({0, bottom}, {1, top}, {36, 0}, {-28, 0}),
            "", UiStyle::TYPE_CAPTION, i == 1 ? UiStyle::TEXT_MUTED : UiStyle::TEXT, TextAnchor::MiddleLeft);
        t->setHorizontalOverflow(HorizontalWrapMode::Overflow); // one line a slot
        readout->lines[i] = t;
    }
}

void buildAdsDemoScene() {
    GameObject* canvas = UiKit::menuScreen("Canvas");
    UiKit::topBar(canvas, "Ads & services", ClickSound::Play)->onClick.addListener([] {
        if (SceneRegistry::has("Start")) Engine::get().loadScene("Start");
    });
    buildAdsCard(canvas);
    buildLinksCard(canvas);
    buildReadoutCard(canvas);
    canvas->addComponent<AdsDemoTour>();
    // A developer comes here to see the cards: the game's pacing (none in the first two battles,
    // one per three minutes) is off, the one-a-minute floor stays.
    if (SimulatedAdNetwork* n = SimulatedAdNetwork::active()) {
        n->settings.freeBattles = 0;
        n->settings.playSecondsPerInterstitial = 0;
    }
    AdsTovak::Instence(); // the manager fetches the status text and then starts the network
}

const RegisterScene registration("AdsDemo", &buildAdsDemoScene);

} // namespace
} // namespace flail
