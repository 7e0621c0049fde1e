// StoreReviewClient: the store's in-app review flow as the game sees it: ask for a review ticket,
// then launch the flow with it; each operation completes later with an error code (0 = fine).
// The desktop client simulates the store: the first launch in a run shows a small rating card
// (with a window; headless it only logs), later launches finish at once, as the store's quota
// would. A phone build installs a client over the store's SDK; tests install a recording one.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace flail {

struct ReviewTicket {
    std::string id;
};

/// One store operation; `done` turns true once, later (never inside the call that started it
/// for a real store; the simulated one may finish at once).
struct ReviewOperation {
    bool done = false;
    int error = 0;
    std::optional<ReviewTicket> ticket; // set by a successful ticket request
};

class StoreReviewClient {
  public:
    using Factory = std::function<std::unique_ptr<StoreReviewClient>()>;

    virtual ~StoreReviewClient() = default;
    virtual std::shared_ptr<ReviewOperation> RequestReviewFlow() = 0;
    virtual std::shared_ptr<ReviewOperation> LaunchReviewFlow(const ReviewTicket& ticket) = 0;

    /// A new client from the installed factory (the simulated store by default). Main thread.
    static std::unique_ptr<StoreReviewClient> create();
    /// Installs who makes clients; nullptr restores the simulated store. Main thread.
    static void setFactory(Factory factory);
    /// Forgets that the simulated store showed its card this run (tests).
    static void resetSimulatedQuota();
};

} // namespace flail
