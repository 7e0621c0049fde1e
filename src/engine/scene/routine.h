// Routines: C++20 coroutines that run across frames for a component. A routine is a member
// function returning Routine that co_awaits one of the waits below. The engine resumes it after
// update() (or at the end of the frame for endOfFrame()). Write routines as member functions, not
// capturing lambdas: the coroutine frame outlives a lambda object.
//
//   Routine Blinker::flashThenHide() {
//       co_await waitForSeconds(0.5f);          // game time: stands still at time scale 0
//       co_await waitForSecondsRealtime(1.0f);  // real time
//       co_await nextFrame();
//       co_await waitUntil([this] { return done; });
//   }
#pragma once

#include "engine/scene/object.h"

#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace flail {

class Component;

enum class WaitKind { None, GameSeconds, RealSeconds, NextFrame, EndOfFrame, Condition };

struct WaitState {
    WaitKind kind = WaitKind::None;
    double until = 0;
    int frame = 0; // frame in which the routine suspended; it never resumes in that same pass
    std::function<bool()> condition;
};

class Routine {
  public:
    struct promise_type {
        WaitState wait;
        std::shared_ptr<bool> failed; // set when the routine ends by an exception (see reportFailureTo)
        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    Routine(Routine&& o) noexcept : handle_(o.handle_) { o.handle_ = {}; }
    Routine& operator=(Routine&& o) noexcept;
    ~Routine();
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;

    /// `*flag` becomes true if the routine ends by an exception, so a starter can tell that its
    /// first step failed. Call before starting it.
    void reportFailureTo(std::shared_ptr<bool> flag) {
        if (handle_) handle_.promise().failed = std::move(flag);
    }

    Handle release() {
        Handle h = handle_;
        handle_ = {};
        return h;
    }

  private:
    explicit Routine(Handle h) : handle_(h) {}
    Handle handle_{};
};

/// Names a started routine so it can be stopped; 0 is none.
struct RoutineHandle {
    uint64_t id = 0;
    bool valid() const { return id != 0; }
};

struct RoutineWait {
    WaitKind kind;
    double seconds = 0;
    std::function<bool()> condition;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

/// Resumes after `seconds` of game time (at least one frame later).
inline RoutineWait waitForSeconds(float seconds) {
    return {WaitKind::GameSeconds, seconds, {}};
}
/// Resumes after `seconds` of real time, whatever the time scale.
inline RoutineWait waitForSecondsRealtime(float seconds) {
    return {WaitKind::RealSeconds, seconds, {}};
}
/// Resumes in the next frame, after update().
inline RoutineWait nextFrame() {
    return {WaitKind::NextFrame, 0, {}};
}
/// Resumes at the end of this frame, after rendering.
inline RoutineWait endOfFrame() {
    return {WaitKind::EndOfFrame, 0, {}};
}
/// Resumes in the first later frame in which `condition` holds.
inline RoutineWait waitUntil(std::function<bool()> condition) {
    return {WaitKind::Condition, 0, std::move(condition)};
}

/// The engine's list of running routines. Main thread only.
class RoutineScheduler {
  public:
    ~RoutineScheduler();
    RoutineHandle start(Component* owner, Routine routine);
    void stop(RoutineHandle handle);
    void stopOwner(const Component* owner);
    void stopAll();
    /// Resumes routines whose wait is over; `endOfFrame` selects the end-of-frame waits.
    void resumeDue(bool endOfFrame);
    int count() const;

  private:
    struct Entry {
        uint64_t id;
        const Component* owner;
        ObjectId ownerId;
        Routine::Handle handle;
        bool dead;
    };
    void resume(size_t index);
    void kill(Entry& e);
    void compact();
    bool due(const WaitState& w, bool endOfFrame) const;

    std::vector<Entry> entries_;
    std::vector<uint64_t> running_;
    uint64_t nextId_ = 1;
    int depth_ = 0;
};

} // namespace flail
