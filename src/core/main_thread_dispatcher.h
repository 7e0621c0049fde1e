// MainThreadDispatcher: hands work from any thread to the main (frame) thread. Work goes into
// one process-wide first-in-first-out queue; a dispatcher component drains it once a frame, in
// its update(), and runs each item there, in enqueue order. Items wait in the queue until some
// dispatcher is active. The program installs one on a persistent object with install().
#pragma once

#include "engine/scene/component.h"
#include "engine/scene/routine.h"

#include <atomic>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>

namespace flail {

class MainThreadDispatcher : public Component {
  public:
    using Action = std::function<void()>;
    static constexpr const char* OBJECT_NAME = "MainThreadDispatcher";

    /// The live dispatcher, or a new one on a persistent object of its own. Main thread, with an
    /// engine running; call once after the engine starts.
    static MainThreadDispatcher* install();

    /// Queues `action`, a routine that is started on the draining dispatcher: its first step runs
    /// inside the drain, later steps in later frames. Any thread.
    void Enqueue(Routine action);
    /// Queues `action` to run once on the main thread, inside the drain that picks it up. Any thread.
    void Enqueue(Action action);
    /// Queues `action` itself. Any thread; needs no dispatcher instance.
    static void EnqueueAction(Action action);
    /// A routine that calls `a`, then waits one frame and ends.
    static Routine ActionWrapper(Action a);
    /// Whether a live dispatcher exists (each records itself when it wakes). Any thread.
    static bool Exists() { return _instance.load() != nullptr; }
    /// Items waiting in the queue. Any thread.
    static size_t pendingCount();

  protected:
    void awake() override;
    /// The drain: runs queued items until the queue is empty, holding the queue lock throughout
    /// (re-entrant, so items may enqueue more; those run in this same drain).
    void update() override;
    void onDestroy() override;

  private:
    struct Item {
        Action action;
        std::shared_ptr<Routine> routine; // shared: std::function items must be copyable
    };
    struct Queue {
        std::recursive_mutex lock; // also what "the queue object as lock" stands for
        std::deque<Item> items;
    };
    /// The queue, made empty on first use of the class.
    static Queue& _executionQueue();
    static void push(Item item);

    static std::atomic<MainThreadDispatcher*> _instance;
};

} // namespace flail
