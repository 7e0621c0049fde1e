// The simulated store review flow.
#include "services/store_review.h"
#include "services/review_card.h"

#include "engine/base/log.h"
#include "engine/scene/engine.h"

namespace flail {
namespace {
// An empty function here means the simulated store.
StoreReviewClient::Factory& factory() {
    static StoreReviewClient::Factory f;
    return f;
}
// Kept outside the client because create() makes a new one each time; the quota has to hold across
// them all.
bool shownThisRun = false;

class SimulatedStoreReview final : public StoreReviewClient {
  public:
    std::shared_ptr<ReviewOperation> RequestReviewFlow() override {
        auto op = std::make_shared<ReviewOperation>();
        op->ticket = ReviewTicket{"simulated-review"};
        op->done = true;
        return op;
    }
    std::shared_ptr<ReviewOperation> LaunchReviewFlow(const ReviewTicket&) override {
        auto op = std::make_shared<ReviewOperation>();
        Engine* engine = Engine::current();
        if (shownThisRun || !engine) {
            // The error stays 0, so the caller cannot tell this from a sheet that was shown.
            op->done = true; // the store's quota: no sheet, and the game is not told
            return op;
        }
        // Set before the headless branch, so a launch that only logs uses up the quota too.
        shownThisRun = true;
        if (engine->config().headless) {
            Log::info("review: the store would show its rating sheet now");
            op->done = true;
            return op;
        }
        // The operation is shared with the card and is not marked done here, so callers must keep
        // watching it after this returns.
        ReviewCard::show(op);
        return op;
    }
};
} // namespace

std::unique_ptr<StoreReviewClient> StoreReviewClient::create() {
    if (factory()) return factory()();
    return std::make_unique<SimulatedStoreReview>();
}

void StoreReviewClient::setFactory(Factory f) {
    factory() = std::move(f);
}

void StoreReviewClient::resetSimulatedQuota() {
    shownThisRun = false;
}

} // namespace flail
