// The dispatcher's queue, its drain and its install.
#include "core/main_thread_dispatcher.h"

#include "engine/base/log.h"
#include "engine/scene/engine.h"

#include <exception>

namespace flail {

// Work enters at the back of one locked queue through push() and leaves at its front in update(),
// on the frame thread. The queue is separate from the instance pointer, so enqueuing needs no
// dispatcher and unclaimed items stay put. awake() claims the pointer and onDestroy() gives it
// back, which is what install() checks before making an object.
std::atomic<MainThreadDispatcher*> MainThreadDispatcher::_instance{nullptr};

// A function-local static is built on the first call, under the language's own guard, so threads
// may race to be first.
MainThreadDispatcher::Queue& MainThreadDispatcher::_executionQueue() {
    static Queue queue;
    return queue;
}

void MainThreadDispatcher::push(Item item) {
    Queue& q = _executionQueue();
    std::lock_guard<std::recursive_mutex> guard(q.lock);
    q.items.push_back(std::move(item));
}

MainThreadDispatcher* MainThreadDispatcher::install() {
    if (MainThreadDispatcher* live = _instance.load()) return live;
    GameObject* go = GameObject::create(OBJECT_NAME);
    dontDestroyOnLoad(go);
    return go->addComponent<MainThreadDispatcher>();
}

void MainThreadDispatcher::Enqueue(Routine action) {
    push({nullptr, std::make_shared<Routine>(std::move(action))});
}

void MainThreadDispatcher::Enqueue(Action action) {
    Enqueue(ActionWrapper(std::move(action)));
}

void MainThreadDispatcher::EnqueueAction(Action action) {
    push({std::move(action), nullptr});
}

// `a` is taken by value so the coroutine frame owns the callable until the drain starts it.
Routine MainThreadDispatcher::ActionWrapper(Action a) {
    if (a) a();
    co_await nextFrame();
}

size_t MainThreadDispatcher::pendingCount() {
    Queue& q = _executionQueue();
    std::lock_guard<std::recursive_mutex> guard(q.lock);
    return q.items.size();
}

void MainThreadDispatcher::awake() {
    // compare_exchange writes into its expected value on failure, hence the local. A second
    // dispatcher leaves the first one recorded.
    MainThreadDispatcher* none = nullptr;
    _instance.compare_exchange_strong(none, this);
}

void MainThreadDispatcher::onDestroy() {
    MainThreadDispatcher* self = this;
    // Clears the pointer only if it names this object.
    _instance.compare_exchange_strong(self, nullptr);
}

void MainThreadDispatcher::update() {
    Queue& q = _executionQueue();
    std::lock_guard<std::recursive_mutex> guard(q.lock);
    while (!q.items.empty()) {
        // Taken off the queue before it runs, so a failing item is not retried next frame.
        Item item = std::move(q.items.front());
        q.items.pop_front();
        // A failing item ends this drain; what is queued behind it runs in the next frame. A
        // routine item fails when its first step (run here) ends by an exception.
        try {
            if (item.routine) {
                // Shared because the routine can outlive this block. It is attached before the
                // start, since the first step runs inside startRoutine.
                auto failed = std::make_shared<bool>(false);
                item.routine->reportFailureTo(failed);
                startRoutine(std::move(*item.routine));
                if (*failed) {
                    Log::error("dispatcher: a queued routine failed; the rest waits for the next frame");
                    return;
                }
            } else if (item.action) {
                item.action();
            }
        } catch (const std::exception& e) {
            Log::error(std::string("dispatcher: a queued action failed: ") + e.what());
            return;
        } catch (...) {
            Log::error("dispatcher: a queued action failed");
            return;
        }
    }
}

} // namespace flail
