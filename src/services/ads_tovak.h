// AdsTovak: the one component through which the game reaches its ad network and the outside world:
// interstitials, rewarded videos and the banner; share, rate us, more games and quit. When it first
// becomes active it fetches the remote status text from `url` (never blocking a frame), cuts six
// fields out of it between fixed markers, stores the suspend switch, shows or hides the feedback
// panel, and only then starts the ad service. Every screen reaches it through Instence(); if no
// scene placed one, the first call makes it on a persistent object.
//
// The status text (see assets/remote_status.txt): each field sits between its markers, e.g.
//   <appkey>KEY</appkey> <moregame>https://...</moregame> <sharebody>text</sharebody>
//   <rateus>https://...</rateus> <feedback>off</feedback> <suspend>off</suspend>
// A switch is on when its field is exactly ENABLING_TEXT. A field whose markers are missing (or out
// of order) reads as FALLBACK_TEXT. A failed request changes nothing: the built-in values stay,
// the stored suspend flag stays, and the ad service still starts with the built-in key.
#pragma once

#include "engine/scene/component.h"
#include "engine/scene/object.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace flail {

class GameObject;
class WebRequest;

class AdsTovak : public Component {
  public:
    static constexpr const char* OBJECT_NAME = "AdsTovak";
    static constexpr const char* ENABLING_TEXT = "on";
    static constexpr const char* FALLBACK_TEXT = "none";
    static constexpr const char* STATUS_FILE = "remote_status.txt";
    /// The ad network's key when the status text gives none (the simulated network takes any).
    static constexpr const char* BUILT_IN_APP_KEY = "flail-desktop";
    static constexpr const char* DEFAULT_SUBJECT = "Flail";
    // What the fields hold until a status text replaces them (and after a failed request).
    static constexpr const char* BUILT_IN_MORE_GAMES = "https://flail.example.com/more-games";
    static constexpr const char* BUILT_IN_RATE_US = "https://flail.example.com/rate";
    static constexpr const char* BUILT_IN_BODY =
        "Flail: rag-doll brawls in your pocket. https://flail.example.com";

    struct Markers {
        const char* start;
        const char* end;
    };
    static constexpr Markers APP_KEY_MARKERS{"<appkey>", "</appkey>"};
    static constexpr Markers MORE_GAME_MARKERS{"<moregame>", "</moregame>"};
    static constexpr Markers BODY_MARKERS{"<sharebody>", "</sharebody>"};
    static constexpr Markers RATE_US_MARKERS{"<rateus>", "</rateus>"};
    static constexpr Markers FEEDBACK_MARKERS{"<feedback>", "</feedback>"};
    static constexpr Markers SUSPEND_MARKERS{"<suspend>", "</suspend>"};

    /// The single instance; made with its persistent object on the first call if no scene placed
    /// one. Main thread. nullptr (logged) without an engine.
    static AdsTovak* Instence();
    /// The status address new instances start with: the one set, else the status file shipped in
    /// assets/ read through file://. The program sets it from --status-url.
    static std::string defaultUrl();
    static void setDefaultUrl(std::string url);

    /// The text between the first `strStart` and the first `strEnd` after it; FALLBACK_TEXT when
    /// either marker is missing or the end marker only occurs before the start marker.
    static std::string getBetween(std::string_view strSource, std::string_view strStart,
                                  std::string_view strEnd);
    /// Bytes a field of the status text keeps (the suspend flag is stored in the profile, the
    /// others shown or used as addresses); the rest is dropped with one warning line.
    static constexpr size_t STATUS_FIELD_LIMIT = 512;

    std::string url = defaultUrl();
    std::string AppKey = BUILT_IN_APP_KEY;
    std::string UrlMoreGame = BUILT_IN_MORE_GAMES;
    std::string UrlRateUs = BUILT_IN_RATE_US;
    std::string Isfreed;
    std::string IsIsuspend;
    std::string Subject = DEFAULT_SUBJECT;
    std::string Body = BUILT_IN_BODY;
    /// The whole status text as last received.
    std::string data;
    /// The feedback (rate us) panel, shown after the status request when the feedback switch is on
    /// and the player has not rated yet.
    Ref<GameObject> Panelfeedpack;
    /// Kept for scenes; no operation uses it (the character screen shows its own suspend panel).
    Ref<GameObject> PanelIsusspend;

    void Showinterstitialplay();
    void Showrewarded();
    /// A rewarded video for `purpose`: AdsControl raises onRewardVideoComplete(purpose) once if it
    /// plays to its end, or onRewardVideoClose(purpose) (no reward) if it closes early or cannot
    /// be shown.
    void Showrewarded(const std::string& purpose);
    void LoadBanner();
    void hideBanner();
    /// Shares Subject and Body after this frame has been drawn.
    void ShareClick();
    void RateUsButton();
    void MoreGameButton();
    void ExitButton();

    // Ad-service notifications (subscribed once the status request has completed).
    void InterstitialAdClosedEvent();
    void RewardedVideoAvailabilityChangedEvent(bool available);
    void RewardedVideoAdClosedEvent();
    void RewardedVideoAdEndedEvent();

    /// The status request has completed (or failed) and the ad service was started.
    bool statusDone() const { return statusDone_; }
    /// The feedback panel is due: the status text's switch is on and the player has not rated.
    bool feedbackWanted() const;
    /// A screen's feedback panel: kept in Panelfeedpack and, once the status request has
    /// completed, shown or hidden at once (before that, when the request completes).
    void setFeedbackPanel(GameObject* panel);
    /// A rewarded video can be shown now (an offer that needs one is only made then).
    static bool rewardedVideoReady();
    /// This component was refused because another AdsTovak is the instance.
    bool refused() const { return refused_; }

  protected:
    void awake() override;
    void start() override;
    void onDestroy() override;
    void onApplicationPause(bool paused) override;

  private:
    Routine geting();
    Routine StartShare();
    void takeFields();
    void takeUrl(std::string& field, const std::string& value, const char* what);
    void startAdService();
    void subscribe();
    void unsubscribe();

    static Ref<AdsTovak> instence;
    std::shared_ptr<WebRequest> request_; // the status request while it runs
    bool refused_ = false;
    std::optional<std::string> bannerHiddenIn_; // the scene that last hid the banner
    bool statusDone_ = false;
    int serviceGeneration_ = -1;
    int listenerIds_[4] = {};
};

} // namespace flail
