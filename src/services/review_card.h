// ReviewCard: the desktop's stand-in for the store's rating sheet: a small card over a dimmed
// screen with five stars, "Not now" and "Submit". Either button dismisses it and completes the
// store operation it was shown for. It takes every touch while it is up. It belongs to the screen
// that brought it up: leaving that screen (a back key, a scene loaded in the frame it opened)
// closes it with the rest of the screen and completes its operation, as the store's own sheet
// goes away with the activity that asked for it.
#pragma once

#include "engine/scene/component.h"
#include "services/store_review.h"

#include <memory>
#include <vector>

namespace flail {

class Button;
class Image;

class ReviewCard : public Component {
  public:
    static constexpr const char* OBJECT_NAME = "StoreReviewCard";

    /// Shows the card; `operation` is done when the player dismisses it. Main thread.
    static ReviewCard* show(std::shared_ptr<ReviewOperation> operation);

    /// Stars chosen so far (0 to 5).
    int rating() const { return rating_; }
    void choose(int stars);
    /// Closes the card and completes the operation.
    void dismiss();

    Button* notNow() const { return notNow_; }
    Button* submit() const { return submit_; }

  protected:
    void onDestroy() override;

  private:
    void build();
    std::shared_ptr<ReviewOperation> operation_;
    std::vector<Image*> stars_;
    Button* notNow_ = nullptr;
    Button* submit_ = nullptr;
    int rating_ = 0;
};

} // namespace flail
