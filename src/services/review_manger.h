// ReviewManger: asks the store's in-app review flow to show itself on the first and third start
// of its scene over the life of the install, and whenever its button calls ReviewM(). The store
// decides whether a sheet really appears; the game learns nothing of the outcome. The Start
// screen holds it, so one count is one visit to the home screen.
#pragma once

#include "engine/scene/component.h"
#include "services/store_review.h"

#include <memory>
#include <optional>

namespace flail {

class ReviewManger : public Component {
  public:
    std::unique_ptr<StoreReviewClient> _reviewManager;
    /// The ticket between the request and the end of the launch; none otherwise.
    std::optional<ReviewTicket> playReviewInfo;
    /// The launch count stops here (a store's value above reads as this), so it never overflows.
    static constexpr int MAX_LAUNCH_COUNT = 1000000000;

    /// The launch count just stored.
    int CountLunch = 0;

    /// Counts one launch in the store and returns the count stored (at most MAX_LAUNCH_COUNT).
    static int countLaunch();

    /// Starts a review request (bound to a button).
    void ReviewM();
    /// A review request is running.
    bool requesting() const { return requesting_; }

  protected:
    void start() override;

  private:
    Routine requestReview();
    bool requesting_ = false;
};

} // namespace flail
