// Layout and per-frame state of the simulated network's cards. Everything here is drawing; the
// rules live in SimulatedAdNetwork.
#include "services/ad_card_overlay.h"
#include "services/ads_control.h"
#include "services/services_look.h"
#include "services/simulated_ad_network.h"

#include "core/event_service.h"
#include "core/message_imp.h"
#include "core/sound_manager.h"
#include "engine/base/text_line.h"
#include "engine/scene/engine.h"
#include "engine/scene/game_object.h"
#include "engine/scene/time.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_factory.h"
#include "kit/ui_kit.h"
#include "kit/widgets/full_bleed.h"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <tuple>
#include <utility>

namespace flail {
using namespace services_look;

namespace {
// The smallest text an advert card writes (an ad network draws its own cards, in its own sizes):
// 12 CSS px on a phone 390 CSS px high.
constexpr int CARD_SMALL = 32;
constexpr Vec2 MID{0.5f, 0.5f};
constexpr Vec2 CARD_SIZE{1240, 740};
// Points of the SDK's banner size to canvas units: a phone shows the 1080-unit height as about 430 points.
constexpr float POINT_TO_CANVAS = 2.5f;
constexpr size_t CAPTION_ROOM = 64; // bytes of a caption that changes while its card shows

// The advert itself: a bright panel with a headline, as a test ad from a network looks.
GameObject* hero(GameObject* card, Color top, const std::string& headline, const std::string& tagline) {
    // The insets leave 110 units above for the badge, which ends 36 + 60 = 96 below the card's
    // top, and 196 below for the status and buttons. On a 740-unit card the panel is 434 tall.
    Image* panel = UiFactory::image("Hero", card, UiLayout::stretch({0, 0}, {1, 1}, {40, 196}, {-40, -110}),
                                    art().card, top);
    panel->raycastTarget = false;
    GameObject* p = panel->gameObject();
    const struct {
        Vec2 at;
        float size;
        float alpha;
    } bubbles[] = {{{0.08f, 0.8f}, 150, 0.16f},
                   {{0.9f, 0.25f}, 220, 0.12f},
                   {{0.78f, 0.85f}, 90, 0.2f},
                   {{0.2f, 0.15f}, 110, 0.14f}};
    for (const auto& b : bubbles)
        UiFactory::image("Bubble", p, UiLayout::centred(b.at, {}, {b.size, b.size}), art().disc,
                         {1, 1, 1, b.alpha})
            ->raycastTarget = false;
    Text* h = UiFactory::text("Headline", p, UiLayout::stretch({0, 0.5f}, {1, 1}, {40, -10}, {-40, -20}),
                              headline, 76, Color::white(), TextAnchor::MiddleCenter, FontStyle::Bold);
    h->setShadow({0, 0, 0, 0.3f}, {3, -5});
    UiFactory::text("Tagline", p, UiLayout::stretch({0, 0}, {1, 0.5f}, {60, 20}, {-60, -10}), tagline, 32,
                    {1, 1, 1, 0.92f}, TextAnchor::UpperCenter);
    return p;
}

// Counts bytes, not letters, so it fits plain ASCII labels. "AD" gives 2 * 24 + 48 = 96, "VIDEO"
// 168 and "REWARDED" 240.
float badgeWidth(std::string_view label) {
    return static_cast<float>(label.size()) * 24.0f + 48; // about one bold capital per 24 units
}

// The pill and the caption beside it; returns both texts.
std::pair<Text*, Text*> badge(GameObject* card, const std::string& label, Color color,
                              const std::string& caption) {
    float width = badgeWidth(label);
    Image* pill = UiFactory::image("Badge", card, UiLayout::at({0, 1}, {40, -36}, {width, 60}, {0, 1}),
                                   art().pill, color);
    pill->raycastTarget = false;
    Text* l = UiFactory::text("BadgeLabel", pill->gameObject(), UiLayout::fill(), label, CARD_SMALL, TRACK,
                              TextAnchor::MiddleCenter, FontStyle::Bold);
    // The pill starts at 40, so its right edge is at width + 40 and the caption begins 20 units
    // further on; refresh repeats this sum when the label changes.
    Text* c =
        UiFactory::text("BadgeCaption", card, UiLayout::at({0, 1}, {width + 60, -36}, {760, 60}, {0, 1}),
                        caption, CARD_SMALL, MUTED, TextAnchor::MiddleLeft);
    return {l, c};
}

void click() {
    if (SoundManager* s = SoundManager::instance()) s->playClick();
}
} // namespace

// Returns nullptr when there is no current engine, so the caller must be ready for no overlay.
// build comes before refresh because refresh gives up while scrim_ is null.
AdCardOverlay* AdCardOverlay::create(SimulatedAdNetwork* network) {
    if (!Engine::current()) return nullptr;
    GameObject* root = overlayCanvas(OBJECT_NAME, AD_CANVAS_ORDER);
    auto* overlay = root->addComponent<AdCardOverlay>();
    overlay->network_ = network;
    EventService::Instance().GetEvent<MessageImp::GAME_FINISH>().Subscribe(
        {overlay, &AdCardOverlay::onBattleEnded});
    overlay->build();
    overlay->refresh();
    return overlay;
}

// The overlay stays subscribed between detach and its destruction, and network_ is null in that
// time.
void AdCardOverlay::onBattleEnded() {
    if (network_) network_->battleEnded();
}

// The pair must match the one subscribed in create, or the bus would keep a handler that points at
// a destroyed overlay.
void AdCardOverlay::onDestroy() {
    EventService::Instance().GetEvent<MessageImp::GAME_FINISH>().Unsubscribe(
        {this, &AdCardOverlay::onBattleEnded});
}

void AdCardOverlay::detach() {
    // The object goes in this overlay's next update, not now: a network replaced just before the
    // engine shuts down must not queue an object that the shut-down destroys as well.
    network_ = nullptr;
    detached_ = true;
    // Hiding the scrim also hides both cards, which are its children; the banner sits outside it
    // and is hidden separately.
    if (scrim_) scrim_->setActive(false);
    if (banner_) banner_->setActive(false);
}

void AdCardOverlay::build() {
    GameObject* root = gameObject();
    // The banner hangs from the root, not the scrim, so it can show while no card is up.
    buildBanner(root);
    Image* scrim = UiFactory::image("AdScrim", root, UiLayout::fill(), nullptr, SCRIM);
    scrim_ = scrim->gameObject(); // a raycast target over everything: the game below gets no touch
    FullBleed::add(scrim);        // beside a notch too
    buildInterstitial(scrim_);
    buildRewarded(scrim_);
    Graphic::prepareMeshes(root); // made mid-scene: its cards grow no mesh when first shown
}

void AdCardOverlay::buildInterstitial(GameObject* root) {
    // Each card and its shadow share a holder, so hiding the holder hides both.
    interstitialHolder_ = UiFactory::element("Interstitial", root, UiLayout::fill())->gameObject();
    interstitial_ = card("InterstitialCard", interstitialHolder_, MID, {}, CARD_SIZE);
    badge(interstitial_, "AD", GOLD, "Simulated ad network \xC2\xB7 test interstitial");
    hero(interstitial_, Color::hex(0x3B6FD8), "Sky Forge Tactics",
         "Build a flying fortress, crew it, and duel the storm lords. Free to play.");
    // The key takes the left 60% of the card, 744 of 1240 units, which keeps it clear of the
    // Install pill starting at 900.
    interstitialKey_ =
        UiFactory::text("AppKey", interstitial_, UiLayout::stretch({0, 0}, {0.6f, 0}, {44, 50}, {0, 150}), "",
                        CARD_SMALL, MUTED, TextAnchor::MiddleLeft);
    Image* cta = UiFactory::image("Install", interstitial_,
                                  UiLayout::at({1, 0}, {-40, 44}, {300, 104}, {1, 0}), art().pill, ORANGE);
    cta->raycastTarget = false;
    UiFactory::text("Label", cta->gameObject(), UiLayout::fill(), "Install", 34, Color::white(),
                    TextAnchor::MiddleCenter, FontStyle::Bold);
    // The close button sits in the corner; until it appears, a small pill counts down to it.
    interstitialClose_ =
        UiFactory::button("CloseButton", interstitial_,
                          UiLayout::centred({1, 1}, {-84, -84}, {UiStyle::MIN_TOUCH, UiStyle::MIN_TOUCH}),
                          art().disc, Color::hex(0x0E1322), "\xC3\x97", 52);
    // The listener only tells the network; the card disappears once refresh reads a changed state
    // from it. The click is played by hand because this button comes from UiFactory, while the
    // rewarded card's buttons ask UiKit for their sound.
    interstitialClose_->onClick.addListener([this] {
        click();
        if (network_) network_->closeCard();
    });
    Image* wait =
        UiFactory::image("CloseWait", interstitial_, UiLayout::at({1, 1}, {-40, -36}, {240, 60}, {1, 1}),
                         art().pill, {1, 1, 1, 0.08f});
    wait->raycastTarget = false;
    interstitialWait_ = wait->gameObject();
    interstitialWaitText_ =
        UiFactory::text("Label", interstitialWait_, UiLayout::fill(), "", CARD_SMALL, MUTED);
    interstitialWaitText_->reserve(CAPTION_ROOM);
    interstitialKey_->reserve(CAPTION_ROOM);
}

void AdCardOverlay::buildRewarded(GameObject* root) {
    rewardedHolder_ = UiFactory::element("RewardedVideo", root, UiLayout::fill())->gameObject();
    rewarded_ = card("RewardedCard", rewardedHolder_, MID, {}, CARD_SIZE);
    // The badge starts with the paid wording and its width, while the empty caption is filled by
    // refresh.
    std::tie(rewardBadge_, rewardCaption_) = badge(rewarded_, "REWARDED", TEAL, "");
    // The headline and tagline are left empty, as the countdown fills this panel instead.
    GameObject* p = hero(rewarded_, Color::hex(0x8E5FB8), "", "");
    countdown_ = UiFactory::text("Countdown", p, UiLayout::fill(), "", 180, Color::white(),
                                 TextAnchor::MiddleCenter, FontStyle::Bold);
    countdown_->setShadow({0, 0, 0, 0.3f}, {4, -6});
    // The bar spans 156 to 180 above the card's bottom, so it is 24 tall and ends 16 below the
    // hero panel, which starts at 196.
    UiLayout bar = UiLayout::stretch({0, 0}, {1, 0}, {44, 156}, {-44, 180});
    Image* track = UiFactory::image("ProgressTrack", rewarded_, bar, art().bar, TRACK);
    track->raycastTarget = false;
    // The bar grows by its right anchor, so its rounded ends stay round at any length.
    progress_ =
        UiFactory::image("Progress", track->gameObject(), UiLayout::stretch({0, 0}, {0, 1}), art().bar, TEAL);
    progress_->raycastTarget = false;
    rewardStatus_ =
        UiFactory::text("RewardStatus", rewarded_, UiLayout::stretch({0, 0}, {0.6f, 0}, {44, 30}, {0, 130}),
                        "", CARD_SMALL, INK, TextAnchor::MiddleLeft, FontStyle::Bold);
    // The card's captions change while it shows, a fight's frames among them: room up front.
    rewardStatus_->reserve(CAPTION_ROOM);
    rewardCaption_->reserve(CAPTION_ROOM);
    rewardBadge_->reserve(CAPTION_ROOM);
    countdown_->reserve(CAPTION_ROOM);
    // Skip and Close share one place; refresh shows Close once the reward is earned and Skip until
    // then.
    UiLayout buttonAt = UiLayout::at({1, 0}, {-40, 24}, {260, UiStyle::MIN_TOUCH}, {1, 0});
    rewardedSkip_ = UiKit::secondaryButton("SkipButton", rewarded_, buttonAt, "Skip", ClickSound::Play);
    rewardedClose_ = UiKit::primaryButton("CloseButton", rewarded_, buttonAt, "Close", ClickSound::Play);
    // Both buttons make the same call, so the network is not told which one was pressed.
    for (Button* b : {rewardedSkip_, rewardedClose_})
        b->onClick.addListener([this] {
            if (network_) network_->closeCard();
        });
}

void AdCardOverlay::buildBanner(GameObject* root) {
    // 320 x 50 points become 800 x 125 canvas units; refresh sets the size again from the
    // network's banner size.
    Vec2 size{320 * POINT_TO_CANVAS, 50 * POINT_TO_CANVAS};
    Image* strip = UiFactory::image("Banner", root, UiLayout::at({0.5f, 1}, {0, 0}, size, {0.5f, 1}),
                                    art().card, Color::hex(0xF5F7FB));
    banner_ = strip->gameObject();
    Image* logo = UiFactory::image("Logo", banner_, UiLayout::at({0, 0.5f}, {14, 0}, {96, 96}, {0, 0.5f}),
                                   art().card, Color::hex(0x3B6FD8));
    logo->raycastTarget = false;
    UiFactory::text("Glyph", logo->gameObject(), UiLayout::fill(), "SF", 40, Color::white(),
                    TextAnchor::MiddleCenter, FontStyle::Bold);
    UiFactory::text("Title", banner_, UiLayout::stretch({0, 0.5f}, {1, 1}, {128, -4}, {-220, -10}),
                    "Sky Forge Tactics", 32, TRACK, TextAnchor::MiddleLeft, FontStyle::Bold);
    UiFactory::text("Caption", banner_, UiLayout::stretch({0, 0}, {1, 0.5f}, {128, 10}, {-220, 4}),
                    "Test banner \xC2\xB7 320x50", CARD_SMALL, Color::hex(0x4A5573), TextAnchor::MiddleLeft);
    Image* ad = UiFactory::image("AdMark", banner_, UiLayout::at({1, 1}, {-6, -6}, {60, 38}, {1, 1}),
                                 art().pill, GOLD);
    ad->raycastTarget = false;
    UiFactory::text("Label", ad->gameObject(), UiLayout::fill(), "AD", CARD_SMALL, TRACK,
                    TextAnchor::MiddleCenter, FontStyle::Bold);
    Image* open = UiFactory::image("Open", banner_, UiLayout::at({1, 0.5f}, {-20, -6}, {170, 64}, {1, 0.5f}),
                                   art().pill, ORANGE);
    open->raycastTarget = false;
    UiFactory::text("Label", open->gameObject(), UiLayout::fill(), "Open", CARD_SMALL, Color::white(),
                    TextAnchor::MiddleCenter, FontStyle::Bold);
}

void AdCardOverlay::update() {
    if (detached_) {
        destroy(gameObject());
        return;
    }
    // Unscaled time keeps the card's clock going when the game's time scale is zero. The tick
    // comes before refresh so that the frame shows the state it has just reached.
    if (network_) network_->tick(Time::unscaledDeltaTime());
    refresh();
}

void AdCardOverlay::lateUpdate() {
    if (network_) network_->holdTime();
}

// Redraws from the network's current state on every update instead of waiting to be told of
// changes. The one value it stores in the overlay itself is paidCard_. After detach the null
// network_ makes it do nothing.
void AdCardOverlay::refresh() {
    if (!network_ || !scrim_) return;
    const SimulatedAdNetwork& n = *network_;
    using Card = SimulatedAdNetwork::Card;
    if (banner_->activeSelf() != n.bannerVisible()) banner_->setActive(n.bannerVisible());
    if (n.bannerVisible()) {
        BannerSize s = n.bannerSize();
        auto* rt = banner_->getComponent<RectTransform>();
        bool top = n.bannerPosition() == BannerPosition::Top;
        // Anchors and pivot get the same height, so at a zero offset the strip lies flush against
        // its edge and extends inward: 1 puts its top on the canvas top, 0 its bottom on the
        // canvas bottom.
        rt->setAnchorMin({0.5f, top ? 1.0f : 0.0f});
        rt->setAnchorMax({0.5f, top ? 1.0f : 0.0f});
        rt->setPivot({0.5f, top ? 1.0f : 0.0f});
        rt->setSizeDelta(
            {static_cast<float>(s.width) * POINT_TO_CANVAS, static_cast<float>(s.height) * POINT_TO_CANVAS});
    }
    Card c = n.card();
    scrim_->setActive(c != Card::None);
    interstitialHolder_->setActive(c == Card::Interstitial);
    rewardedHolder_->setActive(c == Card::RewardedVideo);
    if (c == Card::Interstitial) {
        bool closable = n.closeButtonShown();
        interstitialClose_->gameObject()->setActive(closable);
        interstitialWait_->setActive(!closable);
        // Goes negative once the delay has passed, hence the clamp. Rounding up shows a started
        // second in full: with a delay of 5 and 2.7 elapsed, 2.3 are left and the pill says 3.
        float left = n.settings.interstitialCloseDelay - n.cardElapsed();
        interstitialWaitText_->setText(TextLine<32>("Close in ")
                                       << static_cast<int>(std::ceil(std::max(left, 0.0f))));
        interstitialKey_->setText(TextLine<>("App key  ") << n.appKey());
    } else if (c == Card::RewardedVideo) {
        // A duration that is NaN, infinite, zero or negative counts as 0. That avoids the division
        // below, shows a full bar and makes left 0; an infinite value could not be cast to int.
        float duration = std::isfinite(n.cardDuration()) && n.cardDuration() > 0 ? n.cardDuration() : 0;
        // 12 seconds into a 30-second video gives 0.4; the clamp holds the bar at full if the card
        // stays up longer.
        float done = duration > 0 ? std::clamp(n.cardElapsed() / duration, 0.0f, 1.0f) : 1.0f;
        if (n.rewardEarned()) done = 1;
        int left = static_cast<int>(std::ceil(std::max(duration - n.cardElapsed(), 0.0f)));
        // The left anchor stays at 0, so done is directly the share of the track that the bar
        // covers.
        progress_->rectTransform()->setAnchorMax({done, 1});
        // The track is 1240 - 88 = 1152 units wide, so 2% is about 23, roughly the bar's height of
        // 24; anything shorter would be narrower than its round ends.
        progress_->gameObject()->setActive(done > 0.02f);
        countdown_->setText(n.rewardEarned() ? TextLine<16>("\xE2\x9C\x93") : TextLine<16>() << left);
        // Only a video asked for a purpose (a relive) pays anything; the others say so.
        const bool pays = AdsControl::rewardAwaited() || (n.rewardEarned() && paidCard_);
        // Remembers the answer for the next frame. Before the reward is earned only rewardAwaited
        // counts, so a new video starts fresh; afterwards the stored value keeps the paid wording
        // even if rewardAwaited has turned false.
        paidCard_ = pays;
        const std::string_view label = pays ? "REWARDED" : "VIDEO";
        if (rewardBadge_->text() != label) { // the pill fits its word, the caption follows it
            // From REWARDED to VIDEO the pill shrinks from 240 to 168 and the caption moves from x
            // = 300 to 228. An unchanged label skips this layout work.
            rewardBadge_->setText(label);
            const float width = badgeWidth(label);
            // The label is a child of the pill, so its parent is the image to resize.
            if (auto* pill = rewardBadge_->gameObject()->transform.parent()->getComponent<RectTransform>())
                pill->setSizeDelta({width, 60});
            rewardCaption_->rectTransform()->setAnchoredPosition({width + 60, -36});
        }
        rewardCaption_->setText(pays ? "Watch to the end to earn the reward"
                                     : "Sponsored video \xC2\xB7 no reward");
        // The number is the same rounded-up value that the countdown shows, so the two agree;
        // exactly 1 takes the singular.
        TextLine<64> status;
        if (n.rewardEarned())
            status << (pays ? "Reward earned!" : "Thanks for watching");
        else
            status << (pays ? "Reward in " : "Ends in ") << left << (left == 1 ? " second" : " seconds");
        rewardStatus_->setText(status);
        rewardedSkip_->gameObject()->setActive(!n.rewardEarned());
        rewardedClose_->gameObject()->setActive(n.rewardEarned());
    }
}

} // namespace flail
