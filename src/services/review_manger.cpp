// The review prompt's launch count and its request routine.
#include "services/review_manger.h"

#include "core/data.h"
#include "core/stored_counter.h"
#include "engine/base/log.h"
#include "engine/platform/prefs.h"

namespace flail {

int ReviewManger::countLaunch() {
    return StoredCounter::add(Data::LAUNCH_COUNT, 0, 1, 0, MAX_LAUNCH_COUNT);
}

void ReviewManger::start() {
    CountLunch = countLaunch();
    int stored = StoredCounter::read(Data::LAUNCH_COUNT, 0, 0, MAX_LAUNCH_COUNT);
    // The test uses the count as read back from the store: the first start stores 1 and asks, the
    // second stores 2 and does not, the third asks again, and later ones stay silent.
    if (stored == 1 || stored == 3) {
        Log::info("review: start " + std::to_string(stored) + ", asking the store for a review");
        ReviewM();
    }
}

void ReviewManger::ReviewM() {
    startRoutine(requestReview());
}

Routine ReviewManger::requestReview() {
    requesting_ = true;
    _reviewManager = StoreReviewClient::create();
    std::shared_ptr<ReviewOperation> request = _reviewManager->RequestReviewFlow();
    while (!request->done)
        co_await nextFrame();
    // Either sign of refusal ends the routine, which also guarantees a ticket for the dereference
    // below.
    if (request->error != 0 || !request->ticket) {
        requesting_ = false;
        co_return; // the store said no; nothing to tell the player
    }
    // The ticket stays in the member until the launch is done, and is cleared only after the last
    // wait.
    playReviewInfo = request->ticket;
    std::shared_ptr<ReviewOperation> launch = _reviewManager->LaunchReviewFlow(*playReviewInfo);
    while (!launch->done)
        co_await nextFrame();
    playReviewInfo.reset();
    requesting_ = false;
}

} // namespace flail
