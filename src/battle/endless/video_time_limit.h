// VideoTimeLimit: the relive offer on the endless result panel. A circle empties over a few
// seconds of game time; the video button halts it and asks the ad manager for a rewarded video
// for the relive, the close button gives up. A completed relive video revives the player; a video
// closed before its end, an expired timer or the close button leave the result buttons instead.
// The scene makes it listen to the ad layer as it builds (the offer's panel first shows after a
// fall, mid-run), and the countdown runs in update, so showing the offer makes nothing.
#pragma once

#include "engine/scene/component.h"
#include "engine/scene/object.h"

#include <string>

namespace flail {

class CircleImage;
class OneEndlessGameManager;

class VideoTimeLimit : public Component {
  public:
    /// The purpose the relive video is shown for; the ad layer hands it back when it ends.
    static constexpr const char* RELIVE_SOURCE = "endless_relive";

    Ref<CircleImage> circle;
    /// Seconds of game time the offer stays; used up as it runs and not restored.
    float CountDownTime = 6;
    Ref<GameObject> btns;
    Ref<OneEndlessGameManager> manager;

    /// The video button: halts the countdown (the circle keeps its fill) and requests the video.
    void onVideo();
    /// The close button: halts the countdown, shows the result buttons, hides the offer.
    void onDismiss();
    /// A rewarded video completed for `from`; only RELIVE_SOURCE revives.
    void onReliveComplete(const std::string& from);
    /// A rewarded video closed for `from`; a relive video closed before its end gives up the offer.
    void onVideoClosed(const std::string& from);

    /// Listens to the ad layer's video notifications (once; awake does it too).
    void listen();

    /// The countdown is running (not halted, not over).
    bool counting() const { return counting_; }
    /// The video was asked for and has not ended yet.
    bool waitingForVideo() const { return waitingForVideo_; }

  protected:
    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;
    void update() override;

  private:
    void setFill(float share);
    void giveUp();

    bool counting_ = false;
    float fullTime_ = 0;   // CountDownTime when the offer showed: the circle's full
    int shownFrame_ = -1;  // the frame the offer showed in: its time starts with the next
    bool expired_ = false; // emptied; gives up in the next frame
    bool waitingForVideo_ = false;
    bool rewarded_ = false;
    int completeListener_ = 0; // ids of the listeners on the ad layer's notifications; 0: none
    int closeListener_ = 0;
};

} // namespace flail
