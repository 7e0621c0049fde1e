// Routine scheduling: waits, resumption and ending routines with their owners.
#include "engine/scene/routine.h"

#include "engine/base/log.h"
#include "engine/scene/component.h"
#include "engine/scene/time.h"

#include <algorithm>
#include <exception>

namespace flail {

void Routine::promise_type::unhandled_exception() {
    if (failed) *failed = true;
    try {
        throw;
    } catch (const std::exception& e) {
        Log::error(std::string("routine ended by an exception: ") + e.what());
    } catch (...) {
        Log::error("routine ended by an unknown exception");
    }
}

Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        if (handle_) handle_.destroy();
        handle_ = o.handle_;
        o.handle_ = {};
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

void RoutineWait::await_suspend(Routine::Handle h) const {
    WaitState& w = h.promise().wait;
    w.kind = kind;
    w.frame = Time::frameCount();
    w.condition = condition;
    if (kind == WaitKind::GameSeconds) w.until = Time::timeAsDouble() + seconds;
    if (kind == WaitKind::RealSeconds) w.until = Time::realtimeAsDouble() + seconds;
}

RoutineScheduler::~RoutineScheduler() {
    stopAll();
}

RoutineHandle RoutineScheduler::start(Component* owner, Routine routine) {
    Routine::Handle h = routine.release();
    if (!h) return {};
    uint64_t id = nextId_++;
    entries_.push_back({id, owner, owner ? owner->id() : ObjectId{}, h, false});
    resume(entries_.size() - 1);
    return {id};
}

void RoutineScheduler::resume(size_t index) {
    uint64_t id = entries_[index].id;
    Routine::Handle h = entries_[index].handle;
    h.promise().wait = WaitState{};
    running_.push_back(id);
    ++depth_;
    h.resume();
    --depth_;
    running_.pop_back();
    // The vector may have grown while the routine ran: find the entry again by position.
    Entry& e = entries_[index];
    if (e.dead || h.done()) {
        e.dead = true;
        if (e.handle) {
            e.handle.destroy();
            e.handle = {};
        }
    }
}

void RoutineScheduler::kill(Entry& e) {
    if (e.dead) return;
    e.dead = true;
    bool running = std::find(running_.begin(), running_.end(), e.id) != running_.end();
    if (!running && e.handle) {
        e.handle.destroy();
        e.handle = {};
    }
}

void RoutineScheduler::stop(RoutineHandle handle) {
    for (Entry& e : entries_)
        if (e.id == handle.id) kill(e);
}

void RoutineScheduler::stopOwner(const Component* owner) {
    for (size_t i = 0; i < entries_.size(); ++i)
        if (entries_[i].owner == owner) kill(entries_[i]);
    if (depth_ == 0) compact();
}

void RoutineScheduler::stopAll() {
    for (size_t i = 0; i < entries_.size(); ++i)
        kill(entries_[i]);
    if (depth_ == 0) compact();
}

bool RoutineScheduler::due(const WaitState& w, bool endOfFrame) const {
    if (endOfFrame) return w.kind == WaitKind::EndOfFrame;
    if (w.frame >= Time::frameCount()) return false;
    switch (w.kind) {
    case WaitKind::None:
    case WaitKind::NextFrame:
        return true;
    case WaitKind::GameSeconds:
        return Time::timeAsDouble() >= w.until - 1e-6;
    case WaitKind::RealSeconds:
        return Time::realtimeAsDouble() >= w.until - 1e-6;
    case WaitKind::Condition:
        return !w.condition || w.condition();
    case WaitKind::EndOfFrame:
        return false;
    }
    return false;
}

void RoutineScheduler::resumeDue(bool endOfFrame) {
    size_t n = entries_.size(); // routines started during this pass wait for the next one
    for (size_t i = 0; i < n; ++i) {
        Entry& e = entries_[i];
        if (e.dead || !e.handle) continue;
        if (e.owner && !ObjectRegistry::alive(e.ownerId)) {
            kill(e);
            continue;
        }
        if (e.owner && e.owner->destroyPending()) continue; // ends with its owner at the end of the frame
        if (due(e.handle.promise().wait, endOfFrame)) resume(i);
    }
    if (depth_ == 0) compact();
}

void RoutineScheduler::compact() {
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [](const Entry& e) { return e.dead; }),
                   entries_.end());
}

int RoutineScheduler::count() const {
    return static_cast<int>(
        std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.dead; }));
}

} // namespace flail
