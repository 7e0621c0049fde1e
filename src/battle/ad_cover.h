// AdCover: what a battle does about an advert it asked for over its running fight (the level's
// resume asks for an interstitial). The advert holds game time while it is up; once it has
// closed the battle opens its pause screen, so the player comes back to a still fight and
// resumes it when ready, not mid-swing. Adverts asked for before a battle (over its countdown)
// are the countdown's business: it starts again after them.
#pragma once

namespace flail {

class AdCover {
  public:
    /// Right after asking for an advert over the running fight: notes whether one came up.
    void asked();
    /// True once, in the first frame the noted advert is gone (asked late in the frame).
    bool closedNow();

  private:
    bool covering_ = false;
};

} // namespace flail
