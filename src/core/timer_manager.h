// TimerManager: the component that drives every registered Timer once a frame. It lives on a
// persistent object of its own, made by the first Timer::Register when no manager exists.
#pragma once

#include "core/timer.h"
#include "engine/scene/component.h"

#include <memory>
#include <vector>

namespace flail {

class TimerManager : public Component {
  public:
    /// Name of the object Timer::Register makes for the manager.
    static constexpr const char* OBJECT_NAME = "TimerManager";

    /// Queues `timer`; it joins the driven timers at the next UpdateAllTimers. Main thread.
    void RegisterTimer(std::shared_ptr<Timer> timer);
    /// Cancels every driven timer and forgets them all (queued ones are dropped uncancelled).
    void CancelAllTimers();
    /// Adds the queued timers, steps every timer in order, then drops the done ones.
    void UpdateAllTimers();

    /// Timers driven now plus those queued; for tests and diagnostics.
    size_t timerCount() const { return _timers.size() + _timersToAdd.size(); }

  protected:
    void awake() override;
    void update() override { UpdateAllTimers(); }
    void onDestroy() override { CancelAllTimers(); }

  private:
    std::vector<std::shared_ptr<Timer>> _timers;
    std::vector<std::shared_ptr<Timer>> _timersToAdd;
};

} // namespace flail
