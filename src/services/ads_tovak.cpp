// The ad and share manager: the remote status request, the ad calls and the outward links.
#include "services/ads_tovak.h"
#include "services/ad_service.h"
#include "services/ads_control.h"
#include "services/share_sheet.h"

#include "core/data.h"
#include "core/stored_counter.h"
#include "engine/base/log.h"
#include "engine/base/text_line.h"
#include "engine/base/text_util.h"
#include "engine/platform/app.h"
#include "engine/platform/prefs.h"
#include "engine/platform/web.h"
#include "engine/scene/engine.h"
#include "engine/scene/game_object.h"
#include "engine/scene/resources.h"

#include <cctype>
#include <limits>

namespace flail {
namespace {
// Fetches a status text, cuts its fields out between markers and starts the ad service with the
// key found there. start() launches geting(), which looks at the request once per frame; a reply
// goes through takeFields(), a failure leaves the fields as they were, and both ways end in
// startAdService(). That call starts the service, subscribes to its notifications and asks for the
// banner unless it was hidden in the current scene. Later ad calls go to whichever service is
// installed at that moment, and a rewarded video with a purpose is registered with AdsControl
// before it is shown.
std::string& urlOverride() {
    static std::string url;
    return url;
}
// A file:// address for `path`: curl refuses spaces and the like, so they are percent-encoded.
std::string fileUrl(const std::string& path) {
    static const char* hex = "0123456789ABCDEF";
    std::string url = "file://";
    for (char ch : path) {
        auto b = static_cast<unsigned char>(ch);
        // The slash stays as it is so the path keeps its separators. The test uses the unsigned
        // byte because isalnum is undefined for negative char values.
        if (std::isalnum(b) || ch == '/' || ch == '-' || ch == '.' || ch == '_' || ch == '~') {
            url += ch;
        } else {
            url += '%';
            // The high four bits give the first digit and the low four the second: a space, 0x20,
            // becomes %20.
            url += hex[b >> 4];
            url += hex[b & 15];
        }
    }
    return url;
}
std::string logQuoted(std::string_view text) {
    return "'" + printableForLog(text, 120) + "'";
}
} // namespace

Ref<AdsTovak> AdsTovak::instence;

AdsTovak* AdsTovak::Instence() {
    if (AdsTovak* live = instence.get()) return live;
    if (!Engine::current()) {
        Log::error("AdsTovak used without a running engine");
        return nullptr;
    }
    GameObject* go = GameObject::create(OBJECT_NAME);
    dontDestroyOnLoad(go);
    go->addComponent<AdsTovak>(); // awake makes it the instance
    return instence.get();
}

std::string AdsTovak::defaultUrl() {
    if (!urlOverride().empty()) return urlOverride();
    return fileUrl(Resources::assetsDir() + "/" + STATUS_FILE);
}

// An empty string removes the override, and defaultUrl() goes back to the status file in the
// assets directory.
void AdsTovak::setDefaultUrl(std::string u) {
    urlOverride() = std::move(u);
}

// Returns the text between the first start marker and the first end marker after it. With
// "a<k>42</k>" and the markers "<k>" and "</k>", start is 1, begin is 4 and end is 6, which gives
// "42". Markers with nothing between them give an empty string, while a missing marker gives
// FALLBACK_TEXT.
std::string AdsTovak::getBetween(std::string_view strSource, std::string_view strStart,
                                 std::string_view strEnd) {
    size_t start = strSource.find(strStart);
    if (start == std::string_view::npos || strSource.find(strEnd) == std::string_view::npos)
        return FALLBACK_TEXT;
    size_t begin = start + strStart.size();
    size_t end = strSource.find(strEnd, begin);
    if (end == std::string_view::npos) return FALLBACK_TEXT; // the end marker only comes before the start
    return std::string(strSource.substr(begin, end - begin));
}

void AdsTovak::awake() {
    if (AdsTovak* live = instence.get(); live && live != this) {
        Log::error("AdsTovak: a second instance on '" + gameObject()->name + "' was refused; '" +
                   live->gameObject()->name + "' stays the one");
        // The flag makes start() skip the status request and onApplicationPause() forward nothing,
        // so a duplicate does not act on the service alongside the live manager.
        refused_ = true;
        setEnabled(false);
        return;
    }
    instence = this;
}

void AdsTovak::start() {
    if (refused_) return;
    startRoutine(geting());
    Log::info("ads: rated = " + std::to_string(Prefs::getInt(Data::RATED, 0)));
}

void AdsTovak::onDestroy() {
    if (request_ && !request_->isDone())
        Log::info("ads: the status request to " + logQuoted(url) +
                  " was still running at the end of the run");
    unsubscribe();
    // A refused duplicate is destroyed too, and must not clear the reference to the live manager.
    if (instence.get() == this) instence = nullptr;
}

void AdsTovak::onApplicationPause(bool paused) {
    if (!refused_) AdService::current().onApplicationPause(paused);
}

Routine AdsTovak::geting() {
    std::shared_ptr<WebRequest> request = Web::get(url);
    // Kept in the member as well so that onDestroy() can tell a request is still running; it is
    // reset below once the request is done.
    request_ = request;
    while (!request->isDone())
        co_await nextFrame(); // one look per frame; the worker fetches
    request_.reset();
    if (!request->error().empty()) {
        Log::error("ads: status request to " + logQuoted(url) + " failed (" +
                   printableForLog(request->error(), 160) + "); keeping the built-in values");
    } else {
        data = request->text();
        takeFields();
        // Stored only after a successful reply and after takeFields(), so a failed request leaves
        // the earlier saved flag in place.
        Prefs::setString(Data::SUSPEND_FLAG, IsIsuspend);
    }
    startAdService();
}

// A field whose markers are missing is overwritten with FALLBACK_TEXT. The two addresses differ:
// they pass through takeUrl(), which keeps the old value unless the new one is a web address.
void AdsTovak::takeFields() {
    AppKey = getBetween(data, APP_KEY_MARKERS.start, APP_KEY_MARKERS.end);
    takeUrl(UrlMoreGame, getBetween(data, MORE_GAME_MARKERS.start, MORE_GAME_MARKERS.end), "more games");
    Body = getBetween(data, BODY_MARKERS.start, BODY_MARKERS.end);
    takeUrl(UrlRateUs, getBetween(data, RATE_US_MARKERS.start, RATE_US_MARKERS.end), "rate us");
    Isfreed = getBetween(data, FEEDBACK_MARKERS.start, FEEDBACK_MARKERS.end);
    IsIsuspend = getBetween(data, SUSPEND_MARKERS.start, SUSPEND_MARKERS.end);
    std::string cut;
    for (auto [field, label] : {std::pair{&AppKey, "key"},
                                {&UrlMoreGame, "more games"},
                                {&Body, "share"},
                                {&UrlRateUs, "rate us"},
                                {&Isfreed, "feedback"},
                                {&IsIsuspend, "suspend"}}) {
        if (field->size() <= STATUS_FIELD_LIMIT) continue;
        size_t keep = STATUS_FIELD_LIMIT; // never inside a UTF-8 sequence
        // Continuation bytes look like 10xxxxxx, hence the mask on the top two bits. If a two-byte
        // character such as C3 A9 has its A9 exactly at the limit, keep steps back by one and the
        // whole character is dropped. Reading at keep stays in range because the field is longer
        // than the limit.
        while (keep > 0 && (static_cast<unsigned char>((*field)[keep]) & 0xC0) == 0x80)
            --keep;
        cut +=
            (cut.empty() ? "" : ", ") + std::string(label) + " (" + std::to_string(field->size()) + " bytes)";
        field->resize(keep);
    }
    if (!cut.empty())
        Log::warning("ads: status fields longer than " + std::to_string(STATUS_FIELD_LIMIT) +
                     " bytes were cut: " + cut);
    Log::info("ads: status " + std::to_string(data.size()) + " bytes: key " + logQuoted(AppKey) +
              ", more games " + logQuoted(UrlMoreGame) + ", rate us " + logQuoted(UrlRateUs) + ", share " +
              logQuoted(Body) + ", feedback " + logQuoted(Isfreed) + ", suspend " + logQuoted(IsIsuspend));
}

void AdsTovak::takeUrl(std::string& field, const std::string& value, const char* what) {
    if (App::isWebAddress(value)) {
        field = value;
        return;
    }
    Log::warning(std::string("ads: the status text's ") + what + " address " + logQuoted(value) +
                 " is not an http(s) address with a host; keeping " + logQuoted(field));
}

// A missing RATED entry reads as 0 and so counts as not rated; RateUsButton() stores the 1 that
// turns this off.
bool AdsTovak::feedbackWanted() const {
    return Isfreed == ENABLING_TEXT && Prefs::getInt(Data::RATED, 0) != 1;
}

// The panel and the status reply may come in either order. Before the reply the panel is only
// remembered and startAdService() sets its state; afterwards it is set here.
void AdsTovak::setFeedbackPanel(GameObject* panel) {
    Panelfeedpack = panel;
    if (statusDone_ && panel) panel->setActive(feedbackWanted());
}

bool AdsTovak::rewardedVideoReady() {
    return AdService::current().isRewardedVideoAvailable();
}

void AdsTovak::startAdService() {
    bool show = feedbackWanted();
    if (GameObject* panel = Panelfeedpack.get()) panel->setActive(show);
    if (show) Log::info("ads: feedback panel " + std::string(Panelfeedpack.get() ? "shown" : "due"));
    AdService& service = AdService::current();
    // init comes first because the service ignores requests made before it.
    service.init(AppKey);
    service.loadInterstitial();
    subscribe();
    service.shouldTrackNetworkState(true);
    // Set before the banner check, whose early return would otherwise leave panels registered
    // later without their state.
    statusDone_ = true;
    // A battle hides the banner on its first frame; a status reply that arrives later must not
    // bring it back over the fight's HUD. Any other screen gets its banner as usual.
    if (Engine::current() && bannerHiddenIn_ && Engine::get().sceneName() == *bannerHiddenIn_) {
        Log::info("ads: banner kept hidden in " + logQuoted(*bannerHiddenIn_));
        return;
    }
    LoadBanner();
}

void AdsTovak::subscribe() {
    // Dropping the old listeners first keeps a second call from handling each notification twice.
    // The generation saved below ties the new ids to this service.
    unsubscribe();
    AdService& s = AdService::current();
    serviceGeneration_ = AdService::generation();
    Ref<AdsTovak> self(this); // the service outlives engines; a destroyed manager is skipped
    listenerIds_[0] = s.onInterstitialAdClosed.addListener([self] {
        if (AdsTovak* a = self.get()) a->InterstitialAdClosedEvent();
    });
    listenerIds_[1] = s.onRewardedVideoAvailabilityChanged.addListener([self](bool available) {
        if (AdsTovak* a = self.get()) a->RewardedVideoAvailabilityChangedEvent(available);
    });
    listenerIds_[2] = s.onRewardedVideoAdClosed.addListener([self] {
        if (AdsTovak* a = self.get()) a->RewardedVideoAdClosedEvent();
    });
    listenerIds_[3] = s.onRewardedVideoAdEnded.addListener([self] {
        if (AdsTovak* a = self.get()) a->RewardedVideoAdEndedEvent();
    });
}

void AdsTovak::unsubscribe() {
    if (serviceGeneration_ != AdService::generation()) return; // that service went with its listeners
    AdService& s = AdService::current();
    s.onInterstitialAdClosed.removeListener(listenerIds_[0]);
    s.onRewardedVideoAvailabilityChanged.removeListener(listenerIds_[1]);
    s.onRewardedVideoAdClosed.removeListener(listenerIds_[2]);
    s.onRewardedVideoAdEnded.removeListener(listenerIds_[3]);
    serviceGeneration_ = -1;
}

void AdsTovak::Showinterstitialplay() {
    AdService::current().showInterstitial();
    Log::info("ads: interstitial requested");
}

void AdsTovak::Showrewarded() {
    AdService& service = AdService::current();
    // The awaited purpose is forgotten only when a video can be shown. Otherwise this request is
    // ignored, and a purpose still waiting on an earlier video must survive.
    if (service.isRewardedVideoAvailable())
        if (AdsControl* control = AdsControl::Instance()) control->forgetReward(); // this one pays no purpose
    service.showRewardedVideo();
    Log::info("ads: rewarded video requested");
}

void AdsTovak::Showrewarded(const std::string& purpose) {
    AdService& service = AdService::current();
    AdsControl* control = AdsControl::Instance();
    if (!service.isRewardedVideoAvailable()) {
        service.showRewardedVideo(); // the network decides; it will ignore this one
        if (control) control->rewardUnavailable(purpose);
        return;
    }
    // Registered before the show call, so a notification raised during that call already finds its
    // purpose.
    if (control) control->expectReward(purpose);
    service.showRewardedVideo();
    Log::info(TextLine<>("ads: rewarded video requested for '").printable(purpose, 120) << "'");
}

void AdsTovak::LoadBanner() {
    AdService::current().loadBanner(BannerSize::standard(), BannerPosition::Top);
    Log::info("ads: banner requested");
}

void AdsTovak::hideBanner() {
    // Remembers the scene, not just the fact of hiding: startAdService() holds the banner back
    // only while this same scene is current.
    if (Engine::current()) bannerHiddenIn_ = Engine::get().sceneName();
    AdService::current().hideBanner();
}

void AdsTovak::ShareClick() {
    startRoutine(StartShare());
}

Routine AdsTovak::StartShare() {
    co_await endOfFrame(); // the pressed button finishes drawing first
    ShareSheet::share(Subject, Body);
}

void AdsTovak::RateUsButton() {
    App::openUrl(UrlRateUs);
    // Opening the address is what counts as rated; nothing checks whether a rating was given.
    Prefs::setInt(Data::RATED, 1);
}

void AdsTovak::MoreGameButton() {
    App::openUrl(UrlMoreGame);
}

void AdsTovak::ExitButton() {
    App::quit();
}

void AdsTovak::InterstitialAdClosedEvent() {
    // The closed interstitial has been used, so the next is requested now to be ready for a later
    // Showinterstitialplay().
    AdService::current().loadInterstitial();
}

void AdsTovak::RewardedVideoAvailabilityChangedEvent(bool) {}

void AdsTovak::RewardedVideoAdClosedEvent() {
    AdService& service = AdService::current();
    static constexpr AdFormat REWARDED[] = {AdFormat::RewardedVideo};
    service.init(AppKey, REWARDED); // again after each video: the network loads the next one
    service.shouldTrackNetworkState(true);
}

// Runs for both forms of Showrewarded(), because it listens to the service directly and does not
// ask AdsControl whether a purpose is awaited.
void AdsTovak::RewardedVideoAdEndedEvent() {
    StoredCounter::add(Data::REWARDED_VIDEO_COUNT, 0, 2, 0, std::numeric_limits<int>::max());
}

} // namespace flail
